/*
 * Enumerates the controllers of one target and gives their count, descriptions and connections by
 * index. The library keeps its state for the whole process, so each object remembers the number of
 * its listing and works only while that is still the current one; afterwards it counts as empty.
 * Descriptions come from a temporary record, while connecting makes a record for the new `Device`.
 */
#include "device/DeviceList.h"

#include "device/Device.h"
#include "device/DeviceImpl.h"
#include "device/DeviceLibraryLock.h"
#include "device/DeviceListing.h"
#include "device/LibraryText.h"

#include "kxapi/api/kxapi2.h"

class DeviceList::Impl {
public:
    // Whether the library's list is still the one this object enumerated.
    bool isCurrent() const { return list && listing == DeviceListing::current(); }

    kxapi_device_list* list = nullptr;
    unsigned listing = 0;
};

namespace {

// Frees a temporary record of the list, also when reading it throws.
class DeviceListRecord {
public:
    DeviceListRecord() = default;
    ~DeviceListRecord() { kxapi2_device_destroy(record); }
    DeviceListRecord(DeviceListRecord const&) = delete;
    DeviceListRecord& operator=(DeviceListRecord const&) = delete;

    kxapi_device* record = nullptr;
};

} // namespace

std::unique_ptr<DeviceList> DeviceList::create(unsigned short targetId)
{
    return std::make_unique<DeviceList>(targetId);
}

DeviceList::DeviceList(unsigned short targetId)
    : impl(std::make_unique<Impl>())
{
    DeviceLibraryLock lock;
    unsigned const listing = DeviceListing::begin();
    kxapi_device_list* list = nullptr;
    Device::checkError(kxapi2_devices_create(&list, targetId));
    // Stored only after the enumeration succeeded; when it fails, the constructor throws and the
    // destructor does not run.
    impl->list = list;
    impl->listing = listing;
}

DeviceList::~DeviceList()
{
    // A list from an earlier listing is left alone, as the library's state now belongs to a newer
    // one.
    if (!impl->isCurrent())
        return;
    DeviceLibraryLock lock;
    kxapi2_devices_destroy(impl->list);
}

unsigned DeviceList::count() const
{
    if (!impl->isCurrent())
        return 0;
    DeviceLibraryLock lock;
    std::int32_t n = 0;
    Device::checkError(kxapi2_device_count(&n, impl->list));
    return n > 0 ? static_cast<unsigned>(n) : 0;
}

QString DeviceList::description(unsigned index) const
{
    if (index >= count())
        return QString();
    DeviceLibraryLock lock;
    // Declared after the lock, so the record is freed before the lock is released.
    DeviceListRecord temporary;
    Device::checkError(kxapi2_device_create(&temporary.record, impl->list, static_cast<int>(index)));
    if (!temporary.record)
        throw Device::ExceptionDeviceError();
    return libraryText(temporary.record, kxapi2_device_description_length, kxapi2_device_description_text);
}

std::unique_ptr<Device> DeviceList::connect(unsigned index) const
{
    if (index >= count())
        throw Device::ExceptionDeviceError();
    kxapi_device_list const* list = impl->list;
    // No new listing is begun here, unlike for a serial port: that would make `list` outdated
    // before its record is made.
    return Device::Impl::connect([list, index](kxapi_device** record) {
        return kxapi2_device_create(record, list, static_cast<int>(index));
    });
}
