// The check lists of the diagram: which checks, in which order, bound to which scene.

#include "editor/Diagram.h"
#include "editor/DiagramCheckCompositeConflict.h"
#include "editor/DiagramCheckCycleWithoutMove.h"
#include "editor/DiagramCheckInternalOutConflict.h"
#include "editor/DiagramCheckInvalidAddress.h"
#include "editor/DiagramCheckInvalidConstant.h"
#include "editor/DiagramCheckInvalidIntPin.h"
#include "editor/DiagramCheckNetSourceConflict.h"
#include "editor/DiagramCheckOutAddressConflict.h"
#include "editor/GraphicsScene.h"
#include "items/Element.h"
#include "items/InternalInput.h"

#include "FakeItems.h"
#include "TestWindow.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

using DiagramCheckList = std::vector<std::unique_ptr<DiagramCheckAbstract>>;

std::vector<std::string> checkTypesOf(DiagramCheckList const& checks)
{
    std::vector<std::string> names;
    // typeid of the dereferenced pointer gives the class of the object itself, not the abstract
    // base. The spelling of name() depends on the compiler, so the expected lists are built with
    // typeid too and not from literals.
    for (auto const& check : checks)
        names.push_back(typeid(*check).name());
    return names;
}

std::vector<bool> checkResultsOf(DiagramCheckList const& checks)
{
    std::vector<bool> results;
    // Runs the checks in list order, so a position in the result stands for the check at that
    // position.
    for (auto const& check : checks)
        results.push_back(check->check());
    return results;
}

TEST(DiagramCheckLists, HoldTheChecksInTheirOrder)
{
    Diagram diagram;
    DiagramCheckList const errors = diagram.errorChecks();
    // Comparing whole vectors catches a missing, added or moved check alike.
    EXPECT_EQ(checkTypesOf(errors), (std::vector<std::string>{typeid(DiagramCheckInvalidConstant).name(),
                                                              typeid(DiagramCheckInvalidAddress).name(),
                                                              typeid(DiagramCheckInvalidIntPin).name(),
                                                              typeid(DiagramCheckNetSourceConflict).name(),
                                                              typeid(DiagramCheckOutAddressConflict).name(),
                                                              typeid(DiagramCheckInternalOutConflict).name(),
                                                              typeid(DiagramCheckCompositeConflict).name()}));
    DiagramCheckList const warnings = diagram.warningChecks();
    EXPECT_EQ(checkTypesOf(warnings), std::vector<std::string>{typeid(DiagramCheckCycleWithoutMove).name()});
    // An empty diagram passes every check.
    EXPECT_EQ(checkResultsOf(errors), std::vector<bool>(7, true));
    // Braces make a list of one element here, whereas the parentheses above mean seven copies of
    // true.
    EXPECT_EQ(checkResultsOf(warnings), std::vector<bool>{true});
}

TEST(DiagramCheckLists, AreBuiltAnewForTheCurrentScene)
{
    Diagram diagram;
    diagram.newFile(1);
    // The scene is asked from the diagram again at each use after newFile, so the items land in
    // the one the checks will be bound to.
    addFake<InternalInput>(diagram.scene(), 0, 0);
    // The third result is that of DiagramCheckInvalidIntPin: an internal input at the top level
    // has no composite whose pin it could match. The other six pass.
    EXPECT_EQ(checkResultsOf(diagram.errorChecks()),
              (std::vector<bool>{true, true, false, true, true, true, true}));

    // Two elements at one x feeding each other.
    Element* a = new Element(3, 1, 1, 52, diagram.scene());
    Element* b = new Element(3, 1, 1, 52, diagram.scene());
    // Neither element is given a position, so both keep the one they were constructed with and
    // share their x.
    for (Element* e : {a, b})
        e->addToScene();
    a->outputs().typedPins()[0]->connect(addHorWire(diagram.scene(), 26));
    // Joins the wire that the output of a was connected to just before, so that connection has to
    // come first. The next two lines close the loop from b back to a in the same way.
    b->inputs().typedPins()[0]->connect(a->outputs().typedPins()[0]->wire());
    b->outputs().typedPins()[0]->connect(addHorWire(diagram.scene(), 52));
    a->inputs().typedPins()[0]->connect(b->outputs().typedPins()[0]->wire());
    EXPECT_EQ(checkResultsOf(diagram.warningChecks()), std::vector<bool>{false});
}

// A window whose graphics view is not there (yet).
class WindowWithoutDiagramView : public TestWindow {
public:
    // Hides the view from the check alone; view() of TestWindow still gives the test its recorder.
    DiagramView* diagramView() const override { return nullptr; }
};

TEST(DiagramCheckShow, WindowWithoutViewGetsTheSelectionAlone)
{
    Diagram diagram;
    InternalInput* stray = addFake<InternalInput>(diagram.scene(), 0, 0);
    DiagramCheckInvalidIntPin check(diagram.scene());
    // The check has to run before show(), which presents what it found.
    ASSERT_FALSE(check.check());
    WindowWithoutDiagramView window;
    check.show(&window);
    // The stray input is selected even with no view to scroll.
    EXPECT_TRUE(stray->selectionState());
    // The recorder stays empty, so no request reached the view by another way.
    EXPECT_TRUE(window.view()->visibilityRequests.empty());
}

} // namespace
