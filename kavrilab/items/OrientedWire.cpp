/*
 * Keeps a wire, its crossing partners, its labels and the scene's collections in step, once for
 * both orientations. A junction is stored twice, in this wire's partnerList and in the partner's
 * own list. Taking a wire out of the scene clears only the far side: partnerList and labelList
 * stay, and they are what insertIntoSceneAt later walks, matching the recorded places to them by
 * index. The two lists must therefore be the same at both moments. Copying has two steps:
 * copyWithLists takes the lists as they are, and the mapping methods exchange the entries once the
 * copies are recorded.
 */
#include "OrientedWire.h"

#include "CloningMap.h"
#include "HorWire.h"
#include "HorWireLabel.h"
#include "ListPlace.h"
#include "LittleEndian.h"
#include "VerWire.h"
#include "VerWireLabel.h"

#include "commands/MoveState.h"
#include "commands/SubnetRepairer.h"
#include "commands/WireSplittingCommand.h"
#include "commands/WiringState.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/SnapToGrid.h"

#include <QCryptographicHash>

#include <algorithm>
#include <type_traits>

namespace {

template <class To, class From>
QVector<To*> upcast(QVector<From*> const& list)
{
    QVector<To*> result;
    result.reserve(list.size());
    for (From* item : list)
        result.append(item);
    return result;
}

// Keeps the order and skips what has no copy: a, b, c with only a and c copied gives the copies of
// a and c. The cast relies on a copy being of the same class as its original.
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

template <class Self, class Partner, class Label>
OrientedWire<Self, Partner, Label>::OrientedWire(GraphicsScene* scene)
    : GraphicsWireShared(scene)
{
    // The strict comparison here and the >= in lastPartner settle ties: for partners at 20, 50,
    // 20, 50 this gives the first entry and lastPartner the fourth. With a single partner both
    // give that one.
    firstPartner.setFormula([this] {
        Partner* result = nullptr;
        for (Partner* partner : partnerList.get()) {
            if (!result || partner->coordinate() < result->coordinate())
                result = partner;
        }
        return result;
    });
    lastPartner.setFormula([this] {
        Partner* result = nullptr;
        for (Partner* partner : partnerList.get()) {
            if (!result || partner->coordinate() >= result->coordinate())
                result = partner;
        }
        return result;
    });
}

template <class Self, class Partner, class Label>
OrientedWire<Self, Partner, Label>::~OrientedWire() = default;

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::addLabel(Label* label)
{
    labelList.modify([label](QVector<Label*>& list) { list.append(label); });
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::addLabelAt(int index, Label* label)
{
    labelList.modify([index, label](QVector<Label*>& list) { putIntoList(list, index, label); });
}

template <class Self, class Partner, class Label>
int OrientedWire<Self, Partner, Label>::removeLabel(Label* label)
{
    int place = -1;
    labelList.modify([label, &place](QVector<Label*>& list) { place = takeOutOfList(list, label); });
    return place;
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::linkWire(Partner* partner)
{
    self()->addWire(partner);
    partner->addWire(self());
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::unlinkWire(Partner* partner)
{
    partner->removeWire(self());
    self()->removeWire(partner);
}

template <class Self, class Partner, class Label>
QVector<Label*> OrientedWire<Self, Partner, Label>::labels() const
{
    return labelList.get();
}

template <class Self, class Partner, class Label>
int OrientedWire<Self, Partner, Label>::removeFromScene()
{
    return graphicsScene()->remove(self());
}

template <class Self, class Partner, class Label>
int OrientedWire<Self, Partner, Label>::scenePlace() const
{
    // The choice has to be made at compile time, because the other branch would search a list of
    // the wrong pointer type and not compile. The const_cast only matches the lists' element type.
    if constexpr (std::is_same_v<Self, HorWire>)
        return graphicsScene()->horWireItems().indexOf(const_cast<Self*>(self()));
    else
        return graphicsScene()->verWireItems().indexOf(const_cast<Self*>(self()));
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::addToSceneAt(int place)
{
    graphicsScene()->add(self(), place);
}

template <class Self, class Partner, class Label>
QVector<int> OrientedWire<Self, Partner, Label>::placesInPartners() const
{
    QVector<Partner*> const partners = partnerList.get();
    QVector<int> places;
    for (int i = 0; i < partners.size(); ++i) {
        QVector<Self*> list;
        if constexpr (std::is_same_v<Self, HorWire>)
            list = partners[i]->horWires();
        else
            list = partners[i]->verWires();
        // The k-th entry of a partner goes with the k-th place in that partner's list.
        int place = list.indexOf(const_cast<Self*>(self()));
        // Skips one occurrence for each earlier entry of the same partner. With partners P, Q, P
        // and this wire at 0 and 2 in P's list, the entry i = 2 has one earlier P, so the search
        // resumes at 1 and finds 2. The test of place stops the loop at -1, from where the search
        // would start over at 0.
        for (int earlier = partners.mid(0, i).count(partners[i]); earlier > 0 && place >= 0; --earlier)
            place = list.indexOf(const_cast<Self*>(self()), place + 1);
        places.append(place);
    }
    return places;
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::insertIntoScene()
{
    // With no recorded places, the lookups for partners and labels fall back to -1.
    insertIntoSceneAt({});
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::insertIntoSceneAt(Places const& places)
{
    QVector<Partner*> const partners = partnerList.get();
    for (int i = 0; i < partners.size(); ++i)
        partners[i]->addWireAt(places.inPartners.value(i, -1), self());
    addToSceneAt(places.inScene);
    // The last label taken out first, so that every place means what it meant then.
    QVector<Label*> const labels = labelList.get();
    // For scene labels a, b, c, taking out a and then b records 0 and 0; putting b back at 0 and
    // then a at 0 restores a, b, c.
    for (int i = labels.size() - 1; i >= 0; --i)
        labels[i]->addToSceneAt(places.labelsInScene.value(i, -1));
}

template <class Self, class Partner, class Label>
AbstractWire::Places OrientedWire<Self, Partner, Label>::takeOutOfScene()
{
    Places places;
    // Has to come before the partners drop this wire, as it searches their lists. These places are
    // thus all read from the full lists, which is why insertIntoSceneAt can go through the
    // partners forwards.
    places.inPartners = placesInPartners();
    for (Label* label : labelList.get())
        places.labelsInScene.append(label->removeFromScene());
    places.inScene = removeFromScene();
    for (Partner* partner : partnerList.get())
        partner->removeWire(self());
    return places;
}

template <class Self, class Partner, class Label>
AbstractComponent::LinkPlaces OrientedWire<Self, Partner, Label>::unlinkIf(ComponentPredicate const& pred)
{
    LinkPlaces places;
    for (Partner* partner : partnerList.get()) {
        if (pred(partner))
            places.append(partner->removeWire(self()));
    }
    return places;
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::relinkIf(ComponentPredicate const& pred, LinkPlaces const& places)
{
    // `places` has entries for the accepted partners alone, so the predicate must accept the same
    // partners, in the same order, as it did in unlinkIf. Each place was told during its own
    // removal, hence the way back runs from the last to the first.
    QVector<Partner*> accepted;
    for (Partner* partner : partnerList.get()) {
        if (pred(partner))
            accepted.append(partner);
    }
    for (int i = accepted.size() - 1; i >= 0; --i)
        accepted[i]->addWireAt(places.value(i, -1), self());
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::startMove(QPoint const& scenePos)
{
    if (graphicsScene()->selectionForMove()) {
        AbstractComponent::startMove(scenePos);
        return;
    }
    diagram()->moveCommandHolder()->start(scenePos.x(), scenePos.y(), self());
}

// The global function of the same name does the work; without the leading :: the lookup would stop
// at this one-argument member.
template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::repairSubnet(UndoCommands& commands)
{
    ::repairSubnet(commands, self());
}

template <class Self, class Partner, class Label>
QVector<AbstractWire*> OrientedWire<Self, Partner, Label>::connectedWires() const
{
    return upcast<AbstractWire>(partnerList.get());
}

template <class Self, class Partner, class Label>
std::unique_ptr<AbstractWire> OrientedWire<Self, Partner, Label>::makePerpendicularWire()
{
    // Links the new wire's side only, so this wire's partnerList is unchanged until the new wire
    // is inserted into the scene, which adds the other side. No coordinate is set here either.
    auto partner = std::make_unique<Partner>(graphicsScene());
    partner->addWire(self());
    return partner;
}

template <class Self, class Partner, class Label>
std::unique_ptr<AbstractWireLabel> OrientedWire<Self, Partner, Label>::createLabel(QPoint const& scenePos)
{
    auto label = std::make_unique<Label>(graphicsScene());
    label->setWire(self());
    // orient gives the position along the wire as x, and the same call turns (along, coordinate)
    // back into a scene point. Only the position along is snapped; the other comes from the wire,
    // which keeps the label on its line. A vertical wire at 40 with 70 along gives (40, 70). The
    // label knows its wire now, but is not yet in labelList.
    int const along = snapToGrid(static_cast<int>(orient(scenePos).x()));
    QPointF const place = orient(QPointF(along, coordinate()));
    label->setPosition(static_cast<int>(place.x()), static_cast<int>(place.y()));
    return label;
}

template <class Self, class Partner, class Label>
bool OrientedWire<Self, Partner, Label>::continueWiring()
{
    return wiringState()->connect(self());
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::split(QPoint const& scenePos)
{
    // Unlike in createLabel, the position is passed on without snapping.
    int const along = static_cast<int>(orient(scenePos).x());
    pushUndoCommand(std::make_unique<WireSplittingCommand<Self>>(self(), along));
}

template <class Self, class Partner, class Label>
QVector<AbstractWireLabel*> OrientedWire<Self, Partner, Label>::labelItems() const
{
    return upcast<AbstractWireLabel>(labelList.get());
}

template <class Self, class Partner, class Label>
std::unique_ptr<Self> OrientedWire<Self, Partner, Label>::copyWithLists(CloningMap& map,
                                                                        GraphicsScene* scene) const
{
    auto copy = std::make_unique<Self>(scene);
    copy->setCoordinate(coordinate());
    // Both lists still name the originals here. The copy is recorded under AbstractComponent
    // because `mapped` looks it up by that type.
    copy->labelList.set(labelList.get());
    copy->partnerList.set(partnerList.get());
    map.record<AbstractComponent>(this, copy.get());
    return copy;
}

template <class Self, class Partner, class Label>
void OrientedWire<Self, Partner, Label>::mapLabels(CloningMap const& map)
{
    QVector<Label*> const labels = mapped(labelList.get(), map);
    labelList.modify([&labels](QVector<Label*>& list) { list = labels; });
}

template <class Self, class Partner, class Label>
QVector<Partner*> OrientedWire<Self, Partner, Label>::mappedPartners(CloningMap const& map) const
{
    return mapped(partnerList.get(), map);
}

template <class Self, class Partner, class Label>
QByteArray OrientedWire<Self, Partner, Label>::hashWith(QVector<QByteArray> parts) const
{
    for (Label* label : labelList.get())
        parts.append(label->hash());
    // Sorting the digests makes list order irrelevant, while equal parts still count separately.
    // The coordinate goes in first and unsorted, as four bytes: 258 enters as 02 01 00 00.
    std::sort(parts.begin(), parts.end());
    QCryptographicHash md5(QCryptographicHash::Md5);
    addLittleEndian<qint32>(md5, coordinate());
    for (QByteArray const& part : parts)
        md5.addData(part);
    return md5.result();
}

template <class Self, class Partner, class Label>
Self* OrientedWire<Self, Partner, Label>::self()
{
    return static_cast<Self*>(this);
}

template <class Self, class Partner, class Label>
Self const* OrientedWire<Self, Partner, Label>::self() const
{
    return static_cast<Self const*>(this);
}

// The member definitions are in this source file, so other files can link only against the kinds
// instantiated here.
template class OrientedWire<HorWire, VerWire, HorWireLabel>;
template class OrientedWire<VerWire, HorWire, VerWireLabel>;
