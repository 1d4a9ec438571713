#include "CommandDelete.h"

#include "editor/GraphicsScene.h"
#include "items/AbstractComponentWithPins.h"
#include "items/AbstractPin.h"
#include "items/AbstractPinHolder.h"
#include "items/Composite.h"
#include "items/CompositeSide.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"

#include <QSet>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

namespace {

QVector<HorWire*> wiresOfPins(QVector<AbstractPin*> const& pins)
{
    QVector<HorWire*> wires;
    for (AbstractPin* pin : pins) {
        if (HorWire* w = pin->wire(); w && !wires.contains(w))
            wires.append(w);
    }
    return wires;
}

} // namespace

class CommandDelete::Impl {
    // Components in the order they were first added, each once: redo and undo run over them in that
    // order, so the scene's collections come back in the same order on every run.
    class OrderedComponents {
    public:
        bool add(AbstractComponent* c)
        {
            if (members.contains(c))
                return false;
            members.insert(c);
            order.append(c);
            return true;
        }
        void remove(AbstractComponent* c)
        {
            members.remove(c);
            order.removeAll(c);
        }
        bool contains(AbstractComponent* c) const { return members.contains(c); }
        QVector<AbstractComponent*> const& list() const { return order; }

    private:
        QSet<AbstractComponent*> members;
        QVector<AbstractComponent*> order;
    };

public:
    Impl() = default;
    Impl(Impl const&) = delete;
    Impl& operator=(Impl const&) = delete;
    virtual ~Impl()
    {
        if (notDone) {
            for (AbstractWire* stub : stubs)
                delete stub;
        } else {
            for (AbstractComponent* c : deleted.list())
                delete c;
        }
    }

    // Added before `examine`, which adds the wires taken along after them.
    void addChosen(AbstractComponent* c)
    {
        if (deleted.add(c))
            ++chosenCount;
    }

    // Takes the examined wires along or gives them end stubs; called once the deleted set is
    // complete but for the wires taken along.
    void examine(QVector<HorWire*> const& wires)
    {
        for (HorWire* w : wires) {
            if (deleted.contains(w))
                continue;
            if (isTakenAlong(w)) {
                deleted.add(w);
                for (HorWireLabel* label : w->labels())
                    deleted.add(label);
            } else {
                addEndStubs(w);
            }
        }
    }

    // Not the wires taken along: selecting a wire selects its whole connected group, and a wire
    // taken along keeps its links to the survivors, so reporting it would select them after the
    // delete and after undo; the user chose none of them.
    QVector<AbstractComponent*> chosen() const { return deleted.list().mid(0, chosenCount); }

    // Where a deleted component stood: its place in its scene's collection and its places in the
    // link lists of the survivors.
    struct Placement {
        int inScene = -1;
        AbstractComponent::LinkPlaces links;
    };

    virtual Placement removeOne(AbstractComponent* c)
    {
        Placement placement;
        placement.inScene = c->removeFromScene();
        placement.links = c->unlinkIf(notContainsPred());
        return placement;
    }

    virtual void restoreOne(AbstractComponent* c, Placement const& placement)
    {
        c->addToSceneAt(placement.inScene);
        c->relinkIf(notContainsPred(), placement.links);
    }

    void redo()
    {
        placements.clear();
        for (AbstractComponent* c : deleted.list())
            placements.push_back(removeOne(c));
        for (AbstractWire* stub : stubs)
            stub->insertIntoScene();
        notDone = false;
    }

    // The last one removed comes back first, at the places it was taken from, so that every place
    // means what it meant then: the scene's collections and the survivors' lists, and with them
    // the file written from them, come back as they were. Only a done delete has places to go by.
    void undo()
    {
        if (notDone)
            return;
        for (AbstractWire* stub : stubs)
            stub->takeOutOfScene();
        QVector<AbstractComponent*> const& list = deleted.list();
        for (int i = list.size() - 1; i >= 0; --i)
            restoreOne(list[i], placements[static_cast<std::size_t>(i)]);
        notDone = true;
    }

protected:
    std::function<bool(AbstractComponent*)> notContainsPred() const
    {
        return [this](AbstractComponent* c) { return !deleted.contains(c); };
    }

    OrderedComponents deleted;

private:
    bool isTakenAlong(HorWire* w) const
    {
        auto const survives = notContainsPred();
        return w->endCoordinate() - w->startCoordinate() <= 0 && w->linkCountIf(survives) <= 1 &&
               !w->isCornerStubIf(survives);
    }

    void addEndStubs(HorWire* w)
    {
        QVector<int> positions;
        for (AbstractPin* pin : w->pins()) {
            if (!deleted.contains(pin->component()))
                positions.append(pin->pinX());
        }
        for (VerWire* v : w->verWires()) {
            if (!deleted.contains(v))
                positions.append(v->coordinate());
        }
        int const start = w->startCoordinate();
        int const end = w->endCoordinate();
        if (positions.isEmpty() || start < *std::min_element(positions.begin(), positions.end()))
            addStub(w, start);
        if (positions.isEmpty() || end > *std::max_element(positions.begin(), positions.end()))
            addStub(w, end);
    }

    void addStub(HorWire* w, int x)
    {
        std::unique_ptr<AbstractWire> stub = w->makePerpendicularWire();
        stub->setCoordinate(x);
        stubs.push_back(stub.release());
    }

    int chosenCount = 0;
    bool notDone = true;
    // Owned while not done; in the scene otherwise.
    std::vector<AbstractWire*> stubs;
    // Of the last redo, one for each deleted component in the set's order.
    std::vector<Placement> placements;
};

// A run of pins of one composite side. The composite stands in the deleted set for its pins; it
// is never deleted itself.
class CommandDelete::ImplP : public CommandDelete::Impl {
public:
    ImplP(CompositeSide* side, int index, int count)
        : holder(side->createHolder(count))
        , composite(side->composite())
        , index(index)
    {
        addChosen(composite);
        QVector<AbstractPin*> run;
        QVector<AbstractCompositePin*> const pins = side->compositePins();
        for (int i = index; i < index + count && i < pins.size(); ++i)
            run.append(pins[i]);
        QVector<HorWire*> const wires = wiresOfPins(run);
        examine(wires);
        takeAlongJoinedTerminals(wires);
    }

    ~ImplP() override
    {
        deleted.remove(composite);
        holder.reset();
    }

    Placement removeOne(AbstractComponent* c) override
    {
        if (c != composite)
            return Impl::removeOne(c);
        holder->remove(index);
        Placement placement;
        for (AbstractCompositePin* pin : pinsOnSurvivors())
            placement.links.append(pin->detachFromWire());
        return placement;
    }

    void restoreOne(AbstractComponent* c, Placement const& placement) override
    {
        if (c != composite) {
            Impl::restoreOne(c, placement);
            return;
        }
        QVector<AbstractCompositePin*> const pins = pinsOnSurvivors();
        for (int i = pins.size() - 1; i >= 0; --i)
            pins[i]->reattachToWire(placement.links.value(i, -1));
        holder->insert(index);
    }

private:
    // The held pins whose wires stay in the scene.
    QVector<AbstractCompositePin*> pinsOnSurvivors() const
    {
        QVector<AbstractCompositePin*> pins;
        for (AbstractCompositePin* pin : holder->pins()) {
            if (HorWire* w = pin->wire(); w && !deleted.contains(w))
                pins.append(pin);
        }
        return pins;
    }

    // A terminal joined straight to a removed pin, by a joint of no length that goes with the pin,
    // would be left without a wire where the pins below move up, and the terminal of the next pin
    // would come to lie on it: it goes with its pin, and undo puts both back.
    void takeAlongJoinedTerminals(QVector<HorWire*> const& wires)
    {
        for (HorWire* w : wires) {
            if (!deleted.contains(w))
                continue;
            for (AbstractPin* pin : w->pins()) {
                if (pin->isPinComponent())
                    deleted.add(pin->component());
            }
        }
    }

    std::unique_ptr<AbstractPinHolder> holder;
    Composite* const composite;
    int const index;
};

CommandDelete::CommandDelete(GraphicsScene* scene)
    : impl(std::make_unique<Impl>())
{
    // The scene's selection in collection order.
    for (AbstractComponent* c : scene->components()) {
        if (c->selectionState())
            impl->addChosen(c);
    }
    QVector<AbstractPin*> pins;
    for (AbstractComponentWithPins* c : scene->selectedComponentsWithPins())
        pins += c->pins();
    impl->examine(wiresOfPins(pins));
}

CommandDelete::CommandDelete(AbstractComponent* component)
    : impl(std::make_unique<Impl>())
{
    impl->addChosen(component);
}

CommandDelete::CommandDelete(CompositeSide* side, int n)
    : impl(std::make_unique<ImplP>(side, side->compositePinCount() - n, n))
{
}

CommandDelete::CommandDelete(int index, CompositeSide* side)
    : impl(std::make_unique<ImplP>(side, index, 1))
{
}

CommandDelete::CommandDelete(CompositeSide* side, int count, int index)
    : impl(std::make_unique<ImplP>(side, index, count))
{
}

CommandDelete::~CommandDelete() = default;

void CommandDelete::redo()
{
    impl->redo();
}

void CommandDelete::undo()
{
    impl->undo();
}

QVector<AbstractComponent*> CommandDelete::components() const
{
    return impl->chosen();
}
