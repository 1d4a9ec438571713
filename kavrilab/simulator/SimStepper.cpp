/*
 * Takes a compiled program through the library block by block and decides after each evaluation
 * whether the run ends there. `stepHeld` does the work of fetching, evaluating and testing the
 * flags; `stepInto` and `runCycle` repeat it, and `stepOver` and `loop` are built on those two.
 * Between calls, `fetched` holds the block last loaded, `lastStop` the place where a step or break
 * ended, and `time` the simulated milliseconds. Forced and watched nets are dealt with around the
 * evaluation itself, in `evaluateHeld`.
 */
#include "SimStepper.h"

#include <cstddef>

// The simulator is declared first, so the program is compiled before its counts are read.
// `lastStop` begins at the end element, the state that `reset` restores.
SimStepper::SimStepper(QString const& path, LowLevelSimulator::Options options)
    : simulator(path, options)
    , nets(static_cast<std::size_t>(simulator.netCount()))
    , elements(static_cast<std::size_t>(simulator.elementCount()))
    , lastIndex(static_cast<unsigned>(simulator.elementCount() - 1))
    , lastStop(lastIndex)
    , fetched(fetchedElement(simulator))
{
}

int SimStepper::elementCount() const
{
    return static_cast<int>(elements.size());
}

int SimStepper::netCount() const
{
    return simulator.netCount();
}

LowLevelSimulator::IdPath SimStepper::elementIdPath(int element) const
{
    return simulator.elementIdPath(element);
}

LowLevelSimulator::ElementKind SimStepper::elementKind(int element) const
{
    return simulator.elementKind(element);
}

QList<int> SimStepper::elementInputNets(int element) const
{
    return simulator.elementInputNets(element);
}

QList<int> SimStepper::elementOutputNets(int element) const
{
    return simulator.elementOutputNets(element);
}

int SimStepper::romPercentage() const
{
    return simulator.romPercentage();
}

int SimStepper::ramPercentage() const
{
    return simulator.ramPercentage();
}

std::vector<unsigned short> SimStepper::allNetValues() const
{
    return simulator.allNetValues();
}

bool SimStepper::isBitCell(int net)
{
    // The library tells no memory map, but a bit cell stores 1 for every value that is not 0.
    LowLevelSimulator::LibraryHold const hold;
    unsigned short const kept = simulator.netValue(net);
    // The probe is 2 because both kinds of cell would read 1 back as 1. A bit cell turns 2 into 1,
    // while any other result means it is not one.
    simulator.setNetValue(net, 2);
    bool const bit = simulator.netValue(net) == 1;
    simulator.setNetValue(net, kept);
    return bit;
}

void SimStepper::setElementDepth(int element, int depth)
{
    elements[static_cast<std::size_t>(element)].depth = depth;
}

void SimStepper::setStopBefore(int element)
{
    elements[static_cast<std::size_t>(element)].stopBefore = true;
}

void SimStepper::setStopOnChange(int element)
{
    elements[static_cast<std::size_t>(element)].stopOnChange = true;
}

void SimStepper::setBreakpoint(int element, bool on)
{
    elements.at(static_cast<std::size_t>(element)).breakpoint = on;
}

void SimStepper::setNetWatched(int net, bool on)
{
    setNetFlag(net, &NetRecord::watched, on);
}

void SimStepper::forceNet(int net, unsigned short value)
{
    // Marking comes first because its index check throws for an unknown net before the library is
    // written.
    setNetFlag(net, &NetRecord::forced, true);
    simulator.setNetValue(net, value);
}

void SimStepper::unforceNet(int net)
{
    setNetFlag(net, &NetRecord::forced, false);
}

// Counts marked nets, not flags. Watching a net and then forcing it leaves the count at 1, and it
// drops to 0 only when both flags are off.
void SimStepper::setNetFlag(int net, bool NetRecord::*flag, bool on)
{
    NetRecord& record = nets.at(static_cast<std::size_t>(net));
    bool const wasMarked = record.forced || record.watched;
    record.*flag = on;
    bool const isMarked = record.forced || record.watched;
    if (isMarked != wasMarked)
        markedNets = isMarked ? markedNets + 1 : markedNets - 1;
}

bool SimStepper::evaluateElement()
{
    LowLevelSimulator::LibraryHold const hold;
    return evaluateHeld();
}

bool SimStepper::evaluateHeld()
{
    if (markedNets == 0) {
        simulator.evaluate();
        return false;
    }
    int const outputs = simulator.outputCount();
    // Kept between elements, so that a program cycle allocates nothing once it has seen the block
    // with the most outputs. The old value matters only for a forced or watched net, so only
    // those are read.
    outputNets.clear();
    outputsBefore.clear();
    for (int i = 0; i < outputs; ++i) {
        int const net = simulator.outputNetIndex(i);
        NetRecord const& record = nets.at(static_cast<std::size_t>(net));
        outputNets.push_back(net);
        // The 0 is a filler that keeps both vectors the same length; the loop after the evaluation
        // reads the old value only under the same flags.
        outputsBefore.push_back(record.forced || record.watched ? simulator.netValue(net) : 0);
    }

    simulator.evaluate();

    bool changed = false;
    for (std::size_t i = 0; i < outputNets.size(); ++i) {
        int const net = outputNets[i];
        NetRecord const& record = nets[static_cast<std::size_t>(net)];
        // Forced is tested first, so a net that is both forced and watched never counts as
        // changed. A net that is only watched and goes from 3 to 5 does.
        if (record.forced)
            simulator.setNetValue(net, outputsBefore[i]);
        else if (record.watched && simulator.netValue(net) != outputsBefore[i])
            changed = true;
    }
    return changed;
}

void SimStepper::tick(unsigned short step)
{
    LowLevelSimulator::LibraryHold const hold;
    simulator.setClock(step);
    time += step;
}

bool SimStepper::stepElement(unsigned short step)
{
    // One hold of the library lock for the many calls of a step instead of one per call.
    LowLevelSimulator::LibraryHold const hold;
    return stepHeld(step);
}

bool SimStepper::stepHeld(unsigned short step)
{
    // A watched change may come from an element that may not end the run, so it is remembered
    // until an element with `stopOnChange` is reached.
    bool pending = false;
    for (;;) {
        // The end element was the last evaluated: a new program cycle starts.
        if (currentElement() >= lastIndex)
            lastStop = 0;
        simulator.load();
        fetched = static_cast<unsigned>(simulator.currentElementIndex());
        if (evaluateHeld())
            pending = true;
        unsigned const e = fetched;
        // Comes before the stop tests, so the clock moves on for the next cycle even when a
        // breakpoint sits on the end element.
        if (e >= lastIndex)
            tick(step);
        ElementRecord const& record = elements[e];
        // Tested before `stopBefore`, so an element that has both flags reports a break.
        if ((pending && record.stopOnChange) || record.breakpoint) {
            lastStop = e;
            return true;
        }
        if (record.stopBefore) {
            lastStop = e;
            return false;
        }
        // `lastStop` is left alone here: it is 0 if this cycle met no stop, otherwise the stop
        // before the end. `stepInto` tells the two apart by it.
        if (e >= lastIndex)
            return false;
    }
}

// With end element 20 and a last stop at 12, a step that meets nothing more ends at 20 with
// `lastStop` 12, and a second one enters the next cycle. A step that began at 20 and met nothing
// has `lastStop` 0 and returns, so a program without stops cannot hold it.
bool SimStepper::stepInto(unsigned short step)
{
    if (stepElement(step))
        return true;
    // Ended at a place to stop, or ran through a whole new cycle without meeting one.
    if (currentElement() < lastIndex || lastStop == 0)
        return false;
    return stepElement(step);
}

// From depth 0, a step that enters a composite lands at depth 1 and is repeated until the depth is
// 0 again. At least one step is made, and a break ends it at any depth.
bool SimStepper::stepOver(unsigned short step)
{
    int const depth = elements[currentElement()].depth;
    do {
        if (stepInto(step))
            return true;
    } while (elements[currentElement()].depth > depth);
    return false;
}

bool SimStepper::runCycle(unsigned short step)
{
    // The worker's cycles: one hold of the library lock for the whole cycle, also around the
    // steps, which end at nearly every element.
    LowLevelSimulator::LibraryHold const hold;
    for (;;) {
        if (stepHeld(step))
            return true;
        // A step that ended at an ordinary stop is followed by the next one; only the end element
        // finishes the cycle.
        if (currentElement() >= lastIndex)
            return false;
    }
}

// Started at 7 with end element 20, it runs to 20 and then steps through the new cycle past a stop
// at 3 to one at 9. Started at 20, the single cycle already returns to the start.
bool SimStepper::loop(unsigned short step)
{
    unsigned const start = currentElement();
    if (runCycle(step))
        return true;
    if (currentElement() == start)
        return false;
    do {
        if (stepInto(step))
            return true;
    } while (currentElement() < start);
    return false;
}

void SimStepper::reset()
{
    LowLevelSimulator::LibraryHold const hold;
    // Saved before the library's reset, which clears the nets; afterwards the forced ones are
    // written back by index.
    std::vector<unsigned short> const values = simulator.allNetValues();
    simulator.reset();
    fetched = static_cast<unsigned>(simulator.currentElementIndex());
    for (std::size_t i = 0; i < nets.size(); ++i) {
        if (nets[i].forced)
            simulator.setNetValue(static_cast<int>(i), values[i]);
    }
    time = 0;
    lastStop = lastIndex;
}

unsigned SimStepper::currentElement() const
{
    return fetched;
}

// Static and given the simulator, because the constructor calls it to initialise `fetched`.
unsigned SimStepper::fetchedElement(LowLevelSimulator const& simulator)
{
    LowLevelSimulator::LibraryHold const hold;
    return static_cast<unsigned>(simulator.currentElementIndex());
}
