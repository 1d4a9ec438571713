// The program's file dialogs: the chosen file comes back as from Qt's own functions, and the file
// list writes the sizes and dates of its files in the language of the default locale (which the
// translator sets to the chosen language), not in the system's; a folder shows no size; and in a
// folder long enough to scroll, with the widest sizes and dates of the language, every shown size
// and date is whole.

#include "CaseName.h"
#include "ModalWatch.h"

#include "settings/FileDialog.h"
#include "settings/FileListInLanguage.h"
#include "settings/FileSizeText.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLocale>
#include <QScrollBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr int fileListLoadMs = 10000;
constexpr int listedFileCount = 40;
constexpr int sizeColumn = FileListInLanguage::sizeColumn;
constexpr int dateColumn = FileListInLanguage::dateColumn;

// From one byte to several MiB, with the widest texts of each unit ("999 bytes", "1,023 bytes",
// "1,023.99 KiB", "1,024.00 KiB", "10.00 MiB").
qint64 const listedSizes[] = {1, 486, 999, 1023, 1024, 24576, 1048565, 1048575, 5 * 1048576 + 12345, 10485759};

enum class Entry { File, Folder };

struct FileDialogCase {
    char const* name;
    QLocale::Language language;
    bool save;
    // What the case reads the texts of.
    Entry entry;
};

void PrintTo(FileDialogCase const& row, std::ostream* out)
{
    *out << row.name;
}

// The dates of `language` that take the most room in the program's font: two-digit day, month,
// hour and minute, and the widest hour mark where the language writes one.
std::vector<QDateTime> widestDates(QLocale const& language)
{
    std::vector<QDateTime> dates;
    for (int month = 1; month <= 12; ++month)
        for (int hour = 0; hour < 24; ++hour)
            dates.emplace_back(QDate(2026, month, 28), QTime(hour, 59));
    QFontMetrics const font(QApplication::font());
    auto const advance = [&](QDateTime const& date) {
        return font.horizontalAdvance(language.toString(date, QLocale::ShortFormat));
    };
    std::stable_sort(dates.begin(), dates.end(),
                     [&](QDateTime const& a, QDateTime const& b) { return advance(a) > advance(b); });
    dates.resize(6);
    return dates;
}

// The texts the dialog's list showed of the case's entry, and those its file system model had.
struct ListedTexts {
    QString size;
    QString date;
    QString systemSize;
    QString systemDate;
};

// What the dialog's list showed of the whole folder: the cells it cut, and whether it scrolled.
struct ListedColumns {
    QStringList cut;
    int shownRows = 0;
    bool scrolls = false;
    // How much narrower a user made the dialog before.
    int narrowedBy = 0;
};

// The size and date cells of the shown rows of `list` that their columns, as far as the list shows
// them, give less room than the list itself needs for them.
QStringList cutCells(QTreeView const& list, int& shownRows)
{
    QStringList cut;
    QHeaderView const* header = list.header();
    QAbstractItemModel const* files = list.model();
    QRect const shown = list.viewport()->rect();
    shownRows = 0;
    for (int row = 0; row < files->rowCount(list.rootIndex()); ++row) {
        QModelIndex const name = files->index(row, 0, list.rootIndex());
        if (!list.visualRect(name).intersects(shown))
            continue;
        ++shownRows;
        for (int column : {sizeColumn, dateColumn}) {
            QModelIndex const cell = name.siblingAtColumn(column);
            int const need = list.sizeHintForIndex(cell).width();
            int const left = header->sectionViewportPosition(column);
            int const room = std::min(left + header->sectionSize(column), shown.width()) - std::max(left, 0);
            if (room < need)
                cut << QStringLiteral("\"%1\" of %2: %3 of %4 px")
                           .arg(cell.data().toString(), name.data().toString())
                           .arg(room)
                           .arg(need);
        }
    }
    return cut;
}

// A folder of `listedFileCount` files, more than the dialog's list shows at once, with the sizes
// above and the widest dates of the case's language, and one subfolder.
class FileDialogList : public ::testing::TestWithParam<FileDialogCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QLocale const language(GetParam().language);
        std::vector<QDateTime> const dates = widestDates(language);
        for (int n = 0; n < listedFileCount; ++n) {
            QFile file(listedPath(n));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_TRUE(file.resize(listedSize(n)));
            ASSERT_TRUE(file.setFileTime(dates[n % dates.size()], QFileDevice::FileModificationTime));
        }
        ASSERT_TRUE(QDir(folder.path()).mkdir(subfolderName));
        folderModified = dates.front();
        utimbuf const times{folderModified.toSecsSinceEpoch(), folderModified.toSecsSinceEpoch()};
        ASSERT_EQ(utime(QFile::encodeName(folder.filePath(subfolderName)).constData(), &times), 0);
        QLocale::setDefault(language);
        forgetDialogState();
    }

    void TearDown() override
    {
        QLocale::setDefault(previousDefault);
        forgetDialogState();
    }

    // Qt's dialog keeps its column widths for the next one; each case starts from Qt's own.
    static void forgetDialogState()
    {
        QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
    }

    QString listedPath(int n) const { return folder.filePath(QStringLiteral("pump-%1.kfd").arg(n, 2, 10, QChar('0'))); }
    static qint64 listedSize(int n) { return listedSizes[n % std::size(listedSizes)]; }

    // Runs the case's dialog on the folder; once its list has every entry of the folder with its
    // size, calls `inspect` with the dialog, its list's proxy and the file system model behind it,
    // then chooses the case's file. What the dialog answered.
    QString runDialog(std::function<void(QFileDialog&, QAbstractProxyModel&, QFileSystemModel&)> inspect)
    {
        FileDialogCase const& row = GetParam();
        QString const chosen = row.save ? folder.filePath(QStringLiteral("new.kfd")) : listedPath(0);
        std::vector<QString> paths;
        for (int n = 0; n < listedFileCount; ++n)
            paths.push_back(listedPath(n));
        answerNextModal([paths, chosen, inspect](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            auto* proxy = dialog ? qobject_cast<QAbstractProxyModel*>(dialog->proxyModel()) : nullptr;
            auto* files = proxy ? qobject_cast<QFileSystemModel*>(proxy->sourceModel()) : nullptr;
            if (!files) {
                ADD_FAILURE() << "no file dialog with a file list in the program's language";
                modal->close();
                return;
            }
            bool const loaded = QTest::qWaitFor(
                [&] {
                    return std::all_of(paths.begin(), paths.end(), [&](QString const& path) {
                        QModelIndex const file = files->index(path);
                        return file.isValid() && files->size(file) == QFileInfo(path).size();
                    });
                },
                fileListLoadMs);
            EXPECT_TRUE(loaded) << "the dialog never listed the whole folder";
            inspect(*dialog, *proxy, *files);
            chooseInFileDialog(modal, chosen);
        });
        QString const filter = QStringLiteral("kfd (*.kfd)");
        QString const answer =
            row.save ? FileDialog::saveFileName(nullptr, QStringLiteral("save"), folder.path(), filter)
                     : FileDialog::openFileName(nullptr, QStringLiteral("open"), folder.path(), filter);
        EXPECT_EQ(answer, chosen);
        return answer;
    }

    QString const subfolderName = QStringLiteral("archive");
    QTemporaryDir folder;
    QDateTime folderModified;
    QLocale const previousDefault;
};

TEST_P(FileDialogList, ShowsSizesAndDatesInTheProgramsLanguage)
{
    FileDialogCase const& row = GetParam();
    bool const isFolder = row.entry == Entry::Folder;
    QString const path = isFolder ? folder.filePath(subfolderName) : listedPath(0);
    auto const listed = std::make_shared<ListedTexts>();
    runDialog([path, listed](QFileDialog&, QAbstractProxyModel& proxy, QFileSystemModel& files) {
        QModelIndex const size = files.index(path).siblingAtColumn(sizeColumn);
        QModelIndex const date = files.index(path).siblingAtColumn(dateColumn);
        listed->size = proxy.mapFromSource(size).data().toString();
        listed->date = proxy.mapFromSource(date).data().toString();
        listed->systemSize = size.data().toString();
        listed->systemDate = date.data().toString();
    });

    QLocale const language(row.language);
    QDateTime const modified = QFileInfo(path).lastModified();
    // A folder shows no size, as in Qt's own list.
    auto const sizeIn = [&](QLocale const& locale) {
        return isFolder ? std::string() : locale.formattedDataSize(listedSize(0)).toStdString();
    };
    EXPECT_EQ(listed->size.toStdString(), isFolder ? std::string() : fileSizeText(listedSize(0), language).toStdString());
    EXPECT_EQ(listed->date.toStdString(), language.toString(modified, QLocale::ShortFormat).toStdString());
    // Without the program's list, the dialog would have shown the system's texts.
    QLocale const system = QLocale::system();
    EXPECT_EQ(listed->systemSize.toStdString(), sizeIn(system));
    EXPECT_EQ(listed->systemDate.toStdString(), system.toString(modified, QLocale::ShortFormat).toStdString());
}

TEST_P(FileDialogList, ShowsEverySizeAndDateWhole)
{
    auto const listed = std::make_shared<ListedColumns>();
    auto const narrowed = std::make_shared<ListedColumns>();
    runDialog([listed, narrowed](QFileDialog& dialog, QAbstractProxyModel&, QFileSystemModel&) {
        auto* list = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
        if (!list) {
            ADD_FAILURE() << "the dialog has no detailed list";
            return;
        }
        // The columns follow the listing and the scroll bar it brings, and then a user who makes
        // the dialog narrower: the last cut cells if they never come whole.
        auto const read = [list](ListedColumns& columns) {
            static_cast<void>(QTest::qWaitFor(
                [&] {
                    columns.cut = cutCells(*list, columns.shownRows);
                    return list->verticalScrollBar()->isVisible() && columns.cut.isEmpty();
                },
                fileListLoadMs));
            columns.scrolls = list->verticalScrollBar()->isVisible();
        };
        read(*listed);
        // Half of what the names can give: down to their header, they make room for the rest.
        QHeaderView const* header = list->header();
        int const names = FileListInLanguage::nameColumn;
        narrowed->narrowedBy = (header->sectionSize(names) - header->sectionSizeHint(names)) / 2;
        int const width = dialog.width() - narrowed->narrowedBy;
        dialog.resize(width, dialog.height());
        read(*narrowed);
        EXPECT_EQ(dialog.width(), width) << "the dialog did not keep the width the user gave it";
    });

    for (ListedColumns const* columns : {listed.get(), narrowed.get()}) {
        SCOPED_TRACE(columns == listed.get() ? "listed" : "narrowed by " + std::to_string(columns->narrowedBy));
        EXPECT_TRUE(columns->scrolls) << "the folder fits the list, so the case shows no scroll bar";
        EXPECT_GT(columns->shownRows, 1);
        if (columns == narrowed.get()) {
            EXPECT_GT(columns->narrowedBy, 0) << "the names have no room to give";
        }
        EXPECT_TRUE(columns->cut.isEmpty()) << "cut: " << columns->cut.join(QStringLiteral("; ")).toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(
    FileDialog, FileDialogList,
    ::testing::Values(FileDialogCase{"OpenInRussian", QLocale::Russian, false, Entry::File},
                      FileDialogCase{"SaveInRussian", QLocale::Russian, true, Entry::File},
                      FileDialogCase{"OpenInEnglish", QLocale::English, false, Entry::File},
                      FileDialogCase{"SaveInEnglish", QLocale::English, true, Entry::File},
                      FileDialogCase{"AFolderInRussian", QLocale::Russian, false, Entry::Folder},
                      FileDialogCase{"AFolderInEnglish", QLocale::English, true, Entry::Folder}),
    ByCaseName());

TEST(FileDialog, ACancelledDialogChoosesNothing)
{
    answerNextModal([](QWidget* modal) { chooseInFileDialog(modal, QString()); });
    EXPECT_EQ(FileDialog::openFileName(nullptr, QStringLiteral("open"), QString(), QString()), QString());
}

} // namespace
