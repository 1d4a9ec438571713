#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <vector>

struct kxapi_sim;

// The owner of one simulator of the device library: opening it compiles a diagram file and loads
// it into the library's function-block machine. Every library call has a method here, and every
// failed call becomes an exception. The library keeps its state in process globals without locks,
// so calls on simulators must never overlap, also when two exist at once.
class LowLevelSimulator {
public:
    class Exception : public std::exception {
    public:
        char const* what() const noexcept override;
    };
    // The program needs more data cells than the simulation target has.
    class ExceptionRamOverflow : public Exception {
    public:
        char const* what() const noexcept override;
    };

    // The kind of an element's net-list node, in the library's numbering.
    enum class NodeType {
        Regular = 0,
        CompositeEn = 1,
        CompositeIn = 2,
        CompositeOut = 3,
        InRegister = 4,
        OutRegister = 5,
        Constant = 6,
        CycleMove = 7,
    };

    struct ElementKind {
        NodeType type;
        // The diagram id of the node: of a composite instance or of a block.
        unsigned short idNumber;
    };

    using IdPath = QList<unsigned short>;

    // Compiles the version-10 diagram file at `path`; the program for the diagram's own target is
    // optimised as the WriteDiagram/Optimization setting says, so that the memory percentages are
    // those of the program a controller would get.
    explicit LowLevelSimulator(QString const& path);
    ~LowLevelSimulator();
    LowLevelSimulator(LowLevelSimulator const&) = delete;
    LowLevelSimulator& operator=(LowLevelSimulator const&) = delete;

    int romPercentage() const;
    int ramPercentage() const;

    // Elements are numbered in evaluation order; the last one ends a program cycle.
    int elementCount() const;
    // Net 0 is the library's null net.
    int netCount() const;
    // One value per net, `netCount` of them.
    std::vector<unsigned short> allNetValues() const;
    unsigned short netValue(int net) const;
    void setNetValue(int net, unsigned short value);

    // Fetches the next block of the program.
    void load();
    // Runs the block the last `load` fetched.
    void evaluate();
    void reset();
    void setClock(unsigned short ticks);
    // The element of the block the last `load` fetched, also after it was evaluated.
    int currentElementIndex() const;
    // The outputs of the fetched block.
    int outputCount() const;
    int outputNetIndex(int i) const;

    ElementKind elementKind(int element) const;
    // The id numbers of the composite instances that enclose the element, outermost first; empty
    // for an element of the top-level diagram.
    IdPath elementIdPath(int element) const;
    QList<int> elementInputNets(int element) const;
    QList<int> elementOutputNets(int element) const;
    // Per element in evaluation order: its id path, followed by its own id when it is a block of
    // the diagram. The order in which blocks are renumbered. Never throws: a failure gives an
    // empty list.
    QList<IdPath> elementIdPaths() const;

    // Returns for the library's success code; otherwise reports the code on the debug stream and
    // throws.
    static void check(int code);

private:
    kxapi_sim* handle = nullptr;
};
