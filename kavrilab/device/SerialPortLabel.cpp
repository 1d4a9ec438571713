#include "device/SerialPortLabel.h"

#include "device/DeviceLibraryLock.h"
#include "device/ReadUntilAllFit.h"

#include "kxapi/api/kxapi2.h"

namespace {

// Room for the label of any port the rule gives a path; a longer one, of a path a variable
// names, is asked for again.
constexpr std::uint32_t kUsualLabelLength = 64;

} // namespace

QString serialPortName(int number)
{
    return QStringLiteral("COM%1").arg(number);
}

QString serialPortLabel(int number)
{
    if (number < 0)
        return serialPortName(number);
    DeviceLibraryLock lock;
    std::vector<char> const label = readUntilAllFit<char>(
        kUsualLabelLength, [number](std::uint32_t* length, char* label, std::uint32_t capacity) {
            return kxapi2_device_com_port_label(length, label, capacity, static_cast<unsigned>(number));
        });
    return QString::fromUtf8(label.data(), static_cast<int>(label.size()));
}
