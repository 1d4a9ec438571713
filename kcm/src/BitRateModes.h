#pragma once

#include <QString>

// The controller runs one bus at one bit rate, named by a mode code that goes to the controller
// unchanged, is stored in the settings and is shown by name. Code 0 is no mode.

// True exactly for the six LIN codes.
bool isLinMode(int mode);

// The mode's name, with the option word of its bus (" Listen Only" for CAN, " Auto-Baud" for LIN)
// when `withOption`; "Unknown" for a code outside the table.
QString modeName(int mode, bool withOption);
