// Qt's notice of a missing runtime folder is dropped; every other message goes on to the handler
// installed before, the program's own lines among them.

#include "startenv/RuntimeFolderNotice.h"

#include <QStringList>
#include <QtGlobal>

#include <gtest/gtest.h>

namespace {

QStringList& passedOn()
{
    static QStringList messages;
    return messages;
}

void collect(QtMsgType, QMessageLogContext const&, QString const& message)
{
    passedOn().append(message);
}

TEST(RuntimeFolderNotice, IsDroppedAndEveryOtherMessagePassesOn)
{
    passedOn().clear();
    QtMessageHandler const before = qInstallMessageHandler(collect);
    RuntimeFolderNotice::drop();
    // Dropping it twice leaves one filter, which passes on to the handler before the first.
    RuntimeFolderNotice::drop();
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-kavr'");
    qWarning("QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 instead of 0700");
    qDebug("main: kfd file IO error");
    qDebug("QStandardPaths: XDG_RUNTIME_DIR not set, as a line of the program's own");
    qInstallMessageHandler(before);
    EXPECT_EQ(passedOn(), (QStringList{
                              "QStandardPaths: wrong permissions on runtime directory /run/user/1000, 0755 instead of 0700",
                              "main: kfd file IO error",
                              "QStandardPaths: XDG_RUNTIME_DIR not set, as a line of the program's own"}));
}

} // namespace
