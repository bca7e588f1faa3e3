#pragma once
// The staff roll after the ending story (mode 36): credit lines cut from the credits sheet scroll up the
// screen one pixel a frame; the last one stays in the middle while the screen darkens, and after 1500
// frames the closing picture (37) follows.

// Loads the credits sheet and makes the driver that sends the lines up.
void CreateStaffRoll();
