#pragma once
// The shopping street (mode 5): four shops along the top sell buildings to a player who leads a pinky,
// four offices along the bottom hire and take back pinkies, end the turn, offer a lot for sale and
// remodel one. A walker uses a door by bumping into it.

#include <cstdint>

struct Task;

// Shop doors (the building kind each sells) and office doors, as the last-used-door marker names them.
enum StreetDoor : int32_t {
    kDoorShop11 = 1,
    kDoorShop12 = 2,
    kDoorShop13 = 3,
    kDoorShop14 = 4,
    kDoorPinkyOffice = 5,
    kDoorHome = 6,
    kDoorEstateOffice = 7,
    kDoorRemodelOffice = 8,
};

// The door used last (a StreetDoor), -1 after a free step or a mode request; a door does nothing while it
// is still named here.
extern int32_t g_last_door;
void ForgetLastDoor();

void EnterStreet();

// The street's panel, its walls and their doors.
Task* CreateStreetScene();
void DrawStreetPanel(Task* task);

// A walker of the current player bumped into a wall: moving in `direction` from tile (column, row),
// with the vertical step it tried (hundredths of a pixel). Uses the door there, if any.
void UseStreetDoor(int direction, int column, int row, double vertical_step);
