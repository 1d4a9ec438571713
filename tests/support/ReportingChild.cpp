/*
 * Carries a child's report over its standard error, one line of text each, and turns the way the
 * child ended into trouble, a skip or plain lines. Whatever else the child writes there, such as
 * the runtime's message on an uncaught exception, becomes lines too.
 */
#include "ReportingChild.h"

#include "ChildRun.h"
#include "PrivateFileSystem.h"

#include <cstdio>

namespace {

QString const skipMark = QStringLiteral("skip: ");

} // namespace

void ReportingChild::report(QString const& line)
{
    std::fprintf(stderr, "%s\n", line.toUtf8().constData());
}

void ReportingChild::skip(std::string const& reason)
{
    report(skipMark + QString::fromStdString(reason));
}

ReportingChild::Report ReportingChild::run(std::function<void()> const& body, int boundMs)
{
    ChildEnd const end = runInChild(body, boundMs);
    Report result;
    // Checked first, so that a child that outlived its bound is reported as that, whatever its
    // signal or code.
    if (!end.inTime)
        result.trouble = "the child was still running after " + std::to_string(boundMs) + " ms";
    else if (end.signal != 0)
        result.trouble = "the child was ended by signal " + std::to_string(end.signal);
    else if (end.exitCode != 0)
        result.trouble = "the child ended with code " + std::to_string(end.exitCode);
    if (!result.trouble.empty())
        result.trouble += "; it wrote:\n" + end.standardError;
    result.lines = QString::fromStdString(end.standardError).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // Only a first line with the mark counts as a skip; later ones stay ordinary lines.
    if (result.lines.isEmpty() || !result.lines.first().startsWith(skipMark))
        return result;
    std::string const reason = result.lines.takeFirst().mid(skipMark.size()).toStdString();
    std::string const noneHere = PrivateFileSystem::whyNoneHere();
    // A skip does not clear trouble found above, and that trouble is not overwritten below.
    if (!noneHere.empty())
        result.skipped = reason + " (" + noneHere + ")";
    else if (result.trouble.empty())
        result.trouble = "the child could not arrange its scene, though the machine grants a file system of "
                         "its own: " + reason;
    return result;
}

std::string ReportingChild::text(QStringList const& lines)
{
    return lines.join(QLatin1Char('\n')).toStdString();
}
