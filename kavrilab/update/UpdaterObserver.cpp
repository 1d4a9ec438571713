/*
 * Takes a dying observer off its updater, leaving no dangling pointer.
 */
#include "UpdaterObserver.h"

#include "Updater.h"

UpdaterObserver::~UpdaterObserver()
{
    if (_updater)
        _updater->removeObserver(this);
}
