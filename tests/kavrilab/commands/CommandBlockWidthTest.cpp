#include "EditorTest.h"

#include "commands/CommandBlockWidth.h"
#include "items/AbstractPin.h"
#include "items/Element.h"

namespace {

// A terminal that is its own pin, as register terminals and constants are.
class PinTerminal : public FakeComponentWithPins<Constant, PinTerminal>, public AbstractPin {
public:
    using FakeComponentWithPins::FakeComponentWithPins;
    std::unique_ptr<PinTerminal> makeCopy(GraphicsScene* scene) const
    {
        return std::make_unique<PinTerminal>(scene);
    }

    void setWire(HorWire* w) override { attached = w; }
    void connect(HorWire* w) override
    {
        setWire(w);
        w->add(this);
    }
    void disconnect(HorWire* w) override
    {
        w->remove(this);
        setWire(nullptr);
    }
    void detachFromWire() override {}
    void reattachToWire() override {}
    HorWire* wire() const override { return attached; }
    int pinX() const override { return positionX(); }
    int pinY() const override { return positionY(); }
    AbstractComponent* component() const override { return const_cast<PinTerminal*>(this); }
    bool isSource() const override { return false; }
    bool isPinComponent() const override { return true; }
    bool hasSimulatorLabel() const override { return false; }
    bool simulatorLabelOnRight() const override { return false; }
    QPointF pinPos() const override { return QPointF(pinX(), pinY()); }
    AbstractPin* counterpart(CloningMap const&) const override { return nullptr; }
    QByteArray pinKey() const override { return QByteArray(); }

private:
    HorWire* attached = nullptr;
};

struct WidthCase {
    bool zeroLength;
    int terminalXAfter;
};

class CommandBlockWidthTest : public EditorTest, public ::testing::WithParamInterface<WidthCase> {};

TEST_P(CommandBlockWidthTest, TerminalsJoinedStraightToAnOutputMoveWithTheEdge)
{
    auto* element = new Element(3, scene());
    element->setIdNumber(1);
    element->addToScene();
    auto* wire = addFake<FakeHorWire>(scene(), 273, 39);
    wire->zeroLength = GetParam().zeroLength;
    auto* terminal = addFake<PinTerminal>(scene(), 273, 39);
    AbstractBlockPin* out = element->outputs().typedPins()[0];
    out->connect(wire);
    terminal->connect(wire);

    undoStack()->push(std::make_unique<CommandBlockWidth>(element, 299));
    EXPECT_EQ(element->width(), 299);
    EXPECT_EQ(terminal->positionX(), GetParam().terminalXAfter);
    EXPECT_EQ(terminal->positionY(), 39);
    undoStack()->undo();
    EXPECT_EQ(element->width(), 260);
    EXPECT_EQ(terminal->positionX(), 273);
    undoStack()->redo();
    EXPECT_EQ(terminal->positionX(), GetParam().terminalXAfter);

    out->disconnect(wire);
    terminal->disconnect(wire);
}

INSTANTIATE_TEST_SUITE_P(Links, CommandBlockWidthTest,
                         ::testing::Values(WidthCase{true, 312}, WidthCase{false, 273}));

} // namespace
