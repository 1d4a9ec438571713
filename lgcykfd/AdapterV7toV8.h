#pragma once

#include "lgcykfd/BuilderData.h"
#include "lgcykfd/ForwardingAdapter.h"

namespace LegacyKfd {

// The stage of version-7 bodies: they are laid out as version 8, so everything passes on.
class AdapterV7toV8 : private ForwardingAdapter<BuilderData> {
public:
    using ForwardingAdapter<BuilderData>::ForwardingAdapter;
    using ForwardingAdapter<BuilderData>::reset;
    using ForwardingAdapter<BuilderData>::setDeviceType;
    using ForwardingAdapter<BuilderData>::setHeaderValues;
    using ForwardingAdapter<BuilderData>::addElement;
    using ForwardingAdapter<BuilderData>::connectPin;
    using ForwardingAdapter<BuilderData>::setPinConstantKind;
    using ForwardingAdapter<BuilderData>::setPinConstantWithId;
    using ForwardingAdapter<BuilderData>::setPinAddress;
    using ForwardingAdapter<BuilderData>::setPoint;
    using ForwardingAdapter<BuilderData>::setName;
    using ForwardingAdapter<BuilderData>::addWire;
    using ForwardingAdapter<BuilderData>::addComment;
    using ForwardingAdapter<BuilderData>::markUnknownData;
};

} // namespace LegacyKfd
