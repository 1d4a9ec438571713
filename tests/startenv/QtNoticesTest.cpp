// Qt's notices about the session are dropped; every other message goes on to the handler installed
// before, the program's own lines among them, once.

#include "startenv/QtNotices.h"

#include "CaseName.h"

#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// A message handler is a plain function pointer and cannot carry an object, so the handler and the
// tests share this list. It is made at the first call and outlives each case, which is why SetUp
// empties it.
QStringList& passedOn()
{
    static QStringList messages;
    return messages;
}

// Keeps the text alone. The type and the context are not recorded, so the test checks which
// messages arrive and how often, but not with what type.
void collect(QtMsgType, QMessageLogContext const&, QString const& message)
{
    passedOn().append(message);
}

// One message, sent once, and whether it must reach the handler that was there before the filter.
struct NoticeCase {
    char const* name;
    // Part of what is tested, as the text alone does not decide: a line that begins like the
    // runtime folder notice is dropped as a warning and passes on as a debug message.
    QtMsgType type;
    char const* message;
    bool passesOn;
};

void PrintTo(NoticeCase const& row, std::ostream* out)
{
    *out << row.name;
}

// Puts collect in place before the test body installs the filter, so that collect is the earlier
// handler the filter passes on to. The other order would put collect over the filter and record
// every message, notices included.
class QtNoticeFilter : public ::testing::TestWithParam<NoticeCase> {
protected:
    void SetUp() override
    {
        passedOn().clear();
        // The call returns the handler it replaces, which TearDown needs to undo both collect and
        // the filter.
        _before = qInstallMessageHandler(collect);
    }
    // Runs after a failed expectation too, so no later test in this process writes into the list.
    void TearDown() override { qInstallMessageHandler(_before); }

    // Null, given to qInstallMessageHandler, stands for Qt's default handler.
    QtMessageHandler _before = nullptr;
};

TEST_P(QtNoticeFilter, DropsQtsNoticesAndPassesOnTheRestOnce)
{
    NoticeCase const& row = GetParam();
    QtNotices::drop();
    // Dropping them twice leaves one filter, which passes on to the handler before the first.
    QtNotices::drop();
    // The type is chosen by the call that sends the message. The text goes in as an argument of
    // "%s", so a percent sign in it would not be read as a format.
    switch (row.type) {
    case QtDebugMsg:
        qDebug("%s", row.message);
        break;
    case QtInfoMsg:
        qInfo("%s", row.message);
        break;
    case QtCriticalMsg:
        qCritical("%s", row.message);
        break;
    // The rows of type QtWarningMsg come here. A row of QtFatalMsg would also be sent as a
    // warning.
    default:
        qWarning("%s", row.message);
        break;
    }
    // Compares the whole list: a message passed on twice gives two entries and fails, and a
    // dropped one must leave the list empty. Both sides read the row's bytes as UTF-8.
    EXPECT_EQ(passedOn(), row.passesOn ? QStringList{QString::fromUtf8(row.message)} : QStringList());
}

// Several passing rows lie close to a dropped one and mark how far the filter may go. The X error
// BadWindow is dropped with major code 40 (TranslateCoords) but passes with 18 (ChangeProperty).
// "error creating runtime directory" is dropped, "error creating writable location" passes. A
// notice's text in the middle of a message, as after "the plant says: ", does not count either.
INSTANTIATE_TEST_SUITE_P(
    Messages, QtNoticeFilter,
    ::testing::Values(
        NoticeCase{"NoRuntimeFolder", QtWarningMsg, "QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-kavr'", false},
        NoticeCase{"RuntimeFolderOfAnotherMode", QtWarningMsg,
                   "QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0777 instead of 0700", false},
        NoticeCase{"RuntimeFolderOfAnotherUser", QtWarningMsg,
                   "QStandardPaths: runtime directory '/run/user/1000' is not owned by UID 0, but a directory "
                   "permissions 0700 owned by UID 1000 GID 1000",
                   false},
        NoticeCase{"RuntimeFolderThatIsAFile", QtWarningMsg,
                   "QStandardPaths: runtime directory '/run/user/1000' is not a directory, but a regular file "
                   "permissions 0644 owned by UID 1000 GID 1000",
                   false},
        NoticeCase{"RuntimeFolderThatCannotBeMade", QtWarningMsg,
                   "QStandardPaths: error creating runtime directory '/run/user/1000': Permission denied", false},
        NoticeCase{"RuntimeFolderThatCannotBeMadeWithItsReason", QtCriticalMsg,
                   "QStandardPaths: error creating runtime directory '/tmp/runtime-kavr' (Permission denied)", false},
        NoticeCase{"StyleThisQtLacks", QtWarningMsg,
                   "QApplication: invalid style override 'kvantum' passed, ignoring it.\n\tAvailable styles: Windows, Fusion",
                   false},
        NoticeCase{"SessionManagerThatIsGone", QtWarningMsg, "Qt: Session management error: Could not open network socket",
                   false},
        NoticeCase{"NoBrowser", QtWarningMsg, "Unable to detect a web browser to launch 'https://example.org/manual'",
                   false},
        NoticeCase{"NoProgramForADocument", QtWarningMsg, "Unable to detect a launcher for 'file:///opt/kavr/notes.pdf'",
                   false},
        NoticeCase{"SizeHintsOfAWindowOffscreen", QtWarningMsg, "This plugin does not support propagateSizeHints()",
                   false},
        NoticeCase{"RaisingAWindowOffscreen", QtWarningMsg, "This plugin does not support raise()", false},
        NoticeCase{"GrabbingTheMouseOffscreen", QtWarningMsg, "This plugin does not support grabbing the mouse", false},
        NoticeCase{"PortOfVnc", QtWarningMsg, "QVncServer created on port 5901", false},
        NoticeCase{"ScreenSizeOfEglfs", QtWarningMsg,
                   "Unable to query physical screen size, defaulting to 100 dpi.\nTo override, set "
                   "QT_QPA_EGLFS_PHYSICAL_WIDTH and QT_QPA_EGLFS_PHYSICAL_HEIGHT (in millimeters).",
                   false},
        NoticeCase{"SoftwareDrawingOfEglfs", QtWarningMsg,
                   "Running on a software rasterizer (LLVMpipe), expect limited performance.", false},
        NoticeCase{"PlaceOfAClosedXWindow", QtWarningMsg,
                   "QXcbConnection: XCB error: 3 (BadWindow), sequence: 1043, resource id: 6291497, major code: "
                   "40 (TranslateCoords), minor code: 0",
                   false},
        // The program's own lines, and Qt's others.
        NoticeCase{"ProgramsFailure", QtDebugMsg, "main: kfd file IO error (/plant/merged.kfd: the file is read-only)",
                   true},
        NoticeCase{"ProgramsSettingsError", QtDebugMsg, "settings error: the settings file is damaged", true},
        NoticeCase{"ProgramsLineThatReadsLikeANotice", QtDebugMsg,
                   "QStandardPaths: XDG_RUNTIME_DIR not set, as a line of the program's own", true},
        NoticeCase{"NoticeTextAsInformation", QtInfoMsg, "QApplication: invalid style override, told as information",
                   true},
        NoticeCase{"OtherWarningOfQts", QtWarningMsg, "QStandardPaths: error creating writable location", true},
        NoticeCase{"OtherCriticalOfQts", QtCriticalMsg, "QSocketNotifier: Invalid socket specified", true},
        NoticeCase{"OtherXErrorOfAWindowGone", QtWarningMsg,
                   "QXcbConnection: XCB error: 3 (BadWindow), sequence: 812, resource id: 6291497, major code: 18 "
                   "(ChangeProperty), minor code: 0",
                   true},
        NoticeCase{"OpenGLThePlatformLacks", QtWarningMsg,
                   "This plugin does not support createPlatformOpenGLContext!", true},
        NoticeCase{"WarningThatOnlyEndsLikeANotice", QtWarningMsg,
                   "the plant says: Qt: Session management error: none", true}),
    ByCaseName());

} // namespace
