#pragma once

#include "device/Database.h"

#include <QHash>
#include <QList>
#include <QLocale>
#include <QString>

#include <memory>

class MainWindow;
class QAction;
class QMenu;

// The help documents of the target database as entries of the main window's help menu, one set
// per language, only the current language's shown: a document opens with the desktop's handler
// (a box names it when nothing could open it) or shows its text in a small dialog. A document
// whose file cannot be read, or for which the database names no file, is told with the file and
// the reason instead. The release notes of a first start come from here too.
class HelpManualActions {
public:
    explicit HelpManualActions(MainWindow* window);
    ~HelpManualActions();
    HelpManualActions(HelpManualActions const&) = delete;
    HelpManualActions& operator=(HelpManualActions const&) = delete;

    void setLanguage(QLocale::Language language);
    void showReleaseNotes(QLocale::Language language);

    // The entries built for the language, separators included, in menu order.
    QList<QAction*> entries(QLocale::Language language) const;

    // What an entry does when triggered: shows the document's text in a dialog (the release notes,
    // the agreement), or opens its file or address with the desktop's handler.
    void open(Database::Document const& document);

private:
    class Impl;

    void buildActions(QLocale::Language language);
    void showDocumentDialog(QString const& title, QString const& relativePath);
    // Opens the file path or address with the desktop's handler, and says so when none opens it.
    void openDocument(QString const& target);
    QMenu* helpMenu() const;
    QAction* insertionPoint() const;

    std::unique_ptr<Impl> _impl;
};

// The path in the program folder.
QString programFilePath(QString const& relativePath);
