#include "FakeItems.h"

#include "commands/AbstractSceneCommand.h"

FakeElement::FakeElement(GraphicsScene* scene, BlockIdNumber id)
    : FakeBlock(scene, static_cast<unsigned short>(3), 0, 0, 260, scene)
{
    number.set(id);
}

std::unique_ptr<FakeElement> FakeElement::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeElement>(scene, idNumber());
}

FakeComposite::FakeComposite(GraphicsScene* outer, QString const& name, BlockIdNumber id)
    : FakeBlock(outer, outer)
    , nameCell(name)
{
    number.set(id);
}

std::unique_ptr<FakeComposite> FakeComposite::makeCopy(GraphicsScene* scene) const
{
    return std::make_unique<FakeComposite>(scene, name(), idNumber());
}

void FakeCompositeSide::dialogSelectPin(CommandFactory const& makeCommand, AbstractComponent* changedComponent,
                                        QGraphicsSceneEvent const*, QString const& title, QString const& currentName)
{
    dialogCalls.append({changedComponent, title, currentName});
    if (answer)
        changedComponent->pushUndoCommand(makeCommand(*answer));
}

void FakeCompositeSide::setPinNames(QStringList const& names)
{
    std::vector<std::unique_ptr<FakeCompositePin>> replaced;
    QVector<AbstractCompositePin*> list;
    for (QString const& name : names) {
        replaced.push_back(std::make_unique<FakeCompositePin>(name));
        list.append(replaced.back().get());
    }
    pinList.set(list);
    owned.swap(replaced);
}
