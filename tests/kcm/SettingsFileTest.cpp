// The monitor's settings file, written through the one safe save: Qt reads back every value as Qt's
// own writer would have left it, the other lines of the file stay, and a failed write leaves the
// old file byte for byte and is told in a box that names the file and the reason.

// First, as its own head says.
#include "KcmWindowTest.h"

#include "SettingsFile.h"

#include "FileSizeLimit.h"
#include "ModalWatch.h"
#include "OrdinaryFileRights.h"
#include "SmallDisk.h"
#include "TestFiles.h"

#include "filefailure/PathDisplay.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <climits>
#include <sys/stat.h>

namespace {

// Values of every kind the monitor keeps, and texts with whatever Qt's INI form escapes.
QList<QVariant> values()
{
    QList<QVariant> list;
    for (char const* text : {"",
                             "CAN",
                             " spaces at both ends ",
                             "a,b",
                             "@at",
                             "@@",
                             "@ByteArray(x)",
                             "\"quoted\"",
                             "back\\slash",
                             "semi;colon",
                             "#hash",
                             "=equals",
                             "tab\there",
                             "new\nline",
                             "\\x41",
                             "/home/u/логи/Безымянный.txt",
                             "emoji \xf0\x9f\x98\x80",
                             "\x01\x1f\x7f control",
                             "d\xc3\xa9"
                             "9 after an escape",
                             "true",
                             "5"})
        list << QString::fromUtf8(text);
    QByteArray all;
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    list << QByteArray() << all
         << QByteArray("\x00"
                       "1a",
                       3)
         << QByteArray("\xff"
                       "f",
                       2);
    list << 0 << -1 << 5216 << INT_MAX << INT_MIN << true << false;
    return list;
}

// The value of `key` as Qt reads it back from the INI text `text`.
QVariant readBack(QTemporaryDir const& folder, QString const& name, QByteArray const& text,
                  QString const& key)
{
    QString const path = folder.filePath(name);
    writeTestFile(path, text);
    return QSettings(path, QSettings::IniFormat).value(key);
}

QByteArray writtenByQt(QTemporaryDir const& folder, QString const& name, QString const& key,
                       QVariant const& value)
{
    QString const path = folder.filePath(name);
    {
        QSettings store(path, QSettings::IniFormat);
        store.setValue(key, value);
    }
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

TEST(SettingsFileText, QtReadsBackEveryValueAsFromItsOwnWriter)
{
    QTemporaryDir folder;
    QString const key = QStringLiteral("MainWindow/Value");
    int row = 0;
    for (QVariant const& value : values()) {
        ++row;
        SettingsFile file;
        file.setValue(key, value);
        QVariant const ours = readBack(folder, QStringLiteral("ours%1.ini").arg(row), file.textFrom({}), key);
        QByteArray const qtText = writtenByQt(folder, QStringLiteral("qt%1.ini").arg(row), key, value);
        QVariant const qts = readBack(folder, QStringLiteral("qtread%1.ini").arg(row), qtText, key);
        EXPECT_EQ(ours, qts) << "row " << row << ": " << file.textFrom({}).toStdString() << " beside "
                             << qtText.toStdString();
        if (value.type() == QVariant::ByteArray)
            EXPECT_EQ(ours.toByteArray(), value.toByteArray()) << "row " << row;
        else
            EXPECT_EQ(ours.toString(), value.toString()) << "row " << row;
    }
}

TEST(SettingsFileText, KeepsEveryOtherLineAndReplacesTheKeysSet)
{
    SettingsFile file;
    file.setValue(QStringLiteral("CanMon/Mode"), QStringLiteral("LIN"));
    file.setValue(QStringLiteral("MainWindow/LastSavePath"), QStringLiteral("/home/u/log.txt"));
    file.setValue(QStringLiteral("CanMon/AutoBaud"), false);
    file.setValue(QStringLiteral("Fonts/PointSize"), 12);
    file.setValue(QStringLiteral("CanMon/Mode"), QStringLiteral("CAN"));
    QByteArray const present = "[General]\nplain=1\n\n[CanMon]\nMode=lin\nRateCAN=7\n\n"
                               "[MainWindow]\nState=@ByteArray(x)\n";
    EXPECT_EQ(
        file.textFrom(present).toStdString(),
        "[General]\nplain=1\n\n[CanMon]\nMode=\"CAN\"\nRateCAN=7\nAutoBaud=false\n\n"
        "[MainWindow]\nState=@ByteArray(x)\nLastSavePath=\"/home/u/log.txt\"\n\n[Fonts]\nPointSize=12\n");
    EXPECT_EQ(file.textFrom({}).toStdString(),
              "[CanMon]\nMode=\"CAN\"\nAutoBaud=false\n\n[MainWindow]\nLastSavePath=\"/home/u/log.txt\"\n\n"
              "[Fonts]\nPointSize=12\n");
}

char const* const sessionLost =
    "The settings could not be saved: the changes to the settings made in this session are lost.";

// The window's settings where a case puts them: in the folder "settings" of its own, which a case
// may make a small disk of, make read-only or hold to a size limit.
class KcmSettingsFile : public KcmWindowTest {
protected:
    void SetUp() override
    {
        KcmWindowTest::SetUp();
        ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("settings")));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsFolder());
    }

    void TearDown() override
    {
        KcmWindowTest::TearDown();
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome->path());
        chmod(QFile::encodeName(settingsFolder() + QStringLiteral("/Vazir")).constData(), 0700);
    }

    QString settingsFolder() const { return folder.filePath(QStringLiteral("settings")); }

    // The settings of an earlier session, in LIN mode.
    QString writeOldSettings()
    {
        EXPECT_TRUE(QDir(settingsFolder()).mkpath(QStringLiteral("Vazir")));
        QString const path = SettingsFile().path();
        EXPECT_TRUE(path.startsWith(settingsFolder() + QStringLiteral("/Vazir/"))) << path.toStdString();
        return writeTestFile(path, oldSettings);
    }

    // Closes the window and answers the box it shows; the box's text, empty when none came.
    QString closeAndAnswer()
    {
        Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
        EXPECT_TRUE(closeWindow());
        return shown->came() ? shown->value() : QString();
    }

    QTemporaryDir folder;
    QByteArray const oldSettings = "[CanMon]\nMode=LIN\n";
};

TEST_F(KcmSettingsFile, AClosedWindowKeepsItsSettingsForTheNext)
{
    QString const path = writeOldSettings();
    open();
    EXPECT_TRUE(parts().settings->isLin());
    expectNoModalDuring([this] { EXPECT_TRUE(closeWindow()); });
    QSettings const store;
    EXPECT_EQ(store.fileName(), path);
    EXPECT_EQ(store.value("CanMon/Mode").toString(), "LIN");
    EXPECT_FALSE(store.value("MainWindow/State").toByteArray().isEmpty());
    EXPECT_FALSE(store.value("MainWindow/Geometry").toByteArray().isEmpty());
}

// The disk finds no room only when the file system takes the bytes; a write that does not flush
// first would leave an empty file in the old one's place.
TEST_F(KcmSettingsFile, AFullDiskIsToldAndTheOldSettingsStay)
{
    SmallDisk const disk(QFile::encodeName(settingsFolder()).toStdString(), 64);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    QString const path = writeOldSettings();
    ASSERT_TRUE(disk.fill());
    QStringList const before = folderContents(settingsFolder());
    open();
    EXPECT_EQ(closeAndAnswer(), QString(sessionLost) + "\nFile: " + PathDisplay::wrappable(path) +
                                    "\nReason: the disk is full.");
    EXPECT_EQ(folderContents(settingsFolder()), before) << "the old settings stay, and nothing beside them";
}

// Qt's own writer puts a file cut short at the limit in place of the old one and reports success.
TEST_F(KcmSettingsFile, AFileSizeLimitIsToldAndTheOldSettingsStay)
{
    QString const path = writeOldSettings();
    QStringList const before = folderContents(settingsFolder());
    open();
    QString shown;
    {
        FileSizeLimit const limit(256);
        shown = closeAndAnswer();
    }
    EXPECT_EQ(shown, QString(sessionLost) + "\nFile: " + PathDisplay::wrappable(path) +
                         "\nReason: the file exceeds the size limit.");
    EXPECT_EQ(folderContents(settingsFolder()), before);
}

TEST_F(KcmSettingsFile, AReadOnlyFolderIsTold)
{
    if (!OrdinaryFileRights::inForce())
        GTEST_SKIP() << "file permissions do not refuse this program";
    QString const path = writeOldSettings();
    ASSERT_EQ(chmod(QFile::encodeName(settingsFolder() + QStringLiteral("/Vazir")).constData(), 0500), 0);
    QStringList const before = folderContents(settingsFolder());
    open();
    EXPECT_EQ(closeAndAnswer(), QString(sessionLost) + "\nFile: " + PathDisplay::wrappable(path) +
                                    "\nReason: the folder is read-only.");
    EXPECT_EQ(folderContents(settingsFolder()), before);
}

// The folder of the last saved log is kept at once; where it cannot be, the box says what is lost,
// and the log is saved all the same.
TEST_F(KcmSettingsFile, TheLastLogFolderThatCannotBeKeptIsToldAndTheLogSaved)
{
    if (!OrdinaryFileRights::inForce())
        GTEST_SKIP() << "file permissions do not refuse this program";
    QString const path = writeOldSettings();
    open();
    QString const log = folder.filePath(QStringLiteral("capture.txt"));
    parts().chooseSaveFile = [log](QWidget*, QString const&) { return log; };
    parts().textEdit->setPlainText(QStringLiteral("кадр 0x123"));
    ASSERT_EQ(chmod(QFile::encodeName(settingsFolder() + QStringLiteral("/Vazir")).constData(), 0500), 0);
    Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
    EXPECT_TRUE(parts().saveLog(window.get()));
    EXPECT_EQ(shown->value(), "The settings could not be saved: the next save will not start in this file's "
                              "folder.\nFile: " +
                                  PathDisplay::wrappable(path) + "\nReason: the folder is read-only.");
    QFile saved(log);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), QString::fromUtf8("кадр 0x123"));
    EXPECT_EQ(QFile(path).size(), oldSettings.size());
}

} // namespace
