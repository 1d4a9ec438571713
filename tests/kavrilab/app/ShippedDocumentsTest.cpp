// The documents shipped beside the program (the user agreement, the release notes, the manual) are
// shown in windows that wrap a paragraph to their width, or by the desktop's viewer. A line break
// inside a paragraph shows there as a ragged edge in the middle of the text, so a paragraph must
// not have one.
//
// What a paragraph is, as the documents are written: in a plain-text document, a run of lines
// between blank lines, where each line that starts with "- " is a list item and a paragraph of its
// own (a heading line such as "New in this version:" may lead the list directly). So every line
// that follows a line with text starts a list item; any other is a paragraph broken in two. In an
// HTML document the markup makes the paragraphs and the source's line breaks flow; only a forced
// break (<br>) or preformatted text (<pre>) would keep one.

#include "CaseName.h"

#include "device/Database.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <ostream>

namespace {

// The 1-based numbers of the lines that break a paragraph of a plain-text document.
QList<int> brokenParagraphLinesOfText(QString const& text)
{
    QList<int> broken;
    QStringList const lines = text.split(QLatin1Char('\n'));
    for (int i = 1; i < lines.size(); ++i) {
        bool const follows = !lines.at(i - 1).trimmed().isEmpty();
        QString const line = lines.at(i);
        if (follows && !line.trimmed().isEmpty() && !line.startsWith(QLatin1String("- ")))
            broken << i + 1;
    }
    return broken;
}

// The 1-based numbers of the lines of an HTML document that force a break.
QList<int> brokenParagraphLinesOfHtml(QString const& html)
{
    static QRegularExpression const forced(QStringLiteral("<(br|pre)\\b"),
                                           QRegularExpression::CaseInsensitiveOption);
    QList<int> broken;
    QStringList const lines = html.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        if (forced.match(lines.at(i)).hasMatch())
            broken << i + 1;
    }
    return broken;
}

struct ParagraphCase {
    char const* name;
    bool html;
    char const* text;
    QList<int> broken;
};

void PrintTo(ParagraphCase const& row, std::ostream* out)
{
    *out << row.name;
}

class ParagraphRule : public ::testing::TestWithParam<ParagraphCase> {};

TEST_P(ParagraphRule, FindsTheLinesThatBreakAParagraph)
{
    QString const text = QString::fromUtf8(GetParam().text);
    EXPECT_EQ(GetParam().html ? brokenParagraphLinesOfHtml(text) : brokenParagraphLinesOfText(text),
              GetParam().broken);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, ParagraphRule,
    ::testing::Values(
        ParagraphCase{
            "ParagraphsBetweenBlankLines", false, "Title\n\n1. One paragraph.\n\n2. Another one.\n", {}},
        ParagraphCase{"AParagraphBrokenInTwo",
                      false,
                      "Title\n\n1. One paragraph that goes on\nhere.\n\n2. Two.\n",
                      {4}},
        ParagraphCase{"AHeadingAndItsList", false, "New:\n- One item.\n- Another item.\n", {}},
        ParagraphCase{"AListItemBrokenInTwo", false, "New:\n- One item that goes on\n  here.\n- Two.\n", {3}},
        ParagraphCase{"AFinalLineBreak", false, "One paragraph.\n", {}},
        ParagraphCase{"HtmlSourceLinesFlow", true, "<p>One paragraph\nover two source lines.</p>\n", {}},
        ParagraphCase{"AForcedBreak", true, "<p>One paragraph<BR>\nbroken.</p>\n", {1}},
        ParagraphCase{"PreformattedText", true, "<h1>Title</h1>\n<pre>kept\nas is</pre>\n", {2}}),
    ByCaseName());

QString documentsFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/docs");
}

QString readDocument(QString const& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return QString::fromUtf8(file.readAll());
}

TEST(ShippedDocuments, HaveNoParagraphBrokenByALineBreak)
{
    QStringList documents;
    QDirIterator files(documentsFolder(), QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext())
        documents << files.next();
    documents.sort();
    ASSERT_FALSE(documents.isEmpty()) << documentsFolder().toStdString();
    for (QString const& path : documents) {
        QString const suffix = QFileInfo(path).suffix().toLower();
        ASSERT_TRUE(suffix == QLatin1String("txt") || suffix == QLatin1String("html"))
            << "a document of a kind this test does not know: " << path.toStdString();
        QString const text = readDocument(path);
        QList<int> const broken = suffix == QLatin1String("txt") ? brokenParagraphLinesOfText(text)
                                                                 : brokenParagraphLinesOfHtml(text);
        EXPECT_EQ(broken, QList<int>()) << path.toStdString();
    }
}

// The documents looked at above are the ones the help menu and the user agreement show.
TEST(ShippedDocuments, AreTheOnesTheTargetDatabaseNames)
{
    for (QLocale::Language language : Database::instance()->languages()) {
        for (Database::Document const& document : Database::instance()->documents(language)) {
            if (document.name.isEmpty() || document.documentClass == QLatin1String("Divider"))
                continue;
            QFileInfo const file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + document.path);
            EXPECT_TRUE(file.isFile()) << document.path.toStdString();
            EXPECT_TRUE(file.absoluteFilePath().startsWith(documentsFolder() + QLatin1Char('/')))
                << document.path.toStdString();
        }
    }
}

} // namespace
