#include "lgcykfd/LegacyKfd.h"

#include <QByteArray>
#include <QGuiApplication>
#include <QtEndian>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

// The label widths come from font metrics, which need a GUI application; one serves every input.
void convertFuzzEnsureApplication()
{
    static int argc = 1;
    static char name[] = "lgcykfd_convert_fuzz";
    static char* argv[] = {name, nullptr};
    if (QGuiApplication::instance())
        return;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
}

// A version-9 body as the converter frames it: the header record first, records up to the id 0,
// and the 4 bytes after it as the last of the body.
bool convertFuzzIsFramedBody(QByteArray const& body)
{
    if (body.size() < 8 || qFromLittleEndian<qint32>(body.constData()) != 2)
        return false;
    qint64 offset = 0;
    while (offset + 8 <= body.size()) {
        qint32 const id = qFromLittleEndian<qint32>(body.constData() + offset);
        quint32 const length = qFromLittleEndian<quint32>(body.constData() + offset + 4);
        if (id == 0)
            return length == 0 && offset + 8 == body.size();
        offset += 8 + static_cast<qint64>(length);
    }
    return false;
}

} // namespace

// The first byte picks the body version 2 to 8, the rest is the body. A body must either convert
// to a well-framed version-9 body or be refused with a damaged-body exception, never with the
// unknown-version one, which the caller reads as a file of a newer program.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    convertFuzzEnsureApplication();
    unsigned int const version = 2 + data[0] % 7;
    QByteArray const body(reinterpret_cast<char const*>(data) + 1, static_cast<int>(size - 1));
    try {
        if (!convertFuzzIsFramedBody(LegacyKfd::convertToV9(body, version)))
            std::abort();
    } catch (LegacyKfd::ExceptionUnknownVersion const&) {
        std::abort();
    } catch (LegacyKfd::Exception const&) {
    }
    return 0;
}
