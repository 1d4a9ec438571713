/*
 * Threads dependents' nodes into their sources' lists and takes them out again. `back` folds two
 * addresses into one word, and XOR with either gives the other. Whenever the field pointing at a
 * node changes, its `back` must therefore be corrected in the same step.
 */
#include "DepList.h"

#include "AbstractCell.h"

#include <cassert>

namespace Cells {

namespace {

std::uintptr_t address(void const* p)
{
    return reinterpret_cast<std::uintptr_t>(p);
}

} // namespace

AbstractCell* DepList::dependentOf(Node const* node, Node* const* field)
{
    return reinterpret_cast<AbstractCell*>(node->back ^ address(field));
}

void DepList::unlink(Link& link, AbstractCell* dependent)
{
    Node* n = &link;
    if (n->back == 0)
        return;
    auto** field = reinterpret_cast<Node**>(n->back ^ address(dependent));
    *field = n->next;
    // The successor is now pointed at by `field`. XOR with the old and the new field address swaps
    // them without knowing its dependent: (old ^ dep) ^ old ^ new = new ^ dep.
    if (n->next)
        n->next->back ^= address(&n->next) ^ address(field);
    n->back = 0;
    n->next = nullptr;
}

void DepList::dropAll(std::vector<Link>& links, AbstractCell* dependent)
{
    for (Link& link : links)
        unlink(link, dependent);
    links.clear();
}

void DepList::linkAll(std::vector<Link>& links, AbstractCell* dependent, ReadSet& reads)
{
    assert(links.empty() && "links");
    std::vector<AbstractCell*> const& sources = reads.distinct();
    // The only allocation; from here on the nodes stay where they are.
    links.reserve(sources.size());
    for (AbstractCell* source : sources) {
        Node** headField = &source->dependents.head;
        links.push_back(Node{address(headField) ^ address(dependent), *headField});
        Node* n = &links.back();
        if (n->next)
            n->next->back ^= address(headField) ^ address(&n->next);
        *headField = n;
    }
}

} // namespace Cells
