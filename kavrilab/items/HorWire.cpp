#include "HorWire.h"

#include "AbstractPin.h"
#include "CloningMap.h"
#include "HorWireLabel.h"
#include "VerWire.h"

#include "commands/MoveState.h"
#include "commands/SubnetRepairer.h"
#include "commands/WiringState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/SnapToGrid.h"

#include <QCryptographicHash>

#include <algorithm>

namespace {

// How far the drawn line keeps off a corner at most.
constexpr int maxInset = 7;

template <class To, class From>
QVector<To*> upcast(QVector<From*> const& list)
{
    QVector<To*> result;
    result.reserve(list.size());
    for (From* item : list)
        result.append(item);
    return result;
}

template <class T>
QVector<T*> mapped(QVector<T*> const& list, CloningMap const& map)
{
    QVector<T*> result;
    for (T* item : list) {
        if (AbstractComponent* copy = map.lookup<AbstractComponent>(item))
            result.append(static_cast<T*>(copy));
    }
    return result;
}

} // namespace

HorWire::HorWire(GraphicsScene* scene)
    : GraphicsWireShared(scene)
{
    pinXs.setFormula([this] {
        QVector<int> xs;
        for (AbstractPin* pin : pinCell.get())
            xs.append(pin->pinX());
        return xs;
    });
    leftWire.setFormula([this] {
        VerWire* result = nullptr;
        for (VerWire* v : verWireList.get()) {
            if (!result || v->coordinate() < result->coordinate())
                result = v;
        }
        return result;
    });
    rightWire.setFormula([this] {
        VerWire* result = nullptr;
        for (VerWire* v : verWireList.get()) {
            if (!result || v->coordinate() >= result->coordinate())
                result = v;
        }
        return result;
    });
    minPinX.setFormula([this] {
        QVector<int> const xs = pinXs.get();
        return xs.isEmpty() ? 0 : *std::min_element(xs.begin(), xs.end());
    });
    maxPinX.setFormula([this] {
        QVector<int> const xs = pinXs.get();
        return xs.isEmpty() ? 0 : *std::max_element(xs.begin(), xs.end());
    });
    pinCounts.setFormula([this] {
        QPair<int, int> counts(0, 0);
        for (AbstractPin* pin : pinCell.get()) {
            if (pin->isSource())
                ++counts.second;
            else
                ++counts.first;
        }
        return counts;
    });
    setZValue(880);
}

HorWire::~HorWire() = default;

int HorWire::type() const
{
    return Type;
}

void HorWire::add(AbstractPin* pin)
{
    pinCell.modify([pin](QVector<AbstractPin*>& list) { list.append(pin); });
}

void HorWire::remove(AbstractPin* pin)
{
    pinCell.modify([pin](QVector<AbstractPin*>& list) { list.removeOne(pin); });
}

void HorWire::addWire(VerWire* v)
{
    verWireList.modify([v](QVector<VerWire*>& list) { list.append(v); });
}

void HorWire::removeWire(VerWire* v)
{
    verWireList.modify([v](QVector<VerWire*>& list) { list.removeOne(v); });
}

void HorWire::addLabel(HorWireLabel* label)
{
    labelList.modify([label](QVector<HorWireLabel*>& list) { list.append(label); });
}

void HorWire::removeLabel(HorWireLabel* label)
{
    labelList.modify([label](QVector<HorWireLabel*>& list) { list.removeOne(label); });
}

void HorWire::linkWire(VerWire* v)
{
    addWire(v);
    v->addWire(this);
}

void HorWire::unlinkWire(VerWire* v)
{
    v->removeWire(this);
    removeWire(v);
}

QVector<HorWireLabel*> HorWire::labels() const
{
    return labelList.get();
}

QVector<AbstractPin*> HorWire::pins() const
{
    return pinCell.get();
}

QVector<VerWire*> HorWire::verWires() const
{
    return verWireList.get();
}

bool HorWire::hasPins() const
{
    return !pinCell.get().isEmpty();
}

bool HorWire::hasSinglePin() const
{
    return pinCell.get().size() == 1;
}

bool HorWire::hasSeveralPins() const
{
    return pinCell.get().size() >= 2;
}

bool HorWire::hasSingleVerWire() const
{
    return verWireList.get().size() == 1;
}

bool HorWire::hasSource() const
{
    return pinCounts.get().second > 0;
}

bool HorWire::hasSingleSource() const
{
    return pinCounts.get().second == 1;
}

bool HorWire::hasSink() const
{
    return pinCounts.get().first > 0;
}

bool HorWire::hasSingleSink() const
{
    return pinCounts.get().first == 1;
}

int HorWire::countPinsIf(PinPredicate const& pred) const
{
    QVector<AbstractPin*> const list = pinCell.get();
    return static_cast<int>(std::count_if(list.begin(), list.end(), pred));
}

int HorWire::pinCountIf(ComponentPredicate const& pred) const
{
    return countPinsIf([&pred](AbstractPin* pin) { return pred(pin->component()); });
}

int HorWire::verWireCountIf(ComponentPredicate const& pred) const
{
    QVector<VerWire*> const list = verWireList.get();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&pred](VerWire* v) { return pred(v); }));
}

int HorWire::linkCountIf(ComponentPredicate const& pred) const
{
    return pinCountIf(pred) + verWireCountIf(pred);
}

bool HorWire::isZeroLengthPinLink() const
{
    return verWireList.get().isEmpty() && labelList.get().isEmpty() && hasSingleSource() && hasSingleSink() &&
           startCoordinate() == endCoordinate();
}

bool HorWire::isPinJoint() const
{
    return verWireList.get().isEmpty() && labelList.get().isEmpty() && startCoordinate() == endCoordinate() &&
           hasSeveralPins();
}

bool HorWire::isPinJointWith(PinPredicate const& pred) const
{
    return isPinJoint() && countPinsIf(pred) > 1;
}

bool HorWire::isCornerStubIf(ComponentPredicate const& pred) const
{
    if (endCoordinate() - startCoordinate() > 0)
        return false;
    if (pinCountIf(pred) > 0)
        return false;
    if (verWireCountIf(pred) != 1)
        return false;
    for (VerWire* v : verWireList.get()) {
        if (pred(v))
            return v->isTopWire(const_cast<HorWire*>(this)) || v->isBottomWire(const_cast<HorWire*>(this));
    }
    return false;
}

bool HorWire::isLeftEndWire(VerWire* v) const
{
    if (leftWire.get() != v)
        return false;
    if (!hasPins())
        return true;
    int const x = v->coordinate();
    if (minPinX.get() != x)
        return minPinX.get() > x;
    // A lone sink pin at the very end of a wire that turns into v: the wire starts at v.
    if (hasSource() || !hasSingleVerWire())
        return false;
    return hasSingleSink();
}

bool HorWire::isRightEndWire(VerWire* v) const
{
    if (rightWire.get() != v)
        return false;
    if (!hasPins())
        return true;
    int const x = v->coordinate();
    if (maxPinX.get() != x)
        return maxPinX.get() < x;
    if (hasSink() || !hasSingleVerWire())
        return false;
    return hasSingleSource();
}

void HorWire::addToScene()
{
    graphicsScene()->add(this);
}

void HorWire::removeFromScene()
{
    graphicsScene()->remove(this);
}

void HorWire::unlinkIf(ComponentPredicate const& pred)
{
    for (VerWire* v : verWireList.get()) {
        if (pred(v))
            v->removeWire(this);
    }
    for (AbstractPin* pin : pinCell.get()) {
        if (pred(pin->component()))
            pin->setWire(nullptr);
    }
}

void HorWire::relinkIf(ComponentPredicate const& pred)
{
    for (VerWire* v : verWireList.get()) {
        if (pred(v))
            v->addWire(this);
    }
    for (AbstractPin* pin : pinCell.get()) {
        if (pred(pin->component()))
            pin->setWire(this);
    }
}

std::unique_ptr<AbstractComponent> HorWire::clone(CloningMap& map, GraphicsScene* scene) const
{
    auto copy = std::make_unique<HorWire>(scene);
    copy->setCoordinate(coordinate());
    copy->labelList.set(labelList.get());
    copy->verWireList.set(verWireList.get());
    copy->pinCell.set(pinCell.get());
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

void HorWire::mapPointers(CloningMap const& map)
{
    QVector<HorWireLabel*> const labels = mapped(labelList.get(), map);
    labelList.modify([&labels](QVector<HorWireLabel*>& list) { list = labels; });
    QVector<VerWire*> const wires = mapped(verWireList.get(), map);
    verWireList.modify([&wires](QVector<VerWire*>& list) { list = wires; });
    QVector<AbstractPin*> copies;
    for (AbstractPin* pin : pinCell.get()) {
        if (AbstractPin* copy = pin->counterpart(map))
            copies.append(copy);
    }
    pinCell.modify([&copies](QVector<AbstractPin*>& list) { list = copies; });
}

QByteArray HorWire::hash() const
{
    QVector<QByteArray> parts;
    for (HorWireLabel* label : labelList.get())
        parts.append(label->hash());
    for (AbstractPin* pin : pinCell.get())
        parts.append(pin->pinKey());
    std::sort(parts.begin(), parts.end());
    QCryptographicHash md5(QCryptographicHash::Md5);
    qint32 const y = coordinate();
    // In-memory bytes; the editor runs on little-endian machines only.
    md5.addData(reinterpret_cast<char const*>(&y), sizeof y);
    for (QByteArray const& part : parts)
        md5.addData(part);
    return md5.result();
}

void HorWire::startMove(QPoint const& scenePos)
{
    // A wire alone moves only across its line; with other items selected the selection moves.
    if (graphicsScene()->selectionForMove()) {
        AbstractComponent::startMove(scenePos);
        return;
    }
    diagram()->moveCommandHolder()->start(scenePos.x(), scenePos.y(), this);
}

void HorWire::repairSubnet(UndoCommands& commands)
{
    ::repairSubnet(commands, this);
}

int HorWire::startCoordinate() const
{
    VerWire* const left = leftWire.get();
    if (!hasPins())
        return left ? left->coordinate() : 0;
    return left ? std::min(minPinX.get(), left->coordinate()) : minPinX.get();
}

int HorWire::endCoordinate() const
{
    VerWire* const right = rightWire.get();
    if (!hasPins())
        return right ? right->coordinate() : 0;
    return right ? std::max(maxPinX.get(), right->coordinate()) : maxPinX.get();
}

QVector<AbstractWire*> HorWire::connectedWires() const
{
    return upcast<AbstractWire>(verWireList.get());
}

QVector<AbstractWireLabel*> HorWire::labelItems() const
{
    return upcast<AbstractWireLabel>(labelList.get());
}

std::unique_ptr<AbstractWire> HorWire::makePerpendicularWire()
{
    auto v = std::make_unique<VerWire>(graphicsScene());
    v->addWire(this);
    return v;
}

std::unique_ptr<AbstractWireLabel> HorWire::createLabel(QPoint const& scenePos)
{
    auto label = std::make_unique<HorWireLabel>(graphicsScene());
    label->setWire(this);
    label->setPosition(snapToGrid(scenePos.x()), coordinate());
    return label;
}

void HorWire::insertIntoScene()
{
    for (VerWire* v : verWireList.get())
        v->addWire(this);
    for (AbstractPin* pin : pinCell.get())
        pin->setWire(this);
    addToScene();
    for (HorWireLabel* label : labelList.get())
        label->addToScene();
}

void HorWire::takeOutOfScene()
{
    for (HorWireLabel* label : labelList.get())
        label->removeFromScene();
    removeFromScene();
    for (AbstractPin* pin : pinCell.get())
        pin->setWire(nullptr);
    for (VerWire* v : verWireList.get())
        v->removeWire(this);
}

bool HorWire::isDangling() const
{
    return hasSingleVerWire() && !hasPins();
}

double HorWire::cornerInset() const
{
    int const length = endCoordinate() - startCoordinate();
    if (hasStartInset() && hasEndInset())
        return std::min(length / 2, maxInset);
    return std::min(length, maxInset);
}

double HorWire::startInset() const
{
    VerWire* const left = leftWire.get();
    if (!left)
        return 0.0;
    if (!hasPins())
        return cornerInset();
    return std::clamp(minPinX.get() - left->coordinate(), 0, maxInset);
}

double HorWire::endInset() const
{
    VerWire* const right = rightWire.get();
    if (!right)
        return 0.0;
    if (!hasPins())
        return cornerInset();
    return std::clamp(right->coordinate() - maxPinX.get(), 0, maxInset);
}

bool HorWire::hasStartInset() const
{
    VerWire* const left = leftWire.get();
    if (!left || left->isDangling())
        return false;
    if (hasPins() && minPinX.get() <= left->coordinate())
        return false;
    auto* self = const_cast<HorWire*>(this);
    return left->isTopWire(self) || left->isBottomWire(self);
}

bool HorWire::hasEndInset() const
{
    VerWire* const right = rightWire.get();
    if (!right || right->isDangling())
        return false;
    if (hasPins() && maxPinX.get() >= right->coordinate())
        return false;
    auto* self = const_cast<HorWire*>(this);
    return right->isTopWire(self) || right->isBottomWire(self);
}

QPointF HorWire::orient(QPointF const& alongAcross) const
{
    return alongAcross;
}

bool HorWire::continueWiring()
{
    return wiringState()->connect(this);
}
