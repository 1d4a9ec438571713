/*
 * Registers the rules that keep the window's actions, command line, table columns and status
 * fields in step with the monitor, the settings and two view switches. Each rule reads the current
 * state and sets its widgets outright, without relying on what they showed before. No two rules
 * set the same property of the same widget: whether an action is enabled and whether it is
 * visible, for example, are decided apart. The monitor, the settings and the widgets must
 * therefore exist before the rules run.
 */
#include "MainWindowImpl.h"

#include "BitRateModes.h"
#include "MainWindowSettings.h"
#include "MainWindowTable.h"
#include "StatusBarLabel.h"

#include <QAction>
#include <QComboBox>
#include <QPushButton>

namespace {

// Table columns count from 0. On CAN the register view begins one column before this one, on LIN
// at this one.
constexpr int kRegisterIdColumn = 12;
constexpr int kRegisterLengthColumn = 13;
constexpr int kLastRegisterColumn = 18;
// Alpha 128 of 255 is about half opaque, so the colour tints the field instead of covering what
// lies behind it.
QColor const kStatusRed(255, 0, 0, 128);
QColor const kStatusYellow(255, 255, 0, 128);

} // namespace

void MainWindow::Impl::registerActions()
{
    // The rules' reference is to the object canMon points to, not to this local name, so that
    // object must live as long as the rules do.
    CanMon& mon = *canMon;
    registerAction([this, &mon] { startAction->setEnabled(mon.isStopped()); }, true);
    registerAction(
        [this, &mon] {
            bool running = mon.isRunning();
            bool paused = mon.isPaused();
            // A paused monitor still counts as running here, so both tests are needed: paused
            // without running enables neither action.
            pauseAction->setEnabled(running && !paused);
            resumeAction->setEnabled(running && paused);
        },
        true);
    registerAction([this, &mon] { stopAction->setEnabled(mon.isRunning()); }, true);
    registerAction([this, &mon] { optionsAction->setEnabled(mon.isStopped()); }, true);
    registerAction(
        [this, &mon] {
            bool stopped = mon.isStopped();
            bool paused = mon.isPaused();
            // Exactly one of the three is visible in any state. Visibility goes by isStopped and
            // enabling by isRunning, so a monitor that is neither stopped nor running would show
            // Pause or Resume greyed out.
            startAction->setVisible(stopped);
            pauseAction->setVisible(!stopped && !paused);
            resumeAction->setVisible(!stopped && paused);
        },
        true);
    registerAction(
        [this, &mon] {
            bool shown = commandLineShown.get();
            // Run and Abort share one place: with the command line shown, frames still to send on
            // a running monitor bring up Abort, anything else Run.
            bool sending = mon.isRunning() && mon.remaining() != 0;
            commandLine->setVisible(shown);
            runButton->setVisible(shown && !sending);
            abortButton->setVisible(shown && sending);
        },
        true);
    registerAction(
        [this] {
            bool lin = settings->isLin();
            // These two columns serve both buses, so their titles must follow the bus mode.
            table->headerItem()->setText(kRegisterIdColumn,
                                         lin ? MainWindow::tr("ID") : MainWindow::tr("IDL"));
            table->headerItem()->setText(kRegisterLengthColumn,
                                         lin ? MainWindow::tr("LEN") : MainWindow::tr("ERL"));
        },
        true);
    registerAction(
        [this] {
            bool registers = registerView.get();
            // With registers shown, CAN has first = 11, so columns 1 to 10 are hidden and 11 to 18
            // shown; LIN has first = 12, so column 11 is hidden too. With registers off, first is
            // 11 for both buses: 1 to 10 are shown and 11 to 18 hidden. The two loops together set
            // each of the columns 1 to 18 once, so nothing stays from the previous view; column 0
            // is left alone.
            int first = registers && settings->isLin() ? kRegisterIdColumn : kRegisterIdColumn - 1;
            for (int column = 1; column < first; ++column)
                table->setColumnHidden(column, registers);
            for (int column = first; column <= kLastRegisterColumn; ++column)
                table->setColumnHidden(column, !registers);
        },
        true);
    registerAction(
        [this, &mon] {
            // Commands are for CAN only. On LIN the controls are disabled whatever the monitor
            // does, and the branch below must enable the command line again after a change back to
            // CAN.
            if (settings->isLin()) {
                commandLine->setEnabled(false);
                runButton->setEnabled(false);
                abortButton->setEnabled(false);
                return;
            }
            bool running = mon.isRunning();
            bool idle = mon.remaining() == 0;
            commandLine->setEnabled(true);
            runButton->setEnabled(running && idle);
            abortButton->setEnabled(running && !idle);
        },
        true);
    registerAction(
        [this, &mon] {
            // Running is tested first, so a monitor that is not running reads "Disconnected" even
            // if it is marked paused.
            QString text = !mon.isRunning() ? MainWindow::tr("Disconnected")
                           : mon.isPaused() ? MainWindow::tr("Paused")
                                            : MainWindow::tr("Connected");
            connectionField->setExpandingText(text);
        },
        true);
    registerAction(
        [this, &mon] {
            bool yellow = mon.isRunning() && mon.isPaused();
            // An invalid colour takes the tint away, as StatusBarLabel then paints no background.
            connectionField->setBackgroundColor(yellow ? kStatusYellow : QColor());
        },
        true);
    registerAction(
        [this, &mon] {
            // While running, the field shows the mode the monitor reports; otherwise it shows the
            // one the settings hold, with the flag that belongs to the bus: auto-baud for LIN,
            // listen only for CAN.
            if (mon.isRunning())
                modeField->setExpandingText(mon.modeText());
            else if (settings->isLin())
                modeField->setExpandingText(modeName(settings->rateLin.get(), settings->autoBaud.get()));
            else
                modeField->setExpandingText(modeName(settings->rateCan.get(), settings->listenOnly.get()));
        },
        true);
    registerAction(
        [this, &mon] {
            // An error outranks an overflow when both are set. Each branch sets text and colour
            // together, or the colour of an earlier state would stay.
            if (mon.busError()) {
                busField->setExpandingText(QStringLiteral("ERR"));
                busField->setBackgroundColor(kStatusRed);
            } else if (mon.busOverflow()) {
                busField->setExpandingText(QStringLiteral("OVF"));
                busField->setBackgroundColor(kStatusYellow);
            } else {
                busField->setExpandingText(QStringLiteral("OK"));
                busField->setBackgroundColor(QColor());
            }
        },
        true);
    registerAction(
        [this, &mon] {
            bool overflow = mon.usbOverflow();
            usbField->setExpandingText(overflow ? QStringLiteral("OVF") : QStringLiteral("OK"));
            usbField->setBackgroundColor(overflow ? kStatusYellow : QColor());
        },
        true);
    registerAction(
        [this, &mon] {
            // The hardware filter is named first, so "HW" shows when both filters are on.
            filterField->setExpandingText(mon.hardwareFilter()   ? QStringLiteral("HW")
                                          : mon.softwareFilter() ? QStringLiteral("SW")
                                                                 : QStringLiteral("NO"));
        },
        true);
    // The field widens as the count gains digits and does not shrink when the count starts again
    // from 0.
    registerAction([this, &mon] { receivedField->setExpandingText(QString::number(mon.receivedCount())); },
                   true);
    registerAction([this, &mon] { sentField->setExpandingText(QString::number(mon.sentCount())); }, true);
    registerAction([this, &mon] { rateField->setExpandingText(QStringLiteral("%1K").arg(mon.rate())); },
                   true);
}
