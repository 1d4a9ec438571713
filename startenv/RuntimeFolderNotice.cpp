/*
 * Puts a filter ahead of Qt's message handler that swallows one warning, known by its opening
 * words, and hands every other message to the handler it displaced.
 */
#include "startenv/RuntimeFolderNotice.h"

#include <QString>
#include <QtGlobal>

namespace {

QtMessageHandler passedOn = nullptr;

void dropNotice(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    passedOn(type, context, message);
}

} // namespace

void RuntimeFolderNotice::drop()
{
    QtMessageHandler const before = qInstallMessageHandler(dropNotice);
    // Dropped twice, the handler would pass on to itself.
    if (before != dropNotice)
        passedOn = before;
}
