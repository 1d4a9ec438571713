// The English catalogue against the program's sources: lupdate lists every translatable text the
// sources hold, and each Russian one needs a finished English entry with the same placeholders,
// compiled into the program's resources as it stands in the catalogue.

#include "ChildProcess.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTranslator>
#include <QXmlStreamReader>

#include <gtest/gtest.h>

#include <algorithm>

// Registers the program's compiled-in translations; called outside any namespace, as Qt requires.
static void initCompiledTranslations()
{
    // The argument must match the base name of the .qrc file. The explicit call matters when the
    // resources sit in a static library, where the linker may otherwise drop them.
    Q_INIT_RESOURCE(translations);
}

namespace {

struct CatalogueEntry {
    QString context;
    QString source;
    QString translation;
    // True only for a non-empty translation that is not marked unfinished.
    bool finished = false;
};

// Streams the file once. A context's name precedes its messages, so the last name read applies to
// each source that follows; a source opens an entry and the next translation completes it. On a
// parse error atEnd() turns true, the loop stops, and the entries read so far are returned with a
// test failure.
std::vector<CatalogueEntry> readCatalogue(QString const& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    std::vector<CatalogueEntry> entries;
    QString context;
    QXmlStreamReader xml(&file);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("name")) {
            context = xml.readElementText();
        } else if (xml.name() == QLatin1String("source")) {
            entries.push_back({context, xml.readElementText(), QString(), false});
        } else if (xml.name() == QLatin1String("translation")) {
            bool const unfinished =
                xml.attributes().value(QLatin1String("type")) == QLatin1String("unfinished");
            // Relies on the source element coming before its translation, or there would be no
            // last entry. readElementText() accepts plain text only; a child element raises a
            // parse error.
            entries.back().translation = xml.readElementText();
            entries.back().finished = !unfinished && !entries.back().translation.isEmpty();
        }
    }
    EXPECT_FALSE(xml.hasError()) << path.toStdString() << ": " << xml.errorString().toStdString();
    return entries;
}

// The texts that are their own name in every language.
bool keepsItsText(CatalogueEntry const& entry)
{
    return entry.context == QLatin1String("MainWindow") &&
           (entry.source == QLatin1String("English") || entry.source == QStringLiteral("Русский"));
}

bool isRussian(QString const& text)
{
    // One Cyrillic letter is enough, so a mixed text such as "Файл %1" counts as Russian.
    static QRegularExpression const cyrillic(QStringLiteral("[\\x{0400}-\\x{04FF}]"));
    return cyrillic.match(text).hasMatch();
}

QStringList placeholders(QString const& text)
{
    // Finds %1, %L1 and %n. Sorting lets a translation reorder them: "%2 of %1" and "%1: %2" both
    // give %1, %2. Repeats are kept, so their number must agree too, and %L1 does not equal %1.
    static QRegularExpression const placeholder(QStringLiteral("%L?\\d+|%n"));
    QStringList found;
    for (auto match = placeholder.globalMatch(text); match.hasNext();)
        found.append(match.next().captured());
    std::sort(found.begin(), found.end());
    return found;
}

QString keyOf(CatalogueEntry const& entry)
{
    // The zero character keeps the parts apart: without it, context "ab" with source "c" would
    // share a key with "a" and "bc".
    return entry.context + QChar(0) + entry.source;
}

// Every translatable text of the program's sources, as lupdate finds it.
std::vector<CatalogueEntry> scanSources(QTemporaryDir const& scratch)
{
    // A new file in the scratch folder, so lupdate has no earlier entries to merge and lists only
    // what the sources hold now.
    QString const scan = scratch.filePath(QStringLiteral("scan.ts"));
    ChildProcess lupdate;
    // Error output joins standard output, so the readAll() below reports both when lupdate fails.
    lupdate.setProcessChannelMode(QProcess::MergedChannels);
    lupdate.start(QStringLiteral(KAVR_LUPDATE),
                  {QStringLiteral("-no-obsolete"), QStringLiteral("-locations"), QStringLiteral("none"),
                   QStringLiteral(KAVR_PROGRAM_SOURCE_DIR), QStringLiteral("-ts"), scan});
    EXPECT_TRUE(lupdate.waitForFinished(120000));
    EXPECT_EQ(lupdate.exitCode(), 0) << lupdate.readAll().toStdString();
    return readCatalogue(scan);
}

// Parses the catalogue once for the whole suite; the tests share it and only read it.
class EnglishCatalogue : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        catalogue = new std::vector<CatalogueEntry>(readCatalogue(QStringLiteral(KAVR_ENGLISH_CATALOGUE)));
    }
    static void TearDownTestSuite()
    {
        delete catalogue;
        catalogue = nullptr;
    }

    static std::vector<CatalogueEntry>* catalogue;
};

std::vector<CatalogueEntry>* EnglishCatalogue::catalogue = nullptr;

TEST_F(EnglishCatalogue, HasAnEnglishTextForEveryRussianTextOfTheSources)
{
    QHash<QString, CatalogueEntry> byKey;
    for (CatalogueEntry const& entry : *catalogue)
        byKey.insert(keyOf(entry), entry);
    QTemporaryDir scratch;
    ASSERT_TRUE(scratch.isValid());
    std::vector<CatalogueEntry> const scanned = scanSources(scratch);
    // An empty or nearly empty scan would let the loop below pass without checking anything.
    ASSERT_GT(scanned.size(), 500u);
    for (CatalogueEntry const& text : scanned) {
        if (!isRussian(text.source) || keepsItsText(text))
            continue;
        auto const found = byKey.constFind(keyOf(text));
        std::string const where = (text.context + QStringLiteral(": ") + text.source).toStdString();
        if (found == byKey.constEnd()) {
            ADD_FAILURE() << "no English entry for " << where;
            continue;
        }
        EXPECT_TRUE(found->finished) << "unfinished English entry for " << where;
        EXPECT_FALSE(isRussian(found->translation)) << where;
        EXPECT_EQ(placeholders(found->translation), placeholders(text.source)) << where;
    }
}

TEST_F(EnglishCatalogue, IsCompiledIntoTheProgramAsItStands)
{
    // Must come before load(), which reads the .qm file from these resources.
    initCompiledTranslations();
    QTranslator translator;
    ASSERT_TRUE(translator.load(QStringLiteral(":/translations/kl_en.qm")));
    int checked = 0;
    for (CatalogueEntry const& entry : *catalogue) {
        QString const compiled =
            translator.translate(entry.context.toUtf8().constData(), entry.source.toUtf8().constData());
        std::string const where = (entry.context + QStringLiteral(": ") + entry.source).toStdString();
        // These entries must be missing from the compiled file: for an empty answer Qt shows the
        // source text itself, which is the wanted name.
        if (keepsItsText(entry)) {
            EXPECT_TRUE(compiled.isEmpty()) << where;
        } else if (entry.finished) {
            EXPECT_EQ(compiled, entry.translation) << where;
            ++checked;
        }
    }
    // Guards against a catalogue with few finished entries, where the loop would compare next to
    // nothing and still pass.
    EXPECT_GT(checked, 500);
}

} // namespace
