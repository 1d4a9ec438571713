#include "VerWire.h"

#include "CloningMap.h"
#include "GraphicsNode.h"
#include "HorWire.h"
#include "VerWireLabel.h"

#include "commands/MoveState.h"
#include "commands/SubnetRepairer.h"
#include "commands/WiringState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/SnapToGrid.h"

#include <QCryptographicHash>
#include <QGraphicsScene>

#include <algorithm>

namespace {

// How far the drawn line keeps off a corner at most.
constexpr double maxInset = 7.0;

template <class To, class From>
QVector<To*> upcast(QVector<From*> const& list)
{
    QVector<To*> result;
    result.reserve(list.size());
    for (From* item : list)
        result.append(item);
    return result;
}

} // namespace

VerWire::VerWire(GraphicsScene* scene)
    : GraphicsWireShared(scene)
{
    cornerInsetCell.setFormula([this] {
        int const length = endCoordinate() - startCoordinate();
        if (hasStartInset() && hasEndInset())
            return std::min(length * 0.5, maxInset);
        return static_cast<double>(std::min(length, static_cast<int>(maxInset)));
    });
    topWire.setFormula([this] {
        HorWire* result = nullptr;
        for (HorWire* h : horWireList.get()) {
            if (!result || h->coordinate() < result->coordinate())
                result = h;
        }
        return result;
    });
    bottomWire.setFormula([this] {
        HorWire* result = nullptr;
        for (HorWire* h : horWireList.get()) {
            if (!result || h->coordinate() >= result->coordinate())
                result = h;
        }
        return result;
    });
    setZValue(870);
}

VerWire::~VerWire()
{
    nodeList.clear();
}

int VerWire::type() const
{
    return Type;
}

void VerWire::addWire(HorWire* h)
{
    horWireList.modify([h](QVector<HorWire*>& list) { list.append(h); });
    nodeList.push_back(std::make_unique<GraphicsNode>(h, this));
    GraphicsNode* node = nodeList.back().get();
    node->setZValue(920);
    if (QGraphicsScene* s = scene())
        s->addItem(node);
}

void VerWire::removeWire(HorWire* h)
{
    horWireList.modify([h](QVector<HorWire*>& list) { list.removeOne(h); });
    auto const node = std::find_if(nodeList.begin(), nodeList.end(),
                                   [h](std::unique_ptr<GraphicsNode> const& n) { return n->horWire() == h; });
    if (node != nodeList.end())
        nodeList.erase(node);
}

void VerWire::addLabel(VerWireLabel* label)
{
    labelList.modify([label](QVector<VerWireLabel*>& list) { list.append(label); });
}

void VerWire::removeLabel(VerWireLabel* label)
{
    labelList.modify([label](QVector<VerWireLabel*>& list) { list.removeOne(label); });
}

void VerWire::linkWire(HorWire* h)
{
    addWire(h);
    h->addWire(this);
}

void VerWire::unlinkWire(HorWire* h)
{
    h->removeWire(this);
    removeWire(h);
}

QVector<VerWireLabel*> VerWire::labels() const
{
    return labelList.get();
}

QVector<HorWire*> VerWire::horWires() const
{
    return horWireList.get();
}

QVector<GraphicsNode*> VerWire::nodes() const
{
    QVector<GraphicsNode*> result;
    for (auto const& node : nodeList)
        result.append(node.get());
    return result;
}

bool VerWire::isTopWire(HorWire* h) const
{
    return topWire.get() == h;
}

bool VerWire::isBottomWire(HorWire* h) const
{
    return bottomWire.get() == h;
}

double VerWire::cornerInset() const
{
    return cornerInsetCell.get();
}

void VerWire::addToScene()
{
    graphicsScene()->add(this);
}

void VerWire::removeFromScene()
{
    graphicsScene()->remove(this);
}

void VerWire::unlinkIf(ComponentPredicate const& pred)
{
    for (HorWire* h : horWireList.get()) {
        if (pred(h))
            h->removeWire(this);
    }
}

void VerWire::relinkIf(ComponentPredicate const& pred)
{
    for (HorWire* h : horWireList.get()) {
        if (pred(h))
            h->addWire(this);
    }
}

std::unique_ptr<AbstractComponent> VerWire::clone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<VerWire>(scene);
    copy->setCoordinate(coordinate());
    copy->labelList.set(labelList.get());
    copy->horWireList.set(horWireList.get());
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

void VerWire::mapPointers(CloningMap const& map)
{
    QVector<VerWireLabel*> labels;
    for (VerWireLabel* label : labelList.get()) {
        if (AbstractComponent* copy = map.lookup<AbstractComponent>(label))
            labels.append(static_cast<VerWireLabel*>(copy));
    }
    labelList.modify([&labels](QVector<VerWireLabel*>& list) { list = labels; });
    QVector<HorWire*> wires;
    for (HorWire* h : horWireList.get()) {
        if (AbstractComponent* copy = map.lookup<AbstractComponent>(h))
            wires.append(static_cast<HorWire*>(copy));
    }
    // Joined afresh, so that every mapped join gets its own junction dot.
    for (HorWire* h : horWireList.get())
        removeWire(h);
    for (HorWire* h : wires)
        addWire(h);
}

QByteArray VerWire::hash() const
{
    QVector<QByteArray> parts;
    for (VerWireLabel* label : labelList.get())
        parts.append(label->hash());
    std::sort(parts.begin(), parts.end());
    QCryptographicHash md5(QCryptographicHash::Md5);
    qint32 const x = coordinate();
    // In-memory bytes; the editor runs on little-endian machines only.
    md5.addData(reinterpret_cast<char const*>(&x), sizeof x);
    for (QByteArray const& part : parts)
        md5.addData(part);
    return md5.result();
}

void VerWire::startMove(QPoint const& scenePos)
{
    // A wire alone moves only across its line; with other items selected the selection moves.
    if (graphicsScene()->selectionForMove()) {
        AbstractComponent::startMove(scenePos);
        return;
    }
    diagram()->moveCommandHolder()->start(scenePos.x(), scenePos.y(), this);
}

void VerWire::repairSubnet(UndoCommands& commands)
{
    ::repairSubnet(commands, this);
}

int VerWire::startCoordinate() const
{
    HorWire* const top = topWire.get();
    return top ? top->coordinate() : 0;
}

int VerWire::endCoordinate() const
{
    HorWire* const bottom = bottomWire.get();
    return bottom ? bottom->coordinate() : 0;
}

QVector<AbstractWire*> VerWire::connectedWires() const
{
    return upcast<AbstractWire>(horWireList.get());
}

QVector<AbstractWireLabel*> VerWire::labelItems() const
{
    return upcast<AbstractWireLabel>(labelList.get());
}

std::unique_ptr<AbstractWire> VerWire::makePerpendicularWire()
{
    auto h = std::make_unique<HorWire>(graphicsScene());
    h->addWire(this);
    return h;
}

std::unique_ptr<AbstractWireLabel> VerWire::createLabel(QPoint const& scenePos)
{
    auto label = std::make_unique<VerWireLabel>(graphicsScene());
    label->setWire(this);
    label->setPosition(coordinate(), snapToGrid(scenePos.y()));
    return label;
}

void VerWire::insertIntoScene()
{
    for (HorWire* h : horWireList.get())
        h->addWire(this);
    addToScene();
    for (VerWireLabel* label : labelList.get())
        label->addToScene();
}

void VerWire::takeOutOfScene()
{
    for (VerWireLabel* label : labelList.get())
        label->removeFromScene();
    removeFromScene();
    for (HorWire* h : horWireList.get())
        h->removeWire(this);
}

bool VerWire::isDangling() const
{
    return horWireList.get().size() == 1;
}

double VerWire::startInset() const
{
    return cornerInsetCell.get();
}

double VerWire::endInset() const
{
    return cornerInsetCell.get();
}

bool VerWire::hasStartInset() const
{
    HorWire* const top = topWire.get();
    auto* self = const_cast<VerWire*>(this);
    return top && !top->isDangling() && (top->isLeftEndWire(self) || top->isRightEndWire(self));
}

bool VerWire::hasEndInset() const
{
    HorWire* const bottom = bottomWire.get();
    auto* self = const_cast<VerWire*>(this);
    return bottom && !bottom->isDangling() && (bottom->isLeftEndWire(self) || bottom->isRightEndWire(self));
}

QPointF VerWire::orient(QPointF const& alongAcross) const
{
    return QPointF(alongAcross.y(), alongAcross.x());
}

bool VerWire::continueWiring()
{
    return wiringState()->connect(this);
}
