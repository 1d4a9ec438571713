#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// The kavrilab program itself (or another program of the system), run as a script runs it: under
// a home of the test's own, with no display that could answer a dialog, on a system whose language
// is that of its locale, and with a bound on its time. A run that waits for a dialog is killed at
// the bound and counts as unfinished. The program ends with the test program, also when that is
// killed.
struct ProgramResult {
    bool finished = false;
    // -1 when the program did not end by itself.
    int exitCode = -1;
    // The signal that ended the program, 0 when it exited or was killed at the bound.
    int signal = 0;
    QByteArray standardOutput;
    QByteArray standardError;

    // Both streams, for a look at whatever the program wrote.
    QString output() const { return QString::fromUtf8(standardOutput + standardError); }
};

struct ProgramProcess {
    QString home;
    QString locale = QStringLiteral("en_US.UTF-8");
    // The Qt platform; empty for none, as on a build server or over ssh: then no display, no
    // platform and no runtime folder are named in the program's environment.
    QString platform = QStringLiteral("offscreen");
    // The program file to run: the built program unless a copy of it is named.
    QString program = programPath();
    // Variables set for the run after the ones above (a display where nothing listens, say); a
    // null value removes the variable.
    QList<QPair<QString, QString>> variables = {};
    // The same as bytes, set after those, for folders whose names are not UTF-8 text.
    QList<QPair<QByteArray, QByteArray>> variableBytes = {};
    // The folder the program is started in, as bytes; empty for the test program's own.
    QByteArray workingFolder = {};
    // The program file as bytes, for a folder whose name is not UTF-8 text; where it is set, it
    // is run in place of `program`.
    QByteArray programBytes = {};
    // The size in bytes a file of the run may grow to, 0 for no limit: a write past it fails, or
    // ends the program with SIGXFSZ, as under `prlimit --fsize`.
    long fileSizeLimit = 0;
    // For a window that runs until it is closed: the milliseconds after which the run is ended with
    // SIGTERM, as a session's end ends it, with what it wrote up to then; 0 for none. A run still
    // up then reports SIGTERM for its signal.
    int stopAfterMs = 0;
    // A stop long enough for a window start to load its settings and show its window, in a
    // sanitizer build on a loaded machine.
    static constexpr int windowUpMs = 6000;

    ProgramResult run(QStringList const& arguments) const;
    // The same with the arguments as bytes, for file names that are not UTF-8 text.
    ProgramResult run(QList<QByteArray> const& arguments) const;

    // The path the program knows itself by.
    static QString programPath();
    // Places the built program into `folder`, where nothing lies beside it (no target database, no
    // documents), and returns the copy's path; empty when it could not be placed.
    static QString copyProgramTo(QString const& folder);
    // Places `file` into the folder `folder`, which must exist, under its own name: a link where the
    // file system allows one (a program knows itself by the path it was started from), else a
    // copy. The path placed; empty when neither worked.
    static QString placeFile(QString const& file, QString const& folder);
};
