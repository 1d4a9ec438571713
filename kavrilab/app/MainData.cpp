/*
 * Passes each getter on to the asked class's own `instance()` on every call, so this object keeps
 * no pointers and owns nothing.
 */
#include "MainData.h"

#include "device/Database.h"
#include "settings/GlobalResources.h"
#include "settings/Settings.h"

MainData* MainData::instance()
{
    static MainData data;
    return &data;
}

Database* MainData::database() const
{
    return Database::instance();
}

Settings* MainData::settings() const
{
    return Settings::instance();
}

GlobalResources* MainData::globalResources() const
{
    return GlobalResources::instance();
}
