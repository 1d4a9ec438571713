#pragma once

// languageCode: the two-letter code that stores a language in the settings.
#include "device/LanguageCode.h"

#include <QIcon>
#include <QList>
#include <QLocale>
#include <QString>

class Settings;

// The language to use among `available`: the language of the Application/Locale setting when that
// is a two-letter language code (a tracked read), else the system language; when it is not
// available, English if available, else the first available one; English when none is.
QLocale::Language chooseLanguage(Settings const* settings, QList<QLocale::Language> const& available,
    QLocale::Language systemLanguage = QLocale::system().language());

// The language in use: `chooseLanguage` among the languages of the target database.
QLocale::Language currentLanguage(Settings const* settings);

// Stores `language` as the Application/Locale setting unless it is the current language already.
void setLanguage(Settings* settings, QLocale::Language language);

// How a language is offered to the user: "English", "Русский", otherwise its native name.
QString languageName(QLocale::Language language);
// The language's icon from the resources, by its two-letter code; a null icon while the resources
// hold none for the language.
QIcon languageIcon(QLocale::Language language);
