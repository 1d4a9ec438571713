#pragma once

class Database;
class GlobalResources;
class Settings;

// The access object through which the settings dialog reaches the process-wide singletons.
class MainData {
public:
    static MainData* instance();

    Database* database() const;
    Settings* settings() const;
    GlobalResources* globalResources() const;
};
