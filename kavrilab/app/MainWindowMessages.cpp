// The main window's messages: status-bar texts, boxes, questions and the progress dialog. Every
// box is modal over the window and carries the application title.
#include "MainWindow.h"

#include "editor/Diagram.h"
#include "filedialog/FileDialog.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QMetaObject>
#include <QProgressDialog>
#include <QStatusBar>

void MainWindow::showStatusMessage(QString const& text)
{
    // The call is posted to the status bar's event loop, so the text appears once control returns
    // there, and showMessage itself runs in the bar's own thread. The slot is found by its name at
    // run time, so the argument types must match its signature exactly. The text goes away after
    // 2000 ms.
    QMetaObject::invokeMethod(statusBar(), "showMessage", Qt::QueuedConnection, Q_ARG(QString, text),
                              Q_ARG(int, 2000));
}

void MainWindow::showCritical(QString const& text)
{
    QMessageBox::critical(this, applicationTitle(), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::showCriticalLines(QStringList const& lines)
{
    showCritical(lines.join(QLatin1Char('\n')));
}

void MainWindow::showWarning(QString const& text)
{
    QMessageBox::warning(this, applicationTitle(), text, QMessageBox::Ok, QMessageBox::NoButton);
}

void MainWindow::showInformation(QString const& text)
{
    QMessageBox::information(this, applicationTitle(), text, QMessageBox::Ok, QMessageBox::NoButton);
}

QMessageBox::StandardButton MainWindow::askQuestion(QString const& text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton)
{
    return questionBox(this, applicationTitle(), text, buttons, defaultButton, nullptr);
}

bool MainWindow::askYesNo(QString const& text)
{
    // No is the default button, so a hasty Enter does not agree. Whatever is not Yes counts as no,
    // including the Cancel that questionBox gives for a box closed without a button.
    return askQuestion(text, QMessageBox::Yes | QMessageBox::No, QMessageBox::No) == QMessageBox::Yes;
}

bool MainWindow::askOnce(QString const& text, Settings::Cell<bool>& answered)
{
    // Once the setting holds true, this returns true without a box. Only a Yes with the check box
    // ticked gets stored; a No is asked again next time.
    return askDontAskAgain(answered, QMessageBox::Yes, this, applicationTitle(), text,
                           QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
}

bool MainWindow::askWriteWithOldFirmware()
{
    return askYesNo(
        tr("Версия системного программного обеспечения контроллера, возможно, несовместима с "
           "текущей версией VazirLab. Перед записью диаграммы рекомендуется обновить системное ПО "
           "контроллера.\nПродолжить запись диаграммы в контроллер без обновления системного ПО?"));
}

bool MainWindow::chooseFirmwareFile(QString& path)
{
    // The path goes in as the starting place and comes out as the choice. It is overwritten even
    // when nothing was chosen, so a caller that still needs the old value must keep a copy.
    path = FileDialog::openFileName(this, tr("Выбор системного ПО"), path, tr("Файл kvx (*.kvx)"));
    return !path.isEmpty();
}

QString MainWindow::diagramWriteTitle() const
{
    QString const path = _diagram->filePath();
    // A diagram without a file has no name to show. With a path such as /work/pump.kfd the title
    // carries only pump.kfd.
    if (path.isEmpty())
        return tr("Запись диаграммы.");
    return tr("Запись %1").arg(QFileInfo(path).fileName());
}

QMessageBox::StandardButton MainWindow::questionBox(QWidget* parent, QString const& title,
                                                    QString const& text, QMessageBox::StandardButtons buttons,
                                                    QMessageBox::StandardButton defaultButton,
                                                    bool* dontAskAgain)
{
    // The box is put together by hand because the static QMessageBox functions leave no way to add
    // the check box below.
    QMessageBox box(QMessageBox::Question, title, text, buttons, parent,
                    Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    if (defaultButton != QMessageBox::NoButton)
        box.setDefaultButton(defaultButton);
    if (dontAskAgain)
        box.setCheckBox(new QCheckBox(tr("Больше не спрашивать")));
    int const result = box.exec();
    // The tick is reported whichever button was clicked, so the caller has to look at the button
    // before acting on it.
    if (dontAskAgain)
        *dontAskAgain = box.checkBox()->isChecked();
    // Closing without a button reads as Cancel, even if the box offered no such button. Callers
    // therefore compare with the button they want, not with the one they refuse.
    if (result == -1 || !box.clickedButton())
        return QMessageBox::Cancel;
    return box.standardButton(box.clickedButton());
}

bool MainWindow::askDontAskAgain(Settings::Cell<bool>& answered, QMessageBox::StandardButton acceptButton,
                                 QWidget* parent, QString const& title, QString const& text,
                                 QMessageBox::StandardButtons buttons,
                                 QMessageBox::StandardButton defaultButton)
{
    if (answered.get())
        return true;
    bool dontAskAgain = false;
    // A refusal returns before the tick is looked at. If it were stored, later calls would take
    // the true above for consent.
    if (questionBox(parent, title, text, buttons, defaultButton, &dontAskAgain) != acceptButton)
        return false;
    if (dontAskAgain)
        answered.set(true);
    return true;
}

std::unique_ptr<QProgressDialog> MainWindow::createProgressDialog(QWidget* parent)
{
    // The dialog has two owners, the returned pointer and its Qt parent. The pointer must be
    // released before the parent dies, or the dialog would be deleted twice.
    auto dialog = std::make_unique<QProgressDialog>(parent);
    dialog->setWindowFlags(dialog->windowFlags() & ~Qt::WindowContextHelpButtonHint);
    dialog->setWindowTitle(applicationTitle());
    dialog->setCancelButtonText(QCoreApplication::translate("QPlatformTheme", "Cancel"));
    dialog->setWindowModality(Qt::WindowModal);
    // With no minimum duration the dialog does not wait to estimate the length of the work; the
    // first value set below starts its show timer.
    dialog->setMinimumDuration(0);
    // Reaching 100 neither resets nor hides the dialog, so one dialog can run through several
    // passes and stays until its owner closes it.
    dialog->setAutoReset(false);
    dialog->setAutoClose(false);
    dialog->setRange(0, 100);
    dialog->setValue(0);
    return dialog;
}
