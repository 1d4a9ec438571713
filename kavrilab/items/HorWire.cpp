/*
 * Keeps a horizontal wire's lists of pins and vertical wires and derives its extent, its corners
 * and its end tests from them. The constructor's formulas turn the pin list into x positions,
 * their least and greatest, and the sink and source counts; the coordinate, inset and end methods
 * combine these with the first and last partner. List edits change this wire's side only, so a
 * pin's pointer back to the wire is set separately, on relinking and on insertion into the scene.
 * A clone starts with the original's pins, and mapPointers must follow to exchange them for the
 * copies.
 */
#include "HorWire.h"

#include "AbstractPin.h"
#include "CloningMap.h"
#include "HorWireLabel.h"
#include "LineWidths.h"
#include "ListPlace.h"
#include "VerWire.h"

#include <algorithm>

HorWire::HorWire(GraphicsScene* scene)
    : OrientedWire(scene)
{
    pinXs.setFormula([this] {
        QVector<int> xs;
        for (AbstractPin* pin : pinCell.get())
            xs.append(pin->pinX());
        return xs;
    });
    // The 0 for an empty list looks like a real x, so readers of minPinX and maxPinX test hasPins
    // first.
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

void HorWire::addAt(int index, AbstractPin* pin)
{
    pinCell.modify([index, pin](QVector<AbstractPin*>& list) { putIntoList(list, index, pin); });
}

int HorWire::remove(AbstractPin* pin)
{
    int place = -1;
    pinCell.modify([pin, &place](QVector<AbstractPin*>& list) { place = takeOutOfList(list, pin); });
    return place;
}

void HorWire::addWire(VerWire* v)
{
    partnerList.modify([v](QVector<VerWire*>& list) { list.append(v); });
}

void HorWire::addWireAt(int index, VerWire* v)
{
    partnerList.modify([index, v](QVector<VerWire*>& list) { putIntoList(list, index, v); });
}

int HorWire::removeWire(VerWire* v)
{
    int place = -1;
    partnerList.modify([v, &place](QVector<VerWire*>& list) { place = takeOutOfList(list, v); });
    return place;
}

QVector<AbstractPin*> HorWire::pins() const
{
    return pinCell.get();
}

QVector<VerWire*> HorWire::verWires() const
{
    return partnerList.get();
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
    return partnerList.get().size() == 1;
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
    QVector<VerWire*> const list = partnerList.get();
    return static_cast<int>(std::count_if(list.begin(), list.end(), [&pred](VerWire* v) { return pred(v); }));
}

int HorWire::linkCountIf(ComponentPredicate const& pred) const
{
    return pinCountIf(pred) + verWireCountIf(pred);
}

bool HorWire::isZeroLengthPinLink() const
{
    // Example: a source and a sink pin both at x 130 give start and end 130, hence no length. A
    // third pin of either kind breaks one of the single-pin tests.
    return partnerList.get().isEmpty() && labelList.get().isEmpty() && hasSingleSource() && hasSingleSink() &&
           startCoordinate() == endCoordinate();
}

bool HorWire::isPinJoint() const
{
    return partnerList.get().isEmpty() && labelList.get().isEmpty() && startCoordinate() == endCoordinate() &&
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
    for (VerWire* v : partnerList.get()) {
        if (pred(v))
            return v->isTopWire(const_cast<HorWire*>(this)) || v->isBottomWire(const_cast<HorWire*>(this));
    }
    return false;
}

bool HorWire::isLeftEndWire(VerWire* v) const
{
    if (firstPartner.get() != v)
        return false;
    if (!hasPins())
        return true;
    int const x = v->coordinate();
    // With v at 130, a leftmost pin at 143 leaves v as the left end, and one at 117 takes the end
    // over.
    if (minPinX.get() != x)
        return minPinX.get() > x;
    // A lone sink pin at the very end of a wire that turns into v: the wire starts at v.
    if (hasSource() || !hasSingleVerWire())
        return false;
    return hasSingleSink();
}

bool HorWire::isRightEndWire(VerWire* v) const
{
    if (lastPartner.get() != v)
        return false;
    if (!hasPins())
        return true;
    int const x = v->coordinate();
    if (maxPinX.get() != x)
        return maxPinX.get() < x;
    // Mirror of the tie in isLeftEndWire: a lone source pin level with v makes v the right end, a
    // lone sink pin makes it the left end, so v never forms both ends of such a wire.
    if (hasSink() || !hasSingleVerWire())
        return false;
    return hasSingleSource();
}

AbstractComponent::LinkPlaces HorWire::unlinkIf(ComponentPredicate const& pred)
{
    // Only the pins' pointers change below; pinCell keeps its entries, so relinkIf can find the
    // same pins with the same predicate. The places from the base class have to be handed back to
    // relinkIf.
    LinkPlaces const places = OrientedWire::unlinkIf(pred);
    for (AbstractPin* pin : pinCell.get()) {
        if (pred(pin->component()))
            pin->setWire(nullptr);
    }
    return places;
}

void HorWire::relinkIf(ComponentPredicate const& pred, LinkPlaces const& places)
{
    OrientedWire::relinkIf(pred, places);
    for (AbstractPin* pin : pinCell.get()) {
        if (pred(pin->component()))
            pin->setWire(this);
    }
}

std::unique_ptr<AbstractComponent> HorWire::clone(CloningMap& map, GraphicsScene* scene) const
{
    std::unique_ptr<HorWire> copy = copyWithLists(map, scene);
    copy->pinCell.set(pinCell.get());
    return copy;
}

void HorWire::mapPointers(CloningMap const& map)
{
    mapLabels(map);
    QVector<VerWire*> const wires = mappedPartners(map);
    partnerList.modify([&wires](QVector<VerWire*>& list) { list = wires; });
    // Pins without a counterpart in the map are dropped, so the copied wire lists no pin of the
    // original. The new list is gathered first and put in by one modify, after the loop over the
    // old list has ended.
    QVector<AbstractPin*> copies;
    for (AbstractPin* pin : pinCell.get()) {
        if (AbstractPin* copy = pin->counterpart(map))
            copies.append(copy);
    }
    pinCell.modify([&copies](QVector<AbstractPin*>& list) { list = copies; });
}

QByteArray HorWire::hash() const
{
    QVector<QByteArray> pinKeys;
    for (AbstractPin* pin : pinCell.get())
        pinKeys.append(pin->pinKey());
    return hashWith(pinKeys);
}

int HorWire::startCoordinate() const
{
    // Without pins the left wire alone decides, and a wire with neither starts at 0. Example: pins
    // at 130 and 195 and one vertical wire at 104 give start 104 and end 195.
    VerWire* const left = firstPartner.get();
    if (!hasPins())
        return left ? left->coordinate() : 0;
    return left ? std::min(minPinX.get(), left->coordinate()) : minPinX.get();
}

int HorWire::endCoordinate() const
{
    VerWire* const right = lastPartner.get();
    if (!hasPins())
        return right ? right->coordinate() : 0;
    return right ? std::max(maxPinX.get(), right->coordinate()) : maxPinX.get();
}

void HorWire::insertIntoSceneAt(Places const& places)
{
    for (AbstractPin* pin : pinCell.get())
        pin->setWire(this);
    OrientedWire::insertIntoSceneAt(places);
}

AbstractWire::Places HorWire::takeOutOfScene()
{
    // pinCell itself is left alone, so insertIntoSceneAt can later point the same pins back at
    // this wire.
    for (AbstractPin* pin : pinCell.get())
        pin->setWire(nullptr);
    return OrientedWire::takeOutOfScene();
}

bool HorWire::isDangling() const
{
    return hasSingleVerWire() && !hasPins();
}

double HorWire::cornerInset() const
{
    // With corners at both ends the length is shared, so that the insets cannot cross: a length of
    // 13 allows at most 6 each, by integer division.
    int const length = endCoordinate() - startCoordinate();
    if (hasStartInset() && hasEndInset())
        return std::min(length / 2, maxCornerInset());
    return std::min(length, maxCornerInset());
}

double HorWire::startInset() const
{
    VerWire* const left = firstPartner.get();
    if (!left)
        return 0.0;
    if (!hasPins())
        return cornerInset();
    // Only the stretch between the vertical wire and the leftmost pin can be given up: a pin 4
    // units to the right allows at most 4. A pin left of the vertical wire makes the difference
    // negative, which the clamp turns into 0.
    return std::clamp(minPinX.get() - left->coordinate(), 0, maxCornerInset());
}

double HorWire::endInset() const
{
    VerWire* const right = lastPartner.get();
    if (!right)
        return 0.0;
    if (!hasPins())
        return cornerInset();
    return std::clamp(right->coordinate() - maxPinX.get(), 0, maxCornerInset());
}

bool HorWire::hasStartInset() const
{
    VerWire* const left = firstPartner.get();
    if (!left || left->isDangling())
        return false;
    // A pin at or left of the vertical wire means the line reaches or passes it, so there is no
    // corner to keep off.
    if (hasPins() && minPinX.get() <= left->coordinate())
        return false;
    auto* self = const_cast<HorWire*>(this);
    return left->isTopWire(self) || left->isBottomWire(self);
}

bool HorWire::hasEndInset() const
{
    VerWire* const right = lastPartner.get();
    if (!right || right->isDangling())
        return false;
    if (hasPins() && maxPinX.get() >= right->coordinate())
        return false;
    auto* self = const_cast<HorWire*>(this);
    return right->isTopWire(self) || right->isBottomWire(self);
}

QPointF HorWire::orient(QPointF const& alongAcross) const
{
    // Along is x and across is y here, so nothing is swapped.
    return alongAcross;
}
