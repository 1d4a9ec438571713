#include "startenv/QtNotices.h"

#include <QString>
#include <QtGlobal>

namespace {

// How Qt 5.15's notices begin.
char const* const noticeBeginnings[] = {
    "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ",
    "QStandardPaths: error creating runtime directory ",
    "QStandardPaths: error obtaining permissions of runtime directory ",
    "QStandardPaths: runtime directory ",
    "QStandardPaths: wrong permissions on runtime directory ",
    "QApplication: invalid style override ",
    "Qt: Session management error: ",
    "Unable to detect a web browser to launch ",
    "Unable to detect a launcher for ",
    // What a platform without a window system's operations (offscreen, minimal, vnc, linuxfb)
    // cannot do with a window, each time a window asks.
    "This plugin does not support propagateSizeHints()",
    "This plugin does not support raise()",
    "This plugin does not support lower()",
    "This plugin does not support setParent!",
    "This plugin does not support setting window opacity",
    "This plugin does not support setting window masks",
    "This plugin does not support grabbing the keyboard",
    "This plugin does not support grabbing the mouse",
    "This plugin does not support QCursor::setPos()",
    // The vnc platform telling the port the user named for it.
    "QVncServer created on port ",
};

QtMessageHandler passedOn = nullptr;

bool isNotice(QString const& message)
{
    for (char const* beginning : noticeBeginnings) {
        if (message.startsWith(QLatin1String(beginning)))
            return true;
    }
    return false;
}

void dropNotices(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    if (type == QtWarningMsg && isNotice(message))
        return;
    passedOn(type, context, message);
}

} // namespace

void QtNotices::drop()
{
    QtMessageHandler const before = qInstallMessageHandler(dropNotices);
    // Dropped twice, the handler would pass on to itself.
    if (before != dropNotices)
        passedOn = before;
}
