/*
 * Checks a diagram as a whole: what a new one holds, how loading a body replaces or keeps its
 * contents, and how lists of items are attached to its sheet. The bodies are put together record
 * by record with a builder, so the expected values can be read off the call chain. A probe counts
 * how often a reader of some value is told that it changed.
 */
#include "CellProbe.h"
#include "V9BodyBuilder.h"

#include "lgcykfd/LegacyKfdException.h"
#include "lgcykfd/model/Composite.h"
#include "lgcykfd/model/Diagram.h"
#include "lgcykfd/model/Element.h"
#include "lgcykfd/model/HorWire.h"
#include "lgcykfd/model/ItemLists.h"
#include "lgcykfd/model/UndoStack.h"

#include <gtest/gtest.h>

namespace {

using LegacyKfd::Composite;
using LegacyKfd::Diagram;
using LegacyKfd::Element;
using LegacyKfd::List;

TEST(LegacyDiagram, NewDiagramHasAnEmptySheetOfTheDefaultSize)
{
    Diagram diagram;
    EXPECT_EQ(diagram.composite()->width(), 3000);
    EXPECT_EQ(diagram.composite()->height(), 2000);
    EXPECT_EQ(diagram.deviceType(), 1);
    EXPECT_EQ(diagram.headerValue1(), 0);
    EXPECT_EQ(diagram.headerValue2(), 0);
    EXPECT_TRUE(diagram.unknownBlocks().isEmpty());
    EXPECT_FALSE(diagram.undoStack()->canUndo());
    EXPECT_EQ(diagram.composite()->diagram(), &diagram);
}

TEST(LegacyDiagram, LoadingAgainReplacesEverythingAndTellsTheReaders)
{
    Diagram diagram;
    diagram.load(V9BodyBuilder().header(3, 4, 5).sheet(100, 200).element(3, 40, 1, 0, 0, {}, {}).end());
    CellProbe probe([&] { diagram.composite(); });
    diagram.load(V9BodyBuilder().header(6, 7, 8).sheet(300, 400).horWire(1, 13).end());
    // Header, size and items all change, yet a reader of the sheet is told once for the whole
    // load.
    EXPECT_EQ(probe.notifications(), 1);
    EXPECT_EQ(diagram.deviceType(), 6);
    EXPECT_EQ(diagram.headerValue2(), 8);
    EXPECT_EQ(diagram.composite()->width(), 300);
    EXPECT_TRUE(diagram.composite()->elements().isEmpty());
    EXPECT_EQ(diagram.composite()->horWires().size(), 1);
}

// The second body is cut to 30 bytes and its header has 9 as the device type. A load that stored
// values while still reading would leave 9 here and not 3. Comparing the sheet's address shows
// that the old sheet itself survives.
TEST(LegacyDiagram, FailedLoadKeepsTheDiagram)
{
    Diagram diagram;
    diagram.load(V9BodyBuilder().header(3, 0, 0).sheet(100, 200).element(3, 40, 1, 0, 0, {}, {}).end());
    Composite* const before = diagram.composite();
    QByteArray const cut = V9BodyBuilder().header(9, 0, 0).horWire(1, 13).end().left(30);
    EXPECT_THROW(diagram.load(cut), LegacyKfd::ExceptionTruncatedBody);
    EXPECT_EQ(diagram.composite(), before);
    EXPECT_EQ(diagram.deviceType(), 3);
    EXPECT_EQ(diagram.composite()->elements().size(), 1);
}

// The third arguments, 9 and 2, fall while the types still come out as 5 and 6, so the list
// follows the records and is not sorted by that number.
TEST(LegacyDiagram, ElementsKeepTheirRecordOrderAndLaterOnesComeLast)
{
    Diagram diagram;
    diagram.load(V9BodyBuilder()
                      .header(1, 0, 0)
                      .sheet(10, 10)
                      .element(5, 40, 9, 0, 0, {}, {})
                      .element(6, 40, 2, 0, 0, {}, {})
                      .end());
    Element* const added = diagram.composite()->newElement(7, 0, 0, 40);
    added->addToComposite();
    std::vector<unsigned short> types;
    for (Element* element : diagram.composite()->elements())
        types.push_back(element->type());
    EXPECT_EQ(types, (std::vector<unsigned short>{5, 6, 7}));
}

TEST(LegacyItemLists, AttachListsEveryItemAndCopiesStayApart)
{
    Diagram diagram;
    Composite* const sheet = diagram.composite();
    LegacyKfd::ItemLists items;
    items.horWires.append(sheet->newHorWire());
    items.horWires.append(sheet->newHorWire());
    items.elements.append(sheet->newElement(3, 1, 1, 40));
    // The copy holds the same item pointers in lists of its own, so appending to it leaves the
    // first lists alone.
    LegacyKfd::ItemLists copy = items;
    copy.constants.append(sheet->newConstant());
    EXPECT_TRUE(items.constants.isEmpty());
    CellProbe probe([&] { sheet->elements(); });
    attachItems(items);
    EXPECT_EQ(probe.notifications(), 1);
    EXPECT_EQ(sheet->horWires(), items.horWires);
    EXPECT_EQ(sheet->elements(), items.elements);
    EXPECT_TRUE(sheet->constants().isEmpty());
    // The constant is listed only in the copy, so it is still the test's.
    LegacyKfd::ItemLists orphans;
    // Only the constant is handed over: deleting the whole copy would also free the wires and the
    // element, which the sheet now owns.
    orphans.constants = copy.constants;
    deleteItems(orphans);
}

} // namespace
