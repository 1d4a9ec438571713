#pragma once

// The answers to dialogs and menus come with the event loop's helpers.
#include "ModalWatch.h"

// Runs the event loop until the update pass that is pending (the deferred actions of items,
// scenes and widgets) has run, and the events it posted are delivered.
void pumpUpdatePass();
