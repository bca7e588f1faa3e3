#pragma once
// Setting up a new game: the town, the players' holdings, the counters, the queues and the pinkies;
// then, for a game started from the title, the game level's market and the characters' head starts.

// A new town and a clean board: every lot vacant but the centre (the town's), no buildings or pinkies
// on them, each player with 1000 money and 4 units each of goods 11 and 12, no rounds played, every
// pinky free, demand and ranking computed. A continued game runs this before its save is read.
// The pictures that go with it (board, faces, screen tint) are the caller's.
void NewGameSetUp();

// The game level's market parameters, pinky pool and starting supplies, the characters' luck and
// money adjustments, and the first prices. Only for a game started from the title.
void GameLevelSetUp();
