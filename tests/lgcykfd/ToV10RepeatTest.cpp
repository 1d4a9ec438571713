#include "ChildProcess.h"
#include "LegacyFixtures.h"
#include "ToV10Bodies.h"

#include "lgcykfd/LegacyKfd.h"

#include <QCryptographicHash>
#include <QProcess>

#include <gtest/gtest.h>

namespace {

QByteArray toV10RepeatDump(QStringList const& arguments)
{
    ChildProcess dump;
    dump.start(QStringLiteral(LGCYKFD_TO_V10_DUMP), arguments);
    EXPECT_TRUE(dump.waitForFinished(60000)) << dump.errorString().toStdString();
    EXPECT_EQ(dump.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(dump.exitCode(), 0) << dump.readAllStandardError().constData();
    return dump.readAllStandardOutput();
}

QByteArray toV10RepeatLine(char const* name, QByteArray const& body)
{
    return QByteArray(name) + ' ' + QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex() + '\n';
}

// Two processes place the items at other addresses (the second after taking memory of its own); the
// bytes must not follow them. The first run must also give what this process gives.
TEST(ToV10Repeat, TwoProcessesGiveTheSameBytes)
{
    QByteArray expected;
    for (LegacyFixture const& fixture : legacyFixtures())
        expected += toV10RepeatLine(fixture.name, LegacyKfd::toV10(LegacyKfd::convertToV9(fixture.body, fixture.version)));
    expected += toV10RepeatLine("pass", LegacyKfd::toV10(toV10PassBody()));
    QByteArray const first = toV10RepeatDump({});
    EXPECT_EQ(first, expected);
    EXPECT_EQ(toV10RepeatDump({QStringLiteral("3000")}), first);
}

} // namespace
