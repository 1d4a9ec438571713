#pragma once

#include <QList>
#include <QString>

#include <exception>
#include <memory>
#include <vector>

class DeviceLibraryLock;
struct kxapi_sim;

// The owner of one simulator of the device library: opening it compiles a diagram file and loads
// it into the library's function-block machine. Every library call has a method here, and every
// failed call becomes an exception. The library keeps its state in process globals without locks,
// so calls on simulators must never overlap, also when two exist at once: every method runs under
// the process-wide library lock, the calls of a program step under their caller's hold of it and
// the others under their own.
class LowLevelSimulator {
public:
    // Holds the device library's lock for a series of calls on this thread, such as a program
    // step or cycle. Holds nested on one thread take the lock only once.
    class LibraryHold {
    public:
        LibraryHold();
        ~LibraryHold();
        LibraryHold(LibraryHold const&) = delete;
        LibraryHold& operator=(LibraryHold const&) = delete;

        // Whether this thread holds one.
        static bool isHeld();

    private:
        std::unique_ptr<DeviceLibraryLock> lock;
    };

    // A failed library call. When opening the simulator failed because the diagram does not
    // compile, the detail is the text of the compile failure for the user (the Russian source text
    // of the catalogue); otherwise it is empty.
    class Exception : public std::exception {
    public:
        // `detail` is a UTF-8 text with static storage duration, empty when there is none.
        explicit Exception(char const* detail) noexcept;
        char const* what() const noexcept override;
        char const* detail() const noexcept;
        // The detail in the language in use; a null string when there is none.
        QString reason() const;

    private:
        char const* text;
    };
    // The program needs more data cells than the simulation target has.
    class ExceptionRamOverflow : public Exception {
    public:
        using Exception::Exception;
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

    // What whoever opens a simulator decides for its compile.
    struct Options {
        // The program for the diagram's own target, whose memory percentages the simulation
        // shows, is optimised; the program that runs is compiled for the simulation target
        // without optimisation either way.
        bool optimiseOwnTarget = true;
    };

    // Compiles the version-10 diagram file at `path`. A caller that shows the memory percentages
    // passes the optimisation a write to a controller would use, so that they are those of the
    // program a controller would get. A diagram that does not compile throws with the library's
    // text of the failure as the exception's detail.
    LowLevelSimulator(QString const& path, Options options);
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

    // The calls of a program step take no lock of their own, since a cycle makes thousands of
    // them: their caller holds a `LibraryHold` around the whole step.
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
    // throws. Called with the library lock held.
    static void check(int code);

private:
    // The check of opening the simulator, whose exceptions carry the compile failure's text.
    static void checkCreation(int code);
    [[noreturn]] static void fail(int code, char const* detail);

    kxapi_sim* handle = nullptr;
};
