// The program's file dialogs: the chosen file comes back as from Qt's own functions, and the file
// list writes the sizes and dates of its files in the language of the default locale (which the
// translator sets to the chosen language), not in the system's, with the dates whole.

#include "CaseName.h"
#include "ModalWatch.h"

#include "settings/FileDialog.h"

#include <QAbstractProxyModel>
#include <QDateTime>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include <gtest/gtest.h>

#include <memory>
#include <ostream>

namespace {

constexpr int fileListLoadMs = 10000;
constexpr qint64 listedFileSize = 2500;

struct FileDialogCase {
    char const* name;
    QLocale::Language language;
    bool save;
};

void PrintTo(FileDialogCase const& row, std::ostream* out)
{
    *out << row.name;
}

// What the dialog's list showed of the listed file, and the texts its file system model had.
struct ListedFile {
    QString size;
    QString date;
    QString systemSize;
    QString systemDate;
    // The date's advance, the room its column gives it, and how far the columns reach past the list.
    int dateAdvance = 0;
    int dateRoom = 0;
    int overflow = 0;
};

class FileDialogList : public ::testing::TestWithParam<FileDialogCase> {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder.isValid());
        QFile file(listedPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(QByteArray(listedFileSize, 'x')), listedFileSize);
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(modified, QFileDevice::FileModificationTime));
        QLocale::setDefault(QLocale(GetParam().language));
    }

    void TearDown() override { QLocale::setDefault(previousDefault); }

    QString listedPath() const { return folder.filePath(QStringLiteral("pump.kfd")); }

    // Reads the listed file's row once the dialog's model has it, then chooses `chosen`.
    void readListThenChoose(QString const& chosen, std::shared_ptr<ListedFile> const& listed) const
    {
        QString const path = listedPath();
        answerNextModal([path, chosen, listed](QWidget* modal) {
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
                    return files->index(path).isValid() && files->size(files->index(path)) == listedFileSize;
                },
                fileListLoadMs);
            EXPECT_TRUE(loaded) << "the dialog never listed " << path.toStdString();
            QModelIndex const size = files->index(path).siblingAtColumn(1);
            QModelIndex const date = files->index(path).siblingAtColumn(3);
            listed->size = proxy->mapFromSource(size).data().toString();
            listed->date = proxy->mapFromSource(date).data().toString();
            listed->systemSize = size.data().toString();
            listed->systemDate = date.data().toString();
            auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
            if (list) {
                int const margin =
                    list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
                listed->dateAdvance = list->fontMetrics().horizontalAdvance(listed->date);
                listed->dateRoom = list->header()->sectionSize(3) - 2 * margin;
                listed->overflow = list->header()->length() - list->viewport()->width();
            }
            chooseInFileDialog(modal, chosen);
        });
    }

    QTemporaryDir folder;
    QDateTime const modified{QDate(2026, 3, 4), QTime(5, 6)};
    QLocale const previousDefault;
};

TEST_P(FileDialogList, ShowsSizesAndDatesInTheProgramsLanguage)
{
    FileDialogCase const& row = GetParam();
    QString const chosen = row.save ? folder.filePath(QStringLiteral("new.kfd")) : listedPath();
    auto const listed = std::make_shared<ListedFile>();
    readListThenChoose(chosen, listed);
    QString const filter = QStringLiteral("kfd (*.kfd)");
    QString const answer =
        row.save ? FileDialog::saveFileName(nullptr, QStringLiteral("save"), folder.path(), filter)
                 : FileDialog::openFileName(nullptr, QStringLiteral("open"), folder.path(), filter);

    EXPECT_EQ(answer, chosen);
    QLocale const language(row.language);
    EXPECT_EQ(listed->size, language.formattedDataSize(listedFileSize));
    EXPECT_EQ(listed->date, language.toString(modified, QLocale::ShortFormat));
    EXPECT_GE(listed->dateRoom, listed->dateAdvance) << "the date is cut";
    EXPECT_LE(listed->overflow, 0) << "the columns reach past the list";
    // Without the program's list, the dialog would have shown the system's texts.
    QLocale const system = QLocale::system();
    EXPECT_EQ(listed->systemSize, system.formattedDataSize(listedFileSize));
    EXPECT_EQ(listed->systemDate, system.toString(modified, QLocale::ShortFormat));
}

INSTANTIATE_TEST_SUITE_P(FileDialog, FileDialogList,
                         ::testing::Values(FileDialogCase{"OpenInRussian", QLocale::Russian, false},
                                           FileDialogCase{"SaveInRussian", QLocale::Russian, true},
                                           FileDialogCase{"OpenInEnglish", QLocale::English, false}),
                         ByCaseName());

TEST(FileDialog, ACancelledDialogChoosesNothing)
{
    answerNextModal([](QWidget* modal) { chooseInFileDialog(modal, QString()); });
    EXPECT_EQ(FileDialog::openFileName(nullptr, QStringLiteral("open"), QString(), QString()), QString());
}

} // namespace
