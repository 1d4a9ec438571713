#pragma once

#include "FakeComponent.h"

#include "items/CommentLabel.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/Element.h"
#include "items/GraphicsNode.h"
#include "items/HorWire.h"
#include "items/HorWireLabel.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"
#include "items/VerWire.h"
#include "items/VerWireLabel.h"

#include <vector>

class FakeElement : public FakeBlock<Element, FakeElement> {
public:
    explicit FakeElement(GraphicsScene* scene, BlockIdNumber id = 0);
    std::unique_ptr<FakeElement> makeCopy(GraphicsScene* scene) const;
};

class FakeComposite : public FakeBlock<Composite, FakeComposite> {
public:
    FakeComposite(GraphicsScene* outer, QString const& name, BlockIdNumber id = 0);
    std::unique_ptr<FakeComposite> makeCopy(GraphicsScene* scene) const;

    QString name() const override { return nameCell.get(); }
    bool isLocked() const override { return locked.get(); }

    Cells::ValueCell<QString> nameCell;
    Cells::ValueCell<bool> locked{false};
};

class FakeConstant : public FakeComponentWithPins<Constant, FakeConstant> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeConstant> makeCopy(GraphicsScene* scene) const;
};

class FakeInputAddress : public FakeComponentWithPins<InputAddress, FakeInputAddress> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeInputAddress> makeCopy(GraphicsScene* scene) const;
};

class FakeOutputAddress : public FakeComponentWithPins<OutputAddress, FakeOutputAddress> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeOutputAddress> makeCopy(GraphicsScene* scene) const;
};

class FakeInternalInput : public FakeComponentWithPins<InternalInput, FakeInternalInput> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeInternalInput> makeCopy(GraphicsScene* scene) const;
};

class FakeInternalOutput : public FakeComponentWithPins<InternalOutput, FakeInternalOutput> {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<FakeInternalOutput> makeCopy(GraphicsScene* scene) const;
};

class FakeCommentLabel : public FakeComponent<CommentLabel, FakeCommentLabel> {
public:
    using FakeComponent::FakeComponent;
    std::unique_ptr<FakeCommentLabel> makeCopy(GraphicsScene* scene) const;
};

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

// Makes a fake of kind T for the scene, places it, enters it into the scene and returns it; the
// scene owns it.
template <class T, class... Args>
T* addFake(GraphicsScene* scene, int x, int y, Args&&... args)
{
    auto item = std::make_unique<T>(scene, std::forward<Args>(args)...);
    item->setPosition(x, y);
    item->addToScene();
    return item.release();
}
