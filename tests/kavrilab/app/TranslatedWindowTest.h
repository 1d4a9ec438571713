#pragma once

#include "AppFolders.h"

#include "app/MainWindow.h"
#include "settings/Translator.h"

#include <QLocale>

#include <memory>

// A main window in the language given, with the program's translator in force, on a new diagram of
// the simulator target in the test's own folders; the update pass that follows has run.
class TranslatedWindowTest : public AppFolders {
protected:
    void TearDown() override;

    void openWindow(QLocale::Language language);

    Translator translator;
    std::unique_ptr<MainWindow> window;
};
