#pragma once

#include "cells/CellDependentData.h"
#include "cells/FormulaCell.h"
#include "cells/ValueCell.h"

#include <QList>
#include <QLocale>
#include <QTranslator>

#include <atomic>
#include <memory>

class Settings;

// The application's one translator: it forwards every request to Qt's Russian catalogue or to the
// program's English one, chosen by a formula from the Application/Locale setting and the
// languages of the target database. A text translated inside a formula or a tracked action
// therefore follows a change of the language. The source texts are Russian, so Russian shows them
// with Qt's own texts in Russian, and every other language shows the English translation.
// While the translator lives, the default locale is that of the chosen language, so that numbers,
// dates and sizes that Qt formats by the default locale follow the language too; it follows a
// change in the next update pass, and the translator's end gives back the default it found.
class Translator : public QTranslator {
public:
    explicit Translator(QObject* parent = nullptr);
    ~Translator() override;

    void setSettings(Settings const* settings);
    void setLanguages(QList<QLocale::Language> const& languages);

    // On the translator's own (GUI) thread the choice is a tracked read of the formula. Other
    // threads (Qt's own may translate texts) never touch the cells: they use the choice the GUI
    // thread made last, or get a null text (the source text) before it made one.
    QString translate(char const* context, char const* sourceText, char const* disambiguation = nullptr,
        int n = -1) const override;

private:
    QTranslator* russianTranslator();
    QTranslator* englishTranslator();
    QLocale::Language chosenLanguage() const;
    QTranslator* choose();

    std::unique_ptr<QTranslator> _russianTranslator;
    std::unique_ptr<QTranslator> _englishTranslator;
    Cells::FormulaCell<QTranslator*> chosenTranslator;
    Cells::ValueCell<Settings const*> _settings{nullptr};
    Cells::ValueCell<QList<QLocale::Language>> _languages;
    // The GUI thread's last choice, for requests from other threads.
    mutable std::atomic<QTranslator*> _lastChosen{nullptr};
    QLocale const _previousDefaultLocale;
    CellDependentData _localeFollower;
};
