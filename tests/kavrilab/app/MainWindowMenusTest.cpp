// The main window's whole menu structure, as the user sees it in each language: the menu bar, every
// menu's entries in order with their separators, submenus, shortcuts, tool tips and checkable
// entries, and the entries the window adds at run time (the recent files, the about-Qt entry).
#include "AppFolders.h"
#include "EventLoop.h"

#include "app/MainWindow.h"
#include "app/MainWindowForm.h"
#include "device/Database.h"
#include "settings/Language.h"
#include "settings/Translator.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QTranslator>

#include <map>

namespace {

// Every action the form makes, by object name, in the form's order.
char const formActionNames[] = "actionOpen actionSave actionNew actionSaveAs actionExit actionConnect "
                               "actionDisconnect actionWriteFirmware actionEraseFirmware actionWriteDiagram "
                               "actionEraseDiagram actionSettings actionSaveScreenshot actionSimulator "
                               "actionSimStepInto actionSimLoop actionSimReset actionSimStart "
                               "actionSimPause actionSimEnsureVisible actionDeviceInfo actionRunDevice "
                               "actionSimRealtime actionSfx actionUndo actionSelectAll actionCut actionCopy "
                               "actionPaste actionDelete actionLockToolbars actionIconView actionListView "
                               "actionRenumber actionCheckForUpdates actionAbout actionFindBlock "
                               "actionSimDec actionSimHex actionSimBin actionRedo actionCanMonitor "
                               "actionSimChr actionFind actionFindNext actionFindPrevious actionViewAll "
                               "actionAdjustFrame actionSimStepOver actionElementBoxSmall "
                               "actionCheckDiagram actionElementBoxMedium actionElementBoxLarge "
                               "actionElementBoxHuge actionProperties actionSceneSize actionEditToolBars "
                               "actionDefaultSettings actionZoomInitial";

// One entry of a menu. `object` is the action's object name, "-" for a separator, "recent" for
// the five recent-file entries (one row each) and the submenu's object name for a submenu, whose
// texts are then its title. `english` null: the catalogue's English text for `russian` is taken.
struct MenuRow {
    // Object name of the menu the row belongs to, or menubar, which actionsOf maps to the window's
    // menu bar.
    char const* menu;
    // Empty for the about-Qt entry, whose action is expected to carry no object name.
    char const* object;
    // Also the source text the catalogue is asked for where english is null, so it has to match to
    // the letter.
    char const* russian;
    char const* english;
    // In Qt's portable spelling, with several sequences joined by a comma and a space in the order
    // shortcutsOf yields them; empty where the entry has no key.
    char const* shortcut;
    // Null leaves the tool tip out of the comparison, as neither expectedEntries nor shownEntries
    // then adds a tip field.
    char const* russianToolTip;
    char const* englishToolTip;
    bool checkable;
};

// Rows of one menu must stand in the order the menu shows them, because they are compared as a
// list; the order of the menus among themselves is free. A submenu has one row as an entry of its
// parent, and its own entries are rows under its object name: menu_5 is an entry of menu_2 and a
// menu of seven rows. The entries of menuLanguage have no rows.
MenuRow const menuRows[] = {
    {"menubar", "fileMenu", "&Файл", "&File", "", nullptr, nullptr, false},
    {"menubar", "menu", "&Правка", "&Edit", "", nullptr, nullptr, false},
    {"menubar", "menu_2", "&Вид", "&View", "", nullptr, nullptr, false},
    {"menubar", "deviceMenu", "&Устройство", "&Device", "", nullptr, nullptr, false},
    {"menubar", "simulatorMenu", "С&имулятор", "S&imulator", "", nullptr, nullptr, false},
    {"menubar", "settingsMenu", "С&ервис", "&Tools", "", nullptr, nullptr, false},
    {"menubar", "helpMenu", "&Справка", "&Help", "", nullptr, nullptr, false},

    {"fileMenu", "actionNew", "Созд&ать", "&New", "Ctrl+N", nullptr, nullptr, false},
    {"fileMenu", "actionOpen", "&Открыть...", "&Open...", "Ctrl+O", nullptr, nullptr, false},
    {"fileMenu", "-", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "actionSave", "&Сохранить", "&Save", "Ctrl+S", nullptr, nullptr, false},
    {"fileMenu", "actionSaveAs", "Сохранить &как...", "Save &As...", "", nullptr, nullptr, false},
    {"fileMenu", "-", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "actionSaveScreenshot", "Сохранить скрин&шот", "Export to &PNG", "", nullptr, nullptr, false},
    {"fileMenu", "-", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "actionProperties", "Свойства", "Properties", "", nullptr, nullptr, false},
    {"fileMenu", "-", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "recent", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "recent", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "recent", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "recent", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "recent", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "-", "", "", "", nullptr, nullptr, false},
    {"fileMenu", "actionExit", "В&ыход", "E&xit", "", nullptr, nullptr, false},

    {"menu", "actionUndo", "&Отменить", "&Undo", "Ctrl+Z", nullptr, nullptr, false},
    {"menu", "actionRedo", "В&ернуть", "&Redo", "Ctrl+Y", nullptr, nullptr, false},
    {"menu", "-", "", "", "", nullptr, nullptr, false},
    {"menu", "actionCut", "&Вырезать", "Cu&t", "Ctrl+X, Shift+Del", nullptr, nullptr, false},
    {"menu", "actionCopy", "&Копировать", "&Copy", "Ctrl+C, Ctrl+Ins", nullptr, nullptr, false},
    {"menu", "actionPaste", "Вст&авить", "&Paste", "Ctrl+V, Shift+Ins", nullptr, nullptr, false},
    {"menu", "actionDelete", "&Удалить", "&Delete", "Del", nullptr, nullptr, false},
    {"menu", "-", "", "", "", nullptr, nullptr, false},
    {"menu", "actionFind", "Найти...", "Find...", "Ctrl+F", nullptr, nullptr, false},
    {"menu", "actionFindNext", "Найти следующее", "Find Next", "F3", nullptr, nullptr, false},
    {"menu", "actionFindPrevious", "Найти предыдущее", "Find Previous", "Shift+F3", nullptr, nullptr, false},
    {"menu", "actionFindBlock", "&Найти блок...", "&Find Block...", "", nullptr, nullptr, false},
    {"menu", "-", "", "", "", nullptr, nullptr, false},
    {"menu", "actionSelectAll", "Выделить в&се", "Select &All", "Ctrl+A", nullptr, nullptr, false},

    {"menu_2", "actionViewAll", "Масштаб по содержимому", "View All", "", nullptr, nullptr, false},
    {"menu_2", "actionZoomInitial", "Масштаб по умолчанию", "Default Zoom", "", nullptr, nullptr, false},
    {"menu_2", "actionLockToolbars", "&Закрепить панели инструментов", "&Lock Toolbars", "",
     "Закрепить панели инструментов", "Lock Toolbars", true},
    {"menu_2", "actionEditToolBars", "Настроить панели инструментов", "Customize Toolbars", "",
     "Настроить панели инструментов", "Customize Toolbars", false},
    {"menu_2", "menu_5", "Панель блоков", "Functional Blocks Panel", "", nullptr, nullptr, false},

    {"menu_5", "actionListView", "&Список", "&List", "", nullptr, nullptr, true},
    {"menu_5", "actionIconView", "&Значки", "&Icons", "", nullptr, nullptr, true},
    {"menu_5", "-", "", "", "", nullptr, nullptr, false},
    {"menu_5", "actionElementBoxSmall", "Мелкие", "Small", "", nullptr, nullptr, true},
    {"menu_5", "actionElementBoxMedium", "Обычные", "Medium", "", nullptr, nullptr, true},
    {"menu_5", "actionElementBoxLarge", "Крупные", "Large", "", nullptr, nullptr, true},
    {"menu_5", "actionElementBoxHuge", "Огромные", "Extra Large", "", nullptr, nullptr, true},

    {"deviceMenu", "actionConnect", "&Подключить", "&Connect", "", nullptr, nullptr, false},
    {"deviceMenu", "-", "", "", "", nullptr, nullptr, false},
    {"deviceMenu", "menu_3", "&Системное ПО", "&Firmware", "", nullptr, nullptr, false},
    {"deviceMenu", "menu_4", "&Диаграмма", "&Diagram", "", nullptr, nullptr, false},
    {"deviceMenu", "-", "", "", "", nullptr, nullptr, false},
    {"deviceMenu", "actionDeviceInfo", "&Информация", "&Information", "", nullptr, nullptr, false},
    {"deviceMenu", "actionRunDevice", "&Запустить", "&Run", "", nullptr, nullptr, false},
    {"deviceMenu", "-", "", "", "", nullptr, nullptr, false},
    {"deviceMenu", "actionDisconnect", "&Отключить", "&Disconnect", "", nullptr, nullptr, false},

    {"menu_3", "actionWriteFirmware", "&Записать", "&Write", "", "Записать системное ПО", "Write Firmware", false},
    {"menu_3", "actionEraseFirmware", "&Стереть", "&Erase", "", "Стереть системное ПО", "Erase Firmware", false},
    {"menu_4", "actionWriteDiagram", "&Записать", "&Write", "", "Записать диаграмму", "Write Diagram", false},
    {"menu_4", "actionEraseDiagram", "&Стереть", "&Erase", "", "Стереть диаграмму", "Erase Diagram", false},

    {"simulatorMenu", "actionSimulator", "&Включить", "&Turn On", "", nullptr, nullptr, true},
    {"simulatorMenu", "-", "", "", "", nullptr, nullptr, false},
    {"simulatorMenu", "actionSimEnsureVisible", "&Показывать блок", "&Focus On Next", "", nullptr, nullptr, true},
    {"simulatorMenu", "actionSimStart", "&Запуск", "&Run", "", nullptr, nullptr, false},
    {"simulatorMenu", "actionSimPause", "&Пауза", "&Suspend", "", nullptr, nullptr, false},
    {"simulatorMenu", "actionSimStepInto", "&Шаг в", "Step Into", "", "Шаг в", "Step Into", false},
    {"simulatorMenu", "actionSimStepOver", "&Шаг через", "Step Over", "", "Шаг через", "Step Over", false},
    {"simulatorMenu", "actionSimLoop", "&Цикл", "Full &Loop", "", nullptr, nullptr, false},
    {"simulatorMenu", "-", "", "", "", nullptr, nullptr, false},
    {"simulatorMenu", "actionSimReset", "&Сброс", "R&eset", "", nullptr, nullptr, false},
    {"simulatorMenu", "-", "", "", "", nullptr, nullptr, false},
    {"simulatorMenu", "actionSimRealtime", "В &реальном времени", "Real&time", "", nullptr, nullptr, true},
    {"simulatorMenu", "-", "", "", "", nullptr, nullptr, false},
    {"simulatorMenu", "menu_7", "Формат значений", "Values Format", "", nullptr, nullptr, false},

    {"menu_7", "actionSimDec", "Dec", "Dec", "", "Десятичный", "Decimal", true},
    {"menu_7", "actionSimHex", "Hex", "Hex", "", "Шестнадцатеричный", "Hexadecimal", true},
    {"menu_7", "actionSimBin", "Bin", "Bin", "", "Двоичный", "Binary", true},
    {"menu_7", "actionSimChr", "Chr", "Chr", "", "Символьный", "Character", true},

    {"settingsMenu", "actionRenumber", "&Перенумеровать блоки", "&Renumber Blocks", "", nullptr, nullptr, false},
    {"settingsMenu", "actionSceneSize", "Размер рабочей области...", "Sheet Size...", "", nullptr, nullptr, false},
    {"settingsMenu", "actionAdjustFrame", "Рамка по содержимому", "Adjust Size", "", nullptr, nullptr, false},
    {"settingsMenu", "actionSfx", "&Создать SFX", "&Create SFX", "", nullptr, nullptr, false},
    {"settingsMenu", "actionCanMonitor", "CAN/LIN &монитор", "CAN/LIN &Monitor", "F9", "CAN/LIN монитор",
     "CAN/LIN monitor", false},
    {"settingsMenu", "actionCheckDiagram", "Проверить диаграмму", "Diagram Check", "", nullptr, nullptr, false},
    {"settingsMenu", "-", "", "", "", nullptr, nullptr, false},
    {"settingsMenu", "actionDefaultSettings", "Восстановить настройки по умолчанию", "Restore Default Settings", "",
     nullptr, nullptr, false},
    {"settingsMenu", "menuLanguage", "Язык", "Language", "", nullptr, nullptr, false},
    {"settingsMenu", "actionSettings", "&Настройки...", "&Settings...", "", nullptr, nullptr, false},

    // The help documents of the target database stand in front of these entries.
    {"helpMenu", "actionCheckForUpdates", "Проверить &обновления", "Check for &Updates", "", nullptr, nullptr,
     false},
    {"helpMenu", "actionAbout", "&О программе", "&About", "", nullptr, nullptr, false},
    {"helpMenu", "", "О Qt", nullptr, "", nullptr, nullptr, false},
};

// The menus expectEveryMenu goes through. A menu added to menuRows is compared only once its name
// stands here too.
char const* const menuNames[] = {"menubar", "fileMenu", "menu", "menu_2", "menu_5", "deviceMenu", "menu_3",
                                 "menu_4", "simulatorMenu", "menu_7", "settingsMenu", "helpMenu"};

// Writes one entry as a single line, so that expected and shown entries can be compared as text.
// The lock entry gives actionLockToolbars|&Lock Toolbars||tip:Lock Toolbars|checkable in English;
// the empty field is the missing shortcut, which is written even so to keep the positions fixed.
QString menuEntryText(QString const& object, QString const& text, QString const& shortcut, QString const& toolTip,
              bool checkable)
{
    QStringList fields{object, text, shortcut};
    if (!toolTip.isNull())
        fields << QStringLiteral("tip:") + toolTip;
    if (checkable)
        fields << QStringLiteral("checkable");
    return fields.join(QLatin1Char('|'));
}

// The expected entries of `menu` in one language; `english` false: Russian.
QStringList expectedEntries(char const* menu, bool english)
{
    QStringList entries;
    for (MenuRow const& row : menuRows) {
        if (qstrcmp(row.menu, menu) != 0)
            continue;
        QString const object = QString::fromLatin1(row.object);
        // A separator or a recent file is reduced to its marker, so the text of a recent file is
        // not compared.
        if (object == QLatin1String("-") || object == QLatin1String("recent")) {
            entries << object;
            continue;
        }
        QString text = QString::fromUtf8(row.russian);
        // Russian is taken from the row as it stands. Where the English text is null, the
        // catalogue has to be in force already, since translate returns the Russian source when it
        // finds nothing.
        if (english)
            text = row.english ? QString::fromUtf8(row.english) : QCoreApplication::translate("MainWindow", row.russian);
        char const* const toolTip = english ? row.englishToolTip : row.russianToolTip;
        entries << menuEntryText(object, text, QString::fromLatin1(row.shortcut),
                         toolTip ? QString::fromUtf8(toolTip) : QString(), row.checkable);
    }
    return entries;
}

// A catalogue that gives the open action another key.
class OtherOpenKey : public QTranslator {
public:
    // Qt asks the translator installed last first and goes on to the next one when the answer is
    // null, so texts other than this key still come from the catalogue below it.
    QString translate(char const* context, char const* sourceText, char const*, int) const override
    {
        if (qstrcmp(context, "MainWindow") == 0 && qstrcmp(sourceText, "Ctrl+O") == 0)
            return QStringLiteral("Ctrl+Shift+O");
        return QString();
    }
};

// Every key sequence of the action, the one the menu shows first.
QString shortcutsOf(QAction const& action)
{
    // The actionCut entry gives Ctrl+X, Shift+Del. PortableText keeps the spelling independent of
    // the platform and the language, so the table needs one column of keys.
    QStringList keys;
    for (QKeySequence const& sequence : action.shortcuts())
        keys << sequence.toString(QKeySequence::PortableText);
    return keys.join(QStringLiteral(", "));
}

// Opens a main window in Russian with the catalogues installed, and offers the means to set its
// menus against menuRows. The tests change the language through the settings and then run
// pumpUpdatePass before they look.
class MainWindowMenus : public AppFolders {
protected:
    void SetUp() override
    {
        AppFolders::SetUp();
        // The language is set before the translator and the window are given the settings, so each
        // test starts in Russian whatever the system's locale.
        Settings::instance()->Application.Locale.set(QStringLiteral("ru"));
        translator.setSettings(Settings::instance());
        translator.setLanguages(Database::instance()->languages());
        // Installed before the window is made, so that the window's texts are looked up through it
        // from the start.
        QCoreApplication::installTranslator(&translator);
        window = std::make_unique<MainWindow>(Settings::instance(), nullptr);
        pumpUpdatePass();
    }

    void TearDown() override
    {
        // The window goes first, while the translator and the folders it works with are still
        // there. Left to the member's destructor, it would outlive AppFolders::TearDown.
        window.reset();
        QCoreApplication::removeTranslator(&translator);
        AppFolders::TearDown();
    }

    // Returns the actions of a menu by its object name; menubar stands for the bar itself, which
    // is no QMenu and would not be found by findChild below.
    QList<QAction*> actionsOf(char const* name) const
    {
        if (qstrcmp(name, "menubar") == 0)
            return window->menuBar()->actions();
        auto* menu = window->findChild<QMenu*>(QString::fromLatin1(name));
        EXPECT_TRUE(menu) << name;
        if (!menu)
            return {};
        QList<QAction*> actions = menu->actions();
        // The help documents, in front of the form's own entries, are the target database's.
        if (menu == window->form()->helpMenu)
            actions = actions.mid(actions.indexOf(window->form()->actionCheckForUpdates));
        return actions;
    }

    // The entries of the menu as the window holds them. Tool tips are read only where the table
    // gives one: elsewhere Qt derives them from the text.
    QStringList shownEntries(char const* menu, bool english) const
    {
        QStringList expected = expectedEntries(menu, english);
        QStringList entries;
        for (QAction* action : actionsOf(menu)) {
            if (action->isSeparator()) {
                entries << QStringLiteral("-");
            } else if (window->recentFileActions().contains(action)) {
                entries << QStringLiteral("recent");
            } else {
                // A submenu's action is made by its QMenu, and the name the table uses is that of
                // the menu and not of the action.
                QString const object = action->menu() ? action->menu()->objectName() : action->objectName();
                // Looks for the entry's own line with a tip field. The bar after the name keeps
                // one name from matching the start of another, such as menu and menu_2. For
                // actionSimStepInto a line is found and the window's tool tip is added; for
                // actionSimLoop none is, and the field is left out on both sides.
                bool const tipGiven = expected.filter(QRegularExpression(
                                                          QStringLiteral("^") + QRegularExpression::escape(object) +
                                                          QStringLiteral("\\|.*\\|tip:")))
                                          .size() > 0;
                entries << menuEntryText(object, action->text(), shortcutsOf(*action),
                                 tipGiven ? action->toolTip() : QString(), action->isCheckable());
            }
        }
        return entries;
    }

    // Each menu is joined into one text with a line per entry, so a missing, extra or moved entry
    // shows in the failure next to its neighbours. The language asked for must already be in force
    // in the window, because this method does not change it.
    void expectEveryMenu(bool english) const
    {
        for (char const* menu : menuNames)
            EXPECT_EQ(shownEntries(menu, english).join(QLatin1Char('\n')).toStdString(),
                      expectedEntries(menu, english).join(QLatin1Char('\n')).toStdString())
                << menu;
    }

    Translator translator;
    std::unique_ptr<MainWindow> window;
};

// The Russian pass runs twice, since texts that survive the way to English could still be lost on
// the way back, and the run-time entries could be added a second time.
TEST_F(MainWindowMenus, HoldEveryEntryInEachLanguageAndComeBackAfterAChange)
{
    // Stops the test where the database offers no English, as the English pass would then report
    // menu after menu instead of the one cause.
    ASSERT_TRUE(Database::instance()->languages().contains(QLocale::English));
    expectEveryMenu(false);
    setLanguage(Settings::instance(), QLocale::English);
    pumpUpdatePass();
    // Matters for the about-Qt row too: its expected text comes from translate, so without a
    // catalogue both sides could agree on the Russian text.
    EXPECT_EQ(QCoreApplication::translate("MainWindow", "&Файл"), QStringLiteral("&File"))
        << "the English catalogue is in force";
    expectEveryMenu(true);
    setLanguage(Settings::instance(), QLocale::Russian);
    pumpUpdatePass();
    expectEveryMenu(false);
}

// Checks each action of the form, whether or not a menu holds it, for exactly the keys the table
// gives. The two asserts on counts guard the lists themselves, and the comparison of names makes
// sure that a new action cannot go unlisted.
TEST_F(MainWindowMenus, NoActionOfTheFormHasAShortcutTheMenusDoNotShow)
{
    std::map<QString, QString> shortcuts;
    for (MenuRow const& row : menuRows)
        if (*row.shortcut)
            shortcuts[QString::fromLatin1(row.object)] = QString::fromLatin1(row.shortcut);
    // Fixes the number of actions with a key, so a key added to menuRows or taken from it has to
    // be counted here too. The map is keyed by object name, so an action in two rows would count
    // once.
    ASSERT_EQ(shortcuts.size(), 14u);
    // Only direct children of the window whose name starts with action are taken; actions owned by
    // child widgets or menus are left out, and so is the about-Qt entry, which has no such name.
    QList<QAction*> const actions =
        window->findChildren<QAction*>(QRegularExpression(QStringLiteral("^action")), Qt::FindDirectChildrenOnly);
    QStringList found;
    for (QAction* action : actions)
        found << action->objectName();
    found.sort();
    QStringList named = QString::fromLatin1(formActionNames).split(QLatin1Char(' '));
    // The literal is pieced together from strings that need a space at each join; if one were
    // lost, two names would run together and 58 would be counted.
    ASSERT_EQ(named.size(), 59);
    named.sort();
    EXPECT_EQ(found.join(QLatin1Char('\n')).toStdString(), named.join(QLatin1Char('\n')).toStdString());
    for (QAction* action : actions) {
        // An action without an entry in the map must have no key at all, otherwise it would react
        // to a key that no menu shows.
        auto const given = shortcuts.find(action->objectName());
        EXPECT_EQ(shortcutsOf(*action), given == shortcuts.end() ? QString() : given->second)
            << action->objectName().toStdString();
    }
}

// Spoils one text and overrides one key at run time, then expects the change of language to set
// both anew, so that neither a stale text nor the old key is left.
TEST_F(MainWindowMenus, AChangeOfLanguageSetsEveryTextAndKeyAgainFromTheCatalogue)
{
    QAction* open = window->form()->actionOpen;
    open->setText(QStringLiteral("changed at run time"));
    OtherOpenKey otherKey;
    // Installed after the fixture's translator and therefore asked before it.
    QCoreApplication::installTranslator(&otherKey);
    // Goes to English and back because Russian is already in force, and setting it again would be
    // no change.
    setLanguage(Settings::instance(), QLocale::English);
    pumpUpdatePass();
    setLanguage(Settings::instance(), QLocale::Russian);
    pumpUpdatePass();
    EXPECT_EQ(open->text(), QStringLiteral("&Открыть..."));
    // The key comes from OtherOpenKey, while the text above does not, as OtherOpenKey answers null
    // for it. Comparing the whole list also rules out that Ctrl+O stays beside the new key.
    EXPECT_EQ(open->shortcuts(), QList<QKeySequence>{QKeySequence(QStringLiteral("Ctrl+Shift+O"))});
    QCoreApplication::removeTranslator(&otherKey);
}

} // namespace
