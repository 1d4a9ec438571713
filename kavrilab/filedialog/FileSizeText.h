#pragma once

#include <QLocale>
#include <QString>

// A file's size as the file list of the program's file dialogs writes it in `locale`: a count of
// bytes below 1024 with the word in the plural form the count takes ("1 байт", "3 байта",
// "12 байт"; "1 byte", "12 bytes"), and larger sizes in units of 1024 with two decimals ("1,00 КБ",
// "95,37 МБ"; "1.00 KB"). The words are Russian for Russian and English for every other language,
// as the program's interface is; the digits follow the locale. A size below zero, which Qt's file
// model gives for what has none (a pipe, a socket, a link to nothing), is written as no text, as
// the list writes a folder's.
QString fileSizeText(qint64 bytes, QLocale const& locale);
