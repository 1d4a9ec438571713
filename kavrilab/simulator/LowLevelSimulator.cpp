/*
 * Drives one simulator through the kxapi2 C functions, which write results through pointers and
 * return a code; the code goes through check, so a failure leaves a method as an exception. A
 * program step is load, then evaluate, with the current element and output queries answering for
 * the block just fetched. These calls only assert a LibraryHold, whereas the others open their
 * own, which may nest inside a caller's. Element queries start from an index, get the library's
 * record and, for kinds and id paths, go on to its net-list node.
 */
#include "LowLevelSimulator.h"

#include "device/DeviceLibraryLock.h"
#include "diagnostics/DiagnosticLines.h"

#include "kxapi/api/kxapi2.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QDebug>

#include <cstdint>

namespace {

// Like the helpers below, takes no lock itself; the methods that use these helpers open a
// LibraryHold first and keep it until they return.
kxapi_element const* lowLevelElement(kxapi_sim const* handle, int element)
{
    kxapi_element const* record = nullptr;
    LowLevelSimulator::check(kxapi2_sim_element(&record, handle, element));
    return record;
}

// The element's node in the net list the library read from the file.
kxapi_net_record const* lowLevelElementNode(kxapi_element const* record)
{
    kxapi_net_record const* node = nullptr;
    LowLevelSimulator::check(kxapi2_sim_element_node(&node, record));
    return node;
}

kxapi_net_record const* lowLevelNodeParent(kxapi_net_record const* node)
{
    kxapi_net_record const* parent = nullptr;
    LowLevelSimulator::check(kxapi2_sim_node_parent(&parent, node));
    return parent;
}

unsigned short lowLevelNodeId(kxapi_net_record const* node)
{
    std::uint16_t id = 0;
    LowLevelSimulator::check(kxapi2_sim_node_id_number(&id, node));
    return id;
}

using LowLevelElementCount = int (*)(std::int32_t*, kxapi_element const*);
using LowLevelElementNet = int (*)(std::int32_t*, kxapi_element const*, std::int32_t);

// One loop serves inputs and outputs, since the caller passes the matching pair of functions.
// Entry i of the result is connection i, so a net reported for two connections appears twice.
QList<int> lowLevelElementNets(kxapi_sim const* handle, int element, LowLevelElementCount countOf,
                               LowLevelElementNet netOf)
{
    kxapi_element const* record = lowLevelElement(handle, element);
    std::int32_t count = 0;
    LowLevelSimulator::check(countOf(&count, record));
    QList<int> nets;
    for (std::int32_t i = 0; i < count; ++i) {
        std::int32_t net = 0;
        LowLevelSimulator::check(netOf(&net, record, i));
        nets.append(net);
    }
    return nets;
}

// The device library reports a failed compile by its error code alone. These are the texts of the
// failures behind the codes a compile gives, in the user's language through the catalogue (the
// English ones are the library compiler's own). The compiler-layer code stands for several of the
// compiler's errors (a parsing error, a device type without a target, a data or address overflow),
// so it gets the text that is true of each of them; a code that is no compile failure, such as an
// unreadable file, has none.
char const* lowLevelCompileFailureText(int code)
{
    if (code == kxapi2_err_target_ram())
        return QT_TRANSLATE_NOOP("LowLevelSimulator", "Недостаточно оперативной памяти (RAM) контроллера.");
    if (code == kxapi2_err_target_rom())
        return QT_TRANSLATE_NOOP("LowLevelSimulator", "Недостаточно памяти программ (ROM) контроллера.");
    if (code == kxapi2_err_kxapi3())
        return QT_TRANSLATE_NOOP("LowLevelSimulator", "Ошибка компиляции.");
    if (code == kxapi2_err_unknown())
        return QT_TRANSLATE_NOOP("LowLevelSimulator", "Неизвестная ошибка.");
    return "";
}

} // namespace

LowLevelSimulator::Exception::Exception(char const* detail) noexcept
    : text(detail)
{
}

char const* LowLevelSimulator::Exception::what() const noexcept
{
    return "low level simulator error";
}

char const* LowLevelSimulator::Exception::detail() const noexcept
{
    return text;
}

QString LowLevelSimulator::Exception::reason() const
{
    // The context has to equal the one in the QT_TRANSLATE_NOOP marks, or translate finds no entry
    // and returns the Russian source text.
    return *text ? QCoreApplication::translate("LowLevelSimulator", text) : QString();
}

char const* LowLevelSimulator::ExceptionRamOverflow::what() const noexcept
{
    return "low level simulator ram overflow";
}

namespace {

// How many holds this thread has open; the outermost one owns the library lock.
thread_local int lowLevelHoldDepth = 0;

} // namespace

LowLevelSimulator::LibraryHold::LibraryHold()
{
    // Only a hold that finds depth 0 creates the lock; a nested one keeps a null pointer and just
    // counts. If creating the lock throws, the depth is still unchanged.
    if (lowLevelHoldDepth == 0)
        lock = std::make_unique<DeviceLibraryLock>();
    ++lowLevelHoldDepth;
}

LowLevelSimulator::LibraryHold::~LibraryHold()
{
    // The lock member is destroyed after this body, so the depth is already 0 when the outermost
    // hold lets go. Holds must end in reverse order on their own thread, or isHeld would answer
    // true without a lock.
    --lowLevelHoldDepth;
}

bool LowLevelSimulator::LibraryHold::isHeld()
{
    return lowLevelHoldDepth > 0;
}

LowLevelSimulator::LowLevelSimulator(QString const& path, Options options)
{
    LibraryHold const hold;
    QByteArray const utf8Path = path.toUtf8();
    std::int32_t created = 1;
    checkCreation(kxapi2_sim_create(&handle, utf8Path.constData(), 0, &created, options.optimiseOwnTarget));
}

LowLevelSimulator::~LowLevelSimulator()
{
    LibraryHold const hold;
    kxapi2_sim_destroy(handle);
}

int LowLevelSimulator::romPercentage() const
{
    LibraryHold const hold;
    std::int32_t percent = 0;
    check(kxapi2_sim_rom_percentage(&percent, handle));
    return percent;
}

int LowLevelSimulator::ramPercentage() const
{
    LibraryHold const hold;
    std::int32_t percent = 0;
    check(kxapi2_sim_ram_percentage(&percent, handle));
    return percent;
}

int LowLevelSimulator::elementCount() const
{
    LibraryHold const hold;
    std::int32_t count = 0;
    check(kxapi2_sim_element_count(&count, handle));
    return count;
}

int LowLevelSimulator::netCount() const
{
    LibraryHold const hold;
    std::int32_t size = 0;
    check(kxapi2_sim_net_array_size(&size));
    return size;
}

std::vector<unsigned short> LowLevelSimulator::allNetValues() const
{
    LibraryHold const hold;
    // The library gets a bare pointer and no length, so the vector must already have one cell per
    // net. The hold spans both calls, which keeps the count and the copy together.
    std::vector<unsigned short> values(static_cast<std::size_t>(netCount()), 0);
    check(kxapi2_sim_get_all_net_values(values.data(), handle));
    return values;
}

unsigned short LowLevelSimulator::netValue(int net) const
{
    Q_ASSERT(LibraryHold::isHeld());
    std::int16_t value = 0;
    check(kxapi2_sim_get_net_value(&value, handle, net));
    // The library hands out signed 16-bit cells; the cast keeps the bits, so -1 reads as 65535 and
    // -32768 as 32768.
    return static_cast<unsigned short>(value);
}

void LowLevelSimulator::setNetValue(int net, unsigned short value)
{
    LibraryHold const hold;
    check(kxapi2_sim_set_net_value(handle, net, value));
}

void LowLevelSimulator::load()
{
    // Q_ASSERT does nothing when QT_NO_DEBUG is defined, so a missing hold then goes unnoticed and
    // the call runs without the lock.
    Q_ASSERT(LibraryHold::isHeld());
    check(kxapi2_sim_load(handle));
}

void LowLevelSimulator::evaluate()
{
    Q_ASSERT(LibraryHold::isHeld());
    check(kxapi2_sim_evaluate(handle));
}

void LowLevelSimulator::reset()
{
    LibraryHold const hold;
    check(kxapi2_sim_reset(handle));
}

void LowLevelSimulator::setClock(unsigned short ticks)
{
    Q_ASSERT(LibraryHold::isHeld());
    check(kxapi2_sim_set_clock(handle, ticks));
}

int LowLevelSimulator::currentElementIndex() const
{
    Q_ASSERT(LibraryHold::isHeld());
    std::int32_t index = 0;
    check(kxapi2_sim_current_element_index(&index, handle));
    return index;
}

int LowLevelSimulator::outputCount() const
{
    Q_ASSERT(LibraryHold::isHeld());
    std::int32_t count = 0;
    check(kxapi2_sim_output_count(&count, handle));
    return count;
}

int LowLevelSimulator::outputNetIndex(int i) const
{
    Q_ASSERT(LibraryHold::isHeld());
    std::int32_t net = 0;
    check(kxapi2_sim_output_net_index(&net, handle, i));
    return net;
}

LowLevelSimulator::ElementKind LowLevelSimulator::elementKind(int element) const
{
    LibraryHold const hold;
    kxapi_element const* record = lowLevelElement(handle, element);
    unsigned short const id = lowLevelNodeId(lowLevelElementNode(record));

    // The first predicate that holds names the type.
    struct Predicate {
        int (*query)(bool*, kxapi_element const*);
        NodeType type;
    };
    static Predicate const predicates[] = {
        {kxapi2_sim_element_is_cycle_move, NodeType::CycleMove},
        {kxapi2_sim_element_is_composite_en, NodeType::CompositeEn},
        {kxapi2_sim_element_id_is_in_index, NodeType::CompositeIn},
        {kxapi2_sim_element_id_is_out_index, NodeType::CompositeOut},
        {kxapi2_sim_element_id_is_in_register, NodeType::InRegister},
        {kxapi2_sim_element_id_is_out_register, NodeType::OutRegister},
        {kxapi2_sim_element_id_is_constant, NodeType::Constant},
    };
    // Rows are tried in table order and the first yes wins, so moving a row can change the answer
    // for a record that satisfies two predicates. A record that satisfies none is Regular.
    for (Predicate const& p : predicates) {
        bool yes = false;
        check(p.query(&yes, record));
        if (yes)
            return {p.type, id};
    }
    return {NodeType::Regular, id};
}

LowLevelSimulator::IdPath LowLevelSimulator::elementIdPath(int element) const
{
    LibraryHold const hold;
    // The element's own node and the root node, whose parent is null, are not on the path.
    IdPath path;
    // With nodes root, 2, 5 and the element's own, current starts at 5 and next at 2: 5 is
    // prepended, then 2, and at the root next is null, giving {2, 5}. For a top-level element
    // current is the root at once and the path stays empty.
    kxapi_net_record const* current = lowLevelNodeParent(lowLevelElementNode(lowLevelElement(handle, element)));
    kxapi_net_record const* next = lowLevelNodeParent(current);
    while (next) {
        path.prepend(lowLevelNodeId(current));
        current = next;
        next = lowLevelNodeParent(current);
    }
    return path;
}

QList<int> LowLevelSimulator::elementInputNets(int element) const
{
    LibraryHold const hold;
    return lowLevelElementNets(handle, element, kxapi2_sim_element_input_count,
                               kxapi2_sim_element_input_net_index);
}

QList<int> LowLevelSimulator::elementOutputNets(int element) const
{
    LibraryHold const hold;
    return lowLevelElementNets(handle, element, kxapi2_sim_element_output_count,
                               kxapi2_sim_element_output_net_index);
}

QList<LowLevelSimulator::IdPath> LowLevelSimulator::elementIdPaths() const
{
    // One hold spans the whole walk; those opened inside only raise the depth, so no other
    // thread's simulator call comes between two elements.
    LibraryHold const hold;
    try {
        QList<IdPath> paths;
        int const count = elementCount();
        for (int i = 0; i < count; ++i) {
            IdPath path = elementIdPath(i);
            ElementKind const kind = elementKind(i);
            // Only a regular block with a nonzero id adds itself: block 9 inside composites 2 and
            // 5 gives {2, 5, 9}, while a constant there gives {2, 5}. The path is appended either
            // way, so list position i stays element i.
            if (kind.type == NodeType::Regular && kind.idNumber != 0)
                path.append(kind.idNumber);
            paths.append(path);
        }
        return paths;
    } catch (std::exception const&) {
        // A failed call has written its debug line; the caller takes an empty order as no order.
        return {};
    }
}

void LowLevelSimulator::check(int code)
{
    if (code != kxapi2_err_no_error())
        fail(code, "");
}

void LowLevelSimulator::checkCreation(int code)
{
    if (code != kxapi2_err_no_error())
        fail(code, lowLevelCompileFailureText(code));
}

void LowLevelSimulator::fail(int code, char const* detail)
{
    // The code is logged before the throw because the exception does not carry it. The unsigned
    // cast shows a negative code as a large number, such as 4294967295 for -1.
    qCDebug(diagnosticLines) << "LowLevelSimulator: kxapi error:" << static_cast<unsigned>(code);
    // The RAM code gets the derived type whichever check reported it, so a handler for that type
    // has to precede one for Exception.
    if (code == kxapi2_err_target_ram())
        throw ExceptionRamOverflow(detail);
    throw Exception(detail);
}
