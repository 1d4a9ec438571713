#pragma once

#include "lgcykfd/AdapterV7toV8.h"
#include "lgcykfd/ForwardingAdapter.h"

namespace LegacyKfd {

// The stage of version-6 bodies, which have comments but no header values.
class AdapterV6toV7 : private ForwardingAdapter<AdapterV7toV8> {
public:
    using ForwardingAdapter<AdapterV7toV8>::ForwardingAdapter;
    using ForwardingAdapter<AdapterV7toV8>::reset;
    using ForwardingAdapter<AdapterV7toV8>::setDeviceType;
    using ForwardingAdapter<AdapterV7toV8>::addElement;
    using ForwardingAdapter<AdapterV7toV8>::connectPin;
    using ForwardingAdapter<AdapterV7toV8>::setPinConstantKind;
    using ForwardingAdapter<AdapterV7toV8>::setPinConstantWithId;
    using ForwardingAdapter<AdapterV7toV8>::setPinAddress;
    using ForwardingAdapter<AdapterV7toV8>::setPoint;
    using ForwardingAdapter<AdapterV7toV8>::setName;
    using ForwardingAdapter<AdapterV7toV8>::addWire;
    using ForwardingAdapter<AdapterV7toV8>::addComment;
    using ForwardingAdapter<AdapterV7toV8>::markUnknownData;
};

} // namespace LegacyKfd
