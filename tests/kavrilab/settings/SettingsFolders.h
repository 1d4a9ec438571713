#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Gives each test its own configuration and data folders under a temporary home, so that the
// settings store and the old-settings import never see the real user's folders, and tests running
// at the same time never see each other's. Sets the organisation and application names the
// program sets at start-up.
class SettingsFolders : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString home() const { return _home->path(); }
    // The settings root (the folder of the version folders).
    QString configRoot() const;
    // The folder of the old INI file.
    QString oldDataFolder() const;

private:
    std::unique_ptr<QTemporaryDir> _home;
    std::optional<QByteArray> _saved[3];
};
