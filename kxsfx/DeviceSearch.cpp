/*
 * Finds the one connected device of a given target, over a serial port or USB, and reports the
 * result as an outcome that can be shown as text in two languages. connect() runs the search that
 * fits the target and may repeat it once after a rescan. Both searches probe with a temporary
 * record and take a lasting one only for a matching device; ready() copies its details into the
 * outcome and keeps the record in connected. Failing searches leave connected as it was.
 */
#include "DeviceSearch.h"

#include "StubText.h"

#include "kxapi/api/device/device_env.h"
#include "kxapi/api/device/device_table.h"

#include <vector>

namespace kxsfx {

namespace {

SearchOutcome notConnected()
{
    return SearchOutcome{};
}

SearchOutcome connectionError(int code)
{
    SearchOutcome outcome;
    outcome.kind = SearchOutcome::Kind::ConnectionError;
    outcome.code = static_cast<unsigned>(code);
    return outcome;
}

bool ofTarget(kxapi_device const& record, int target)
{
    return kxapi::record_target(record) == target;
}

} // namespace

QString SearchOutcome::text(bool russian) const
{
    switch (kind) {
    case Kind::NotConnected:
        return texts::notConnected.text(russian);
    case Kind::Multiple:
        return texts::multipleDevices.text(russian);
    case Kind::ConnectionError:
        return QString::asprintf(texts::connectionError.pick(russian), code);
    case Kind::Ready:
        break;
    }
    // The picked texts are printf formats, so both languages must take the same arguments in the
    // same order: the firmware text alone for a masked id, otherwise serial, vendor and firmware.
    char const* firmware = (hasFirmware ? texts::firmwarePresent : texts::firmwareAbsent).pick(russian);
    if (maskedId)
        return QString::asprintf(texts::readyMasked.pick(russian), firmware);
    return QString::asprintf(texts::ready.pick(russian), serial, static_cast<unsigned>(vendor), firmware);
}

DeviceSearch::DeviceSearch(int target)
    : target(target)
{
}

bool DeviceSearch::isSerial() const
{
    return kxapi::target_is_com(static_cast<unsigned>(target));
}

SearchOutcome DeviceSearch::connect(unsigned port)
{
    bool renumber = false;
    SearchOutcome outcome = find(port, renumber);
    // Set only when a single USB match was found but its lasting record failed; after the rescan
    // the flag is ignored, so there is one retry at most.
    if (!renumber)
        return outcome;
    kxapi::dev_hid_scan(true);
    return find(port, renumber);
}

SearchOutcome DeviceSearch::find(unsigned port, bool& renumber)
{
    renumber = false;
    return isSerial() ? findSerial(port) : findUsb(renumber);
}

SearchOutcome DeviceSearch::findSerial(unsigned port)
{
    if (port == 0 || kxapi::dev_com_scan(port) == 0)
        return notConnected();
    kxapi_device probe{};
    if (kxapi::dev_snapshot(0, probe) != 0)
        return connectionError(kxapi::last_error());
    if (!ofTarget(probe, target))
        return notConnected();
    // Finding nothing this time is an error with code 1, as the first scan did see the device.
    if (kxapi::dev_com_scan(port) == 0)
        return connectionError(1);
    Record record(kxapi::device_record_new());
    if (!record)
        return connectionError(1);
    if (kxapi::dev_snapshot(0, *record) != 0)
        return connectionError(kxapi::last_error());
    return ready(std::move(record));
}

SearchOutcome DeviceSearch::findUsb(bool& renumber)
{
    std::int32_t const count = kxapi::dev_hid_scan(false);
    if (count == 0)
        return notConnected();
    std::vector<std::int32_t> matching;
    for (std::int32_t i = 0; i < count; ++i) {
        kxapi_device probe{};
        if (kxapi::dev_snapshot(i, probe) != 0) {
            // Read before closing, so that nothing done there can change the code reported.
            int const code = kxapi::last_error();
            kxapi::dev_close_all();
            return connectionError(code);
        }
        // A match is not closed here and its table index is kept for the second snapshot; the
        // others are closed at once.
        if (ofTarget(probe, target))
            matching.push_back(i);
        else
            kxapi::dev_close(*kxapi::table_slot(i));
    }
    if (matching.empty())
        return notConnected();
    if (matching.size() > 1) {
        SearchOutcome outcome;
        outcome.kind = SearchOutcome::Kind::Multiple;
        return outcome;
    }
    Record record(kxapi::device_record_new());
    if (!record) {
        renumber = true;
        return connectionError(1);
    }
    if (kxapi::dev_snapshot(matching.front(), *record) != 0) {
        renumber = true;
        return connectionError(kxapi::last_error());
    }
    return ready(std::move(record));
}

SearchOutcome DeviceSearch::ready(Record record)
{
    SearchOutcome outcome;
    outcome.kind = SearchOutcome::Kind::Ready;
    outcome.maskedId = !kxapi::record_has_serial(*record);
    outcome.serial = static_cast<std::uint32_t>(kxapi::record_serial(*record));
    outcome.vendor = static_cast<std::uint16_t>(kxapi::record_vendor_id(*record));
    outcome.hasFirmware = kxapi::record_has_firmware(*record);
    // Moved last, because the lines above still read the record.
    connected = std::move(record);
    return outcome;
}

} // namespace kxsfx
