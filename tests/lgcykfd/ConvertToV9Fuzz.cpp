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

// A body as the converter frames it (versions 9 and 10 alike): the header record first, records up
// to the id 0, and the 4 bytes after it as the last of the body.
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

// Runs one conversion: it must give a well-framed body or refuse the input with a damaged-body
// exception, never with the unknown-version one, which the caller reads as a file of a newer
// program. Returns the body, or an empty one when the input was refused.
template <class Conversion>
QByteArray convertFuzzChecked(Conversion&& conversion)
{
    try {
        QByteArray const result = conversion();
        if (!convertFuzzIsFramedBody(result))
            std::abort();
        return result;
    } catch (LegacyKfd::ExceptionUnknownVersion const&) {
        std::abort();
    } catch (LegacyKfd::Exception const&) {
        return QByteArray();
    }
}

} // namespace

// The first byte picks the body version 2 to 8, the rest is the body. The body goes to version 9
// and on to version 10, and is also taken for a version-9 body of its own, as a file may claim.
extern "C" int LLVMFuzzerTestOneInput(std::uint8_t const* data, std::size_t size)
{
    if (size == 0)
        return 0;
    convertFuzzEnsureApplication();
    unsigned int const version = 2 + data[0] % 7;
    QByteArray const body(reinterpret_cast<char const*>(data) + 1, static_cast<int>(size - 1));
    QByteArray const v9 = convertFuzzChecked([&] { return LegacyKfd::convertToV9(body, version); });
    if (!v9.isEmpty())
        convertFuzzChecked([&] { return LegacyKfd::toV10(v9); });
    convertFuzzChecked([&] { return LegacyKfd::toV10(body); });
    return 0;
}
