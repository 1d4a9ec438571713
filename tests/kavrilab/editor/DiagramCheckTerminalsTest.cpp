// The checks of single terminals: database constants and register terminals against the target
// and against their place, internal pins against the pins of their composite block.

#include "DiagramCheckTest.h"

#include "CaseName.h"

#include "editor/DiagramCheckInvalidAddress.h"
#include "editor/DiagramCheckInvalidConstant.h"
#include "editor/DiagramCheckInvalidIntPin.h"
#include "items/Composite.h"
#include "items/Constant.h"
#include "items/InputAddress.h"
#include "items/InternalInput.h"
#include "items/InternalOutput.h"
#include "items/OutputAddress.h"

#include <ostream>

namespace {

QString const invalidConstantMessage = "Недопустимая константа.";
QString const invalidAddressMessage = "Недопустимый регистр.";
QString const invalidIntPinMessage = "Недопустимый внешний вход или выход составного блока.";

// One constant and the verdict on it. For a database constant, value is set against the 7 of
// record 20; for a typed-in one it is free.
struct InvalidConstantCase {
    char const* name;
    bool inComposite;
    bool fromDb;
    unsigned short value;
    bool fails;
};

void PrintTo(InvalidConstantCase const& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidConstantCheck : public DiagramCheckTest,
                             public ::testing::WithParamInterface<InvalidConstantCase> {};

TEST_P(InvalidConstantCheck, FindsDatabaseConstantsInCompositesOrOffTarget)
{
    InvalidConstantCase const& c = GetParam();
    // The composite is there in every case, so the top-level rows also run with an inner scene to
    // walk.
    Composite* composite = addComposite(scene(), 400, 0, "K");
    GraphicsScene* in = c.inComposite ? composite->innerScene() : scene();
    // addDbConstant gives the constant the id 20 as well as the value; the other branch leaves the
    // id as constructed and sets the value below.
    Constant* constant = c.fromDb ? addDbConstant(in, 0, c.value) : addFake<Constant>(in, 0, 0);
    if (!c.fromDb)
        constant->setValue(c.value);
    DiagramCheckInvalidConstant check(scene());
    if (c.fails)
        expectFinding(check, invalidConstantMessage, {constant});
    else
        expectPass(check);
}

// Place and value count separately for a database constant: 7 passes at the top level and fails in
// a composite, while 8 fails in both. The typed-in 5 passes in either place.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidConstantCheck,
    ::testing::Values(InvalidConstantCase{"typed-in at the top level", false, false, 5, false},
                      InvalidConstantCase{"typed-in inside a composite", true, false, 5, false},
                      InvalidConstantCase{"database constant at the top level", false, true, 7, false},
                      InvalidConstantCase{"database constant whose value changed", false, true, 8, true},
                      InvalidConstantCase{"database constant inside a composite", true, true, 7, true},
                      InvalidConstantCase{"changed database constant inside a composite", true, true, 8,
                                          true}),
    ByCaseName());

TEST_F(DiagramCheckTest, InvalidConstantReportsTheFirstInSceneTreeOrder)
{
    // Top level, then the insides of X and Z, then the inside of Y nested in X.
    Composite* x = addComposite(scene(), 0, 0, "X");
    // Z comes after X, but Y lies inside X. A walk that finished X before turning to Z would
    // report the constant in Y first; the expected walk goes level by level and meets those in Z
    // first.
    Composite* z = addComposite(scene(), 400, 0, "Z");
    Composite* y = addComposite(x->innerScene(), 0, 0, "Y");
    // Passes, being at the top level with the record's value, so the search has to go on past it.
    addDbConstant(scene(), 0);
    Constant* deepest = addDbConstant(y->innerScene(), 0);
    // A typed-in constant ahead of the two findings in Z: the check has to skip it and not take
    // the first constant it meets.
    addFake<Constant>(z->innerScene(), 0, 0);
    Constant* second = addDbConstant(z->innerScene(), 52);
    Constant* third = addDbConstant(z->innerScene(), 104);
    DiagramCheckInvalidConstant check(scene());
    // The constant at y 104 is a finding as well, but just the first one of the scene is shown.
    expectFinding(check, invalidConstantMessage, {second});
    // With the id of a numeral system in place of 20, these two no longer count as database
    // constants. Both have to change: with the second alone changed, the third would be reported
    // before the one in Y.
    second->setDbId(constantIdOfNumeralSystem(DEC));
    third->setDbId(constantIdOfNumeralSystem(DEC));
    expectFinding(check, invalidConstantMessage, {deepest});
}

// One register terminal and the verdict on it; address replaces the one loaded from the record.
struct InvalidAddressCase {
    char const* name;
    bool output;
    bool inComposite;
    unsigned short address;
    bool fails;
};

void PrintTo(InvalidAddressCase const& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidAddressCheck : public DiagramCheckTest,
                            public ::testing::WithParamInterface<InvalidAddressCase> {};

TEST_P(InvalidAddressCheck, FindsRegistersInCompositesOrOffTarget)
{
    InvalidAddressCase const& c = GetParam();
    Composite* composite = addComposite(scene(), 400, 0, "K");
    GraphicsScene* in = c.inComposite ? composite->innerScene() : scene();
    // The cast gives both branches of the conditional a common type; pointers to two sibling
    // classes have none of their own.
    AddressItem* terminal = c.output ? static_cast<AddressItem*>(addFake<OutputAddress>(in, 0, 0))
                                     : addFake<InputAddress>(in, 0, 0);
    // The record is loaded first and the address replaced after it; the other way round, loading
    // would put the record's address back. Record 10 has address 100 and record 11 has 200.
    terminal->fillFromDb(c.output ? 11 : 10);
    terminal->setValue(c.address);
    DiagramCheckInvalidAddress check(scene());
    if (c.fails)
        expectFinding(check, invalidAddressMessage, {terminal});
    else
        expectPass(check);
}

// The address has to be that of the terminal's own record: an output register at 100 fails,
// although record 10 has that address, because record 11 says 200.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidAddressCheck,
    ::testing::Values(InvalidAddressCase{"input register at the top level", false, false, 100, false},
                      InvalidAddressCase{"output register at the top level", true, false, 200, false},
                      InvalidAddressCase{"input register with another address", false, false, 101, true},
                      InvalidAddressCase{"output register with another address", true, false, 100, true},
                      InvalidAddressCase{"input register inside a composite", false, true, 100, true},
                      InvalidAddressCase{"output register inside a composite", true, true, 200, true}),
    ByCaseName());

TEST_F(DiagramCheckTest, InvalidAddressWithoutRecordAtTheTopLevel)
{
    addFake<InputAddress>(scene(), 0, 0)->fillFromDb(10);
    auto* missing = addFake<OutputAddress>(scene(), 0, 52);
    // The target has no record 99. The address 200 does exist, in record 11, so a matching address
    // does not make up for the missing record.
    missing->setDbId(99);
    missing->setValue(200);
    DiagramCheckInvalidAddress check(scene());
    expectFinding(check, invalidAddressMessage, {missing});
}

TEST_F(DiagramCheckTest, InvalidAddressInsideACompositeSelectsTheFirstInputRegister)
{
    GraphicsScene* inner = addComposite(scene(), 400, 0, "K")->innerScene();
    // All three terminals are findings, since they lie in a composite. The output register is
    // added first and still is not the one expected: input registers are looked at before output
    // registers.
    addOutputRegister(inner, 0, 11);
    auto* first = addFake<InputAddress>(inner, 0, 52);
    first->fillFromDb(10);
    addFake<InputAddress>(inner, 0, 104)->fillFromDb(10);
    DiagramCheckInvalidAddress check(scene());
    expectFinding(check, invalidAddressMessage, {first});
}

// One internal pin and the verdict on it; pinName is the name given to the terminal, to be matched
// with a pin of the composite around it.
struct InvalidIntPinCase {
    char const* name;
    bool output;
    bool inComposite;
    char const* pinName;
    bool fails;
};

void PrintTo(InvalidIntPinCase const& c, std::ostream* os)
{
    *os << c.name;
}

class InvalidIntPinCheck : public DiagramCheckTest,
                           public ::testing::WithParamInterface<InvalidIntPinCase> {};

// The composite has the input "a" and the output "b".
TEST_P(InvalidIntPinCheck, FindsInternalPinsWithoutTheirCompositePin)
{
    InvalidIntPinCase const& c = GetParam();
    Composite* composite = addComposite(scene(), 400, 0, "K");
    setPinNames(composite->inputSide(), {"a"});
    setPinNames(composite->outputSide(), {"b"});
    GraphicsScene* in = c.inComposite ? composite->innerScene() : scene();
    // Cast for the same reason as with the register terminals: the conditional needs one common
    // base type.
    InternalPinItem* terminal = c.output ? static_cast<InternalPinItem*>(addFake<InternalOutput>(in, 0, 0))
                                         : addFake<InternalInput>(in, 0, 0);
    terminal->setName(c.pinName);
    DiagramCheckInvalidIntPin check(scene());
    if (c.fails)
        expectFinding(check, invalidIntPinMessage, {terminal});
    else
        expectPass(check);
}

// A name counts just on its own side: an input named "b" fails although the composite has an
// output "b". At the top level even "a" and "b" fail, as no composite surrounds them there.
INSTANTIATE_TEST_SUITE_P(
    Cases, InvalidIntPinCheck,
    ::testing::Values(InvalidIntPinCase{"input inside named as its pin", false, true, "a", false},
                      InvalidIntPinCase{"output inside named as its pin", true, true, "b", false},
                      InvalidIntPinCase{"input at the top level", false, false, "a", true},
                      InvalidIntPinCase{"output at the top level", true, false, "b", true},
                      InvalidIntPinCase{"input named as an output pin", false, true, "b", true},
                      InvalidIntPinCase{"output named as an input pin", true, true, "a", true},
                      InvalidIntPinCase{"unnamed input inside", false, true, "", true}),
    ByCaseName());

TEST_F(DiagramCheckTest, InvalidIntPinTakesInternalInputsBeforeOutputs)
{
    Composite* composite = addComposite(scene(), 400, 0, "K");
    setPinNames(composite->inputSide(), {"a"});
    GraphicsScene* inner = composite->innerScene();
    // The composite has no output pin "x", so this output is a finding too, and it is added first;
    // the input "y" is still the one to be shown.
    addFake<InternalOutput>(inner, 0, 0)->setName("x");
    // Matches the pin "a" and passes, so the check has to go on to the second input.
    addFake<InternalInput>(inner, 0, 52)->setName("a");
    auto* input = addFake<InternalInput>(inner, 0, 104);
    input->setName("y");
    DiagramCheckInvalidIntPin check(scene());
    expectFinding(check, invalidIntPinMessage, {input});
}

} // namespace
