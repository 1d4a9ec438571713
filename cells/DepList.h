#pragma once

#include "ReadSet.h"

#include <cstdint>
#include <vector>

namespace Cells {

class AbstractCell;

// The intrusive list of a source's dependents. Each node belongs to a dependent, which keeps its
// nodes side by side in one vector (one allocation per evaluation, not one per source); the source
// only threads them. A node's `back` word is the address of the pointer field that points at the
// node XOR the address of the dependent, so whoever walks from the head recovers the dependent, and
// the dependent recovers the field and unlinks the node in constant time without knowing which
// source it is in. A source that goes while still listing nodes sets their `back` to 0: they are
// in no list any more.
class DepList {
public:
    struct Node {
        std::uintptr_t back;
        Node* next;
    };

    // A dependent's node, kept in the dependent's vector. The vector is filled only when it is
    // empty and not grown while its nodes are threaded, so the nodes never move while linked.
    using Link = Node;

    Node* head = nullptr;

    // The dependent of `node`, reached through the pointer field `field` that points at it.
    static AbstractCell* dependentOf(Node const* node, Node* const* field);

    // Removes the node from whatever list it is threaded in, if any.
    static void unlink(Link& link, AbstractCell* dependent);

    // Removes every link of `dependent` in vector order; the vector keeps its capacity.
    static void dropAll(std::vector<Link>& links, AbstractCell* dependent);

    // Links `dependent` at the front of the list of every cell in `reads`; `links` must be empty.
    // If the one allocation fails, nothing is linked and the exception propagates.
    static void linkAll(std::vector<Link>& links, AbstractCell* dependent, ReadSet& reads);
};

} // namespace Cells
