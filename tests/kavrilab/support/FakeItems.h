#pragma once

#include "FakeComponent.h"
#include "FakeTerminals.h"
#include "FakeWires.h"

#include "items/Composite.h"
#include "items/Element.h"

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
