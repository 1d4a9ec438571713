#pragma once

#include "FakeComponent.h"
#include "FakeWires.h"

#include "items/AbstractCompositePin.h"
#include "items/Composite.h"
#include "items/CompositeSide.h"
#include "items/Element.h"

#include <QStringList>

#include <optional>
#include <vector>

class FakeElement : public FakeBlock<Element, FakeElement> {
public:
    explicit FakeElement(GraphicsScene* scene, BlockIdNumber id = 0);
    std::unique_ptr<FakeElement> makeCopy(GraphicsScene* scene) const;
};

// A composite pin whose name the test sets.
class FakeCompositePin : public AbstractCompositePin {
public:
    explicit FakeCompositePin(QString const& name)
        : pinName(name)
    {
    }

    QString name() const override { return pinName.get(); }

    Cells::ValueCell<QString> pinName;
};

// A side whose pins the test names. Its pins dialog records how it was opened and, when the test
// gave an answer, acts as accepted with that pin name: it pushes the caller's command for it.
class FakeCompositeSide : public CompositeSide {
public:
    struct DialogCall {
        AbstractComponent* component;
        QString title;
        QString currentName;
    };

    QVector<AbstractCompositePin*> compositePins() const override { return pinList.get(); }
    void dialogSelectPin(CommandFactory const& makeCommand, AbstractComponent* changedComponent,
                         QGraphicsSceneEvent const* event, QString const& title, QString const& currentName) override;

    // New pins with these names, in this order, in place of the old ones.
    void setPinNames(QStringList const& names);
    FakeCompositePin* pin(int index) const { return owned[index].get(); }

    std::optional<QString> answer;
    QVector<DialogCall> dialogCalls;

private:
    std::vector<std::unique_ptr<FakeCompositePin>> owned;
    Cells::ValueCell<QVector<AbstractCompositePin*>> pinList;
};

class FakeComposite : public FakeBlock<Composite, FakeComposite> {
public:
    FakeComposite(GraphicsScene* outer, QString const& name, BlockIdNumber id = 0);
    std::unique_ptr<FakeComposite> makeCopy(GraphicsScene* scene) const;

    QString name() const override { return nameCell.get(); }
    bool isLocked() const override { return locked.get(); }
    CompositeSide* compositeInputSide() const override { return const_cast<FakeCompositeSide*>(&inputs); }
    CompositeSide* compositeOutputSide() const override { return const_cast<FakeCompositeSide*>(&outputs); }

    Cells::ValueCell<QString> nameCell;
    Cells::ValueCell<bool> locked{false};
    FakeCompositeSide inputs;
    FakeCompositeSide outputs;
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
