/*
 * Sends each start-up text down one of two roads, fixed when the object is made: a message box, or
 * a standard stream. On the stream road, requested texts go to standard output and errors to
 * standard error, so a script can tell them apart.
 */
#include "CommandAnswers.h"

#include "CommandLine.h"
#include "app/MainWindow.h"
#include "startenv/PlatformChoice.h"

#include <QByteArray>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>

namespace {

// The whole text at once, so that a reader of the stream sees it in one piece.
void write(std::FILE* stream, QByteArray const& text)
{
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stream);
    // A stream to a pipe or file is usually fully buffered, so without the flush the text could
    // wait until the program exits.
    std::fflush(stream);
}

} // namespace

CommandAnswers CommandAnswers::forPlatform(QString const& platformName)
{
    return CommandAnswers(PlatformChoice::boxesMayGoUnseen(platformName.toStdString()) ? Road::Streams
                                                                                        : Road::Boxes);
}

void CommandAnswers::usage() const
{
    if (_road == Road::Boxes)
        showUsage();
    else
        write(stdout, QByteArray(commandLineUsage));
}

void CommandAnswers::version() const
{
    if (_road == Road::Boxes)
        MainWindow::showAbout(nullptr);
    else
        write(stdout, (MainWindow::aboutLines().join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8());
}

void CommandAnswers::usageError() const
{
    if (_road == Road::Boxes)
        showUsage();
    else
        write(stderr, QByteArray(commandLineUsage));
}

// The caller passes the text without a line end; only the stream road adds one.
void CommandAnswers::startFailure(QString const& text) const
{
    if (_road == Road::Boxes)
        QMessageBox::critical(nullptr, MainWindow::applicationTitle(), text, QMessageBox::Ok);
    else
        write(stderr, (text + QLatin1Char('\n')).toUtf8());
}
