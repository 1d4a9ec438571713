/*
 * Checks what the monitor takes from QSettings when it opens and what it leaves there for the next
 * run: bus mode, rates, flags, zoom and layout. Values get in either through the store before
 * open() or through the Options dialog and the zoom actions on an open window. Cases that look at
 * written keys close the window first, and those that play a second run also reset `window` before
 * they open it again, so that nothing but the store carries over.
 */
#include "KcmWindowTest.h"
#include "ModalWatch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QHeaderView>
#include <QRadioButton>

#include <gtest/gtest.h>

namespace {

// The keys an accepted Options dialog writes. AcceptedOptionsWriteAllFive expects their exact
// number, so a key added here changes that case too.
char const* const kBusKeys[] = {"CanMon/Mode", "CanMon/RateCAN", "CanMon/RateLIN", "CanMon/ListenOnly",
                                "CanMon/AutoBaud"};

class KcmSettings : public KcmWindowTest {
protected:
    // Opens the Options dialog and lets `answer` fill and close it.
    void options(std::function<void(QDialog&)> const& answer)
    {
        // Arranged before the action is triggered, since the modal dialog holds up that call until
        // the answer closes it.
        Answer<void> const modal = answerNextModal([answer](QWidget* widget) {
            if (auto* dialog = qobject_cast<QDialog*>(widget))
                answer(*dialog);
        });
        action("options")->trigger();
        // A failed ASSERT returns from this helper only; the case that called it goes on.
        ASSERT_TRUE(modal->came());
    }

    static int storedBusKeys()
    {
        QSettings store;
        int count = 0;
        for (char const* key : kBusKeys)
            count += store.contains(QLatin1String(key)) ? 1 : 0;
        return count;
    }
};

TEST_F(KcmSettings, FirstRunDefaults)
{
    open();
    MainWindow::Impl::Settings& settings = *parts().settings;
    EXPECT_EQ(settings.mode.get(), "CAN");
    EXPECT_EQ(settings.rateCan.get(), 1);
    // 5216 is 0x1460, which the mode field shows as LIN 2.0 at 9.6 kbit/s.
    EXPECT_EQ(settings.rateLin.get(), 5216);
    EXPECT_FALSE(settings.listenOnly.get());
    EXPECT_TRUE(settings.autoBaud.get());
    QFont font = parts().textEdit->document()->defaultFont();
    EXPECT_EQ(font.family(), "Courier New");
    EXPECT_EQ(font.pointSizeF(), parts().fontPointSizeMin);
}

TEST_F(KcmSettings, StoredValuesAreTakenAsTheirType)
{
    {
        QSettings store;
        // All values go in as strings. "7" becomes the number 7, "fast" is no number and gives 0
        // rather than the default 5216, and "lin" in small letters does not count as LIN, so the
        // window opens in CAN mode.
        store.setValue("CanMon/Mode", "lin");
        store.setValue("CanMon/RateCAN", "7");
        store.setValue("CanMon/RateLIN", "fast");
        store.setValue("CanMon/ListenOnly", "true");
    }
    open();
    MainWindow::Impl::Settings& settings = *parts().settings;
    EXPECT_FALSE(settings.isLin());
    EXPECT_EQ(settings.rateCan.get(), 7);
    EXPECT_EQ(settings.rateLin.get(), 0);
    EXPECT_TRUE(settings.listenOnly.get());
    EXPECT_EQ(field("mode"), "CAN 2.0 250 kbit/s Listen Only");
}

TEST_F(KcmSettings, CancelledOptionsWriteNoBusKey)
{
    open();
    options([](QDialog& dialog) { dialog.reject(); });
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(storedBusKeys(), 0);
    EXPECT_TRUE(QSettings().contains("MainWindow/State"));
    EXPECT_TRUE(QSettings().contains("MainWindow/TableHeaderState3"));
    // A size that was never zoomed leaves no key, while the layout is written at every close that
    // goes through.
    EXPECT_FALSE(QSettings().contains("MainWindow/FontPointSize"));
}

TEST_F(KcmSettings, AcceptedOptionsWriteAllFive)
{
    open();
    // Accepted without a change, the dialog still writes all the keys, those with default values
    // included.
    options([](QDialog& dialog) { dialog.accept(); });
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(storedBusKeys(), 5);
    QSettings store;
    EXPECT_EQ(store.value("CanMon/Mode").toString(), "CAN");
    EXPECT_EQ(store.value("CanMon/RateLIN").toInt(), 5216);
}

TEST_F(KcmSettings, OptionsChooseTheBusAndItsRate)
{
    open();
    options([](QDialog& dialog) {
        EXPECT_TRUE(dialog.findChild<QRadioButton*>("can")->isChecked());
        // The current entry is found by its data and not by its place: the default rate is 1,
        // while the first entry of the list carries 8.
        EXPECT_EQ(dialog.findChild<QComboBox*>("can-modes")->currentData().toInt(), 1);
        EXPECT_FALSE(dialog.findChild<QComboBox*>("lin-modes")->isEnabled());
        EXPECT_EQ(dialog.findChild<QComboBox*>("can-modes")->itemData(0).toInt(), 8);
        EXPECT_TRUE(saveScreenshot(dialog, "options"));
        dialog.findChild<QRadioButton*>("lin")->setChecked(true);
        EXPECT_TRUE(dialog.findChild<QComboBox*>("lin-modes")->isEnabled());
        EXPECT_FALSE(dialog.findChild<QCheckBox*>("listen-only")->isEnabled());
        auto* lin = dialog.findChild<QComboBox*>("lin-modes");
        lin->setCurrentIndex(lin->findData(1128));
        dialog.findChild<QCheckBox*>("auto-baud")->setChecked(false);
        dialog.accept();
    });
    settle();
    // The field has no "Auto-Baud" at its end because the box was unchecked in the dialog.
    EXPECT_EQ(field("mode"), "LIN 1.3 19.2 kbit/s");
    ASSERT_TRUE(closeWindow());
    window.reset();

    open();
    EXPECT_TRUE(parts().settings->isLin());
    EXPECT_EQ(parts().settings->rateLin.get(), 1128);
    EXPECT_FALSE(parts().settings->autoBaud.get());
}

TEST_F(KcmSettings, ZoomStaysAboveTheStartingSizeAndIsKept)
{
    open();
    double start = parts().fontPointSizeMin;
    // The starting size is also the smallest, so zooming out here changes nothing. Each step is
    // one point: two steps in give start + 2, and after the reopening two steps out lead back to
    // the start.
    action("zoom-out")->trigger();
    EXPECT_EQ(parts().textEdit->document()->defaultFont().pointSizeF(), start);
    action("zoom-in")->trigger();
    action("zoom-in")->trigger();
    EXPECT_EQ(parts().textEdit->document()->defaultFont().pointSize(), int(start) + 2);
    ASSERT_TRUE(closeWindow());
    EXPECT_EQ(QSettings().value("MainWindow/FontPointSize").toInt(), int(start) + 2);
    window.reset();

    open();
    EXPECT_EQ(parts().textEdit->document()->defaultFont().pointSize(), int(start) + 2);
    action("zoom-out")->trigger();
    action("zoom-out")->trigger();
    EXPECT_EQ(parts().textEdit->document()->defaultFont().pointSizeF(), start);
    ASSERT_TRUE(closeWindow());
    // toInt() gives 0 for a missing key as well as for a stored 0; either means that no zoom is
    // kept.
    EXPECT_EQ(QSettings().value("MainWindow/FontPointSize").toInt(), 0);
}

TEST_F(KcmSettings, LayoutComesBackInTheNextRun)
{
    open();
    parts().table->header()->resizeSection(1, 123);
    window->resize(700, 500);
    ASSERT_TRUE(closeWindow());
    window.reset();
    open();
    EXPECT_EQ(parts().table->header()->sectionSize(1), 123);
    EXPECT_EQ(window->size(), QSize(700, 500));
}

} // namespace
