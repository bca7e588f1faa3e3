#include "game/shell/shell.h"

int main() { return RunGame(StartOptions{}); }
