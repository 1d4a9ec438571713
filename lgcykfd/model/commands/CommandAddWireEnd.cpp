/*
 * Builds the perpendicular stub for a new wire end and wraps it in a command. Only the stub's own
 * list is filled here; the wire learns of it at the first redo.
 */
#include "lgcykfd/model/commands/CommandAddWireEnd.h"

#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/VerWire.h"

#include <memory>

namespace LegacyKfd {

CommandAddWireEnd<HorWire>* newCommandAddWireEnd(HorWire* wire, int position)
{
    std::unique_ptr<VerWire> stub(wire->composite()->newVerWire());
    stub->addWire(wire);
    stub->setX(position);
    auto* const command = new CommandAddWireEnd<HorWire>(stub.get());
    // Released only once the command exists, so a failed allocation still deletes the stub.
    stub.release();
    return command;
}

CommandAddWireEnd<VerWire>* newCommandAddWireEnd(VerWire* wire, int position)
{
    std::unique_ptr<HorWire> stub(wire->composite()->newHorWire());
    stub->addWire(wire);
    stub->setY(position);
    auto* const command = new CommandAddWireEnd<VerWire>(stub.get());
    stub.release();
    return command;
}

} // namespace LegacyKfd
