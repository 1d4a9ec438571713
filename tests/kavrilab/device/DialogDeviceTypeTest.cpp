// The device type dialog and the choice of a new diagram's target, on small target databases of
// the tests' own under the offscreen platform.

#include "SqliteFixture.h"

#include "EventLoop.h"

#include "device/Database.h"
#include "device/DialogDeviceType.h"
#include "settings/Settings.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {

// One row for the targets table. recNum decides the place in the dialog's list, independently of
// the order of insertion.
struct DeviceTypeRow {
    unsigned short id;
    char const* name;
    int recNum;
    bool withImage;
};

// Encodes a small image as PNG in memory and returns it as hexadecimal digits, the form an SQLite
// blob literal X'...' takes. The preview test relies on the 6 by 4 size.
QString pngHex()
{
    QImage image(6, 4, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return QString::fromLatin1(png.toHex());
}

class DeviceTypeChoice : public ::testing::Test {
protected:
    // A database whose targets have English names only.
    void makeDatabase(std::initializer_list<DeviceTypeRow> rows)
    {
        // The file name is fixed, so a test can call this once: a second CREATE TABLE in the same
        // folder would fail.
        QString const path = folder.filePath(QStringLiteral("targets.sqlite"));
        QStringList statements{QStringLiteral("CREATE TABLE targets (id INTEGER, Name_en TEXT, KVX_version "
                                              "INTEGER, RecNum INTEGER, Img BLOB)")};
        for (DeviceTypeRow const& row : rows) {
            // Each arg() fills the lowest marker left, so the order of the calls is the order of
            // the columns. Names go into the SQL text as they are and must contain neither a quote
            // nor a % marker. Row {3, "KV-3", 10, false} becomes VALUES (3, 'KV-3', 513, 10,
            // NULL).
            statements << QStringLiteral("INSERT INTO targets VALUES (%1, '%2', 513, %3, %4)")
                              .arg(row.id)
                              .arg(QString::fromUtf8(row.name))
                              .arg(row.recNum)
                              .arg(row.withImage ? QStringLiteral("X'%1'").arg(pngHex())
                                                 : QStringLiteral("NULL"));
        }
        runSqlite(path, statements);
        // Opened only after runSqlite() has closed its own connection. Qt keeps connection names
        // for the whole process, so each Database gets a new one.
        database = std::make_unique<Database>(path, uniqueConnectionName());
    }

    void makeThreeTargets()
    {
        // Inserted as 7, 3, 5 but numbered 30, 10, 20, so the list shows KV-3, KV-5, KV-7 as rows
        // 0, 1 and 2. The row numbers used in the tests refer to that order.
        makeDatabase({{7, "KV-7", 30, true}, {3, "KV-3", 10, false}, {5, "KV-5", 20, true}});
    }

    std::optional<unsigned short> choose(bool useStartupChoice)
    {
        return DialogDeviceType::chooseDeviceType(useStartupChoice, &settings, database.get());
    }

    bool nothingStored() const
    {
        // present() asks whether a setting was stored at all, which get() cannot tell: a stored
        // "none" reads the same as one never stored.
        return !settings.NewFile.Geometry.present() && !settings.NewFile.LastDeviceType.present() &&
               !settings.Diagram.StartupDeviceType.present();
    }

    // Declared before the database so that it is destroyed after it, and the file is no longer in
    // use when the folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<Database> database;
    Settings settings;
};

// Finds a child widget by type and object name. Callers use the result directly, so the names must
// match those in the dialog.
template <class T>
T* part(QWidget* dialog, char const* name)
{
    return dialog->findChild<T*>(QString::fromLatin1(name));
}

QStringList rowTexts(QWidget* dialog)
{
    QStringList texts;
    auto* list = part<QListWidget>(dialog, "listWidget");
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

// Picks row `row` (or none) and presses OK; the remember box is ticked when asked. The answer
// keeps whether the remember box was shown.
Answer<bool> pickAndAccept(int row, bool remember = false)
{
    // Only prepares the answer, so it has to be called before the call that opens the dialog. The
    // lambda runs after this function has returned and therefore captures by value.
    return answerNextModal([=](QWidget* dialog) {
        if (row >= 0)
            part<QListWidget>(dialog, "listWidget")->setCurrentRow(row);
        auto* box = part<QCheckBox>(dialog, "checkBoxRemember");
        // Read before the click, which ends the dialog. isHidden() reports the box's own state,
        // whether or not its parents are on screen.
        bool const rememberShown = !box->isHidden();
        box->setChecked(remember);
        part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        return rememberShown;
    });
}

TEST_F(DeviceTypeChoice, ASingleTargetIsTakenWithoutAsking)
{
    makeDatabase({{11, "KV-11", 1, false}});
    // With one target there is nothing to choose in either mode, and taking it must not count as a
    // choice to remember.
    for (bool startup : {true, false}) {
        expectNoModalDuring([&] { EXPECT_EQ(choose(startup), std::optional<unsigned short>(11)); });
        EXPECT_TRUE(nothingStored());
    }
}

TEST_F(DeviceTypeChoice, TheRememberedStartupTargetIsTakenWithoutAsking)
{
    makeThreeTargets();
    settings.Diagram.StartupDeviceType.set(5);
    expectNoModalDuring([&] { EXPECT_EQ(choose(true), std::optional<unsigned short>(5)); });
    EXPECT_FALSE(settings.NewFile.Geometry.present());
    EXPECT_FALSE(settings.NewFile.LastDeviceType.present());
}

TEST_F(DeviceTypeChoice, ListsTheTargetsInDisplayOrderWithTheLastChoiceCurrent)
{
    makeThreeTargets();
    // Target 5 is second in display order, hence the current row 1 expected below.
    settings.NewFile.LastDeviceType.set(5);
    auto const rows = answerNextModal([](QWidget* dialog) {
        QStringList const shown = rowTexts(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Создать файл"));
        EXPECT_FALSE(dialog->windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(part<QListWidget>(dialog, "listWidget")->currentRow(), 1);
        part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        return shown;
    });
    // The dialog opens and is answered inside this call, so the recorded rows can be read only
    // after it.
    EXPECT_EQ(choose(false), std::optional<unsigned short>(5));
    EXPECT_EQ(rows->value(), (QStringList{"KV-3", "KV-5", "KV-7"}));
}

TEST_F(DeviceTypeChoice, TheNewCommandNeitherReadsNorChangesTheStartupChoice)
{
    makeThreeTargets();
    settings.Diagram.StartupDeviceType.set(5);
    // Ticks the box although it is hidden in this mode, to show that its state is not stored
    // either. Had the start-up choice been read, the answer would be 5 and not row 2, target 7.
    auto const rememberShown = pickAndAccept(2, true);
    EXPECT_EQ(choose(false), std::optional<unsigned short>(7));
    EXPECT_FALSE(rememberShown->value());
    EXPECT_EQ(settings.Diagram.StartupDeviceType.get(), std::optional<unsigned short>(5));
    EXPECT_EQ(settings.NewFile.LastDeviceType.get(), 7);
    EXPECT_TRUE(settings.NewFile.Geometry.present());
}

// A start-up choice that names no listed target is ignored: the dialog is shown, and its remember
// box decides what is stored.
TEST_F(DeviceTypeChoice, TheRememberBoxReplacesOrClearsTheStartupChoice)
{
    makeThreeTargets();
    settings.Diagram.StartupDeviceType.set(99);
    auto const rememberShown = pickAndAccept(0, true);
    EXPECT_EQ(choose(true), std::optional<unsigned short>(3));
    EXPECT_TRUE(rememberShown->value());
    EXPECT_EQ(settings.Diagram.StartupDeviceType.get(), std::optional<unsigned short>(3));

    // Set to an unlisted target again because the first half stored 3, which would be taken
    // without showing the dialog.
    settings.Diagram.StartupDeviceType.set(99);
    pickAndAccept(1, false);
    EXPECT_EQ(choose(true), std::optional<unsigned short>(5));
    EXPECT_EQ(settings.Diagram.StartupDeviceType.get(), std::nullopt);
    // Clearing stores an explicit "none", so the setting is present although it reads as nullopt.
    EXPECT_TRUE(settings.Diagram.StartupDeviceType.present());
}

TEST_F(DeviceTypeChoice, NoRowCurrentGivesNoneButKeepsTheGeometry)
{
    makeThreeTargets();
    // 42 is not among the targets, so the dialog opens without a current row.
    settings.NewFile.LastDeviceType.set(42);
    auto const labelText = answerNextModal([](QWidget* dialog) {
        EXPECT_EQ(part<QListWidget>(dialog, "listWidget")->currentItem(), nullptr);
        QString const shown = part<QLabel>(dialog, "labelPreviewImage")->text();
        part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Ok)->click();
        return shown;
    });
    EXPECT_EQ(choose(false), std::nullopt);
    EXPECT_EQ(labelText->value(), QStringLiteral("Image"));
    EXPECT_TRUE(settings.NewFile.Geometry.present());
    // Accepting without a row closes the dialog normally, which saves its geometry, but there is
    // no choice to replace the old one.
    EXPECT_EQ(settings.NewFile.LastDeviceType.get(), 42);
}

TEST_F(DeviceTypeChoice, CancelStoresNothing)
{
    makeThreeTargets();
    // An unlisted start-up target makes the dialog appear in start-up mode. A row is then picked
    // before cancelling, to show that a mere selection is not stored.
    settings.Diagram.StartupDeviceType.set(99);
    answerNextModal([](QWidget* dialog) {
        part<QListWidget>(dialog, "listWidget")->setCurrentRow(1);
        part<QDialogButtonBox>(dialog, "buttonBox")->button(QDialogButtonBox::Cancel)->click();
    });
    EXPECT_EQ(choose(true), std::nullopt);
    EXPECT_FALSE(settings.NewFile.Geometry.present());
    EXPECT_FALSE(settings.NewFile.LastDeviceType.present());
    EXPECT_EQ(settings.Diagram.StartupDeviceType.get(), std::optional<unsigned short>(99));
}

TEST_F(DeviceTypeChoice, ADoubleClickedRowIsTheChoice)
{
    makeThreeTargets();
    answerNextModal([](QWidget* dialog) {
        auto* list = part<QListWidget>(dialog, "listWidget");
        // Emitting the signal does not move the current row as a real double click would, so the
        // row is set first. OK is never pressed: the signal alone has to accept the dialog.
        list->setCurrentRow(2);
        emit list->itemDoubleClicked(list->item(2));
    });
    EXPECT_EQ(choose(false), std::optional<unsigned short>(7));
}

TEST_F(DeviceTypeChoice, AnEmptyListGivesNone)
{
    // No targets is not the single-target shortcut: the dialog still opens, and -1 leaves its
    // empty list without a current row.
    makeDatabase({});
    pickAndAccept(-1);
    EXPECT_EQ(choose(false), std::nullopt);
}

TEST_F(DeviceTypeChoice, DatabaseErrorsPassOutBeforeAnythingIsShown)
{
    // Built outside the expectation, so constructing a Database on a missing file must not throw;
    // the error has to come from choose().
    database =
        std::make_unique<Database>(folder.filePath(QStringLiteral("missing.sqlite")), uniqueConnectionName());
    expectNoModalDuring([&] { EXPECT_THROW(choose(true), Database::Exception); });
}

TEST_F(DeviceTypeChoice, ThePreviewFollowsTheCurrentRow)
{
    makeThreeTargets();
    DialogDeviceType dialog;
    dialog.setTargets(database->targets(QLocale::English), 0);
    auto* list = part<QListWidget>(&dialog, "listWidget");
    auto* preview = part<QLabel>(&dialog, "labelPreviewImage");
    list->setCurrentRow(1); // KV-5, with an image
    EXPECT_FALSE(preview->isHidden());
    // The size of the image made by pngHex(), so the blob was decoded and is shown unscaled.
    EXPECT_EQ(preview->pixmap(Qt::ReturnByValue).size(), QSize(6, 4));
    list->setCurrentRow(0); // KV-3, without one
    EXPECT_TRUE(preview->isHidden());
    EXPECT_EQ(dialog.selectedDeviceType(), std::optional<unsigned short>(3));
    // A list without a current row has a null current item, so the preview has to accept one.
    dialog.updatePreview(nullptr);
    EXPECT_TRUE(preview->isHidden());
}

} // namespace
