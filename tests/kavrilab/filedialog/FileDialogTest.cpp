// The program's file dialogs: the chosen file comes back as from Qt's own functions, and the file
// list writes the sizes and dates of its files in the program's language, not in the system's; a
// folder shows no size. In a folder long enough to scroll, with the widest sizes and dates of the
// language, the list keeps every shown size and date whole, and the names whole where the dialog
// has room, as the user narrows and widens the dialog, widens a column, and opens the next dialog;
// the dialog grows by what the list lacks, within its screen. The side bar shows its entries whole.

#include "CaseName.h"
#include "EventLoop.h"

#include "filedialog/FileDialog.h"
#include "filedialog/FileListInLanguage.h"
#include "settings/Language.h"
#include "settings/Settings.h"
#include "settings/Translator.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QListView>
#include <QLocale>
#include <QScreen>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <utime.h>

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

constexpr int fileListLoadMs = 10000;
constexpr int listedFileCount = 40;
constexpr int nameColumn = FileListInLanguage::nameColumn;
constexpr int sizeColumn = FileListInLanguage::sizeColumn;
constexpr int dateColumn = FileListInLanguage::dateColumn;
constexpr int columnCount = 4;

// From one byte to several MiB, with the widest texts of each unit ("999 байт", "1 023 байта",
// "1 023,99 КБ", "1 024,00 КБ", "10,00 МБ").
qint64 const listedSizes[] = {1, 486, 999, 1023, 1024, 24576, 1048565, 1048575, 5 * 1048576 + 12345, 10485759};

// The program's language, as the program sets it: the translator with the language in its
// settings, which also makes the language's locale the default one.
class ProgramLanguage {
public:
    explicit ProgramLanguage(QLocale::Language language)
    {
        _translator.setSettings(&_settings);
        _translator.setLanguages({QLocale::Russian, QLocale::English});
        QCoreApplication::installTranslator(&_translator);
        choose(language);
    }
    ~ProgramLanguage() { QCoreApplication::removeTranslator(&_translator); }

    void choose(QLocale::Language language)
    {
        _settings.Application.Locale.set(languageCode(language));
        pumpUpdatePass();
    }

private:
    Settings _settings;
    Translator _translator;
};

// Qt's dialog keeps its column widths, side bar and folder for the next one; each case starts
// from Qt's own.
void forgetDialogState()
{
    QSettings(QSettings::UserScope, QStringLiteral("QtProject")).remove(QStringLiteral("FileDialog"));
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

// The parts of a shown file dialog a case reads.
struct DialogParts {
    QFileDialog* dialog = nullptr;
    QAbstractProxyModel* proxy = nullptr;
    QFileSystemModel* files = nullptr;
    QTreeView* list = nullptr;
    QListView* sideBar = nullptr;
    QSplitter* splitter = nullptr;
};

DialogParts partsOf(QWidget* modal)
{
    DialogParts parts;
    parts.dialog = qobject_cast<QFileDialog*>(modal);
    if (!parts.dialog)
        return parts;
    parts.proxy = qobject_cast<QAbstractProxyModel*>(parts.dialog->proxyModel());
    parts.files = parts.proxy ? qobject_cast<QFileSystemModel*>(parts.proxy->sourceModel()) : nullptr;
    parts.list = parts.dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    parts.sideBar = parts.dialog->findChild<QListView*>(QStringLiteral("sidebar"));
    parts.splitter = parts.dialog->findChild<QSplitter*>(QStringLiteral("splitter"));
    return parts;
}

// What the dialog's list showed: the widths of its columns and what they need, its room, the
// cells it cut, and the dialog's place on its screen.
struct ListLayout {
    QRect frame;
    int screenRight = 0;
    int room = 0;
    int length = 0;
    std::array<int, columnCount> widths{};
    // The most that a shown cell of the column, or its header, needs.
    std::array<int, columnCount> needs{};
    int namesHeader = 0;
    QStringList cutDetails;
    QStringList cutNames;
    int shownRows = 0;
    bool scrolls = false;
    // The width Qt's own dialog gives the names.
    int qtNames = 0;
};

ListLayout measure(DialogParts const& parts)
{
    ListLayout layout;
    QTreeView const& list = *parts.list;
    QHeaderView const* header = list.header();
    QScreen const* screen = parts.dialog->screen();
    layout.frame = parts.dialog->frameGeometry();
    layout.screenRight = screen ? screen->availableGeometry().right() : 0;
    layout.room = list.viewport()->width();
    layout.length = header->length();
    layout.namesHeader = header->sectionSizeHint(nameColumn);
    layout.scrolls = list.verticalScrollBar()->isVisible();
    layout.qtNames = QFontMetrics(parts.dialog->font()).horizontalAdvance(QString(26, QLatin1Char('w')));
    for (int column = 0; column < columnCount; ++column) {
        layout.widths[column] = header->sectionSize(column);
        layout.needs[column] = header->sectionSizeHint(column);
    }
    QAbstractItemModel const* files = list.model();
    QRect const shown = list.viewport()->rect();
    for (int row = 0; row < files->rowCount(list.rootIndex()); ++row) {
        QModelIndex const name = files->index(row, nameColumn, list.rootIndex());
        if (!list.visualRect(name).intersects(shown))
            continue;
        ++layout.shownRows;
        for (int column : {nameColumn, sizeColumn, dateColumn}) {
            QModelIndex const cell = name.siblingAtColumn(column);
            int const need = list.sizeHintForIndex(cell).width();
            layout.needs[column] = std::max(layout.needs[column], need);
            // As far as the list shows the column.
            int const left = header->sectionViewportPosition(column);
            int const width = std::min(left + header->sectionSize(column), shown.width()) - std::max(left, 0);
            if (width < need)
                (column == nameColumn ? layout.cutNames : layout.cutDetails)
                    << QStringLiteral("\"%1\" of %2: %3 of %4 px")
                           .arg(cell.data().toString(), name.data().toString())
                           .arg(width)
                           .arg(need);
        }
    }
    return layout;
}

// Runs the event loop until the dialog's geometry, the list's room and its columns stay as they
// are over two passes of the timers that are due; false when they still change after the bound.
bool settle(DialogParts const& parts)
{
    auto const state = [&] {
        QHeaderView const* header = parts.list->header();
        std::array<int, columnCount> widths{};
        for (int column = 0; column < columnCount; ++column)
            widths[column] = header->sectionSize(column);
        QList<int> const sides = parts.splitter ? parts.splitter->sizes() : QList<int>();
        return std::make_tuple(parts.dialog->frameGeometry(), parts.list->viewport()->width(), widths, sides);
    };
    QElapsedTimer clock;
    clock.start();
    auto last = state();
    int still = 0;
    while (clock.elapsed() < fileListLoadMs) {
        QObject pass;
        bool passed = false;
        QTimer::singleShot(0, &pass, [&passed] { passed = true; });
        if (!QTest::qWaitFor([&] { return passed; }, fileListLoadMs))
            return false;
        auto const now = state();
        still = now == last ? still + 1 : 0;
        if (still == 2)
            return true;
        last = now;
    }
    return false;
}

// What the dialog's side bar showed: its width and the entries it cut.
struct SideBarLayout {
    int width = 0;
    int entries = 0;
    QStringList cut;
};

SideBarLayout measureSideBar(DialogParts const& parts)
{
    SideBarLayout layout;
    QListView const& bar = *parts.sideBar;
    layout.width = parts.splitter->sizes().value(0);
    layout.entries = bar.model()->rowCount();
    int const room = bar.viewport()->width();
    for (int row = 0; row < layout.entries; ++row) {
        QModelIndex const entry = bar.model()->index(row, 0);
        int const need = bar.sizeHintForIndex(entry).width();
        if (room < need)
            layout.cut << QStringLiteral("\"%1\": %2 of %3 px").arg(entry.data().toString()).arg(room).arg(need);
    }
    return layout;
}

// A folder of `listedFileCount` files, more than the dialog's list shows at once, with the sizes
// above and the widest dates of the language, and one subfolder; the program in that language.
class DialogFolder {
public:
    explicit DialogFolder(QLocale::Language shown)
        : shownLanguage(shown)
        , language(shown)
    {
        forgetDialogState();
    }
    ~DialogFolder()
    {
        qputenv("HOME", _home);
        forgetDialogState();
    }

    void fill()
    {
        ASSERT_TRUE(folder.isValid());
        // The side bar shows the home folder by its name: one of a user's, in place of the test
        // program's long one, which would leave the list little room on the test platform's
        // small screen.
        ASSERT_TRUE(homes.isValid());
        ASSERT_TRUE(QDir(homes.path()).mkdir(homeName));
        qputenv("HOME", QFile::encodeName(homes.filePath(homeName)));
        dates = widestDates(QLocale(shownLanguage));
        for (int n = 0; n < listedFileCount; ++n)
            ASSERT_NO_FATAL_FAILURE(addFile(listedPath(n), listedSize(n), dates[n % dates.size()]));
        ASSERT_TRUE(QDir(folder.path()).mkdir(subfolderName));
        utimbuf const times{dates.front().toSecsSinceEpoch(), dates.front().toSecsSinceEpoch()};
        ASSERT_EQ(utime(QFile::encodeName(folder.filePath(subfolderName)).constData(), &times), 0);
    }

    static void addFile(QString const& path, qint64 size, QDateTime const& modified)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
        ASSERT_TRUE(file.resize(size));
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    QString listedPath(int n) const { return folder.filePath(QStringLiteral("pump-%1.kfd").arg(n, 2, 10, QChar('0'))); }
    static qint64 listedSize(int n) { return listedSizes[n % std::size(listedSizes)]; }

    // Runs a file dialog on the folder; once its list has every listed file with its size, calls
    // `inspect` with its parts, then chooses a file (a new one to save). What the dialog answered.
    QString runDialog(bool save, std::function<void(DialogParts const&)> inspect)
    {
        QString const chosen = save ? folder.filePath(QStringLiteral("new.kfd")) : listedPath(0);
        QString const shown = folder.path();
        answerNextModal([shown, chosen, inspect](QWidget* modal) {
            DialogParts const parts = partsOf(modal);
            if (!parts.files || !parts.list || !parts.sideBar || !parts.splitter) {
                ADD_FAILURE() << "no file dialog with a file list in the program's language";
                modal->close();
                return;
            }
            EXPECT_TRUE(waitForListing(parts, shown)) << "the dialog never listed the whole folder";
            EXPECT_TRUE(settle(parts)) << "the dialog's list never came to rest";
            inspect(parts);
            chooseInFileDialog(modal, chosen);
        });
        QString const filter = QStringLiteral("kfd (*.kfd)");
        QString const answer = save ? FileDialog::saveFileName(nullptr, QStringLiteral("save"), folder.path(), filter)
                                    : FileDialog::openFileName(nullptr, QStringLiteral("open"), folder.path(), filter);
        EXPECT_EQ(answer, chosen);
        return answer;
    }

    // Waits until the dialog's list shows every file and subfolder of `path` in the order the
    // list sorts them (subfolders first, by name), each file with its size.
    static bool waitForListing(DialogParts const& parts, QString const& path)
    {
        QDir const shown(path, QStringLiteral("*.kfd"), QDir::DirsFirst | QDir::Name | QDir::IgnoreCase,
                         QDir::AllDirs | QDir::Files | QDir::NoDotAndDotDot);
        QFileInfoList const entries = shown.entryInfoList();
        QAbstractItemModel const* rows = parts.list->model();
        return QTest::qWaitFor(
            [&] {
                QModelIndex const root = parts.list->rootIndex();
                if (rows->rowCount(root) != entries.size())
                    return false;
                for (int row = 0; row < entries.size(); ++row) {
                    QModelIndex const name = rows->index(row, nameColumn, root);
                    QModelIndex const file = parts.proxy->mapToSource(name);
                    if (name.data().toString() != entries[row].fileName() ||
                        (entries[row].isFile() && parts.files->size(file) != entries[row].size()))
                        return false;
                }
                return true;
            },
            fileListLoadMs);
    }

    QLocale::Language const shownLanguage;
    QString const subfolderName = QStringLiteral("archive");
    QString const homeName = QStringLiteral("home-en");
    QTemporaryDir folder;
    QTemporaryDir homes;
    std::vector<QDateTime> dates;
    ProgramLanguage language;

private:
    QByteArray const _home = qgetenv("HOME");
};

// The texts one dialog showed of a file or of the subfolder, beside those of Qt's own model.

enum class Entry { File, Folder };

struct ListedTextsCase {
    char const* name;
    QLocale::Language language;
    bool save;
    Entry entry;
    // The size the list shows of the entry (the first file holds one byte).
    char const* size;
};

void PrintTo(ListedTextsCase const& row, std::ostream* out)
{
    *out << row.name;
}

struct ListedTexts {
    QString size;
    QString date;
    QString systemSize;
    QString systemDate;
};

class FileDialogTexts : public ::testing::TestWithParam<ListedTextsCase> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files.fill()); }

    DialogFolder files{GetParam().language};
};

TEST_P(FileDialogTexts, ShowsSizesAndDatesInTheProgramsLanguage)
{
    ListedTextsCase const& row = GetParam();
    bool const isFolder = row.entry == Entry::Folder;
    QString const path = isFolder ? files.folder.filePath(files.subfolderName) : files.listedPath(0);
    auto const listed = std::make_shared<ListedTexts>();
    files.runDialog(row.save, [path, listed](DialogParts const& parts) {
        QModelIndex const size = parts.files->index(path).siblingAtColumn(sizeColumn);
        QModelIndex const date = parts.files->index(path).siblingAtColumn(dateColumn);
        listed->size = parts.proxy->mapFromSource(size).data().toString();
        listed->date = parts.proxy->mapFromSource(date).data().toString();
        listed->systemSize = size.data().toString();
        listed->systemDate = date.data().toString();
    });

    QLocale const language(row.language);
    QDateTime const modified = QFileInfo(path).lastModified();
    EXPECT_EQ(listed->size.toStdString(), row.size);
    EXPECT_EQ(listed->date.toStdString(), language.toString(modified, QLocale::ShortFormat).toStdString());
    // Without the program's list, the dialog would have shown the system's texts.
    QLocale const system = QLocale::system();
    std::string const systemSize = isFolder ? std::string() : system.formattedDataSize(1).toStdString();
    EXPECT_EQ(listed->systemSize.toStdString(), systemSize);
    EXPECT_EQ(listed->systemDate.toStdString(), system.toString(modified, QLocale::ShortFormat).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    FileDialog, FileDialogTexts,
    ::testing::Values(ListedTextsCase{"OpenInRussian", QLocale::Russian, false, Entry::File, "1 байт"},
                      ListedTextsCase{"SaveInRussian", QLocale::Russian, true, Entry::File, "1 байт"},
                      ListedTextsCase{"OpenInEnglish", QLocale::English, false, Entry::File, "1 byte"},
                      ListedTextsCase{"SaveInEnglish", QLocale::English, true, Entry::File, "1 byte"},
                      // A folder shows no size, as in Qt's own list.
                      ListedTextsCase{"AFolderInRussian", QLocale::Russian, false, Entry::Folder, ""},
                      ListedTextsCase{"AFolderInEnglish", QLocale::English, true, Entry::Folder, ""}),
    ByCaseName());

// What a user does to the shown dialog, and what the list then shows.

enum class Act {
    // The dialog as it opens: every size, date and name whole, the names take the room the
    // other columns leave, and the dialog lies within its screen.
    Open,
    // Narrower by what the names have beyond their header: the names give all of it, down to
    // their header, and every size and date stays whole; the dialog keeps the width.
    NarrowToTheNamesHeader,
    // Wider by 150 px: the names take all of it, and come whole again.
    Widen,
    // The date column dragged 40 px wider, then a file added to the folder: the date keeps its
    // width at the new listing, and the names give the room.
    WidenTheDatesAndList,
    // The names dragged 60 px wider, then a file added: the names keep their width.
    WidenTheNamesAndList,
    // With room beside the dialog, a file whose name needs more than the names have: the dialog
    // grows by what the name lacks and no further, and the name is whole.
    ListALongerNameWithRoomBeside,
    // The same with 10 px of room before the screen's edge: the dialog grows to that edge.
    ListALongerNameNearTheEdge,
    // With room beside the dialog, a file whose name needs more than Qt's own dialog gives the
    // names (26 'w's of its font): the dialog grows for names of that width and no further, and
    // the name is cut.
    ListANameWiderThanQtsOwn,
};

struct LayoutCase {
    char const* name;
    QLocale::Language language;
    bool save;
    // What the user does in each of the dialogs opened one after the other; each opens first.
    std::vector<std::vector<Act>> dialogs;
};

void PrintTo(LayoutCase const& row, std::ostream* out)
{
    *out << row.name;
}

std::string describe(ListLayout const& layout)
{
    return QStringLiteral("dialog %1 px wide at %2..%3 (screen to %4); list room %5, columns %6 %7 %8 %9 "
                          "(need %10 %11 %12 %13), header %14; cut: %15")
        .arg(layout.frame.width())
        .arg(layout.frame.left())
        .arg(layout.frame.right())
        .arg(layout.screenRight)
        .arg(layout.room)
        .arg(layout.widths[0])
        .arg(layout.widths[1])
        .arg(layout.widths[2])
        .arg(layout.widths[3])
        .arg(layout.needs[0])
        .arg(layout.needs[1])
        .arg(layout.needs[2])
        .arg(layout.needs[3])
        .arg(layout.length)
        .arg((layout.cutNames + layout.cutDetails).join(QStringLiteral("; ")))
        .toStdString();
}

class FileDialogLayout : public ::testing::TestWithParam<LayoutCase> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files.fill()); }

    // Adds a file to the shown folder and waits until the list has it and has come to rest.
    void list(DialogParts const& parts, QString const& name)
    {
        QString const path = files.folder.filePath(name);
        ASSERT_NO_FATAL_FAILURE(DialogFolder::addFile(path, 1, files.dates.front()));
        EXPECT_TRUE(DialogFolder::waitForListing(parts, files.folder.path()))
            << "the dialog never listed " << name.toStdString();
        EXPECT_TRUE(settle(parts)) << "the dialog's list never came to rest";
    }

    // A file name that sorts first and needs `more` px beyond the names' width, or a few more.
    static QString longerName(DialogParts const& parts, int names, int more)
    {
        QTreeView const& list = *parts.list;
        QModelIndex const shown = list.model()->index(1, nameColumn, list.rootIndex());
        QFontMetrics const font(list.font());
        // The icon and the margins beside the text.
        int const besides = list.sizeHintForIndex(shown).width() - font.horizontalAdvance(shown.data().toString());
        QString name = QStringLiteral("a-pump");
        while (besides + font.horizontalAdvance(name + QStringLiteral(".kfd")) < names + more)
            name += QLatin1Char('i');
        return name + QStringLiteral(".kfd");
    }

    // Moves the dialog so that `room` px lie between its frame and its screen's right edge.
    static void leaveRoomBeside(DialogParts const& parts, ListLayout const& now, int room)
    {
        parts.dialog->move(now.screenRight - room - now.frame.width() + 1, now.frame.top());
        EXPECT_TRUE(settle(parts)) << "the dialog's list never came to rest";
    }

    void act(Act act, DialogParts const& parts, ListLayout const& before)
    {
        QHeaderView* header = parts.list->header();
        switch (act) {
        case Act::Open:
            return;
        case Act::NarrowToTheNamesHeader:
            ASSERT_GT(before.widths[nameColumn], before.namesHeader) << "the names have no room to give";
            parts.dialog->resize(parts.dialog->width() - (before.widths[nameColumn] - before.namesHeader),
                                 parts.dialog->height());
            break;
        case Act::Widen:
            parts.dialog->resize(parts.dialog->width() + 150, parts.dialog->height());
            break;
        case Act::WidenTheDatesAndList:
            header->resizeSection(dateColumn, before.widths[dateColumn] + 40);
            ASSERT_NO_FATAL_FAILURE(list(parts, QStringLiteral("b-pump.kfd")));
            return;
        case Act::WidenTheNamesAndList:
            header->resizeSection(nameColumn, before.widths[nameColumn] + 60);
            ASSERT_NO_FATAL_FAILURE(list(parts, QStringLiteral("b-pump.kfd")));
            return;
        case Act::ListALongerNameWithRoomBeside:
        case Act::ListALongerNameNearTheEdge: {
            bool const withRoom = act == Act::ListALongerNameWithRoomBeside;
            ASSERT_NO_FATAL_FAILURE(leaveRoomBeside(parts, before, withRoom ? 70 : 10));
            ASSERT_NO_FATAL_FAILURE(list(parts, longerName(parts, before.widths[nameColumn], 30)));
            return;
        }
        case Act::ListANameWiderThanQtsOwn: {
            int const widest = std::max(before.widths[nameColumn], before.qtNames);
            // Room for the whole name beside the dialog, which it must not take.
            ASSERT_NO_FATAL_FAILURE(leaveRoomBeside(parts, before, widest + 90 - before.widths[nameColumn]));
            ASSERT_NO_FATAL_FAILURE(list(parts, longerName(parts, widest, 60)));
            return;
        }
        }
        EXPECT_TRUE(settle(parts)) << "the dialog's list never came to rest";
    }

    // What the list shows after `act`, given what it showed before.
    static void check(Act act, ListLayout const& before, ListLayout const& after)
    {
        SCOPED_TRACE(describe(after));
        EXPECT_TRUE(after.scrolls) << "the folder fits the list, so the case shows no scroll bar";
        EXPECT_GT(after.shownRows, 1);
        // Unless the user widened the names past the list's room: then the list scrolls.
        if (act != Act::WidenTheNamesAndList) {
            EXPECT_TRUE(after.cutDetails.isEmpty()) << "a size or date is cut";
        }
        if (act != Act::Widen) {
            EXPECT_LE(after.frame.right(), after.screenRight) << "the dialog grew past its screen's edge";
        }
        int const names = after.widths[nameColumn];
        switch (act) {
        case Act::Open:
        case Act::Widen:
            EXPECT_TRUE(after.cutNames.isEmpty()) << "a name is cut";
            EXPECT_EQ(after.length, after.room) << "the names leave room empty or scroll";
            if (act == Act::Widen) {
                EXPECT_EQ(after.frame.width(), before.frame.width() + 150);
                EXPECT_EQ(names, before.widths[nameColumn] + 150) << "the names did not take the room";
            }
            break;
        case Act::NarrowToTheNamesHeader:
            EXPECT_EQ(after.frame.width(), before.frame.width() - (before.widths[nameColumn] - before.namesHeader))
                << "the dialog did not keep the width the user gave it";
            EXPECT_EQ(names, before.namesHeader) << "the names did not give the room";
            EXPECT_EQ(after.length, after.room);
            break;
        case Act::WidenTheDatesAndList:
            EXPECT_EQ(after.widths[dateColumn], before.widths[dateColumn] + 40)
                << "the date column the user widened was narrowed back";
            // Less what the dialog grew by for them at the listing.
            EXPECT_EQ(names, before.widths[nameColumn] - 40 + after.frame.width() - before.frame.width())
                << "the names did not give the room";
            EXPECT_EQ(after.length, after.room);
            break;
        case Act::WidenTheNamesAndList:
            EXPECT_EQ(names, before.widths[nameColumn] + 60) << "the names the user widened were narrowed back";
            EXPECT_EQ(after.length, after.room + 60);
            break;
        case Act::ListALongerNameWithRoomBeside:
            EXPECT_TRUE(after.cutNames.isEmpty()) << "a name is cut";
            EXPECT_EQ(names, after.needs[nameColumn]) << "the dialog grew by more or less than the name lacks";
            EXPECT_EQ(after.frame.width(), before.frame.width() + names - before.widths[nameColumn]);
            EXPECT_LT(after.frame.right(), after.screenRight);
            EXPECT_EQ(after.length, after.room);
            break;
        case Act::ListALongerNameNearTheEdge:
            EXPECT_EQ(after.frame.right(), after.screenRight) << "the dialog did not grow to the screen's edge";
            EXPECT_EQ(names, before.widths[nameColumn] + 10);
            EXPECT_EQ(after.length, after.room);
            break;
        case Act::ListANameWiderThanQtsOwn:
            EXPECT_EQ(names, std::max(before.widths[nameColumn], after.qtNames))
                << "the dialog grew for more or less than Qt's own width of the names";
            EXPECT_EQ(after.frame.width(), before.frame.width() + names - before.widths[nameColumn]);
            EXPECT_LT(names, after.needs[nameColumn]) << "the name needs more than Qt's own width";
            EXPECT_EQ(after.cutNames.size(), 1) << "only the wide name is cut";
            EXPECT_LT(after.frame.right(), after.screenRight);
            EXPECT_EQ(after.length, after.room);
            break;
        }
    }

    DialogFolder files{GetParam().language};
};

TEST_P(FileDialogLayout, KeepsSizesDatesAndNamesWhereTheyHaveRoom)
{
    LayoutCase const& row = GetParam();
    for (std::size_t opened = 0; opened < row.dialogs.size(); ++opened) {
        std::vector<Act> const acts = row.dialogs[opened];
        files.runDialog(row.save, [this, acts, opened](DialogParts const& parts) {
            ListLayout before = measure(parts);
            for (std::size_t n = 0; n < acts.size(); ++n) {
                SCOPED_TRACE("dialog " + std::to_string(opened + 1) + ", act " + std::to_string(n + 1));
                act(acts[n], parts, before);
                ListLayout const after = measure(parts);
                check(acts[n], before, after);
                before = after;
            }
        });
    }
}

std::vector<Act> const opened{Act::Open};

INSTANTIATE_TEST_SUITE_P(
    FileDialog, FileDialogLayout,
    ::testing::Values(
        LayoutCase{"NarrowedWidenedAndOpenedAgainInRussian", QLocale::Russian, false,
                   {{Act::Open, Act::NarrowToTheNamesHeader, Act::Widen}, opened}},
        LayoutCase{"NarrowedWidenedAndOpenedAgainInEnglish", QLocale::English, true,
                   {{Act::Open, Act::NarrowToTheNamesHeader, Act::Widen}, opened}},
        LayoutCase{"OpenedAfterANarrowedOneInRussian", QLocale::Russian, true,
                   {{Act::Open, Act::NarrowToTheNamesHeader}, opened}},
        LayoutCase{"OpenedAfterANarrowedOneInEnglish", QLocale::English, false,
                   {{Act::Open, Act::NarrowToTheNamesHeader}, opened}},
        LayoutCase{"DatesTheUserWidenedInRussian", QLocale::Russian, false, {{Act::Open, Act::WidenTheDatesAndList}}},
        LayoutCase{"DatesTheUserWidenedInEnglish", QLocale::English, true, {{Act::Open, Act::WidenTheDatesAndList}}},
        LayoutCase{"NamesTheUserWidenedInRussian", QLocale::Russian, true, {{Act::Open, Act::WidenTheNamesAndList}}},
        LayoutCase{"NamesTheUserWidenedInEnglish", QLocale::English, false, {{Act::Open, Act::WidenTheNamesAndList}}},
        LayoutCase{"GrowsByWhatANameLacksInRussian", QLocale::Russian, false,
                   {{Act::Open, Act::ListALongerNameWithRoomBeside}}},
        LayoutCase{"GrowsByWhatANameLacksInEnglish", QLocale::English, true,
                   {{Act::Open, Act::ListALongerNameWithRoomBeside}}},
        LayoutCase{"GrowsToTheScreensEdgeAtMostInRussian", QLocale::Russian, true,
                   {{Act::Open, Act::ListALongerNameNearTheEdge}}},
        LayoutCase{"GrowsToTheScreensEdgeAtMostInEnglish", QLocale::English, false,
                   {{Act::Open, Act::ListALongerNameNearTheEdge}}},
        LayoutCase{"GrowsForNamesOfQtsOwnWidthAtMostInRussian", QLocale::Russian, false,
                   {{Act::Open, Act::ListANameWiderThanQtsOwn}}},
        LayoutCase{"GrowsForNamesOfQtsOwnWidthAtMostInEnglish", QLocale::English, true,
                   {{Act::Open, Act::ListANameWiderThanQtsOwn}}}),
    ByCaseName());

// The side bar of two dialogs opened one after the other.

struct SideBarCase {
    char const* name;
    QLocale::Language first;
    QLocale::Language second;
    // The width the user drags the first dialog's side bar to; 0: they leave it.
    int dragged;
};

void PrintTo(SideBarCase const& row, std::ostream* out)
{
    *out << row.name;
}

class FileSideBar : public ::testing::TestWithParam<SideBarCase> {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(files.fill()); }

    DialogFolder files{GetParam().first};
};

TEST_P(FileSideBar, ShowsItsEntriesWhole)
{
    SideBarCase const& row = GetParam();
    auto const first = std::make_shared<SideBarLayout>();
    auto const dragged = std::make_shared<SideBarLayout>();
    auto const second = std::make_shared<SideBarLayout>();
    files.runDialog(false, [&row, first, dragged](DialogParts const& parts) {
        *first = measureSideBar(parts);
        if (row.dragged == 0)
            return;
        QList<int> sizes = parts.splitter->sizes();
        sizes[1] += sizes[0] - row.dragged;
        sizes[0] = row.dragged;
        parts.splitter->setSizes(sizes);
        EXPECT_TRUE(settle(parts));
        *dragged = measureSideBar(parts);
    });
    files.language.choose(row.second);
    files.runDialog(true, [second](DialogParts const& parts) { *second = measureSideBar(parts); });

    // Qt's own entries, "Computer" and the home folder.
    EXPECT_EQ(first->entries, 2);
    EXPECT_TRUE(first->cut.isEmpty()) << "first dialog: " << first->cut.join(QStringLiteral("; ")).toStdString();
    EXPECT_TRUE(second->cut.isEmpty()) << "second dialog: " << second->cut.join(QStringLiteral("; ")).toStdString();
    if (row.dragged > first->width) {
        EXPECT_EQ(dragged->width, row.dragged);
        EXPECT_EQ(second->width, row.dragged) << "the side bar the user widened was narrowed back";
    }
}

INSTANTIATE_TEST_SUITE_P(FileDialog, FileSideBar,
                         ::testing::Values(SideBarCase{"EnglishThenRussian", QLocale::English, QLocale::Russian, 0},
                                           SideBarCase{"RussianThenEnglish", QLocale::Russian, QLocale::English, 0},
                                           SideBarCase{"NarrowedByTheUserInRussian", QLocale::Russian,
                                                       QLocale::Russian, 30},
                                           SideBarCase{"NarrowedByTheUserInEnglish", QLocale::English,
                                                       QLocale::English, 30},
                                           SideBarCase{"WidenedByTheUser", QLocale::Russian, QLocale::Russian, 300}),
                         ByCaseName());

TEST(FileDialog, ACancelledDialogChoosesNothing)
{
    answerNextModal([](QWidget* modal) { chooseInFileDialog(modal, QString()); });
    EXPECT_EQ(FileDialog::openFileName(nullptr, QStringLiteral("open"), QString(), QString()), QString());
}

} // namespace
