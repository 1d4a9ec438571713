/*
 * Opens a main window on a new diagram under the translator for a chosen language, and takes both
 * down again.
 */
#include "TranslatedWindowTest.h"

#include "AppDiagrams.h"
#include "EventLoop.h"

#include "app/MainWindowFileLogic.h"
#include "device/Database.h"
#include "settings/Language.h"

#include <QCoreApplication>

void TranslatedWindowTest::TearDown()
{
    // The window goes first, while the translator and the folders it was opened with are still in
    // place.
    window.reset();
    QCoreApplication::removeTranslator(&translator);
    AppFolders::TearDown();
}

void TranslatedWindowTest::openWindow(QLocale::Language language)
{
    Settings* const settings = Settings::instance();
    setLanguage(settings, language);
    settings->Diagram.StartupDeviceType.set(AppDiagrams::simulatorTarget);
    settings->NewFile.LastDeviceType.set(AppDiagrams::simulatorTarget);
    translator.setSettings(settings);
    translator.setLanguages(Database::instance()->languages());
    // Installed before the window is built, so texts looked up during construction are already
    // translated.
    QCoreApplication::installTranslator(&translator);
    window = std::make_unique<MainWindow>(settings, nullptr);
    window->fileLogic()->newFile(true);
    pumpUpdatePass();
}
