// A lock freezes a composite's inside and every level nested in it, also below a composite whose
// own lock is clear, as a file may hold it: no pin renaming by double click, no edits inside, no
// pins dialog from an internal terminal.

#include "TerminalTest.h"

#include "CaseName.h"

#include "commands/MoveState.h"
#include "items/Composite.h"
#include "items/InternalInput.h"

#include <QWidget>

namespace {

struct LockedAncestorCase {
    char const* name;
    bool outerLocked;
    bool innerLocked;
    // What the inner composite and its inside still allow.
    bool renamesPinOnDoubleClick;
    bool insideEditable;
    QStringList terminalEntries;
};

// The composite A at the top level holds B with the input "a"; B holds C.
class LockedAncestor : public TerminalTest, public ::testing::WithParamInterface<LockedAncestorCase> {
protected:
    void SetUp() override
    {
        TerminalTest::SetUp();
        outer = addComposite(scene(), 0, 0, QString("A"));
        inner = addComposite(outer->innerScene(), 0, 0, QString("B"));
        setPinNames(inner->inputSide(), {"a"});
        setPinNames(inner->outputSide(), {"x"});
        nested = addComposite(inner->innerScene(), 260, 260, QString("C"));
    }

    Composite* outer = nullptr;
    Composite* inner = nullptr;
    Composite* nested = nullptr;
};

TEST_P(LockedAncestor, FreezesEverythingBelowTheLock)
{
    LockedAncestorCase const& c = GetParam();
    outer->setLocked(c.outerLocked);
    inner->setLocked(c.innerLocked);

    // The input's row of B.
    QPointF const pinRow(-20, 65);
    if (c.renamesPinOnDoubleClick) {
        auto const title = answerNextModal([](QWidget* modal) {
            QString const shown = modal->windowTitle();
            modal->close();
            return shown;
        });
        doubleClick(inner, Qt::NoModifier, pinRow);
        EXPECT_EQ(title->value(), QString("Переименовать вход"));
    } else {
        expectNoModalDuring([&] { doubleClick(inner, Qt::NoModifier, pinRow); });
    }

    EXPECT_EQ(inner->innerScene()->isEditable(), c.insideEditable);
    EXPECT_EQ(nested->innerScene()->isEditable(), c.insideEditable);
    auto* terminal = add<InternalInput>(0, 130, inner->innerScene());
    terminal->setName("a");
    EXPECT_EQ(ownMenuEntries(terminal), c.terminalEntries);
}

INSTANTIATE_TEST_SUITE_P(
    Locks, LockedAncestor,
    ::testing::Values(LockedAncestorCase{"NothingLocked", false, false, true, true, {"Выбрать из списка"}},
                      LockedAncestorCase{"OwnLock", false, true, false, false, {}},
                      LockedAncestorCase{"LockedAncestorOnly", true, false, false, false, {}},
                      LockedAncestorCase{"BothLocked", true, true, false, false, {}}),
    ByCaseName());

} // namespace
