#pragma once

#include "lgcykfd/model/List.h"
#include "lgcykfd/model/cells/FormulaCell.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace LegacyKfd {

class Diagram;
class ElementIn;
class HorWire;
class HorWireLabel;
class VerWire;
class VerWireLabel;

// The nets of a legacy diagram's root sheet: wires joined at junctions form an island, and islands
// whose labels share a text (the empty text too, letter case counting) form one net. Computed on
// the first query and again after any change of the wires, junctions, labels or label texts.
class EditorNetData {
public:
    // One net; its wires never change once it is built, a change makes a new set of nets.
    struct NetData {
        std::vector<HorWire*> horWires;
        std::vector<VerWire*> verWires;
        Cells::FormulaCell<List<HorWire*>> horWireList;
        Cells::FormulaCell<List<VerWire*>> verWireList;
    };

    explicit EditorNetData(Diagram* diagram);
    EditorNetData(EditorNetData const&) = delete;
    EditorNetData& operator=(EditorNetData const&) = delete;

    // The net of a wire; a wire outside every net of the sheet throws std::out_of_range.
    NetData const* netData(HorWire* wire) const;
    NetData const* netData(VerWire* wire) const;
    // The labels of the net's horizontal (vertical) wires, wire by wire in the net's order.
    List<HorWireLabel*> horWireLabels(HorWire* wire) const;
    List<HorWireLabel*> horWireLabels(VerWire* wire) const;
    List<VerWireLabel*> verWireLabels(HorWire* wire) const;
    List<VerWireLabel*> verWireLabels(VerWire* wire) const;
    // The element inputs attached to the net's horizontal wires, wire by wire.
    List<ElementIn*> elementInputs(HorWire* wire) const;

private:
    using Nets = std::vector<std::unique_ptr<NetData>>;
    template <class Wire>
    using WireMap = std::unordered_map<Wire*, NetData*>;

    std::shared_ptr<Nets const> computeNets() const;
    // Each wire of the kind of `wires` (a member of every net) to its net.
    template <class Wire>
    std::shared_ptr<WireMap<Wire> const> mapWires(std::vector<Wire*> NetData::*wires) const;

    Diagram* const _diagram;
    Cells::FormulaCell<std::shared_ptr<Nets const>> _nets;
    Cells::FormulaCell<std::shared_ptr<WireMap<HorWire> const>> _horWireMap;
    Cells::FormulaCell<std::shared_ptr<WireMap<VerWire> const>> _verWireMap;
};

} // namespace LegacyKfd
