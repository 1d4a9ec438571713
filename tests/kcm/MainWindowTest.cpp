/*
 * Runs the whole window against an emulated bus and checks what a user would see: columns, status
 * fields, buttons, command history, filter and clipboard. Frames queued on the emulator reach the
 * table, the log and the rx field through the running capture; commands go the other way and are
 * read back from transmitted(). The capture works beside the window, so cases wait with
 * eventually() for its effects and use settle() after changes made in the window itself. The
 * parameterized case at the end fills the store before it opens the window and measures the status
 * fields.
 */
#include "KcmWindowTest.h"
#include "ModalWatch.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

class KcmMainWindow : public KcmWindowTest {
protected:
    std::vector<int> hiddenColumns()
    {
        std::vector<int> hidden;
        for (int column = 0; column < parts().table->columnCount(); ++column) {
            if (parts().table->isColumnHidden(column))
                hidden.push_back(column);
        }
        return hidden;
    }

    // Entries in the order of the list, where the newest command stands first.
    QStringList history()
    {
        QStringList entries;
        for (int i = 0; i < parts().commandLine->count(); ++i)
            entries << parts().commandLine->itemText(i);
        return entries;
    }

    void enterCommand(QString const& text)
    {
        parts().commandLine->setEditText(text);
        // sendEvent() returns only after the key has been handled, so the history and the edit
        // text can be checked at once. It also means that a command which raises an error box
        // blocks here, and the answer has to be arranged before the call.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        // As from the keyboard: the box has the focus and hands the key to its line edit.
        QApplication::sendEvent(parts().commandLine, &press);
    }

    void setMode(QString const& mode)
    {
        // Changes the setting directly, without the Options dialog, and then lets the window
        // follow.
        parts().settings->mode.set(mode);
        settle();
    }
};

TEST_F(KcmMainWindow, FirstRunShowsTheStoppedDefaults)
{
    open();
    EXPECT_EQ(window->windowTitle(), "Vazir CAN(LIN) Monitor 2.0");
    // 600 wide, or as wide as the status fields need where the fonts make them wider.
    EXPECT_EQ(window->size(), QSize(std::max(600, window->minimumSizeHint().width()), 400));
    EXPECT_EQ(field("mode"), "CAN 2.0 125 kbit/s");
    EXPECT_EQ(field("connection"), "Disconnected");
    EXPECT_EQ(field("bus"), "OK");
    EXPECT_EQ(field("usb"), "OK");
    EXPECT_EQ(field("filter"), "NO");
    EXPECT_EQ(field("rx"), "0");
    EXPECT_EQ(field("tx"), "0");
    EXPECT_EQ(field("baudrate"), "0K");
    EXPECT_TRUE(action("start")->isEnabled());
    EXPECT_TRUE(action("start")->isVisible());
    EXPECT_TRUE(action("options")->isEnabled());
    EXPECT_FALSE(action("stop")->isEnabled());
    EXPECT_FALSE(action("pause")->isVisible());
    EXPECT_FALSE(action("resume")->isVisible());
    EXPECT_FALSE(parts().runButton->isEnabled());
    EXPECT_TRUE(parts().commandLine->isEnabled());
    // Columns 11 to 18 belong to the register view and 1 to 10 to the normal one; 0, 19 and 20 are
    // shown in both.
    EXPECT_EQ(hiddenColumns(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(parts().table->headerItem()->text(1), "ID");
    EXPECT_EQ(parts().table->headerItem()->text(20), "Period");
    EXPECT_TRUE(saveScreenshot(*window, "first-run"));
}

TEST_F(KcmMainWindow, RegisterViewColumnsInEachBusMode)
{
    open();
    action("reg")->trigger();
    settle();
    EXPECT_EQ(hiddenColumns(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(parts().table->headerItem()->text(12), "IDL");
    EXPECT_EQ(parts().table->headerItem()->text(13), "ERL");

    setMode("LIN");
    // LIN hides column 11 as well and gives 12 and 13 other headings than CAN does.
    EXPECT_EQ(hiddenColumns(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    EXPECT_EQ(parts().table->headerItem()->text(12), "ID");
    EXPECT_EQ(parts().table->headerItem()->text(13), "LEN");
    // Auto-baud is on by default, but the mode field names it only for LIN.
    EXPECT_EQ(field("mode"), "LIN 2.0 9.6 kbit/s Auto-Baud");
    EXPECT_TRUE(saveScreenshot(*window, "lin-registers"));

    action("reg")->trigger();
    settle();
    EXPECT_EQ(hiddenColumns(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
}

TEST_F(KcmMainWindow, LinModeDisablesTheCommandLine)
{
    open();
    setMode("LIN");
    // This is the state that changes: the run button is already disabled while no capture runs.
    EXPECT_FALSE(parts().commandLine->isEnabled());
    EXPECT_FALSE(parts().runButton->isEnabled());
    EXPECT_FALSE(parts().abortButton->isEnabled());
}

TEST_F(KcmMainWindow, CommandsRunOnlyWhileCapturing)
{
    open();
    // Without a capture the command leaves no trace. The single frame counted further down proves
    // that it was not kept back and sent later either.
    enterCommand("123 11");
    EXPECT_TRUE(history().isEmpty());
    EXPECT_TRUE(bus().transmitted().empty());

    startCapture();
    EXPECT_TRUE(parts().runButton->isEnabled());
    EXPECT_FALSE(action("start")->isVisible());
    EXPECT_TRUE(action("pause")->isVisible());
    EXPECT_TRUE(action("stop")->isEnabled());
    EXPECT_FALSE(action("options")->isEnabled());
    enterCommand("123 11");
    // A command that was accepted clears the line; one that was refused, like "zz" below, stays
    // there to be corrected.
    EXPECT_EQ(parts().commandLine->currentText(), "");
    ASSERT_TRUE(eventually([&] { return field("tx") == QLatin1String("1"); }));
    EXPECT_EQ(bus().transmitted().size(), 1u);

    enterCommand("7ff");
    enterCommand("123 11");
    // A repeated command moves to the front and is not listed twice.
    EXPECT_EQ(history(), (QStringList{"123 11", "7ff"}));

    Answer<QString> const shown = answerNextMessageBox(QMessageBox::Ok);
    enterCommand("zz");
    EXPECT_EQ(
        shown->value(),
        "Failed to parse command.\n\"zz\" is neither a keyword nor a hexadecimal number of at most 32 bits.");
    EXPECT_EQ(parts().commandLine->currentText(), "zz");

    // A standard frame has no identifier 800: nothing goes out, rather than another frame.
    Answer<QString> const tooLarge = answerNextMessageBox(QMessageBox::Ok);
    enterCommand("800 11");
    EXPECT_EQ(tooLarge->value(),
              "Failed to parse command.\nThe identifier 800 does not fit a standard frame, "
              "whose identifiers end at 7FF; \"eff\" makes an extended one.");
    enterCommand("eff 800 11");
    // back() needs a frame in the list, and the first command has already put one there. This
    // frame was entered after the refused "800 11", so by the time it arrives anything sent for
    // that command would be in the list too.
    ASSERT_TRUE(eventually([&] { return bus().transmitted().back() == busFrame(0x800, {0x11}, true); }));
    for (BusEmulator::BusFrame const& frame : bus().transmitted())
        EXPECT_TRUE(frame.id != 0x800 || frame.eff);
}

TEST_F(KcmMainWindow, HistoryKeepsThirtyTwoEntries)
{
    open();
    startCapture();
    // The commands run from 100 to 127 in hexadecimal (0x100 + 39). The last 32 stay, so the
    // oldest one left is 0x100 + 8, or 108.
    for (int i = 0; i < 40; ++i)
        enterCommand(QString::number(0x100 + i, 16) + " repeat 0");
    QStringList entries = history();
    ASSERT_EQ(entries.size(), 32);
    EXPECT_EQ(entries.front(), "127 repeat 0");
    EXPECT_EQ(entries.back(), "108 repeat 0");
}

TEST_F(KcmMainWindow, RepeatedSendingShowsAbort)
{
    open();
    startCapture();
    enterCommand("123 repeat 1000000");
    // The run and abort buttons take each other's place, both when the sending begins and after
    // the abort, and each change has to be waited for.
    ASSERT_TRUE(eventually([&] { return parts().abortButton->isVisible(); }));
    EXPECT_FALSE(parts().runButton->isVisible());
    parts().abortButton->click();
    ASSERT_TRUE(eventually([&] { return parts().runButton->isVisible(); }));
    EXPECT_FALSE(parts().abortButton->isVisible());
}

TEST_F(KcmMainWindow, CaptureShowsFramesPauseAndStop)
{
    bus().queueFrame(busFrame(0x123, {0x41, 0x42}));
    open();
    startCapture();
    // Row and counter are awaited together, since one may be shown before the other.
    ASSERT_TRUE(eventually(
        [&] { return parts().table->topLevelItemCount() == 1 && field("rx") != QLatin1String("0"); }));
    EXPECT_EQ(field("mode"), "CAN 2.0 125 kbit/s");

    action("pause")->trigger();
    settle();
    EXPECT_EQ(field("connection"), "Paused");
    EXPECT_EQ(window->findChild<StatusBarLabel*>("connection")->backgroundColor(), QColor(255, 255, 0, 128));
    EXPECT_TRUE(action("resume")->isVisible());
    EXPECT_TRUE(action("resume")->isEnabled());
    EXPECT_FALSE(action("pause")->isVisible());
    action("resume")->trigger();
    settle();
    EXPECT_EQ(field("connection"), "Connected");

    action("stop")->trigger();
    ASSERT_TRUE(eventually([&] { return action("start")->isVisible() && action("start")->isEnabled(); }));
    EXPECT_EQ(field("connection"), "Disconnected");
    // Stopping ends the capture but keeps the rows it has collected.
    EXPECT_EQ(parts().table->topLevelItemCount(), 1);
}

TEST_F(KcmMainWindow, ClicksInTheCheckColumnToggleTheRow)
{
    bus().queueFrame(busFrame(0x10, {1}));
    bus().queueFrame(busFrame(0x11, {1}));
    open();
    startCapture();
    ASSERT_TRUE(eventually([&] { return parts().table->topLevelItemCount() == 2; }));
    QTreeWidgetItem* first = parts().table->topLevelItem(0);
    // The signal is emitted directly, with no mouse position involved. A click in column 3 must
    // change nothing; one in column 0 unchecks the row.
    Q_EMIT parts().table->itemClicked(first, 3);
    settle();
    EXPECT_EQ(field("filter"), "NO");
    Q_EMIT parts().table->itemClicked(first, 0);
    settle();
    EXPECT_EQ(first->checkState(0), Qt::Unchecked);
    EXPECT_EQ(field("filter"), "HW");
    // Rows are sorted by identifier, so the first is 0x10. With it unchecked, 0x11 is the only
    // identifier left in the filter set on the bus.
    EXPECT_EQ(bus().filters(), std::vector<std::uint32_t>{0x11});
}

TEST_F(KcmMainWindow, CopyTakesTheTableOrTheLogByFocus)
{
    bus().queueFrame(busFrame(0x10, {0x41}));
    open();
    startCapture();
    ASSERT_TRUE(eventually([&] {
        // The row may exist before its texts are filled in, so the wait covers the identifier too.
        return parts().table->topLevelItemCount() == 1 && !parts().table->topLevelItem(0)->text(1).isEmpty();
    }));
    parts().table->topLevelItem(0)->setSelected(true);
    action("copy")->trigger();
    // One field per visible column: the empty check column, the identifier, eight data bytes of
    // which one is filled, the text, the count and the period. The hidden columns 11 to 18 add no
    // tabs.
    EXPECT_EQ(QApplication::clipboard()->text(), "\t010\t41\t\t\t\t\t\t\t\tA.......\t1\t0.000");

    parts().textEdit->selectAll();
    // Copying takes the widget with the later focus time. Setting it by hand keeps the case
    // independent of whether the window really gets the focus.
    parts().textEdit->focusTime = parts().table->focusTime + 1;
    action("copy")->trigger();
    EXPECT_TRUE(QApplication::clipboard()->text().startsWith("     0x010\t0x41"));
}

// A capture with traffic of several kinds, as a user sees it.
TEST_F(KcmMainWindow, BusyCapture)
{
    open();
    window->resize(1100, 600);
    startCapture();
    for (int round = 0; round < 5; ++round) {
        bus().queueFrame(busFrame(0x123, {0x11, 0x22, std::uint8_t(round), 0x44}));
        bus().queueFrame(busFrame(0x7FF, {std::uint8_t('A' + round), 'B', 'C'}));
        bus().queueFrame(busFrame(0x18FEF100, {0, 1, 2, 3, 4, 5, 6, std::uint8_t(round)}, true));
        bus().queueFrame(busFrame(0x0A0, {}, false, true));
        // The round is shown: each of the four rows counts it.
        QString const count = QString::number(round + 1);
        // The wait for a round's counts comes before the next round is queued, so the 50 ms pause
        // separates frames that have already been shown.
        ASSERT_TRUE(eventually([&] {
            QTreeWidget const* table = parts().table;
            if (table->topLevelItemCount() != 4)
                return false;
            for (int row = 0; row < 4; ++row) {
                if (table->topLevelItem(row)->text(19) != count)
                    return false;
            }
            return true;
        }));
        // Waits for no event: the rounds come 50 ms apart, so that the period column shows the
        // period a user would see.
        QThread::msleep(50);
    }
    bus().queueFrame(busFrame(0x5, {0xFF}));
    enterCommand("321 de ad be ef");
    // The frame that was sent counts in tx and appears in the log, but gets no row: the fifth row
    // is that of identifier 5.
    ASSERT_TRUE(eventually(
        [&] { return parts().table->topLevelItemCount() == 5 && field("tx") == QLatin1String("1"); }));
    // The extended identifier sorts last, so it has moved from row 3 to row 4.
    ASSERT_TRUE(eventually([&] { return parts().table->topLevelItem(4)->text(19) == QLatin1String("5"); }));
    settle();
    EXPECT_EQ(parts().table->topLevelItem(0)->text(1), "005");
    EXPECT_EQ(parts().table->topLevelItem(1)->text(1), "0A0r");
    EXPECT_EQ(parts().table->topLevelItem(4)->text(1), "18FEF100");
    // The row shows the last round's data: 'A' + 4 is 'E', and the missing bytes up to eight are
    // dots.
    EXPECT_EQ(parts().table->topLevelItem(3)->text(10), "EBC.....");
    EXPECT_TRUE(
        parts().textEdit->toPlainText().contains("     0x321\t0xde\t0xad\t0xbe\t0xef\t\t\t\t\t      TX"));

    EXPECT_TRUE(saveScreenshot(*window, "busy-capture"));
}

// Every status field shows its whole text in the window's first size, for the longest mode texts
// of each bus: the window is as wide as the fields need.
struct WholeFieldsRow {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores; the screenshot is named after it as well.
    char const* name;
    char const* mode;
    int rateCan;
    bool listenOnly;
    int rateLin;
    char const* text;
};

// GoogleTest finds this by the type's namespace, so it has to stay beside the struct. Without it a
// failure would print the raw bytes of the row.
void PrintTo(WholeFieldsRow const& row, std::ostream* os)
{
    *os << row.name;
}

class KcmStatusFields : public KcmMainWindow, public ::testing::WithParamInterface<WholeFieldsRow> {};

TEST_P(KcmStatusFields, ShowTheirWholeTexts)
{
    WholeFieldsRow const& row = GetParam();
    {
        // The scope closes the store before the window opens and reads it, so the longest text is
        // already there when the first size is chosen.
        QSettings store;
        store.setValue("CanMon/Mode", row.mode);
        store.setValue("CanMon/RateCAN", row.rateCan);
        store.setValue("CanMon/ListenOnly", row.listenOnly);
        store.setValue("CanMon/RateLIN", row.rateLin);
    }
    open();
    settle();
    // Stops the case here if the mode reads differently, since the widths below would then be
    // measured on another text.
    ASSERT_EQ(field("mode"), row.text);
    QWidget const* const bar = window->statusBar();
    for (StatusBarLabel const* shown : bar->findChildren<StatusBarLabel*>()) {
        auto const labels = shown->findChildren<QLabel*>();
        QLabel const* const text = labels.back();
        // A label narrower than its size hint would cut its text; the next check catches a field
        // that is wide enough but pushed past the end of the bar.
        EXPECT_GE(text->width(), text->sizeHint().width()) << shown->objectName().toStdString();
        EXPECT_LE(shown->geometry().right(), bar->width()) << shown->objectName().toStdString();
    }
    EXPECT_TRUE(saveScreenshot(*window, row.name));
}

// 0x1460 is the default LIN rate, 5216, and has no effect on the CAN texts. Auto-baud is not among
// the stored values, so its default puts "Auto-Baud" at the end of the LIN text.
INSTANTIATE_TEST_SUITE_P(Modes, KcmStatusFields,
                         ::testing::Values(WholeFieldsRow{"FirstRun", "CAN", 1, false, 0x1460,
                                                          "CAN 2.0 125 kbit/s"},
                                           WholeFieldsRow{"CanListenOnly", "CAN", 0x89, true, 0x1460,
                                                          "CAN 2.0 666.6 kbit/s Listen Only"},
                                           WholeFieldsRow{"LinAutoBaud", "LIN", 1, false, 0x1408,
                                                          "LIN 2.0 10.5 kbit/s Auto-Baud"}),
                         [](auto const& info) { return std::string(info.param.name); });

} // namespace
