#pragma once

#include "lgcykfd/AdapterV5toV6.h"
#include "lgcykfd/ForwardingAdapter.h"

namespace LegacyKfd {

// The stage of version-4 bodies: the sheet and its elements, points, names and wires only. Their
// readers give typed-in constants only the database ids -1, -2 and -3.
class AdapterV4toV5 : private ForwardingAdapter<AdapterV5toV6> {
public:
    using ForwardingAdapter<AdapterV5toV6>::ForwardingAdapter;
    using ForwardingAdapter<AdapterV5toV6>::reset;
    using ForwardingAdapter<AdapterV5toV6>::setDeviceType;
    using ForwardingAdapter<AdapterV5toV6>::addElement;
    using ForwardingAdapter<AdapterV5toV6>::connectPin;
    using ForwardingAdapter<AdapterV5toV6>::setPinConstantKind;
    using ForwardingAdapter<AdapterV5toV6>::setPinConstantWithId;
    using ForwardingAdapter<AdapterV5toV6>::setPinAddress;
    using ForwardingAdapter<AdapterV5toV6>::setPoint;
    using ForwardingAdapter<AdapterV5toV6>::setName;
    using ForwardingAdapter<AdapterV5toV6>::addWire;
};

} // namespace LegacyKfd
