#pragma once

#include "lgcykfd/AdapterV6toV7.h"
#include "lgcykfd/ForwardingAdapter.h"

namespace LegacyKfd {

// The stage of version-5 bodies, which have neither comments nor header values but can say that
// they hold data no reader knows.
class AdapterV5toV6 : private ForwardingAdapter<AdapterV6toV7> {
public:
    using ForwardingAdapter<AdapterV6toV7>::ForwardingAdapter;
    using ForwardingAdapter<AdapterV6toV7>::reset;
    using ForwardingAdapter<AdapterV6toV7>::setDeviceType;
    using ForwardingAdapter<AdapterV6toV7>::addElement;
    using ForwardingAdapter<AdapterV6toV7>::connectPin;
    using ForwardingAdapter<AdapterV6toV7>::setPinConstantKind;
    using ForwardingAdapter<AdapterV6toV7>::setPinConstantWithId;
    using ForwardingAdapter<AdapterV6toV7>::setPinAddress;
    using ForwardingAdapter<AdapterV6toV7>::setPoint;
    using ForwardingAdapter<AdapterV6toV7>::setName;
    using ForwardingAdapter<AdapterV6toV7>::addWire;
    using ForwardingAdapter<AdapterV6toV7>::markUnknownData;
};

} // namespace LegacyKfd
