#pragma once

#include "LowLevelSimulator.h"

#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

// Drives one simulation run element by element. On top of the library's fetch and evaluation of
// single blocks it keeps what the library does not know: the nets the user watches or forces, the
// elements where a step, a watched change or a breakpoint ends a run, how deeply each element is
// nested in composites, and the simulated time. The run operations take the simulated
// milliseconds of one program cycle and return true when a breakpoint or a watched change ended
// them. No lock of its own: its owner serialises every call.
class SimStepper {
public:
    struct NetRecord {
        // A change of the net during an evaluation counts as a watched change.
        bool watched = false;
        // Whenever an evaluated block writes the net, its value before the evaluation is put back.
        bool forced = false;
    };
    // The flags are tested after the element was evaluated, so a run that ends at an element
    // shows the values it has just produced.
    struct ElementRecord {
        // Of the scene the element belongs to; 0 for the top-level diagram.
        int depth = 0;
        // A step ends here.
        bool stopBefore = false;
        // A watched change pending in the run ends it here.
        bool stopOnChange = false;
        bool breakpoint = false;
    };

    // Compiles the diagram file as the options say; throws the exceptions of `LowLevelSimulator`.
    SimStepper(QString const& path, LowLevelSimulator::Options options);
    SimStepper(SimStepper const&) = delete;
    SimStepper& operator=(SimStepper const&) = delete;

    int elementCount() const;
    int netCount() const;
    LowLevelSimulator::IdPath elementIdPath(int element) const;
    LowLevelSimulator::ElementKind elementKind(int element) const;
    QList<int> elementInputNets(int element) const;
    QList<int> elementOutputNets(int element) const;
    int romPercentage() const;
    int ramPercentage() const;
    std::vector<unsigned short> allNetValues() const;
    // Whether the net is a register cell that holds 0 or 1 only, as a bit register of the
    // diagram's own controller does. Asked before the run starts; the net keeps its value.
    bool isBitCell(int net);

    // Simulated milliseconds since construction or the last reset.
    std::int64_t simulatedTime() const { return time; }
    // The end element, whose evaluation completes a program cycle.
    unsigned lastElementIndex() const { return lastIndex; }
    // Where the last step or break ended; 0 while the current cycle has not ended a step yet.
    unsigned lastStopIndex() const { return lastStop; }

    // The element setters take an element the caller knows to exist.
    void setElementDepth(int element, int depth);
    void setStopBefore(int element);
    void setStopOnChange(int element);
    // These test their index and throw `std::out_of_range` before anything changes.
    void setBreakpoint(int element, bool on);
    void setNetWatched(int net, bool on);
    void forceNet(int net, unsigned short value);
    // The net keeps its present value until the program next writes it.
    void unforceNet(int net);

    // Evaluates the fetched block and puts the forced outputs back; true when a watched output
    // changed.
    bool evaluateElement();
    // The clock of the coming program cycle.
    void tick(unsigned short step);
    // Runs elements until a stop flag, a break or the end of the program cycle.
    bool stepElement(unsigned short step);
    // One step; a step that ran from a stop to the end of its cycle goes on into the next cycle
    // to its first place to stop.
    bool stepInto(unsigned short step);
    // Steps until the run is back at the depth where it started or shallower.
    bool stepOver(unsigned short step);
    // Runs to the end of the current program cycle; only breaks end it earlier.
    bool runCycle(unsigned short step);
    // Once around the program: to the first place to stop at or after the starting element.
    bool loop(unsigned short step);
    // The program back at its start with every net cleared, except that forced nets keep their
    // values.
    void reset();

private:
    // `evaluateElement` and `stepElement` for a caller that already holds the library lock.
    bool evaluateHeld();
    bool stepHeld(unsigned short step);
    // Sets a flag of the net's record, keeping the count of marked nets.
    void setNetFlag(int net, bool NetRecord::*flag, bool on);

    // The element of the block last fetched. Only this stepper fetches blocks or resets its
    // simulator, so the index is asked of the library once per fetch, not once per look.
    unsigned currentElement() const;
    static unsigned fetchedElement(LowLevelSimulator const& simulator);

    LowLevelSimulator simulator;
    std::vector<NetRecord> nets;
    // How many nets are forced or watched. While none is, an evaluation needs no look at the
    // fetched block's outputs, which are most of the cost of a cycle beside the library's own.
    std::size_t markedNets = 0;
    std::vector<ElementRecord> elements;
    // The fetched block's output nets, and their values before its evaluation (those of forced
    // and watched nets).
    std::vector<int> outputNets;
    std::vector<unsigned short> outputsBefore;
    std::int64_t time = 0;
    unsigned const lastIndex;
    unsigned lastStop;
    unsigned fetched;
};
