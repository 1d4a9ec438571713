/*
 * Drives the path bar over a real GraphicsView and Diagram, with only the simulation faked. A test
 * nests composites, shows the inside of one of them, lets pending updates run with pumpUpdatePass,
 * and then reads the bar back through its QLabel children. Presses are sent as real mouse events,
 * and their effect is judged by the scene the view shows afterwards. The tests cover the text of
 * the row, navigation, the ban on it during a drag, the collapse in a narrow bar and names that
 * contain markup.
 */
#include "EventLoop.h"
#include "FakeCommands.h"
#include "FakeItems.h"
#include "FakeSimulationFront.h"

#include "commands/MoveState.h"
#include "editor/CompositePathWidget.h"
#include "editor/Diagram.h"
#include "editor/GraphicsScene.h"
#include "editor/GraphicsView.h"
#include "items/Composite.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTextDocument>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

// The bar above a real view, as the main window stacks them, over a diagram whose top level is shown.
class CompositePathWidgetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = std::make_unique<QWidget>();
        auto* layout = new QVBoxLayout(host.get());
        view = new GraphicsView(host.get());
        bar = new CompositePathWidget(view, host.get());
        layout->addWidget(bar);
        layout->addWidget(view);
        auto front = std::make_unique<FakeSimulationFront>();
        // Kept as a raw pointer before the move, since the diagram owns the front from then on;
        // tests use it to switch the running state.
        simulation = front.get();
        diagram = std::make_unique<Diagram>(view, std::move(front));
        view->showScene(diagram->scene());
        host->resize(900, 300);
        host->show();
        pumpUpdatePass();
    }

    void TearDown() override
    {
        // The view lets go of the scene before the diagram that owns it is destroyed, and the host
        // goes last because it owns the view that the diagram was given.
        view->setScene(nullptr);
        diagram.reset();
        host.reset();
        pumpUpdatePass();
    }

    // Composites named so, each inside the one before it, the first on the top level.
    std::vector<Composite*> nest(QStringList const& names)
    {
        std::vector<Composite*> chain;
        GraphicsScene* scene = diagram->scene();
        for (QString const& name : names) {
            chain.push_back(addComposite(scene, 13, 13, name));
            scene = chain.back()->innerScene();
        }
        return chain;
    }

    void showInside(Composite* composite)
    {
        view->showScene(composite->innerScene());
        pumpUpdatePass();
    }

    // The labels the bar shows, from left to right.
    std::vector<QLabel*> shownLabels() const
    {
        std::vector<QLabel*> labels;
        for (QLabel* label : bar->findChildren<QLabel*>()) {
            // isHidden tells whether the label itself was hidden, whatever the state of its
            // parents.
            if (!label->isHidden())
                labels.push_back(label);
        }
        // findChildren does not sort by place, so the visible order has to come from the x
        // coordinates.
        std::sort(labels.begin(), labels.end(),
                  [](QLabel* a, QLabel* b) { return a->x() < b->x(); });
        return labels;
    }

    // What a reader sees in the row: each label's text as rendered, markup and pictures left out.
    QStringList shownRow() const
    {
        QStringList row;
        for (QLabel* label : shownLabels()) {
            // Rendering turns a picture into one object replacement character. The lock picture
            // followed by " A" becomes that character and " A", and after removal and trimming
            // just "A".
            QTextDocument document;
            document.setHtml(label->text());
            row << document.toPlainText().remove(QChar::ObjectReplacementCharacter).trimmed();
        }
        return row;
    }

    // Returns the first label with this text, or null if there is none. The index from shownRow
    // holds for shownLabels because no update runs between the two calls.
    QLabel* shownLabel(QString const& text) const
    {
        QStringList const row = shownRow();
        int const index = row.indexOf(text);
        return index < 0 ? nullptr : shownLabels()[static_cast<std::size_t>(index)];
    }

    void setBarWidth(int width)
    {
        // The layout keeps a constant difference between host and bar, so changing the host by the
        // missing amount gives the bar the exact width. If the bar is 880 wide in a host of 900,
        // asking for 100 makes the host 120.
        host->resize(host->width() + width - bar->width(), host->height());
        pumpUpdatePass();
        ASSERT_EQ(bar->width(), width);
    }

    // A left-button press, delivered as the window system would: a label passes it on to the bar.
    void press(QWidget* widget, QPoint const& position)
    {
        QMouseEvent event(QEvent::MouseButtonPress, position, widget->mapToGlobal(position), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &event);
        pumpUpdatePass();
    }

    void click(QLabel* label) { press(label, label->rect().center()); }

    std::unique_ptr<QWidget> host;
    GraphicsView* view = nullptr;
    CompositePathWidget* bar = nullptr;
    FakeSimulationFront* simulation = nullptr;
    std::unique_ptr<Diagram> diagram;
};

QString const home = QString::fromUtf8("Домой");

TEST_F(CompositePathWidgetTest, HiddenOnTheTopLevel)
{
    std::vector<Composite*> chain = nest({"A"});
    EXPECT_TRUE(bar->isHidden());
    showInside(chain[0]);
    EXPECT_FALSE(bar->isHidden());
    view->showScene(diagram->scene());
    pumpUpdatePass();
    EXPECT_TRUE(bar->isHidden());
}

TEST_F(CompositePathWidgetTest, RowNamesEveryLevelWithTheShownOneBold)
{
    std::vector<Composite*> chain = nest({"A", "B", "C"});
    chain[0]->setLocked(true);
    showInside(chain[2]);
    EXPECT_EQ(shownRow(), QStringList({home, ">", "A", ">", "B", ">", "C"}));
    EXPECT_EQ(shownLabel("A")->text(), "<img src=':/images/dialogs/block-path-lock.png'> A");
    EXPECT_EQ(shownLabel("B")->text(), "B");
    EXPECT_EQ(shownLabel("C")->text(), "<b>C</b>");
    // The 10 is the height the bar adds around its labels.
    EXPECT_EQ(bar->sizeHint().height(), shownLabel("C")->height() + 10);
    // A minimum of 1 lets the window shrink below the length of the path; the bar then shortens
    // its row.
    EXPECT_EQ(bar->minimumSizeHint().width(), 1);
}

TEST_F(CompositePathWidgetTest, RenamingAndLockingShowAtOnce)
{
    std::vector<Composite*> chain = nest({"A", "B"});
    showInside(chain[1]);
    // The shown composite and an outer one both change before a single pump, so the row must pick
    // up changes at every level, not just the last.
    chain[1]->setName("Pump");
    chain[1]->setLocked(true);
    chain[0]->setName("Station");
    pumpUpdatePass();
    EXPECT_EQ(shownRow(), QStringList({home, ">", "Station", ">", "Pump"}));
    EXPECT_EQ(shownLabel("Pump")->text(), "<b><img src=':/images/dialogs/block-path-lock.png'> Pump</b>");
}

struct PathClickCase {
    char const* label;
    // Index into the chain A, B, C of the composite whose inside is shown after the click; -1 for
    // the top level.
    int shown;
};

class CompositePathClick : public CompositePathWidgetTest,
                           public ::testing::WithParamInterface<PathClickCase> {};

TEST_P(CompositePathClick, ShowsTheLevelClicked)
{
    std::vector<Composite*> chain = nest({"A", "B", "C"});
    showInside(chain[2]);
    QLabel* label = shownLabel(QString::fromUtf8(GetParam().label));
    // Stops here if the label is missing, because click dereferences it.
    ASSERT_NE(label, nullptr);
    click(label);
    int const shown = GetParam().shown;
    EXPECT_EQ(view->diagramScene(), shown < 0 ? diagram->scene() : chain[shown]->innerScene());
}

// "C" is the level already shown and ">" finds the first separator; clicking either must leave the
// view at index 2.
INSTANTIATE_TEST_SUITE_P(Levels, CompositePathClick,
                         ::testing::Values(PathClickCase{"Домой", -1}, PathClickCase{"A", 0},
                                           PathClickCase{"B", 1}, PathClickCase{"C", 2},
                                           PathClickCase{">", 2}));

TEST_F(CompositePathWidgetTest, DragInProgressForbidsNavigation)
{
    std::vector<Composite*> chain = nest({"A", "B"});
    showInside(chain[1]);
    EXPECT_EQ(shownLabel(home)->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(shownLabel("A")->cursor().shape(), Qt::PointingHandCursor);
    // The shown level keeps the arrow, as a click on it leads nowhere new.
    EXPECT_EQ(shownLabel("B")->cursor().shape(), Qt::ArrowCursor);

    auto* item = addFake<FakeElement>(chain[1]->innerScene(), 0, 0);
    CommandLog log;
    // Starting this move puts the diagram in mid-drag without any mouse events; it stays in
    // progress until the cancel at the end.
    diagram->moveCommandHolder()->start(std::make_unique<ScriptedMove>(CommandScript{"M", &log, {item}}));
    pumpUpdatePass();
    EXPECT_EQ(shownLabel(home)->cursor().shape(), Qt::ArrowCursor);
    EXPECT_EQ(shownLabel("A")->cursor().shape(), Qt::ArrowCursor);
    click(shownLabel(home));
    EXPECT_EQ(view->diagramScene(), chain[1]->innerScene());

    // A running simulation allows navigation again although the move has not ended.
    simulation->running.set(true);
    pumpUpdatePass();
    EXPECT_EQ(shownLabel("A")->cursor().shape(), Qt::PointingHandCursor);
    click(shownLabel("A"));
    EXPECT_EQ(view->diagramScene(), chain[0]->innerScene());
    // Ends the move while log and the item it refers to still exist; log is a local and is gone
    // before TearDown destroys the diagram.
    diagram->moveCommandHolder()->cancel();
}

TEST_F(CompositePathWidgetTest, NarrowBarKeepsTheTwoInnermostLevels)
{
    std::vector<Composite*> chain = nest({"Level one", "Level two", "Level three", "Level four", "Level five"});
    showInside(chain[4]);
    setBarWidth(100);
    EXPECT_EQ(shownRow(), QStringList({home, "...", ">", "Level four", ">", "Level five"}));
    // The two innermost levels stay even when they do not fit: the last label runs past the edge
    // of the bar.
    EXPECT_GT(shownLabels().back()->geometry().right(), bar->width());

    setBarWidth(1200);
    EXPECT_EQ(shownRow(), QStringList({home, ">", "Level one", ">", "Level two", ">", "Level three", ">",
                                       "Level four", ">", "Level five"}));
    // Room for all but the outermost level, which gives way to the ellipsis.
    QLabel* outermost = shownLabel("Level one");
    QLabel* separator = shownLabels()[1];
    // The ellipsis is hidden in the full row, so shownLabel cannot find it. It is taken by its
    // position among the bar's children, and the next line guards that assumption.
    QLabel* ellipsis = bar->findChildren<QLabel*>().at(1);
    ASSERT_EQ(ellipsis->text(), "...");
    // QRect::right() is the last pixel inside, so adding 1 gives the edge after the label.
    int const fullEnd = shownLabels().back()->geometry().right() + 1;
    // The exact width for the shortened row: the full row with its margin of 5, less one separator
    // and "Level one" with a gap of 5 each, plus the ellipsis with its gap. With fullEnd 500 and
    // widths 10, 60 and 15, that is 505 - 80 + 20 = 445.
    setBarWidth(fullEnd + 5 - (10 + separator->width() + outermost->width()) + 5 + ellipsis->width());
    EXPECT_EQ(shownRow(), QStringList({home, "...", ">", "Level two", ">", "Level three", ">", "Level four",
                                       ">", "Level five"}));
    EXPECT_EQ(shownLabels().back()->geometry().right() + 1 + 5, bar->width());
    // One pixel less than the exact fit must drop the next level too.
    setBarWidth(bar->width() - 1);
    EXPECT_EQ(shownRow(), QStringList({home, "...", ">", "Level three", ">", "Level four", ">", "Level five"}));

    // "Level one" is hidden now but keeps its geometry; a press on the bar at that place must not
    // open it.
    QPoint const hiddenPlace = outermost->geometry().center();
    press(bar, hiddenPlace);
    EXPECT_NE(view->diagramScene(), chain[0]->innerScene());
    // The collapse must not shift the targets: the third name still opens the third composite.
    click(shownLabel("Level three"));
    EXPECT_EQ(view->diagramScene(), chain[2]->innerScene());
}

// Names come from files: whatever markup they hold is shown as typed and never acts.
class CompositePathMarkupName : public CompositePathWidgetTest,
                                public ::testing::WithParamInterface<char const*> {};

// shownRow renders markup, so a name put in unescaped would come back changed, "<b>x</b>" as "x".
// The inner name gets a "2" to keep the two labels distinct.
TEST_P(CompositePathMarkupName, IsShownAsTyped)
{
    QString const name = QString::fromUtf8(GetParam());
    std::vector<Composite*> chain = nest({name, name + "2"});
    showInside(chain[1]);
    EXPECT_EQ(shownRow(), QStringList({home, ">", name, ">", name + "2"}));
    QLabel* outer = shownLabel(name);
    ASSERT_NE(outer, nullptr);
    // With the format fixed, Qt does not guess from the text whether a name is rich or plain.
    EXPECT_EQ(outer->textFormat(), Qt::RichText);
    // For the name holding a link, the click must still open the level.
    click(outer);
    EXPECT_EQ(view->diagramScene(), chain[0]->innerScene());
}

INSTANTIATE_TEST_SUITE_P(Names, CompositePathMarkupName,
                         ::testing::Values("<b>x</b>", "<a href='https://example.org'>link</a>", "a&amp;b",
                                           "<img src='x.png'>", "1 < 2 > 0"));

} // namespace
