#pragma once

#include "FakeComponent.h"
#include "FakeWires.h"
#include "ModalWatch.h"

#include "items/Composite.h"
#include "items/Element.h"

#include <QStringList>

#include <vector>

class FakeElement : public FakeBlock<Element, FakeElement> {
public:
    explicit FakeElement(GraphicsScene* scene, BlockIdNumber id = BlockIdNumber());
    std::unique_ptr<FakeElement> makeCopy(GraphicsScene* scene) const;
};

// A real composite block, named and numbered, entered into the scene at (x, y); the scene owns it.
Composite* addComposite(GraphicsScene* scene, int x, int y, QString const& name,
                        BlockIdNumber id = BlockIdNumber());
// Replaces the side's pins by new ones with these names, in this order.
void setPinNames(CompositeSide* side, QStringList const& names);

// What the composite pins dialog showed when it opened.
struct PinsDialogSeen {
    QString title;
    QString current;
};
// Answers the next composite pins dialog: accepted with the pin of that name current; the answer
// keeps what the dialog showed.
Answer<PinsDialogSeen> chooseInNextPinsDialog(QString const& name);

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
