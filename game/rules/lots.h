#pragma once
// The lot table and the rules that keep a lot record consistent. Reads outside the table give a
// neutral value and writes outside it are ignored, so no argument reaches memory beyond it.

#include "game/rules/records.h"

// Lots 0..44; anything else gives lot 0.
Lot& LotRecord(int lot);

int LotOwner(int lot);                 // lots 0..45 (the spare record reads), else -1
void SetLotOwner(int lot, int owner);  // lots 0..44, owners -1..5
int LotOwnerAt(int column, int row);

int LotBuilding(int lot);  // lots 0..45, else 0
// Kinds 0..20 on lots 0..44. The established flag follows the new building's experience flag.
void SetLotBuilding(int lot, int kind);

Pinky LotPinky(int column, int row);  // the empty lot pinky outside 0..44
void SetLotPinky(int column, int row, const Pinky& pinky);

int LotGrowthSteps(int column, int row);
// One more growth step (at most 8); the lot's value rises by twice the new count either way.
void AddGrowthStep(int column, int row);
// What the lot's building yields per growth step. An unestablished lot draws one random number
// whatever stands there, so the draw order does not depend on the building.
int LotOutput(int column, int row);
// Growth steps of every lot and the goods phase counter back to 0.
void ClearGrowthSteps();

// Orthogonal neighbours owned by player; 0 for player < 0 or when the lot's owner is 4 or more.
int SameOwnerNeighbours(int player, int column, int row);

// Start of an event phase: every building has now stood through one.
void EstablishLots();
// A remodelled lot knows every building kind.
void RemodelLot(int column, int row);
// The lot's pinky gains experience in the lot's building kind after a growth step.
void TrainLotPinky(int column, int row);
