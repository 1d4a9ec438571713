/*
 * Answers translation requests from one of two catalogues, each loaded on first use and then kept
 * until the translator ends. The settings pointer and the language list sit in cells, so setting
 * either one lets the formula choose again and the default locale follow.
 */
#include "Translator.h"

#include "Language.h"

#include <QString>
#include <QThread>

// Registers the compiled-in translations; called outside any namespace, as Qt requires.
static void initTranslationResources()
{
    Q_INIT_RESOURCE(translations);
}

Translator::Translator(QObject* parent)
    : QTranslator(parent)
{
    // The resources must be registered before the formula first runs, since choosing a catalogue
    // loads it from ":/translations".
    initTranslationResources();
    chosenTranslator.setFormula([this] { return choose(); });
    _localeFollower.registerAction([this] { QLocale::setDefault(QLocale(chosenLanguage())); });
}

Translator::~Translator()
{
    QLocale::setDefault(_previousDefaultLocale);
}

void Translator::setSettings(Settings const* settings)
{
    _settings.set(settings);
}

void Translator::setLanguages(QList<QLocale::Language> const& languages)
{
    _languages.set(languages);
}

QString Translator::translate(char const* context, char const* sourceText, char const* disambiguation, int n) const
{
    QTranslator* chosen = nullptr;
    if (QThread::currentThread() == thread()) {
        chosen = chosenTranslator.get();
        // The release store pairs with the acquire load below, so another thread that sees the
        // pointer also sees the catalogue fully loaded.
        _lastChosen.store(chosen, std::memory_order_release);
    } else {
        chosen = _lastChosen.load(std::memory_order_acquire);
    }
    return chosen ? chosen->translate(context, sourceText, disambiguation, n) : QString();
}

QLocale::Language Translator::chosenLanguage() const
{
    return chooseLanguage(_settings.get(), _languages.get());
}

QTranslator* Translator::choose()
{
    // With no languages at all the choice is English.
    return chosenLanguage() == QLocale::Russian ? russianTranslator() : englishTranslator();
}

QTranslator* Translator::russianTranslator()
{
    if (!_russianTranslator) {
        // The catalogue has both a parent and a unique_ptr. The members are destroyed before the
        // QObject base, and a deleted child leaves its parent's list, so it is deleted once.
        _russianTranslator.reset(new QTranslator(this));
        _russianTranslator->load(QStringLiteral("qtbase_ru"), QStringLiteral(":/translations"));
    }
    return _russianTranslator.get();
}

QTranslator* Translator::englishTranslator()
{
    if (!_englishTranslator) {
        _englishTranslator.reset(new QTranslator(this));
        _englishTranslator->load(QStringLiteral("kl_en"), QStringLiteral(":/translations"));
    }
    return _englishTranslator.get();
}
