/*
 * Checks what a comment label does as a part of a diagram: its default state, equality, change
 * notification, text search, digest, cloning, undo, dialog, menu and mouse handling. The fixture
 * sends hand-made scene events to a comment or calls its editing methods directly, and the tests
 * then look at the properties, the scene's component list and the undo stack. Dialogs run modally,
 * so an answer has to be registered before the call that opens one. Tests that start the
 * simulation stop it again before they end.
 */
#include "CommentTest.h"

#include "commands/MoveState.h"
#include "commands/UndoStack.h"
#include "dialogs/DialogCommentLabel.h"
#include "items/CloningMap.h"

#include "cells/FormulaCell.h"

#include <QAction>
#include <QCryptographicHash>
#include <QGraphicsSceneContextMenuEvent>
#include <QGraphicsSceneMouseEvent>
#include <QMenu>
#include <QtEndian>

#include <ostream>

namespace {

class CommentLabelTest : public CommentTest {
protected:
    // Sends the press straight to the comment, so the scene does not look up which item lies under
    // the point. The position is given both in the comment's coordinates and in the scene's, as a
    // real event would carry it.
    void press(CommentLabel* comment, QPointF const& scenePos)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMousePress);
        event.setWidget(window->view()->viewport());
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setPos(comment->mapFromScene(scenePos));
        event.setScenePos(scenePos);
        scene()->sendEvent(comment, &event);
    }

    // A left double click at the scene point; the base handling may start a drag, which is
    // dropped.
    void doubleClick(CommentLabel* comment, QPointF const& scenePos)
    {
        QGraphicsSceneMouseEvent event(QEvent::GraphicsSceneMouseDoubleClick);
        event.setWidget(window->view()->viewport());
        event.setButton(Qt::LeftButton);
        event.setButtons(Qt::LeftButton);
        event.setPos(comment->mapFromScene(scenePos));
        event.setScenePos(scenePos);
        scene()->sendEvent(comment, &event);
        diagram->moveCommandHolder()->cancel();
    }

    // Runs the comment dialog from a menu event of the window; `edit` changes what the dialog
    // shows before it is accepted.
    void editInDialog(CommentLabel* comment, std::function<void(CommentLabelProperties&)> const& edit)
    {
        // Registered before editProperties() is called, because that call does not return until
        // the dialog is closed. The ASSERT inside leaves only this lambda, not the test.
        answerNextModal([edit](QWidget* modal) {
            auto* dialog = qobject_cast<DialogCommentLabel*>(modal);
            ASSERT_NE(dialog, nullptr);
            // Starts from what the dialog shows and not from the comment, so a field that `edit`
            // leaves alone makes the round trip through the dialog's widgets and has to come back
            // unchanged.
            CommentLabelProperties p = dialog->properties();
            edit(p);
            dialog->setProperties(p);
            dialog->accept();
        });
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setWidget(window->view()->viewport());
        comment->editProperties(&event);
    }

    QStringList menuEntries(CommentLabel* comment)
    {
        QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
        event.setWidget(window->view()->viewport());
        QMenu menu;
        comment->fillEditingMenu(&menu, &event);
        return entries(menu);
    }

    // Separators have no useful text, so they appear as "-" and their places are compared too.
    static QStringList entries(QMenu const& menu)
    {
        QStringList texts;
        for (QAction* a : menu.actions())
            texts << (a->isSeparator() ? QString("-") : a->text());
        return texts;
    }
};

TEST_F(CommentLabelTest, NewCommentHasTheDefaultLook)
{
    CommentLabel* comment = add(26, 39);
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_EQ(comment->height(), 195u);
    CommentLabelProperties const p = comment->properties();
    EXPECT_EQ(p.text, QString("Текст"));
    EXPECT_EQ(p.fontFamily, QString("Arial"));
    EXPECT_EQ(p.fontPixelSize, 16);
    EXPECT_EQ(p.textColor, qRgba(0, 0, 0, 255));
    EXPECT_EQ(p.outlineColor, qRgba(15, 97, 58, 255));
    EXPECT_EQ(p.fillColor, qRgba(255, 255, 255, 255));
    EXPECT_TRUE(p.outline);
    EXPECT_TRUE(p.fill);
    // 0x21 is Qt::AlignLeft (0x01) with Qt::AlignTop (0x20).
    EXPECT_EQ(static_cast<int>(p.alignment), 0x21);
    // QGraphicsItem::UserType is 65536, so this is UserType + 16.
    EXPECT_EQ(comment->type(), 65552);
    EXPECT_EQ(comment->zValue(), 800);
    EXPECT_EQ(comment->pos(), QPointF(26, 39));
    EXPECT_EQ(scene()->components(), QVector<AbstractComponent*>{comment});
    // Removing takes the comment out of both the component list and the Qt scene but does not
    // destroy it: the same pointer is used to put it back.
    comment->removeFromScene();
    EXPECT_TRUE(scene()->components().isEmpty());
    EXPECT_EQ(comment->scene(), nullptr);
    comment->addToScene();
    EXPECT_EQ(comment->scene(), scene());
}

// Each entry changes a single field of a fresh default value, so a comparison that forgets that
// field fails under its index. A new field in the properties needs an entry here.
TEST_F(CommentLabelTest, PropertiesAreEqualOnlyWhenAllFieldsAre)
{
    CommentLabelProperties const base;
    std::vector<std::function<void(CommentLabelProperties&)>> const changes = {
        [](CommentLabelProperties& p) { p.text = "x"; },
        [](CommentLabelProperties& p) { p.fontFamily = "Courier"; },
        [](CommentLabelProperties& p) { p.fontPixelSize = 17; },
        [](CommentLabelProperties& p) { p.textColor = qRgb(1, 0, 0); },
        [](CommentLabelProperties& p) { p.outlineColor = qRgb(1, 0, 0); },
        [](CommentLabelProperties& p) { p.fillColor = qRgb(1, 0, 0); },
        [](CommentLabelProperties& p) { p.outline = false; },
        [](CommentLabelProperties& p) { p.fill = false; },
        [](CommentLabelProperties& p) { p.alignment = Qt::AlignRight | Qt::AlignTop; },
    };
    for (std::size_t i = 0; i < changes.size(); ++i) {
        CommentLabelProperties p;
        // Checked before each change, so that the inequality below can come only from the one
        // field.
        EXPECT_TRUE(p == base);
        changes[i](p);
        EXPECT_FALSE(p == base) << i;
        EXPECT_TRUE(p != base) << i;
    }
}

struct VisibilityCase {
    char const* name;
    bool outline;
    bool fill;
    QString text;
    bool noBox;
    bool invisible;
};

void PrintTo(VisibilityCase const& c, std::ostream* os)
{
    *os << c.name;
}

// Works on the bare properties, so it needs neither a window nor a scene.
class CommentVisibilityTest : public ::testing::TestWithParam<VisibilityCase> {};

// A box is an outline or a fill; invisible means no box and no characters. The text is not
// trimmed: a single line feed draws nothing but still counts as text.
TEST_P(CommentVisibilityTest, InvisibleIsNoBoxAndNoText)
{
    VisibilityCase const& c = GetParam();
    CommentLabelProperties p;
    p.outline = c.outline;
    p.fill = c.fill;
    p.text = c.text;
    EXPECT_EQ(p.hasNoBox(), c.noBox);
    EXPECT_EQ(p.isInvisible(), c.invisible);
}

INSTANTIATE_TEST_SUITE_P(Cases, CommentVisibilityTest,
                         ::testing::Values(VisibilityCase{"box and text", true, true, "a", false, false},
                                           VisibilityCase{"outline, no text", true, false, "", false, false},
                                           VisibilityCase{"fill, no text", false, true, "", false, false},
                                           VisibilityCase{"text alone", false, false, "a", true, false},
                                           VisibilityCase{"a line feed alone", false, false, "\n", true,
                                                          false},
                                           VisibilityCase{"nothing", false, false, "", true, true}));

TEST_F(CommentLabelTest, SettersNotifyOnlyOnChange)
{
    CommentLabel* comment = add(0, 0);
    int reads = 0;
    // The formula reads width, height and text, and counts how often it runs. The sum alone could
    // not show a needless notification, since it would come out the same.
    Cells::FormulaCell<unsigned int> area([&] {
        ++reads;
        return comment->width() * comment->height() + comment->properties().text.size();
    });
    // 260 * 195 = 50700, plus the five letters of the default text.
    EXPECT_EQ(area.get(), 260u * 195u + 5u);
    comment->setWidth(260);
    comment->setHeight(195);
    comment->setProperties(CommentLabelProperties());
    comment->setPosition(0, 0);
    EXPECT_EQ(area.get(), 260u * 195u + 5u);
    // The setters above passed the values already held, so the second get() must have used the
    // stored result.
    EXPECT_EQ(reads, 1);
    // A real change makes the formula run once more: 260 * 13 + 5 = 3385.
    comment->setHeight(13);
    EXPECT_EQ(area.get(), 260u * 13u + 5u);
    EXPECT_EQ(reads, 2);
}

TEST_F(CommentLabelTest, TextSearchFollowsTheCase)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) { p.text = "Пуск\nнасоса"; });
    EXPECT_TRUE(comment->matchesText("насоса", Qt::CaseSensitive));
    EXPECT_TRUE(comment->matchesText("ПУСК", Qt::CaseInsensitive));
    EXPECT_FALSE(comment->matchesText("ПУСК", Qt::CaseSensitive));
    // The search runs over the text as a whole and not line by line, so a pattern with a line feed
    // matches across the break.
    EXPECT_TRUE(comment->matchesText("к\nн", Qt::CaseSensitive));
    EXPECT_FALSE(comment->matchesText("стоп", Qt::CaseInsensitive));
}

// Builds the expected bytes by hand. The values all differ from the defaults and from each other,
// so a swapped or missing field changes the digest. Here that makes 7 bytes of family, 32 of
// numbers, 2 of flags, 4 of alignment and 6 of text, 51 in all.
TEST_F(CommentLabelTest, DigestCoversEveryFieldInTheFileOrder)
{
    CommentLabel* comment = add(26, -39);
    comment->setWidth(65);
    comment->setHeight(52);
    change(comment, [](CommentLabelProperties& p) {
        p.text = "Ток";
        p.fontFamily = "Courier";
        p.fontPixelSize = 12;
        p.textColor = 0xFF102030;
        p.outlineColor = 0xFF405060;
        p.fillColor = 0x80708090;
        p.outline = false;
        p.fill = true;
        p.alignment = Qt::AlignHCenter | Qt::AlignBottom;
    });
    QByteArray bytes = QByteArray("Courier");
    // Position, size, font size and the three colours, four bytes each with the lowest first
    // whatever the machine's byte order. The negative y goes in as two's complement: -39 is
    // 0xFFFFFFD9, stored as D9 FF FF FF. Colours include their alpha.
    for (quint32 v : {26u, static_cast<quint32>(-39), 65u, 52u, 12u, 0xFF102030u, 0xFF405060u, 0x80708090u}) {
        quint32 const le = qToLittleEndian(v);
        bytes.append(reinterpret_cast<char const*>(&le), 4);
    }
    // The flags take one byte each, the outline before the fill.
    bytes.append('\0');
    bytes.append('\1');
    // Qt::AlignHCenter (0x04) with Qt::AlignBottom (0x40).
    quint32 const alignment = qToLittleEndian<quint32>(0x44);
    bytes.append(reinterpret_cast<char const*>(&alignment), 4);
    bytes.append(QString("Ток").toUtf8());
    EXPECT_EQ(comment->hash(), QCryptographicHash::hash(bytes, QCryptographicHash::Md5));
}

// The selection is set before cloning to show that it is neither copied nor part of the digest:
// both digests agree although only the original is selected.
TEST_F(CommentLabelTest, CopyHasTheSameStateAndDigestButNotTheSelection)
{
    CommentLabel* comment = add(26, 39);
    comment->setWidth(65);
    change(comment, [](CommentLabelProperties& p) {
        p.text = "copy me";
        p.alignment = Qt::AlignRight | Qt::AlignVCenter;
    });
    comment->setSelectionState(true);
    CloningMap map;
    std::unique_ptr<AbstractComponent> copy = comment->clone(map, scene());
    auto* copied = dynamic_cast<CommentLabel*>(copy.get());
    ASSERT_NE(copied, nullptr);
    // The clone has to enter itself in the map under its original, which is how other cloned
    // objects can find it. mapPointers() comes after cloning, when the map is filled.
    EXPECT_EQ(map.lookup<AbstractComponent>(comment), copied);
    copied->mapPointers(map);
    EXPECT_EQ(copied->positionX(), 26);
    EXPECT_EQ(copied->positionY(), 39);
    EXPECT_EQ(copied->pos(), QPointF(26, 39));
    EXPECT_EQ(copied->width(), 65u);
    EXPECT_EQ(copied->height(), 195u);
    EXPECT_TRUE(copied->properties() == comment->properties());
    EXPECT_FALSE(copied->selectionState());
    // The copy already knows the scene it is meant for, but it is not shown there: scene() stays
    // null as nothing has added it.
    EXPECT_EQ(copied->graphicsScene(), scene());
    EXPECT_EQ(copied->scene(), nullptr);
    EXPECT_EQ(copied->hash(), comment->hash());
    // The copy has properties of its own, so a change to it must make the two digests differ.
    change(copied, [](CommentLabelProperties& p) { p.textColor = qRgb(0, 0, 1); });
    EXPECT_NE(copied->hash(), comment->hash());
}

// Two fields change at once, yet a single undo brings both back and leaves the stack empty.
TEST_F(CommentLabelTest, PropertyChangeIsOneUndoStep)
{
    CommentLabel* comment = add(0, 0);
    CommentLabelProperties const before = comment->properties();
    CommentLabelProperties after = before;
    after.text = "new";
    after.fontPixelSize = 20;
    comment->undoableSetProperties(after);
    EXPECT_TRUE(comment->properties() == after);
    undoStack()->undo();
    EXPECT_TRUE(comment->properties() == before);
    EXPECT_FALSE(undoStack()->canUndo());
    undoStack()->redo();
    EXPECT_TRUE(comment->properties() == after);
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_EQ(comment->height(), 195u);
}

// Without this check an unchanged value would leave an undo step that does nothing.
TEST_F(CommentLabelTest, EqualPropertiesPushNothing)
{
    CommentLabel* comment = add(0, 0);
    comment->undoableSetProperties(comment->properties());
    EXPECT_FALSE(undoStack()->canUndo());
}

// Only turning the box on refits it. Turning it off leaves width and height stored, although the
// box is no longer drawn.
TEST_F(CommentLabelTest, TurningTheBoxOffKeepsTheSize)
{
    CommentLabel* comment = add(0, 0);
    CommentLabelProperties p = comment->properties();
    p.outline = false;
    p.fill = false;
    comment->undoableSetProperties(p);
    EXPECT_TRUE(comment->properties().hasNoBox());
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_EQ(comment->height(), 195u);
}

TEST_F(CommentLabelTest, TurningTheBoxOnFitsItToTheTextAndUndoRestoresBoth)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) {
        p.outline = false;
        p.fill = false;
    });
    // A size unlike the fitted one, so that fitting and its undo can be seen. Both numbers lie on
    // the grid of 13: 30 and 2 steps.
    comment->setWidth(390);
    comment->setHeight(26);
    CommentLabelProperties const boxless = comment->properties();
    CommentLabelProperties boxed = boxless;
    boxed.fill = true;
    // Read while the comment has no box yet: the size needed depends on the text and font and not
    // on the box flags.
    QSize const block = comment->impl().textBlockSize();
    auto const up = [](int v) { return static_cast<unsigned int>((v + 12) / 13 * 13); };

    // Properties and size change in one step, so one undo must restore the flags and the 390 x 26
    // together. Undoing again after redo shows that the old size is still kept.
    comment->undoableSetProperties(boxed);
    EXPECT_TRUE(comment->properties() == boxed);
    EXPECT_EQ(comment->width(), up(block.width()));
    EXPECT_EQ(comment->height(), up(block.height()));
    undoStack()->undo();
    EXPECT_TRUE(comment->properties() == boxless);
    EXPECT_EQ(comment->width(), 390u);
    EXPECT_EQ(comment->height(), 26u);
    undoStack()->redo();
    EXPECT_TRUE(comment->properties() == boxed);
    EXPECT_EQ(comment->width(), up(block.width()));
    undoStack()->undo();
    EXPECT_EQ(comment->width(), 390u);
    EXPECT_EQ(comment->height(), 26u);
}

TEST_F(CommentLabelTest, AcceptedDialogChangesThePropertiesUndoably)
{
    CommentLabel* comment = add(0, 0);
    editInDialog(comment, [](CommentLabelProperties& p) {
        p.text = "Две\nстроки";
        p.alignment = Qt::AlignHCenter | Qt::AlignBottom;
        p.fillColor = qRgb(255, 255, 0);
    });
    CommentLabelProperties const p = comment->properties();
    EXPECT_EQ(p.text, QString("Две\nстроки"));
    EXPECT_EQ(p.alignment, Qt::AlignHCenter | Qt::AlignBottom);
    EXPECT_EQ(p.fillColor, qRgb(255, 255, 0));
    // One undo takes back all that the dialog changed, down to the default text.
    undoStack()->undo();
    EXPECT_EQ(comment->properties().text, QString("Текст"));
}

// Both ways of leaving the dialog without a change are run before the single check, so either of
// them pushing a step would make it fail.
TEST_F(CommentLabelTest, DialogAcceptedUnchangedOrRejectedPushesNothing)
{
    CommentLabel* comment = add(0, 0);
    editInDialog(comment, [](CommentLabelProperties&) {});
    rejectNextDialog();
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    comment->editProperties(&event);
    EXPECT_FALSE(undoStack()->canUndo());
}

// Accepting a result that is neither box nor text removes the comment instead of storing the empty
// properties, which is why undo brings it back with its old look and place.
TEST_F(CommentLabelTest, DialogResultWithNothingToShowDeletesTheCommentUndoably)
{
    CommentLabel* comment = add(26, 39);
    CommentLabelProperties const before = comment->properties();
    editInDialog(comment, [](CommentLabelProperties& p) {
        p.text.clear();
        p.outline = false;
        p.fill = false;
    });
    EXPECT_FALSE(scene()->components().contains(comment));
    EXPECT_EQ(comment->scene(), nullptr);
    undoStack()->undo();
    EXPECT_TRUE(scene()->components().contains(comment));
    EXPECT_TRUE(comment->properties() == before);
    // The comment must outlive its removal, as undo returns the same object and the test goes on
    // using its pointer.
    EXPECT_EQ(QPoint(comment->positionX(), comment->positionY()), QPoint(26, 39));
    undoStack()->redo();
    EXPECT_FALSE(scene()->components().contains(comment));
}

// A comment that is invisible already (a diagram file may hold one) goes when its dialog is
// accepted unchanged.
TEST_F(CommentLabelTest, AcceptingTheDialogOfAnInvisibleCommentDeletesIt)
{
    CommentLabel* comment = add(0, 0);
    change(comment, [](CommentLabelProperties& p) {
        p.text.clear();
        p.outline = false;
        p.fill = false;
    });
    // Equal properties alone push nothing, so the check for an invisible result has to come
    // before, or apart from, the one for a change.
    editInDialog(comment, [](CommentLabelProperties&) {});
    EXPECT_FALSE(scene()->components().contains(comment));
    undoStack()->undo();
    EXPECT_TRUE(scene()->components().contains(comment));
}

struct CommentMenuCase {
    char const* name;
    bool inComposite;
    // Set on the composite in every case, but it matters only to a comment inside it.
    bool locked;
    bool properties;
};

void PrintTo(CommentMenuCase const& c, std::ostream* os)
{
    *os << c.name;
}

class CommentMenuTest : public CommentLabelTest, public ::testing::WithParamInterface<CommentMenuCase> {};

TEST_P(CommentMenuTest, PropertiesOnlyWhereTheSceneIsEditable)
{
    CommentMenuCase const& c = GetParam();
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(c.locked);
    CommentLabel* comment = add(0, 0, c.inComposite ? composite->innerScene() : scene());
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    // The shared edit actions are collected separately and serve as the expected list, so the test
    // does not depend on what they are, only on the extra entry standing before them.
    QMenu common;
    comment->appendEditActions(&common, &event);
    QStringList expected = entries(common);
    // An empty list would make the comparison for the locked composite hold without showing
    // anything.
    ASSERT_FALSE(expected.isEmpty());
    if (c.properties)
        expected.prepend("Свойства");
    EXPECT_EQ(menuEntries(comment), expected);
}

INSTANTIATE_TEST_SUITE_P(Places, CommentMenuTest,
                         ::testing::Values(CommentMenuCase{"top level", false, false, true},
                                           CommentMenuCase{"open composite", true, false, true},
                                           CommentMenuCase{"locked composite", true, true, false}));

TEST_F(CommentLabelTest, PropertiesEntryOpensTheDialog)
{
    CommentLabel* comment = add(0, 0);
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    QMenu menu;
    comment->fillEditingMenu(&menu, &event);
    QAction* entry = menu.actions().first();
    ASSERT_EQ(entry->text(), QString("Свойства"));
    // Has to be in place before trigger(), which opens the dialog and returns only once it is
    // closed. Rejecting it is enough to prove that it came.
    Answer<void> const shown = rejectNextDialog();
    entry->trigger();
    EXPECT_TRUE(shown->came());
}

TEST_F(CommentLabelTest, DoubleClickEditsOnlyAnIdleEditableComment)
{
    auto* composite = addComposite(scene(), 0, 0, QString("c"));
    composite->setLocked(true);
    CommentLabel* top = add(26, 26);
    CommentLabel* locked = add(26, 26, composite->innerScene());
    // The comment at (26, 26) gets this as (4, 14) in its own coordinates, within the band along
    // its left edge.
    QPointF const onText(30, 40);
    Answer<void> const shown = rejectNextDialog();
    doubleClick(top, onText);
    EXPECT_TRUE(shown->came());
    // The locked comment is tried while the simulation is stopped, and the editable one while it
    // runs, so each condition is shown to block the dialog on its own.
    expectNoModalDuring([&] { doubleClick(locked, onText); });
    simulation->running.set(true);
    expectNoModalDuring([&] { doubleClick(top, onText); });
    simulation->running.set(false);
}

// While the simulation runs, a press must neither select the comment nor begin a move, so the
// diagram cannot be changed with the mouse.
TEST_F(CommentLabelTest, WhileSimulatingPressAndMenuGetThePlainHandling)
{
    CommentLabel* comment = add(26, 26);
    simulation->running.set(true);
    press(comment, QPointF(30, 40));
    EXPECT_FALSE(comment->selectionState());
    EXPECT_FALSE(diagram->moveCommandHolder()->isActive());
    QGraphicsSceneContextMenuEvent event(QEvent::GraphicsSceneContextMenu);
    event.setWidget(window->view()->viewport());
    // Set to accepted beforehand, so that finding it ignored afterwards shows that the comment's
    // handler passed the event on.
    event.setAccepted(true);
    scene()->sendEvent(comment, &event);
    EXPECT_FALSE(event.isAccepted());
    simulation->running.set(false);
}

TEST_F(CommentLabelTest, PressOnTheCornerResizesAndElsewhereMovesTheSelection)
{
    CommentLabel* comment = add(26, 39);
    MoveState* holder = diagram->moveCommandHolder();
    // The corner of the 260 x 195 box is at (286, 234).
    press(comment, QPointF(282, 230));
    // The press only starts the operation; the new size comes from moveTo() and finish(). The
    // pressed point is (256, 191) in the comment, inside the handle area.
    ASSERT_TRUE(holder->isActive());
    EXPECT_TRUE(comment->selectionState());
    // The corner follows the pointer and ends on the grid at (156, 117), the multiples of 13
    // nearest to (150, 120). That gives 156 - 26 = 130 and 117 - 39 = 78.
    holder->moveTo(150, 120);
    holder->finish();
    EXPECT_EQ(comment->width(), 130u);
    EXPECT_EQ(comment->height(), 78u);
    EXPECT_EQ(comment->positionX(), 26);

    press(comment, QPointF(30, 100));
    ASSERT_TRUE(holder->isActive());
    // Now the position moves by what the pointer covers, 26 in both directions, from (26, 39) to
    // (52, 65), and the size stays.
    holder->moveTo(56, 126);
    holder->finish();
    EXPECT_EQ(comment->positionX(), 52);
    EXPECT_EQ(comment->positionY(), 65);
    EXPECT_EQ(comment->width(), 130u);
    // Resize and move are separate steps: the first undo takes back the move, the second the
    // resize.
    undoStack()->undo();
    undoStack()->undo();
    EXPECT_EQ(comment->positionX(), 26);
    EXPECT_EQ(comment->width(), 260u);
    EXPECT_EQ(comment->height(), 195u);
}

} // namespace
