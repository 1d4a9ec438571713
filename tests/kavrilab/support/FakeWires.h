#pragma once

#include "FakeComponent.h"

#include "items/GraphicsNode.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <vector>

// A wire whose links and labels the test sets directly; cloning keeps them as links to the
// originals and the second pass maps them to the copies, dropping links to items not copied.
template <class Kind, class Self>
class FakeWire : public FakeComponent<Kind, Self> {
public:
    using FakeComponent<Kind, Self>::FakeComponent;

    QVector<AbstractWire*> connectedWires() const override { return links.get(); }
    QVector<AbstractWireLabel*> labels() const override { return labelList.get(); }

    void mapPointers(CloningMap const& map) override
    {
        QVector<AbstractWire*> mapped;
        for (AbstractWire* w : links.get()) {
            if (auto* copy = static_cast<AbstractWire*>(map.lookup<AbstractComponent>(w)))
                mapped.append(copy);
        }
        links.set(mapped);
        QVector<AbstractWireLabel*> mappedLabels;
        for (AbstractWireLabel* l : labelList.get()) {
            if (auto* copy = static_cast<AbstractWireLabel*>(map.lookup<AbstractComponent>(l)))
                mappedLabels.append(copy);
        }
        labelList.set(mappedLabels);
    }

    Cells::ValueCell<QVector<AbstractWire*>> links;
    Cells::ValueCell<QVector<AbstractWireLabel*>> labelList;
};

class FakeHorWire : public FakeWire<HorWire, FakeHorWire> {
public:
    using FakeWire::FakeWire;
    std::unique_ptr<FakeHorWire> makeCopy(GraphicsScene* scene) const;

    bool isZeroLengthPinLink() const override { return zeroLength; }

    bool zeroLength = false;
};

class FakeNode : public GraphicsNode {
protected:
    QRectF calcBoundingRect() const override { return QRectF(-4, -4, 8, 8); }
    void paintContent(QPainter*) override {}
};

class FakeVerWire : public FakeWire<VerWire, FakeVerWire> {
public:
    using FakeWire::FakeWire;
    std::unique_ptr<FakeVerWire> makeCopy(GraphicsScene* scene) const;

    QVector<GraphicsNode*> nodes() const override;
    // Joins `h` on both sides and makes a junction dot for the join.
    void join(FakeHorWire* h);

private:
    std::vector<std::unique_ptr<FakeNode>> ownedNodes;
};

template <class Kind, class Self>
class FakeLabel : public FakeComponent<Kind, Self> {
public:
    using FakeComponent<Kind, Self>::FakeComponent;

    QString text() const override { return labelText.get(); }

    Cells::ValueCell<QString> labelText;
};

class FakeHorWireLabel : public FakeLabel<HorWireLabel, FakeHorWireLabel> {
public:
    using FakeLabel::FakeLabel;
    std::unique_ptr<FakeHorWireLabel> makeCopy(GraphicsScene* scene) const;
};

class FakeVerWireLabel : public FakeLabel<VerWireLabel, FakeVerWireLabel> {
public:
    using FakeLabel::FakeLabel;
    std::unique_ptr<FakeVerWireLabel> makeCopy(GraphicsScene* scene) const;
};
