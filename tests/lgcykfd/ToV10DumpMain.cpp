// Prints the MD5 of the version-10 body of every catalogue body and of the edit-pass body, one line
// each, so that a test can compare two runs in two processes: item addresses differ from run to run,
// and no byte of a conversion may follow them. An argument N first takes and keeps N blocks of
// assorted sizes, so that the items land elsewhere even where the allocator itself places blocks
// alike in every process (as the sanitizers' allocator does).

#include "LegacyFixtures.h"
#include "ToV10Bodies.h"

#include "lgcykfd/LegacyKfd.h"

#include <QCryptographicHash>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace {

void printDigest(char const* name, QByteArray const& body)
{
    QByteArray const digest = QCryptographicHash::hash(body, QCryptographicHash::Md5).toHex();
    std::printf("%s %s\n", name, digest.constData());
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication application(argc, argv);
    int const blocks = argc > 1 ? std::atoi(argv[1]) : 0;
    std::vector<std::unique_ptr<char[]>> held;
    for (int i = 0; i < blocks; ++i)
        held.emplace_back(new char[std::size_t(8 + i * 37 % 500)]);
    for (LegacyFixture const& fixture : legacyFixtures())
        printDigest(fixture.name, LegacyKfd::toV10(LegacyKfd::convertToV9(fixture.body, fixture.version)));
    printDigest("pass", LegacyKfd::toV10(toV10PassBody()));
    return 0;
}
