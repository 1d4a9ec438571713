#include "DiagramCheckCycleWithoutMove.h"

#include "EditorNetData.h"
#include "GraphicsScene.h"

#include "items/AbstractComponentWithPins.h"
#include "items/AbstractPin.h"
#include "items/HorWire.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <numeric>
#include <utility>
#include <vector>

namespace {

// The signal graph of one scene over the positions of its components with pins. An edge runs
// from a component whose source pin drives a net to every other component with a sink pin on that
// net; a component wired to its own input gets no edge.
struct CycleSignalGraph {
    explicit CycleSignalGraph(GraphicsScene const* scene);

    QVector<AbstractComponentWithPins*> nodes;
    // Per node, in the order of its pins and of each net's pins: the nodes it drives, and the
    // nodes that drive it. Repeats are kept; the walks skip what they have seen.
    QVector<QVector<int>> driven;
    QVector<QVector<int>> drivers;
};

CycleSignalGraph::CycleSignalGraph(GraphicsScene const* scene)
    : nodes(scene->componentsWithPins())
    , driven(nodes.size())
    , drivers(nodes.size())
{
    QHash<AbstractComponent const*, int> position;
    for (int i = 0; i < nodes.size(); ++i)
        position.insert(nodes[i], i);
    EditorNetData const* nets = scene->netData();
    for (int i = 0; i < nodes.size(); ++i) {
        for (AbstractPin const* pin : nodes[i]->pins()) {
            HorWire const* wire = pin->wire();
            if (!wire)
                continue;
            bool const source = pin->isSource();
            QVector<int>& neighbours = source ? driven[i] : drivers[i];
            for (AbstractPin const* other : nets->netPins(wire)) {
                if (other->isSource() == source)
                    continue;
                int const j = position.value(other->component(), -1);
                if (j >= 0 && j != i)
                    neighbours.append(j);
            }
        }
    }
}

// Depth first from `start` along `edges` through nodes marked in `inSet`, appending every node
// newly reached to `postOrder` after everything reached from it. The walk keeps its own stack, so
// a long chain of blocks cannot exhaust the call stack.
void walkCycleGraph(int start, QVector<QVector<int>> const& edges, std::vector<char> const& inSet,
                    std::vector<char>& visited, QVector<int>& postOrder)
{
    if (visited[start])
        return;
    visited[start] = 1;
    // Each entry: a node and the position of its next edge to follow.
    std::vector<std::pair<int, int>> path{{start, 0}};
    while (!path.empty()) {
        int const node = path.back().first;
        QVector<int> const& next = edges[node];
        int& at = path.back().second;
        while (at < next.size() && (!inSet[next[at]] || visited[next[at]]))
            ++at;
        if (at < next.size()) {
            int const successor = next[at++];
            visited[successor] = 1;
            path.emplace_back(successor, 0);
        } else {
            postOrder.append(node);
            path.pop_back();
        }
    }
}

// The strongly connected parts of more than one member among the nodes of `set` (Kosaraju). The
// marks are all clear on entry and are cleared again on return.
QVector<QVector<int>> cycleGraphLoops(CycleSignalGraph const& graph, QVector<int> const& set,
                                      std::vector<char>& inSet, std::vector<char>& visited)
{
    for (int node : set)
        inSet[node] = 1;
    QVector<int> order;
    for (int node : set)
        walkCycleGraph(node, graph.driven, inSet, visited, order);
    std::reverse(order.begin(), order.end());
    for (int node : set)
        visited[node] = 0;
    QVector<QVector<int>> loops;
    for (int node : order) {
        QVector<int> part;
        walkCycleGraph(node, graph.drivers, inSet, visited, part);
        if (part.size() > 1)
            loops.append(part);
    }
    for (int node : set) {
        inSet[node] = 0;
        visited[node] = 0;
    }
    return loops;
}

// The members of the loop at its largest x, in loop order.
QVector<int> rightmostOfLoop(CycleSignalGraph const& graph, QVector<int> const& loop)
{
    QVector<int> rightmost;
    int rightmostX = 0;
    for (int node : loop) {
        int const x = graph.nodes[node]->positionX();
        if (rightmost.isEmpty() || x > rightmostX) {
            rightmostX = x;
            rightmost = {node};
        } else if (x == rightmostX) {
            rightmost.append(node);
        }
    }
    return rightmost;
}

} // namespace

QString DiagramCheckCycleWithoutMove::message() const
{
    return QCoreApplication::translate(
        "MainWindow", "Не удалось определить порядок исполнения функциональных блоков в цикле. "
                      "Последний блок должен быть расположен правее всех остальных блоков в "
                      "цикле.");
}

void DiagramCheckCycleWithoutMove::findComponents()
{
    for (GraphicsScene const* s : scene->sceneTree()) {
        CycleSignalGraph const graph(s);
        std::vector<char> inSet(static_cast<std::size_t>(graph.nodes.size()), 0);
        std::vector<char> visited(inSet.size(), 0);
        QVector<int> everything(graph.nodes.size());
        std::iota(everything.begin(), everything.end(), 0);
        std::vector<QVector<int>> pending{everything};
        while (!pending.empty()) {
            QVector<int> const set = std::move(pending.back());
            pending.pop_back();
            for (QVector<int> loop : cycleGraphLoops(graph, set, inSet, visited)) {
                QVector<int> const rightmost = rightmostOfLoop(graph, loop);
                if (rightmost.size() > 1) {
                    for (int node : rightmost)
                        offendingComponents.append(graph.nodes[node]);
                    return;
                }
                // The single rightmost block orders this loop; loops among the others remain.
                loop.removeOne(rightmost.first());
                pending.push_back(loop);
            }
        }
    }
}
