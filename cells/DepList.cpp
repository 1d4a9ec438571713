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
    Node* n = link._node;
    assert(n && "_node");
    auto** field = reinterpret_cast<Node**>(n->back ^ address(dependent));
    *field = n->next;
    if (n->next)
        n->next->back ^= address(&n->next) ^ address(field);
    delete n;
    link._node = nullptr;
}

void DepList::dropAll(std::vector<Link>& links, AbstractCell* dependent)
{
    for (Link& link : links)
        unlink(link, dependent);
    links.clear();
}

void DepList::linkAll(std::vector<Link>& links, AbstractCell* dependent, ReadSet const& reads)
{
    links.resize(reads.size());
    std::size_t k = 0;
    try {
        for (AbstractCell* source : reads) {
            Node** headField = &source->dependents.head;
            Node* n = new Node{address(headField) ^ address(dependent), *headField};
            if (n->next)
                n->next->back ^= address(headField) ^ address(&n->next);
            *headField = n;
            links[k++]._node = n;
        }
    } catch (...) {
        while (k > 0)
            unlink(links[--k], dependent);
        links.clear();
        throw;
    }
}

} // namespace Cells
