// The help documents of the target database, in both helpLanguages: a document whose file cannot be
// read, or for which the database names no file, is told with the file and the reason, in the
// dialog that shows a document's text or in a box in place of the desktop's handler, which would
// tell nothing where it finds nothing to show; a file that can be read is shown or handed on.

#include "TranslatedWindowTest.h"

#include "CaseName.h"
#include "ModalWatch.h"
#include "OrdinaryFileRights.h"
#include "ScopedPermissions.h"
#include "TestFiles.h"

#include "app/HelpManualActions.h"
#include "device/Database.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QTextBrowser>
#include <QTextEdit>
#include <QUrl>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <tuple>

namespace {

char const* const helpDocumentText = "Справка о программе.";

struct HelpFileState {
    char const* name;
    // Makes the document's file at the path given; what it returns lives as long as the case.
    std::function<std::shared_ptr<void>(QString const&)> make;
    // The reason told in each language; empty for a file that is shown.
    char const* russianReason;
    char const* englishReason;
    bool permissions;
    // The database names no file for the document.
    bool noPath;
};

std::shared_ptr<void> helpFileWithText(QString const& path)
{
    writeTestFile(path, helpDocumentText);
    return nullptr;
}

HelpFileState const helpFileStates[] = {
    {"WithText", helpFileWithText, "", "", false, false},
    {"Missing", [](QString const&) { return std::shared_ptr<void>(); }, "файл не существует",
     "the file does not exist", false, false},
    {"Empty",
     [](QString const& path) {
         writeTestFile(path, QByteArray());
         return std::shared_ptr<void>();
     },
     "файл пуст", "the file is empty", false, false},
    {"AFolder",
     [](QString const& path) {
         EXPECT_TRUE(QDir().mkpath(path));
         return std::shared_ptr<void>();
     },
     "по этому пути находится папка", "this path is a folder", false, false},
    {"Unreadable",
     [](QString const& path) -> std::shared_ptr<void> {
         helpFileWithText(path);
         return std::make_shared<ScopedPermissions>(path, ScopedPermissions::none);
     },
     "нет прав на чтение файла", "no permission to read the file", true, false},
    {"NoPathGiven", helpFileWithText, "", "", false, true},
};

// How the database names the document: its class, and the path it gives for the file.
struct HelpDocumentKind {
    char const* name;
    char const* documentClass;
    // The database's path of the file (absolute, or relative to the program folder).
    std::function<QString(QString const& file)> path;
    // The document's text is shown in a dialog; else it is handed to the desktop's handler.
    bool dialog;
};

QString helpFileBelowTheProgram(QString const& file)
{
    return QDir(QCoreApplication::applicationDirPath()).relativeFilePath(file);
}

HelpDocumentKind const helpDocumentKinds[] = {
    {"TextInADialog", "Dialog", helpFileBelowTheProgram, true},
    {"ReleaseNotes", "ReleaseNotes", helpFileBelowTheProgram, true},
    {"ManualInTheProgramFolder", "RelativePathF1", helpFileBelowTheProgram, false},
    {"AbsolutePath", "AbsolutePath", [](QString const& file) { return file; }, false},
    {"FileAddress", "AbsolutePathF1",
     [](QString const& file) { return QUrl::fromLocalFile(file).toString(); }, false},
};

struct HelpLanguage {
    char const* name;
    QLocale::Language language;
};

HelpLanguage const helpLanguages[] = {{"Russian", QLocale::Russian}, {"English", QLocale::English}};

using HelpDocumentCase = std::tuple<HelpDocumentKind, HelpFileState, HelpLanguage>;

std::string helpDocumentCaseName(::testing::TestParamInfo<HelpDocumentCase> const& info)
{
    return std::string(std::get<0>(info.param).name) + std::get<1>(info.param).name +
           std::get<2>(info.param).name;
}

class HelpDocument : public TranslatedWindowTest, public ::testing::WithParamInterface<HelpDocumentCase> {
protected:
    HelpDocumentKind const& kind() const { return std::get<0>(GetParam()); }
    HelpFileState const& state() const { return std::get<1>(GetParam()); }
    bool russian() const { return std::get<2>(GetParam()).language == QLocale::Russian; }

    QString reason() const
    {
        return QString::fromUtf8(russian() ? state().russianReason : state().englishReason);
    }

    QString noFile(QString const& name) const
    {
        return russian()
                   ? QStringLiteral("Ошибка. Для документа «%1» в базе данных программы не указан файл.")
                         .arg(name)
                   : QStringLiteral("Error. The program's database names no file for the document \"%1\".")
                         .arg(name);
    }

    QString withReason(QString const& head) const
    {
        return head +
               (russian() ? QStringLiteral("\nПричина: %1.") : QStringLiteral("\nReason: %1.")).arg(reason());
    }
};

TEST_P(HelpDocument, IsShownOrToldWithTheFileAndTheReason)
{
    if (state().permissions && !OrdinaryFileRights::inForce())
        GTEST_SKIP() << "permissions do not refuse this program";
    openWindow(std::get<2>(GetParam()).language);
    // With what an address would decode or encode, were the path read as one.
    QString const file = this->file(QStringLiteral("справка %41 документа`.txt"));
    std::shared_ptr<void> const held = state().make(file);
    QString const name = russian() ? QStringLiteral("О программе") : QStringLiteral("About");
    Database::Document const document{name, state().noPath ? QString() : kind().path(file),
                                      kind().documentClass};
    // The path the program reads: the database's, below the program folder where it is relative.
    QString const target = QString(kind().documentClass).contains(QLatin1String("Absolute"))
                               ? document.path
                               : QCoreApplication::applicationDirPath() + QLatin1Char('/') + document.path;
    HelpManualActions actions(window.get());
    if (kind().dialog) {
        auto const shown = answerNextModal([](QWidget* modal) {
            QString const text = modal->findChild<QTextEdit*>()->toPlainText();
            modal->close();
            return text;
        });
        actions.open(document);
        QString const expected =
            state().noPath ? noFile(name)
            : reason().isEmpty()
                ? QString::fromUtf8(helpDocumentText)
                : withReason((russian() ? QStringLiteral("Ошибка. Не удалось открыть файл:\n%1")
                                        : QStringLiteral("Error. The file could not be opened:\n%1"))
                                 .arg(target));
        EXPECT_EQ(shown->value().toStdString(), expected.toStdString());
        return;
    }
    if (!state().noPath && reason().isEmpty()) {
        // This viewer takes the desktop's place for the test: paths and file addresses alike reach
        // it as addresses of the file.
        QTextBrowser viewer;
        QDesktopServices::setUrlHandler(QStringLiteral("file"), &viewer, "setSource");
        expectNoModalDuring([&] { actions.open(document); });
        QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
        EXPECT_TRUE(viewer.source().isLocalFile()) << viewer.source().toString().toStdString();
        EXPECT_EQ(QFileInfo(viewer.source().toLocalFile()).canonicalFilePath(), QFileInfo(file).canonicalFilePath());
        return;
    }
    Answer<QString> const box = answerNextMessageBox(QMessageBox::Ok);
    actions.open(document);
    QString const expected =
        state().noPath ? noFile(name)
                       : withReason((russian() ? QStringLiteral("Не удалось открыть документ:\n%1")
                                               : QStringLiteral("The document could not be opened:\n%1"))
                                        .arg(target));
    EXPECT_EQ(box->value().toStdString(), expected.toStdString());
}

INSTANTIATE_TEST_SUITE_P(HelpFiles, HelpDocument,
                         ::testing::Combine(::testing::ValuesIn(helpDocumentKinds),
                                            ::testing::ValuesIn(helpFileStates),
                                            ::testing::ValuesIn(helpLanguages)),
                         helpDocumentCaseName);

} // namespace
