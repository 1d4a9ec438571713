/*
 * Splits the elements into groups by depth-first searches along the nets and notes which groups
 * contain a directed cycle. Each search links what it reaches to its root, and takes over whole
 * groups finished by earlier searches. The loop marks first name search roots and are moved to the
 * final representatives once all searches are done.
 */
#include "lgcykfd/model/ElementGroups.h"

#include "lgcykfd/model/EditorNetData.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/ElementIn.h"
#include "lgcykfd/model/ElementOut.h"

#include <utility>
#include <vector>

namespace LegacyKfd {

ElementGroups::ElementGroups(List<Element*> const& elements, EditorNetData const& nets)
{
    for (Element* element : elements) {
        if (!_visit.contains(element))
            search(element, nets);
    }
    // Each search root that saw a loop hands the mark to its group's representative.
    QList<Element*> const looped = _loops.values();
    // Must wait for the last search, since a later one may still absorb a group. Marks on absorbed
    // roots stay behind without effect, as queries look up representatives only.
    for (Element* root : looped)
        _loops.insert(representative(root));
}

void ElementGroups::search(Element* root, EditorNetData const& nets)
{
    // (element, expanded): an expanded element has had its successors pushed above it.
    std::vector<std::pair<Element*, bool>> stack{{root, false}};
    while (!stack.empty()) {
        // An index, since pushing successors may move the stack's storage.
        std::size_t const top = stack.size() - 1;
        Element* const element = stack[top].first;
        auto const visited = _visit.constFind(element);
        if (visited == _visit.constEnd()) {
            _visit.insert(element, true);
            stack[top].second = true;
            if (element != root)
                _link.insert(element, root);
            for (ElementOut* output : element->outputs()) {
                if (HorWire* const wire = output->wire()) {
                    for (ElementIn* input : nets.elementInputs(wire))
                        stack.emplace_back(input->element(), false);
                }
            }
            continue;
        }
        if (visited.value()) {
            // The expanded entry surfaces again when everything above it is done, so the element
            // is finished. An entry not expanded means that the path came back to an element still
            // on it: with a self-loop, the second entry of the same element lands here.
            if (stack[top].second)
                _visit.insert(element, false);
            else
                _loops.insert(root);
        } else {
            // Finished in an earlier search: its group joins the current one.
            Element* member = element;
            // Relinks the whole chain, old representative included. If B links to A and a search
            // from C reaches B, then B and A both end up linked to C. An element already finished
            // in this search links to the root, so the walk stops after one step.
            while (member && member != root) {
                Element* const next = _link.value(member, nullptr);
                _link.insert(member, root);
                member = next;
            }
        }
        stack.pop_back();
    }
}

Element* ElementGroups::representative(Element* element)
{
    std::vector<Element*> passed;
    Element* current = element;
    for (auto link = _link.constFind(current); link != _link.constEnd(); link = _link.constFind(current)) {
        passed.push_back(current);
        current = link.value();
    }
    for (Element* member : passed)
        _link.insert(member, current);
    return current;
}

bool ElementGroups::isInLoopedGroup(Element* element)
{
    // An element that no search reached is its own representative and counts as not looped.
    return _loops.contains(representative(element));
}

} // namespace LegacyKfd
