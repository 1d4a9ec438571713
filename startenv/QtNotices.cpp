#include "startenv/QtNotices.h"

#include <QString>
#include <QtGlobal>

namespace {

// How Qt 5.15's notices begin, and what else the few whose beginning is shared with messages that
// matter hold.
struct Notice {
    char const* beginning;
    char const* holding;
};

Notice const notices[] = {
    {"QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to ", nullptr},
    {"QStandardPaths: error creating runtime directory ", nullptr},
    {"QStandardPaths: error obtaining permissions of runtime directory ", nullptr},
    {"QStandardPaths: runtime directory ", nullptr},
    {"QStandardPaths: wrong permissions on runtime directory ", nullptr},
    {"QApplication: invalid style override ", nullptr},
    {"Qt: Session management error: ", nullptr},
    {"Unable to detect a web browser to launch ", nullptr},
    {"Unable to detect a launcher for ", nullptr},
    // What a platform without a window system's operations (offscreen, minimal, vnc, linuxfb)
    // cannot do with a window, each time a window asks.
    {"This plugin does not support propagateSizeHints()", nullptr},
    {"This plugin does not support raise()", nullptr},
    {"This plugin does not support lower()", nullptr},
    {"This plugin does not support setParent!", nullptr},
    {"This plugin does not support setting window opacity", nullptr},
    {"This plugin does not support setting window masks", nullptr},
    {"This plugin does not support grabbing the keyboard", nullptr},
    {"This plugin does not support grabbing the mouse", nullptr},
    {"This plugin does not support QCursor::setPos()", nullptr},
    // The vnc platform telling the port the user named for it.
    {"QVncServer created on port ", nullptr},
    // Eglfs telling that the frame buffer gives no size, so that it takes 100 dpi, and that the
    // machine draws without a graphics processor.
    {"Unable to query physical screen size, defaulting to ", nullptr},
    {"Running on a software rasterizer (", nullptr},
    // The X server telling that a window Qt asked the place of was gone by then: a window manager
    // that closes a dialog's frame as the dialog closes (openbox, on Escape) races Qt's question.
    {"QXcbConnection: XCB error: 3 (BadWindow)", "(TranslateCoords)"},
};

QtMessageHandler passedOn = nullptr;

bool isNotice(QString const& message)
{
    for (Notice const& notice : notices) {
        if (message.startsWith(QLatin1String(notice.beginning)) &&
            (!notice.holding || message.contains(QLatin1String(notice.holding))))
            return true;
    }
    return false;
}

void dropNotices(QtMsgType type, QMessageLogContext const& context, QString const& message)
{
    // Qt tells a runtime folder it cannot make as a critical message, with the system's reason.
    if ((type == QtWarningMsg || type == QtCriticalMsg) && isNotice(message))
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
