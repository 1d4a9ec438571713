#pragma once

namespace LegacyKfd {

class HorWire;
class VerWire;

// The wire kind that meets a wire of kind `Wire` at a joint.
template <class Wire>
struct Perpendicular;

template <>
struct Perpendicular<HorWire> {
    using type = VerWire;
};

template <>
struct Perpendicular<VerWire> {
    using type = HorWire;
};

} // namespace LegacyKfd
