#pragma once
// What differs between two machines' game states, field by field, for a desync report.

#include <string>
#include <vector>

// One line for each field whose value differs: "players[2].money: 1200 | 1150", in the order of the first
// state's fields, then the fields only one side has. Text that is no JSON is compared whole; fields nested
// deeper than the game's states ever are are left out.
std::vector<std::string> DifferingFields(const std::string& ours, const std::string& theirs);
