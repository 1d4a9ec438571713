#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

// A part of a case that runs in a child of the test program (runInChild) and tells the case what
// it found as lines of text, which the case compares with the lines it expects. A child that
// cannot arrange its scene tells why: the case skips where the machine grants no file system of a
// case's own (PrivateFileSystem::whyNoneHere), and fails where it grants one.
namespace ReportingChild {

// In the child: the next line of the report.
void report(QString const& line);
// In the child, before any line: the scene cannot be arranged, for `reason`.
void skip(std::string const& reason);

struct Report {
    // How the child did not end as it should (held past its bound, ended by a signal or with a code
    // other than 0, or could not arrange its scene where the machine allows it), with all it wrote;
    // empty when it ended well.
    std::string trouble;
    // Why the child could not arrange its scene and why the machine allows none; empty when it could.
    std::string skipped;
    QStringList lines;
};

// Runs `body` in a child, for at most `boundMs`, and reads its report.
Report run(std::function<void()> const& body, int boundMs);

// The lines one a line, for a comparison that shows both sides readably.
std::string text(QStringList const& lines);

} // namespace ReportingChild
