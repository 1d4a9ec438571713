#pragma once

#include "ModalWatch.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Runs the event loop until the update pass that is pending (the deferred actions of items,
// scenes and widgets) has run, and the events it posted are delivered.
void pumpUpdatePass();

// Runs the action; a modal widget that it opens fails the test and is closed at once, so that the
// test goes on.
void expectNoModalDuring(std::function<void()> const& action);

// Reads the entries of the next popup menu into `entries` ("-" for a separator) and then triggers
// the entry with the text `trigger`, or closes the menu when it is empty or not found.
void answerNextPopupMenu(QStringList* entries, QString const& trigger = QString());

// Runs the action; a popup menu that it opens fails the test and is closed at once.
void expectNoPopupDuring(std::function<void()> const& action);

// Clicks the given button of the next message box; its text goes to `text` when given.
void answerNextMessageBox(QMessageBox::StandardButton button, QString* text = nullptr);

// Accepts or rejects the next dialog.
void acceptNextDialog();
void rejectNextDialog();
