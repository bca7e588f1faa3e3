#pragma once
// The draw orders the tasks are given, back to front. The task list is kept in this order and both
// updates and draws in it, so a task also runs before every task of a later order.

#include <cstdint>

inline constexpr int32_t kOrderFirst = 1;           // scene drivers, the computer's hands, windows under all
inline constexpr int32_t kOrderGround = 5;          // the board's ground tiles
inline constexpr int32_t kOrderBackdrop = 10;       // lot tiles, title halves, portraits, summary panels
inline constexpr int32_t kOrderSummaryFigure = 15;  // the round summary's walkers and rank badges
inline constexpr int32_t kOrderLotMarker = 25;      // blinking frames on lots
inline constexpr int32_t kOrderCentralBuilding = 35;  // the shopping street's gate on the board
inline constexpr int32_t kOrderScenePanel = 50;       // the board frame, the street, the claim panels
inline constexpr int32_t kOrderActor = 60;            // walkers, cursors, the announcement banner
inline constexpr int32_t kOrderWindow = 100;          // windows, pictures and marks over the scene
inline constexpr int32_t kOrderOverWindow = 101;      // the shortage banner, the pinky walking off
inline constexpr int32_t kOrderEventAnimation = 110;  // storms, flames, thieves, falling stars
inline constexpr int32_t kOrderTurnTimer = 120;
inline constexpr int32_t kOrderTurnPopup = 130;  // the income and time-up windows
inline constexpr int32_t kOrderTurnBanner = 200;
inline constexpr int32_t kOrderMessageBox = 250;    // the dark box behind a notice
inline constexpr int32_t kOrderMessageFace = 251;   // the speaker's face
inline constexpr int32_t kOrderMessageText = 252;   // the typing text; its glyphs come right after it
inline constexpr int32_t kOrderGuide = 300;         // control guides, decorations, the growth driver
inline constexpr int32_t kOrderMarketScreen = 350;  // the harvest and goods auction screens
inline constexpr int32_t kOrderEventSpot = 400;
inline constexpr int32_t kOrderStatusBar = 600;
inline constexpr int32_t kOrderTopmost = 999;  // the fade and the pointer
