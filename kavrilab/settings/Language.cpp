/*
 * Decides which language the program uses, stores the user's choice and supplies the name and icon
 * that present a language. The choice is worked out anew on each call from the setting, the system
 * language and the available languages.
 */
#include "Language.h"

#include "Settings.h"

#include "device/Database.h"

#include <QCoreApplication>
#include <QFile>

QLocale::Language chooseLanguage(Settings const* settings, QList<QLocale::Language> const& available,
    QLocale::Language systemLanguage)
{
    QLocale::Language wanted = systemLanguage;
    if (settings) {
        QString const code = settings->Application.Locale.get();
        // QLocale turns a code it does not know into the C locale, so such a setting leaves the
        // system language wanted.
        if (code.size() == 2 && QLocale(code).language() != QLocale::C)
            wanted = QLocale(code).language();
    }
    if (available.isEmpty())
        return QLocale::English;
    if (available.contains(wanted))
        return wanted;
    if (available.contains(QLocale::English))
        return QLocale::English;
    return available.first();
}

QLocale::Language currentLanguage(Settings const* settings)
{
    return chooseLanguage(settings, Database::instance()->languages());
}

void setLanguage(Settings* settings, QLocale::Language language)
{
    // The comparison is with the language in use, not the stored code: with "de" stored but only
    // English available, choosing English keeps "de".
    if (currentLanguage(settings) == language)
        return;
    settings->Application.Locale.set(languageCode(language));
}

QString languageName(QLocale::Language language)
{
    if (language == QLocale::English)
        return QCoreApplication::translate("MainWindow", "English");
    if (language == QLocale::Russian)
        return QCoreApplication::translate("MainWindow", "Русский");
    return QLocale(language, QLocale::AnyCountry).nativeLanguageName();
}

QIcon languageIcon(QLocale::Language language)
{
    // An icon made from a missing file is not null, and lists would keep an empty space for it.
    QString const path = QStringLiteral(":/images/actions/language/%1.ico").arg(languageCode(language));
    return QFile::exists(path) ? QIcon(path) : QIcon();
}
