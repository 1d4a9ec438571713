#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The kavrilab program itself, run as a script runs it: under a home of the test's own, with no
// display that could answer a dialog, on a system whose language is that of its locale, and with a
// bound on its time. A run that waits for a dialog is killed at the bound and counts as unfinished.
struct ProgramResult {
    bool finished = false;
    // -1 when the program did not end by itself.
    int exitCode = -1;
    QByteArray standardOutput;
    QByteArray standardError;

    // Both streams, for a look at whatever the program wrote.
    QString output() const { return QString::fromUtf8(standardOutput + standardError); }
};

struct ProgramProcess {
    QString home;
    QString locale = QStringLiteral("en_US.UTF-8");
    QString platform = QStringLiteral("offscreen");

    ProgramResult run(QStringList const& arguments) const;

    // The path the program knows itself by.
    static QString programPath();
};
