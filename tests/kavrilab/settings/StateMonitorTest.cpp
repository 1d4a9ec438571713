// The state monitor: values published under a path into every monitor tree, the expanded items and
// the header kept in QSettings from one tree to the next, and the window's geometry.

#include "settings/ItemCountMonitor.h"
#include "settings/SMonData.h"
#include "settings/SMonWidget.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <QLayout>
#include <QSettings>
#include <QTemporaryDir>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <memory>

namespace {

class StateMonitorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(configHome.isValid());
        // Sends the settings to a temporary folder of each test, so that tests neither see one
        // another's keys nor touch the user's. It has to come before the first QSettings object,
        // since setPath doesn't affect existing ones.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configHome.path());
        // A QSettings made without arguments finds its file by these two names, so they must be
        // set before the widgets or storedKeys() use one.
        QCoreApplication::setOrganizationName(QStringLiteral("Vazir"));
        QCoreApplication::setApplicationName(QStringLiteral("VazirLab"));
    }

    static void publish(QStringList const& path, int first, int second)
    {
        // Nothing is sent explicitly: the value is published when this pointer, the only
        // reference, goes at the end of the function. The path and both numbers must be in place
        // by then.
        auto data = std::make_shared<SMon::Data>();
        data->setPath(path);
        data->stream() << first << second;
    }

    static QStringList storedKeys() { return QSettings().allKeys(); }

    QTemporaryDir configHome;
};

// Looks only at direct children and compares the first column; deeper items are reached by nested
// calls. Returns null when no child matches, and the tests below use the result unchecked.
QTreeWidgetItem* childNamed(QTreeWidgetItem* item, char const* name)
{
    for (int i = 0; i < item->childCount(); ++i) {
        if (item->child(i)->text(0) == QLatin1String(name))
            return item->child(i);
    }
    return nullptr;
}

TEST_F(StateMonitorTest, APublishedValueAppearsUnderItsPath)
{
    SMon::Widget widget;
    EXPECT_EQ(widget.headerItem()->text(0), QStringLiteral("Property"));
    EXPECT_EQ(widget.headerItem()->text(1), QStringLiteral("Value"));

    publish({"A", "B"}, 1, 2);
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    QTreeWidgetItem* a = widget.topLevelItem(0);
    EXPECT_EQ(a->text(0), QStringLiteral("A"));
    EXPECT_EQ(a->text(1), QString());
    ASSERT_EQ(a->childCount(), 1);
    EXPECT_EQ(a->child(0)->text(0), QStringLiteral("B"));
    // Two items written through the stream, one space between them and none after.
    EXPECT_EQ(a->child(0)->text(1), QStringLiteral("1 2"));

    // Publishing under a known path changes the item in place, so the pointer a stays usable. A
    // new last part, C, adds a child beside B.
    publish({"A", "B"}, 3, 4);
    publish({"A", "C"}, 5, 6);
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    ASSERT_EQ(a->childCount(), 2);
    EXPECT_EQ(a->child(0)->text(1), QStringLiteral("3 4"));
    EXPECT_EQ(a->child(1)->text(0), QStringLiteral("C"));
}

TEST_F(StateMonitorTest, AValueIsPublishedWhenItsLastReferenceGoes)
{
    SMon::Widget widget;
    auto data = std::make_shared<SMon::Data>();
    data->setPath({"Items"});
    data->stream() << 42;
    // The copy shares ownership, so resetting data leaves one reference and the tree stays empty.
    // Only kept.reset() drops the last one and publishes 42.
    auto kept = data;
    data.reset();
    EXPECT_EQ(widget.topLevelItemCount(), 0);
    kept.reset();
    ASSERT_EQ(widget.topLevelItemCount(), 1);
    EXPECT_EQ(widget.topLevelItem(0)->text(1), QStringLiteral("42"));
}

TEST_F(StateMonitorTest, EveryMonitorShowsTheValue)
{
    SMon::Widget first;
    SMon::Widget second;
    publish({"X"}, 7, 8);
    for (SMon::Widget* widget : {&first, &second}) {
        ASSERT_EQ(widget->topLevelItemCount(), 1);
        EXPECT_EQ(widget->topLevelItem(0)->text(1), QStringLiteral("7 8"));
    }
}

TEST_F(StateMonitorTest, WithoutAMonitorPublishingChangesNothing)
{
    // The value isn't kept for later: a monitor opened afterwards starts empty, and nothing
    // reaches the settings.
    publish({"A", "B"}, 1, 2);
    EXPECT_TRUE(storedKeys().isEmpty());
    SMon::Widget widget;
    EXPECT_EQ(widget.topLevelItemCount(), 0);
}

TEST_F(StateMonitorTest, ExpandedItemsComeBackExpanded)
{
    {
        // The widget lives in a scope of its own, because its state has to be stored by the time
        // the scope ends and the keys are read.
        SMon::Widget widget;
        widget.resize(300, 200);
        widget.show();
        publish({"A", "B", "C"}, 1, 2);
        publish({"D", "E"}, 3, 4);
        publish({"F", "G", "H"}, 5, 6);
        QTreeWidgetItem* root = widget.invisibleRootItem();
        childNamed(root, "A")->setExpanded(true);
        childNamed(childNamed(root, "A"), "B")->setExpanded(true);
        // Inside a collapsed item an expanded one is not kept.
        childNamed(childNamed(root, "F"), "G")->setExpanded(true);
    }
    QSettings settings;
    settings.beginGroup(QStringLiteral("SMon"));
    QStringList keys = settings.allKeys();
    keys.sort();
    // D was never expanded, so it has no key. G was expanded inside the collapsed F, so neither of
    // them has one.
    EXPECT_EQ(keys, (QStringList{"Expanded", "Expanded/A", "Expanded/A/B", "HeaderState"}));

    SMon::Widget widget;
    // A new tree has no items until values arrive, so the same paths are published again; the
    // stored keys then decide which items open.
    publish({"A", "B", "C"}, 1, 2);
    publish({"D", "E"}, 3, 4);
    publish({"F", "G", "H"}, 5, 6);
    QTreeWidgetItem* root = widget.invisibleRootItem();
    EXPECT_TRUE(childNamed(root, "A")->isExpanded());
    EXPECT_TRUE(childNamed(childNamed(root, "A"), "B")->isExpanded());
    EXPECT_FALSE(childNamed(root, "D")->isExpanded());
    EXPECT_FALSE(childNamed(root, "F")->isExpanded());
    EXPECT_FALSE(childNamed(childNamed(root, "F"), "G")->isExpanded());
}

TEST_F(StateMonitorTest, TheHeaderComesBackAsItWas)
{
    {
        SMon::Widget widget;
        // The width is restored from what the first widget stored on its way out, so the second
        // must be made after this scope.
        widget.header()->resizeSection(0, 123);
    }
    SMon::Widget widget;
    EXPECT_EQ(widget.header()->sectionSize(0), 123);
}

TEST_F(StateMonitorTest, TheWindowHoldsOneTreeAndKeepsItsGeometry)
{
    {
        ItemCountMonitor monitor;
        EXPECT_EQ(monitor.windowTitle(), QStringLiteral("State Monitor"));
        EXPECT_FALSE(monitor.windowFlags() & Qt::WindowContextHelpButtonHint);
        EXPECT_EQ(monitor.findChildren<SMon::Widget*>().size(), 1);
        EXPECT_EQ(monitor.layout()->contentsMargins(), QMargins());
        monitor.resize(345, 234);
        monitor.show();
        monitor.close();
    }
    EXPECT_TRUE(QSettings().contains(QStringLiteral("MonWindow/Geometry")));
    ItemCountMonitor monitor;
    // The size is already restored by the constructor, before the window is shown.
    EXPECT_EQ(monitor.size(), QSize(345, 234));
}

} // namespace
