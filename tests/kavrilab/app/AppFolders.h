#pragma once

#include <QString>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

// Gives each test a home, configuration and data folder of its own under a temporary directory,
// the organisation and application names the program sets, and, on the default settings every
// case starts on, the start-up check for updates switched off, so that no test reaches the network
// or the user's folders.
class AppFolders : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QString home() const { return _home->path(); }
    QString dataHome() const { return home() + QStringLiteral("/data"); }
    // A path below the temporary home.
    QString file(QString const& name) const { return home() + QLatin1Char('/') + name; }

private:
    std::unique_ptr<QTemporaryDir> _home;
    std::optional<QByteArray> _saved[3];
};
