#pragma once

// Milliseconds of a steady clock counted from the program's start: the time stamps of received
// frames and the rate interval of the worker.
namespace ProcessClock {

long milliseconds();

} // namespace ProcessClock
