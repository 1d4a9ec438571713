#pragma once

#include "update/Updater.h"

#include <QtGlobal>

class FakeUpdaterProgram;

// Whether no run of the updater's program is going.
bool updaterRunEnded(Updater& updater);

// Brings `updater` into `state` the way the program's answers do, and waits until the run that led
// there has ended: Idle (shown as available), Checking (a check run that failed), Available and
// Downloaded (a check and a list run; Available with `totalSize`), Error (a check answer of 3).
// Downloading has no resting point: start it with `Updater::download` from Available.
void bringUpdaterTo(Updater& updater, FakeUpdaterProgram& program, Updater::State state, quint64 totalSize = 0);
