#pragma once
// Waiting for the people at the game: a scene that shows something until everybody has read it asks here.

// Whether every human player has confirmed; a human pressing confirm now is marked as confirmed.
bool EveryHumanConfirmed();
