// The queries against the target database supplied with the program (main.sqlite beside the test
// binary, reached through Database::instance as the program does).

#include "device/Database.h"

#include <QCoreApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

// Compares what the program's shared Database object returns with literal values, so a change to
// the content of the shipped database has to be matched here. Every test reaches the object
// through db(), which means results loaded by one test may already be held when the next one asks
// for them. Target ids tie the tests together: an id found in the target list also selects the
// registers, constants and groups read through table(). Target 13 stands apart, being listed as a
// target while its table is empty.
Database& db()
{
    return *Database::instance();
}

// QHash iterates in no defined order, so the records are copied out and sorted by recNum before
// their ids are taken. std::sort leaves the order of equal recNum values open, so the expected
// lists rely on the values being distinct.
std::vector<unsigned short> idsInDisplayOrder(QHash<unsigned short, Database::Target> const& targets)
{
    std::vector<Database::Target> sorted(targets.begin(), targets.end());
    std::sort(sorted.begin(), sorted.end(), [](auto const& a, auto const& b) { return a.recNum < b.recNum; });
    std::vector<unsigned short> ids;
    for (auto const& target : sorted)
        ids.push_back(target.id);
    return ids;
}

} // namespace

TEST(AuthoredDatabase, CarriesTheProgramVersion)
{
    Database::Version const version = db().version();
    EXPECT_EQ(version.major, 2);
    EXPECT_EQ(version.minor, 5);
    EXPECT_EQ(version.text, QStringLiteral("2.5"));
}

TEST(AuthoredDatabase, OffersRussianThenEnglish)
{
    // QList equality takes position into account, so the same two languages in reverse order would
    // fail.
    EXPECT_EQ(db().languages(), (QList<QLocale::Language>{QLocale::Russian, QLocale::English}));
}

TEST(AuthoredDatabase, ListsTheTargetsInDisplayOrder)
{
    // The order is the same for both languages. A target without a name in one of them would drop
    // out of that list and fail here.
    EXPECT_EQ(idsInDisplayOrder(db().targets(QLocale::Russian)),
        (std::vector<unsigned short>{2, 3, 7, 1, 10, 13, 17}));
    EXPECT_EQ(idsInDisplayOrder(db().targets(QLocale::English)),
        (std::vector<unsigned short>{2, 3, 7, 1, 10, 13, 17}));
}

TEST(AuthoredDatabase, TargetRecordsHoldNamesVersionsAndImages)
{
    QHash<unsigned short, Database::Target> const russian = db().targets(QLocale::Russian);
    QHash<unsigned short, Database::Target> const english = db().targets(QLocale::English);
    // value() gives a default record for an absent id, so a missing target shows up as a wrong
    // name and not as a crash.
    EXPECT_EQ(russian.value(10).name, QStringLiteral("КВ-242М"));
    EXPECT_EQ(english.value(10).name, QStringLiteral("KV-242M"));
    EXPECT_EQ(english.value(10).kvxVersion, 0x0201);
    EXPECT_EQ(english.value(10).recNum, 50);
    EXPECT_EQ(english.value(2).kvxVersion, 0x0102);
    EXPECT_EQ(english.value(17).name, QStringLiteral("Simulator"));
    EXPECT_EQ(english.value(17).kvxVersion, 0);
    // A size other than an empty one shows that the stored image was decoded, not merely fetched.
    EXPECT_EQ(english.value(2).image.size(), QSize(96, 64));
    EXPECT_EQ(english.value(1).image.size(), QSize(96, 64));
    // A default record would have a null image too. That targets 13 and 17 exist is settled by the
    // test of the display order.
    EXPECT_TRUE(english.value(13).image.isNull());
    EXPECT_TRUE(english.value(17).image.isNull());
}

TEST(AuthoredDatabase, ListsTheDocumentsOfEachLanguage)
{
    QList<Database::Document> const russian = db().documents(QLocale::Russian);
    // The assertion ends the test on a wrong count, before the indexing below could run past the
    // end of the list.
    ASSERT_EQ(russian.size(), 4);
    EXPECT_EQ(russian[0].name, QStringLiteral("Руководство пользователя"));
    EXPECT_EQ(russian[0].path, QStringLiteral("docs/ru/manual.html"));
    EXPECT_EQ(russian[0].documentClass, QStringLiteral("RelativePathF1"));
    EXPECT_EQ(russian[1].documentClass, QStringLiteral("Divider"));
    EXPECT_EQ(russian[2].documentClass, QStringLiteral("ReleaseNotes"));
    EXPECT_EQ(russian[3].documentClass, QStringLiteral("EULA"));

    QList<Database::Document> const english = db().documents(QLocale::English);
    ASSERT_EQ(english.size(), 4);
    EXPECT_EQ(english[2].name, QStringLiteral("Release notes"));
    EXPECT_EQ(english[2].path, QStringLiteral("docs/en/release-notes.txt"));
    EXPECT_EQ(english[3].name, QStringLiteral("User agreement"));
}

TEST(AuthoredDatabase, NamesTheAgreementOfEachLanguage)
{
    // These paths are relative, as are those of the document list; the file test below puts the
    // program's directory in front.
    EXPECT_EQ(db().eulaPath(QLocale::Russian), QStringLiteral("docs/ru/eula.txt"));
    EXPECT_EQ(db().eulaPath(QLocale::English), QStringLiteral("docs/en/eula.txt"));
}

TEST(AuthoredDatabase, EveryDocumentFileLiesBesideTheProgram)
{
    for (QLocale::Language language : {QLocale::Russian, QLocale::English}) {
        for (Database::Document const& document : db().documents(language)) {
            // A divider is an entry of the list with no file behind it, so there is nothing to
            // open.
            if (document.documentClass == QLatin1String("Divider"))
                continue;
            // The path starts from the directory of the test binary and not from the working
            // directory, so the docs folder must lie beside the binary wherever the test is
            // started from.
            QFile file(QCoreApplication::applicationDirPath() + QLatin1Char('/') + document.path);
            // The first file that can't be opened ends the whole test, including the language not
            // yet visited.
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << document.path.toStdString();
            // The floor of 100 bytes catches a file that exists but is empty or nearly so.
            EXPECT_GT(file.size(), 100) << document.path.toStdString();
        }
    }
}

TEST(AuthoredDatabase, HasARegisterTableForEveryTargetThatRunsDiagrams)
{
    // The ids with a table are the listed targets less 13. Below, 13 stands for a known target
    // without a table and 4 for an id that is no target at all.
    for (unsigned short target : {1, 2, 3, 7, 10, 17})
        EXPECT_TRUE(db().hasTargetTable(target)) << target;
    EXPECT_FALSE(db().hasTargetTable(13));
    EXPECT_FALSE(db().hasTargetTable(4));
}

TEST(AuthoredDatabase, ReadsRegisterRecords)
{
    QHash<unsigned int, DbRegister> const registers = db().table(10, QLocale::English).registers();
    EXPECT_EQ(registers.size(), 53);
    DbRegister const one = registers.value(500);
    EXPECT_EQ(one.id, 500u);
    EXPECT_EQ(one.parentId, 6u);
    EXPECT_TRUE(one.readOnly);
    EXPECT_EQ(one.shortName, QStringLiteral("ONE"));
    EXPECT_EQ(one.name, QStringLiteral("Logical one"));
    EXPECT_EQ(one.address, 0xA00);
    EXPECT_TRUE(one.bit);
    EXPECT_TRUE(one.perm);
    EXPECT_EQ(one.shortNameEn, QStringLiteral("ONE"));
    EXPECT_EQ(one.recNum, 400u);

    // The same target read in Russian: name and shortName follow the language of the table, while
    // shortNameEn stays English.
    DbRegister const output = db().table(10, QLocale::Russian).registers().value(212);
    EXPECT_EQ(output.name, QStringLiteral("Дискретный выход 12"));
    EXPECT_EQ(output.shortName, QStringLiteral("ВЫХ12"));
    EXPECT_EQ(output.shortNameEn, QStringLiteral("DO12"));
    EXPECT_EQ(output.address, 0x80B);
    EXPECT_FALSE(output.readOnly);
    EXPECT_TRUE(output.bit);
    EXPECT_FALSE(output.perm);
}

TEST(AuthoredDatabase, ReadsConstantRecords)
{
    QHash<unsigned int, DbConstant> const constants = db().table(2, QLocale::Russian).constants();
    EXPECT_EQ(constants.size(), 13);
    DbConstant const minute = constants.value(1013);
    EXPECT_EQ(minute.parentId, 1001u);
    EXPECT_EQ(minute.shortName, QStringLiteral("1мин"));
    EXPECT_EQ(minute.name, QStringLiteral("1 минута"));
    // One minute is stored as 60000, thus in milliseconds, which still fits the 16-bit limit of
    // 65535 for constants.
    EXPECT_EQ(minute.value, 60000);
    EXPECT_EQ(minute.shortNameEn, QStringLiteral("1min"));
    EXPECT_EQ(minute.recNum, 4u);
    EXPECT_EQ(constants.value(1032).value, 65535);
}

TEST(AuthoredDatabase, ReadsNestedGroupsInDisplayOrder)
{
    QStringList registerGroups;
    for (auto const& group : db().table(3, QLocale::English).registerGroups())
        registerGroups.append(QStringLiteral("%1<%2 %3").arg(group.id).arg(group.parentId).arg(group.name));
    EXPECT_EQ(registerGroups,
        (QStringList{"1<0 Inputs and outputs", "2<1 Digital inputs", "3<1 Digital outputs",
            "4<1 Analog inputs", "5<1 Analog outputs", "6<0 System", "7<6 Real-time clock",
            "8<0 Communication"}));

    QStringList constantGroups;
    for (auto const& group : db().table(17, QLocale::Russian).constantGroups())
        constantGroups.append(QStringLiteral("%1<%2 %3").arg(group.id).arg(group.parentId).arg(group.name));
    EXPECT_EQ(constantGroups,
        (QStringList{"1000<0 Время", "1001<1000 Интервалы, мс", "1002<0 Логические значения",
            "1003<0 Пределы", "1004<0 Коды ошибок"}));
}

TEST(AuthoredDatabase, TargetWithoutDiagramsHasEmptyTables)
{
    // Asking for the table of a target that has none is no error: a Table comes back and its four
    // collections are empty.
    Database::Table const& gateway = db().table(13, QLocale::English);
    EXPECT_TRUE(gateway.registers().isEmpty());
    EXPECT_TRUE(gateway.constants().isEmpty());
    EXPECT_TRUE(gateway.registerGroups().isEmpty());
    EXPECT_TRUE(gateway.constantGroups().isEmpty());
}

TEST(AuthoredDatabase, SamePairGivesTheSameTable)
{
    // Comparing addresses shows that one Table is kept for each pair of target and language. The
    // next two checks show that both halves of the pair count.
    EXPECT_EQ(&db().table(10, QLocale::English), &db().table(10, QLocale::English));
    EXPECT_NE(&db().table(10, QLocale::English), &db().table(10, QLocale::Russian));
    EXPECT_NE(&db().table(10, QLocale::English), &db().table(1, QLocale::English));
}
