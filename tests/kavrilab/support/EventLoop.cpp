#include "EventLoop.h"

#include "ArmedAnswers.h"
#include "CaseName.h"

#include "cells/ValueUpdatingManager.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

void pumpUpdatePass()
{
    QElapsedTimer waited;
    waited.start();
    do
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    while (ValueUpdatingManager::instance().isPending() && waited.elapsed() < 5000);
    EXPECT_FALSE(ValueUpdatingManager::instance().isPending()) << "the update pass did not run";
    QCoreApplication::sendPostedEvents();
}

void answerNextPopupMenu(QStringList* entries, QString const& trigger)
{
    std::string const armedBy = runningCaseName();
    QTimer* poll = ArmedAnswers::arm(
        [armedBy] { ADD_FAILURE() << armedBy << ": no popup menu appeared for the answer it armed"; });
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, entries, trigger, armedBy] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu && waited->elapsed() < 5000)
            return;
        ArmedAnswers::disarm(poll);
        if (!menu) {
            ADD_FAILURE() << armedBy << ": no popup menu appeared";
            return;
        }
        QAction* chosen = nullptr;
        for (QAction* a : menu->actions()) {
            entries->append(a->isSeparator() ? QStringLiteral("-") : a->text());
            if (!trigger.isEmpty() && a->text() == trigger)
                chosen = a;
        }
        menu->close();
        if (chosen)
            chosen->trigger();
    });
    poll->start(10);
}

void expectNoModalDuring(std::function<void()> const& action)
{
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a modal widget opened: " << modal->windowTitle().toStdString();
            modal->close();
        }
    });
    watch.start(10);
    action();
}

void expectNoPopupDuring(std::function<void()> const& action)
{
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            ADD_FAILURE() << "a popup menu opened";
            popup->close();
        }
    });
    watch.start(10);
    action();
}

void answerNextMessageBox(QMessageBox::StandardButton button, QString* text)
{
    answerNextModal([button, text](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        if (!box) {
            ADD_FAILURE() << "the modal widget is no message box";
            modal->close();
            return;
        }
        if (text)
            *text = box->text();
        QAbstractButton* b = box->button(button);
        if (!b) {
            ADD_FAILURE() << "the message box has no such button";
            box->reject();
            return;
        }
        b->click();
    });
}

namespace {

void finishNextDialog(bool accept)
{
    answerNextModal([accept](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal widget is no dialog";
            modal->close();
            return;
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

} // namespace

void acceptNextDialog()
{
    finishNextDialog(true);
}

void rejectNextDialog()
{
    finishNextDialog(false);
}
