/*
 * The pid taken at construction lets the forked child recognise its parent.
 */
#include "ChildProcess.h"

#include "EndWithParent.h"

#include <unistd.h>

ChildProcess::ChildProcess()
    : _parent(getpid())
{
}

void ChildProcess::setupChildProcess()
{
    endWithParent(_parent);
}
