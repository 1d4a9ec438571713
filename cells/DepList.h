#pragma once

#include "ReadSet.h"

#include <cstdint>
#include <vector>

namespace Cells {

class AbstractCell;

// The intrusive list of a source's dependents. Each node belongs to a dependent, which allocates,
// keeps and frees it; the source only threads it. A node's `back` word is the address of the
// pointer field that points at the node XOR the address of the dependent, so whoever walks from
// the head recovers the dependent, and the dependent recovers the field and unlinks the node in
// constant time without knowing which source it is in.
class DepList {
public:
    struct Node {
        std::uintptr_t back;
        Node* next;
    };

    // A dependent's handle to one of its nodes; null once the node has been removed.
    struct Link {
        Node* _node = nullptr;
    };

    Node* head = nullptr;

    // The dependent of `node`, reached through the pointer field `field` that points at it.
    static AbstractCell* dependentOf(Node const* node, Node* const* field);

    // Removes the node of `link` from whatever list it is threaded in.
    static void unlink(Link& link, AbstractCell* dependent);

    // Removes every link of `dependent` in vector order; the vector keeps its capacity.
    static void dropAll(std::vector<Link>& links, AbstractCell* dependent);

    // Links `dependent` at the front of the list of every cell in `reads`. If an allocation fails,
    // the links made so far are removed (the last made first), `links` is emptied and the
    // exception propagates.
    static void linkAll(std::vector<Link>& links, AbstractCell* dependent, ReadSet const& reads);
};

} // namespace Cells
