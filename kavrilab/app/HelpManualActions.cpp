#include "HelpManualActions.h"

#include "MainWindow.h"
#include "MainWindowForm.h"

#include "device/Database.h"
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

char const* const documentClassProperty = "db mark";

} // namespace

class HelpManualActions::Impl {
public:
    explicit Impl(MainWindow* window)
        : window(window)
    {
    }
    ~Impl()
    {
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
    return _impl->actions.value(language);
}

void HelpManualActions::buildActions(QLocale::Language language)
{
    QList<QAction*> built;
    for (Database::Document const& document : Database::instance()->documents(language)) {
        if (document.name.isEmpty())
            continue;
        QString const& documentClass = document.documentClass;
        if (documentClass == QLatin1String("Divider")) {
            built.append(helpMenu()->insertSeparator(insertionPoint()));
            continue;
        }
        auto* action = new QAction(document.name, _impl->window);
        action->setProperty(documentClassProperty, documentClass);
        if (documentClass == QLatin1String("ReleaseNotes") || documentClass == QLatin1String("EULA") ||
            documentClass == QLatin1String("Dialog")) {
            QString const name = document.name;
            QString const path = document.path;
            QObject::connect(action, &QAction::triggered, action,
                             [this, name, path] { showDocumentDialog(name, path); });
        } else {
            bool const relative = documentClass == QLatin1String("RelativePath") ||
                                  documentClass == QLatin1String("RelativePathF1");
            QString const target = relative ? programFilePath(document.path) : document.path;
            QObject::connect(action, &QAction::triggered, action, [this, target] { openDocument(target); });
        }
        if (documentClass == QLatin1String("AbsolutePathF1") ||
            documentClass == QLatin1String("RelativePathF1")) {
            action->setIcon(QIcon(QStringLiteral(":/images/actions/help/manual.ico")));
            action->setShortcut(QKeySequence(QCoreApplication::translate("HelpManualActions", "F1")));
        }
        built.append(action);
        helpMenu()->insertAction(insertionPoint(), action);
    }
    if (!built.isEmpty())
        _impl->actions.insert(language, built);
}

void HelpManualActions::setLanguage(QLocale::Language language)
{
    if (!_impl->actions.contains(language))
        buildActions(language);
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
            action->activate(QAction::Trigger);
            return;
        }
    }
}

void HelpManualActions::openDocument(QString const& target)
{
    // Without a program for the document (no web browser for the manual, say) nothing would open
    // and nothing would tell why.
    if (!QDesktopServices::openUrl(QUrl(target, QUrl::TolerantMode)))
        _impl->window->showCritical(
            QCoreApplication::translate("HelpManualActions", "Не удалось открыть документ:\n%1").arg(target));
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
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    QString const path = programFilePath(relativePath);
    QString content = GlobalResources::instance()->readTextFile(path);
    if (content.isEmpty())
        content = QCoreApplication::translate("HelpManualActions", "Ошибка. Не удалось открыть файл:\n%1")
                      .arg(path);
    text->setText(content);
    dialog.resize(640, 480);
    dialog.exec();
}
