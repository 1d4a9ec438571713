/*
 * Builds small diagrams of blocks, wires and labels for the wiring tests and turns a scene into
 * sorted text lines that can be compared. The add helpers put real items into the scene of
 * EditorTest and return plain pointers to them; horizontal wires come first, since vertical wires
 * and labels attach to them. Tests then draw through `wiring` and compare describe() before and
 * after, which needs no item identities and so still works when undo or redo replaces objects.
 */
#pragma once

#include "EditorTest.h"

#include "commands/UndoStack.h"
#include "commands/WiringState.h"
#include "items/Element.h"
#include "items/GraphicsNode.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"

#include <QStringList>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Lines of a description, sorted; a standard container, so that a failure prints them.
using Lines = std::vector<std::string>;

// Sorts as text, not by number, so "H y=299" comes before "H y=39". The argument is taken by value
// because it is sorted in place.
inline Lines sorted(QStringList lines)
{
    lines.sort();
    Lines result;
    for (QString const& line : lines)
        result.push_back(line.toStdString());
    return result;
}

// Wire drawings between real blocks and wires. Blocks are logical ANDs (two inputs at x - 13 and
// y + 39, y + 65, one output at x + 273, y + 39); `wiring` is the diagram's holder.
class WiringTest : public EditorTest {
protected:
    // The base has to run first, because the holder is taken from its diagram.
    void SetUp() override
    {
        EditorTest::SetUp();
        wiring = diagram->wiringCommandHolder();
    }

    Element* addBlock(int x, int y, int id)
    {
        // The unique_ptr holds the block until it is in the scene, so an exception during the
        // set-up does not leak it; the other add helpers work the same way.
        auto block = std::make_unique<Element>(3, 2, 1, 260, scene());
        block->setIdNumber(BlockIdNumber(id));
        block->setPosition(x, y);
        block->addToScene();
        return block.release();
    }

    static AbstractPin* output(Element* e) { return e->outputs().typedPins().first(); }
    // The index is not checked; with two inputs it must be 0 or 1.
    static AbstractPin* input(Element* e, int i) { return e->inputs().typedPins()[i]; }

    // The row is not derived from the pins: y must be the row they lie on. Without pins the wire
    // is a bare stub for vertical wires to join.
    HorWire* addHorWire(int y, QVector<AbstractPin*> const& pins = {})
    {
        auto h = std::make_unique<HorWire>(scene());
        h->setCoordinate(y);
        for (AbstractPin* pin : pins)
            pin->connect(h.get());
        h->addToScene();
        return h.release();
    }

    // The horizontal wires must already exist. With a single one, the vertical wire is an end
    // stub.
    VerWire* addVerWire(int x, QVector<HorWire*> const& joined)
    {
        auto v = std::make_unique<VerWire>(scene());
        v->setCoordinate(x);
        v->addToScene();
        for (HorWire* h : joined)
            v->linkWire(h);
        return v.release();
    }

    HorWireLabel* addLabel(HorWire* h, int x, QString const& text)
    {
        auto label = std::make_unique<HorWireLabel>(scene());
        label->setWire(h);
        // Takes the row from the wire, whose coordinate must therefore be set before.
        label->setPosition(x, h->coordinate());
        label->setText(text);
        label->attach();
        label->addToScene();
        return label.release();
    }

    // Names a pin by its block number and place: "1.out0", "2.in1".
    static QString pinName(AbstractPin* pin)
    {
        auto* block = static_cast<AbstractBlock*>(pin->component());
        // Inputs come first in the block's pin list, so an output's number is its place less the
        // count of inputs: with two inputs, place 2 gives "out0".
        int const place = block->pins().indexOf(pin);
        int const inputs = block->inputSide()->pins().size();
        return pin->isSource() ? QString("%1.out%2").arg(block->idNumberText()).arg(place - inputs)
                               : QString("%1.in%2").arg(block->idNumberText()).arg(place);
    }

    // Every wire of the scene with its extent and both sides of its links, every label, and every
    // block pin with its wire, sorted: two equal descriptions are the same diagram up to identity.
    Lines describe() const
    {
        QStringList lines;
        for (AbstractWire* w : scene()->wires()) {
            if (w->type() == HorWire::Type) {
                auto* h = static_cast<HorWire*>(w);
                QStringList pins;
                for (AbstractPin* pin : h->pins())
                    pins << pinName(pin);
                // Pins, junctions and labels are sorted within their line as well, so the order in
                // which links were made, which undo and redo may change, does not count as a
                // difference.
                pins.sort();
                QStringList verWires;
                for (VerWire* v : h->verWires())
                    verWires << QString::number(v->coordinate());
                verWires.sort();
                QStringList labels;
                for (HorWireLabel* label : h->labels())
                    labels << QString("%1@%2").arg(label->text()).arg(label->positionX());
                labels.sort();
                // The last call fills its three places in one pass, so a percent sign in a label's
                // text is not taken for a place marker.
                lines << QString("H y=%1 x=%2..%3 pins=[%4] v=[%5] labels=[%6]")
                             .arg(h->coordinate())
                             .arg(h->startCoordinate())
                             .arg(h->endCoordinate())
                             .arg(pins.join(','), verWires.join(','), labels.join(','));
            } else {
                auto* v = static_cast<VerWire*>(w);
                QStringList horWires;
                for (HorWire* h : v->horWires())
                    horWires << QString::number(h->coordinate());
                horWires.sort();
                // Dots in this scene are counted apart from all dots of the wire: "2/2" means that
                // none is missing, while "1/2" would reveal a junction whose dot is not shown.
                int shown = 0;
                for (GraphicsNode* node : v->nodes())
                    shown += node->scene() == scene() ? 1 : 0;
                lines << QString("V x=%1 y=%2..%3 h=[%4] dots=%5/%6")
                             .arg(v->coordinate())
                             .arg(v->startCoordinate())
                             .arg(v->endCoordinate())
                             .arg(horWires.join(','))
                             .arg(shown)
                             .arg(v->nodes().size());
            }
        }
        // Unwired pins are listed as "free", so a connection lost or left behind shows up even
        // where the wire itself is gone.
        for (AbstractBlock* block : scene()->blocks()) {
            for (AbstractPin* pin : block->pins()) {
                HorWire* w = pin->wire();
                lines << QString("pin %1 -> %2")
                             .arg(pinName(pin), w ? QString("H y=%1").arg(w->coordinate()) : "free");
            }
        }
        return sorted(lines);
    }

    // Borrowed from the diagram, so tests must not delete it.
    WiringState* wiring = nullptr;
};
