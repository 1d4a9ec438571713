/*
 * Turns the database's document records into help menu entries, built for a language when it is
 * first needed and afterwards only shown or hidden. An entry carries its document class as a
 * property and its record in the connected lambda; triggering it leads to `open`, which chooses by
 * class between a text dialog and the desktop's handler. Text documents are read from the program
 * folder, while a path for the handler is put there only for the relative classes. A failure is
 * told in a message box or as the dialog's own text.
 */
#include "HelpManualActions.h"

#include "MainWindow.h"
#include "MainWindowForm.h"

#include "filefailure/FileFailure.h"
#include "settings/GlobalResources.h"

#include <QAction>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialog>
#include <QDialogButtonBox>
#include <QMenu>
#include <QTextEdit>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// The dynamic property under which `buildActions` stores an entry's document class and
// `showReleaseNotes` finds it again.
char const* const documentClassProperty = "db mark";

bool showsText(QString const& documentClass)
{
    return documentClass == QLatin1String("ReleaseNotes") || documentClass == QLatin1String("EULA") ||
           documentClass == QLatin1String("Dialog");
}

bool inProgramFolder(QString const& documentClass)
{
    return documentClass == QLatin1String("RelativePath") || documentClass == QLatin1String("RelativePathF1");
}

QString withoutFile(QString const& name)
{
    return QCoreApplication::translate("HelpManualActions",
                                       "Ошибка. Для документа «%1» в базе данных программы не указан файл.")
        .arg(name);
}

// The reason of a file that cannot be read, below a text that names the file already; empty when
// nothing keeps it from being read.
QStringList reasonOfReading(QString const& file)
{
    return FileFailure::ofReading(file).lines().mid(1);
}

// The text the document's dialog shows: the file's, else why there is none.
QString documentText(QString const& name, QString const& relativePath)
{
    // Has to come first: an empty relative path would make `programFilePath` name the program
    // folder itself.
    if (relativePath.isEmpty())
        return withoutFile(name);
    QString const path = programFilePath(relativePath);
    QString const content = GlobalResources::instance()->readTextFile(path);
    if (!content.isEmpty())
        return content;
    return (QStringList{
                QCoreApplication::translate("HelpManualActions", "Ошибка. Не удалось открыть файл:\n%1")
                    .arg(path)} +
            reasonOfReading(path))
        .join(QLatin1Char('\n'));
}

// The address of what a target names: a web or "file:" address as it is written, a path as the
// file's own, whose names may hold what an address would decode ("%41" in a folder's name).
QUrl addressOf(QString const& target)
{
    QUrl const address(target, QUrl::TolerantMode);
    return address.scheme().isEmpty() ? QUrl::fromLocalFile(target) : address;
}

} // namespace

class HelpManualActions::Impl {
public:
    explicit Impl(MainWindow* window)
        : window(window)
    {
    }
    ~Impl()
    {
        // Deleting an entry takes it out of the menu and from its parent, so the parent does not
        // delete it again. The entries must still exist here: once their parents had deleted them,
        // these pointers would dangle. With the entries go the lambdas that hold a pointer to the
        // `HelpManualActions`.
        for (QList<QAction*> const& list : actions)
            qDeleteAll(list);
    }

    MainWindow* const window;
    QHash<QLocale::Language, QList<QAction*>> actions;
};

QString programFilePath(QString const& relativePath)
{
    return QCoreApplication::applicationDirPath() + QLatin1Char('/') + relativePath;
}

HelpManualActions::HelpManualActions(MainWindow* window)
    : _impl(new Impl(window))
{
}

HelpManualActions::~HelpManualActions() = default;

QMenu* HelpManualActions::helpMenu() const
{
    return _impl->window->form()->helpMenu;
}

QAction* HelpManualActions::insertionPoint() const
{
    return _impl->window->form()->actionCheckForUpdates;
}

QList<QAction*> HelpManualActions::entries(QLocale::Language language) const
{
    // A language with no set built gives an empty list.
    return _impl->actions.value(language);
}

void HelpManualActions::buildActions(QLocale::Language language)
{
    QList<QAction*> built;
    // Each entry is inserted before the same fixed action, so the menu keeps the order of the
    // records.
    for (Database::Document const& document : Database::instance()->documents(language)) {
        // This test comes before the one for dividers, so a divider without a name is left out
        // too.
        if (document.name.isEmpty())
            continue;
        QString const& documentClass = document.documentClass;
        if (documentClass == QLatin1String("Divider")) {
            built.append(helpMenu()->insertSeparator(insertionPoint()));
            continue;
        }
        auto* action = new QAction(document.name, _impl->window);
        action->setProperty(documentClassProperty, documentClass);
        // The record is captured by value, as the list it comes from is gone after the loop.
        QObject::connect(action, &QAction::triggered, action, [this, document] { open(document); });
        // The sets of several languages may each have an F1 entry: a hidden action's shortcut is
        // off, so only the shown set's answers.
        if (documentClass == QLatin1String("AbsolutePathF1") ||
            documentClass == QLatin1String("RelativePathF1")) {
            action->setIcon(QIcon(QStringLiteral(":/images/actions/help/manual.ico")));
            action->setShortcut(QKeySequence(QCoreApplication::translate("HelpManualActions", "F1")));
        }
        built.append(action);
        helpMenu()->insertAction(insertionPoint(), action);
    }
    // An empty set is not stored, so the database is asked again the next time this language is
    // set.
    if (!built.isEmpty())
        _impl->actions.insert(language, built);
}

void HelpManualActions::setLanguage(QLocale::Language language)
{
    if (!_impl->actions.contains(language))
        buildActions(language);
    // Runs over all the sets built so far, so a language without documents still hides the entries
    // of the one before.
    for (auto it = _impl->actions.cbegin(); it != _impl->actions.cend(); ++it) {
        for (QAction* action : it.value())
            action->setVisible(it.key() == language);
    }
}

void HelpManualActions::showReleaseNotes(QLocale::Language language)
{
    if (!_impl->actions.contains(language))
        buildActions(language);
    for (QAction* action : _impl->actions.value(language)) {
        if (action->property(documentClassProperty) == QVariant(QStringLiteral("ReleaseNotes"))) {
            // Triggers the entry as a click would. The call returns only when the notes' dialog is
            // closed, because the slot runs directly and the dialog has its own event loop.
            // Further release notes of the same language are not shown.
            action->activate(QAction::Trigger);
            return;
        }
    }
}

void HelpManualActions::open(Database::Document const& document)
{
    if (showsText(document.documentClass)) {
        showDocumentDialog(document.name, document.path);
        return;
    }
    // Needed only for the desktop's handler: `documentText` tells a missing path inside the dialog
    // for the classes handled above.
    if (document.path.isEmpty()) {
        _impl->window->showCritical(withoutFile(document.name));
        return;
    }
    openDocument(inProgramFolder(document.documentClass) ? programFilePath(document.path) : document.path);
}

void HelpManualActions::openDocument(QString const& target)
{
    QString const cannotOpen =
        QCoreApplication::translate("HelpManualActions", "Не удалось открыть документ:\n%1").arg(target);
    QUrl const url = addressOf(target);
    // A file that is not there would reach the desktop's handler all the same, which tells nothing
    // where it finds nothing to show.
    QString const file = url.isLocalFile() ? url.toLocalFile() : QString();
    // Only a local file can be looked at beforehand; a web address goes to the handler unchecked.
    QStringList const reason = file.isEmpty() ? QStringList() : reasonOfReading(file);
    if (!reason.isEmpty()) {
        _impl->window->showCriticalLines(QStringList{cannotOpen} + reason);
        return;
    }
    // Without a program for the document (no web browser for the manual, say) nothing would open
    // and nothing would tell why.
    if (!QDesktopServices::openUrl(url))
        _impl->window->showCritical(cannotOpen);
}

void HelpManualActions::showDocumentDialog(QString const& title, QString const& relativePath)
{
    QDialog dialog(_impl->window);
    dialog.setWindowFlags(dialog.windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog.setWindowTitle(title);
    auto* layout = new QVBoxLayout(&dialog);
    auto* text = new QTextEdit(&dialog);
    text->setReadOnly(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, &dialog);
    layout->addWidget(text);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // The Close button has the reject role, so pressing it arrives here.
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // `setText` detects rich text by itself, so a document may be HTML or plain text.
    text->setText(documentText(title, relativePath));
    dialog.resize(640, 480);
    dialog.exec();
}
