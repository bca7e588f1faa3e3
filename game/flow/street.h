#pragma once
// The shopping street (mode 5): a player walks among its shops in the zoomed view.

void EnterStreet();
