/*
 * Answers modal widgets without a person by polling with a timer, so it also works while a
 * dialog's own event loop runs. The poll is off from the moment a modal is found until it is
 * answered. Otherwise the wait, which processes events, would enter the same answer again.
 */
#include "ScreenAnswers.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QScreen>
#include <QTest>

#include <cstdio>
#include <utility>

ScreenAnswers::ScreenAnswers(QString out, QString prefix)
    : _out(std::move(out))
    , _prefix(std::move(prefix))
{
    QObject::connect(&_poll, &QTimer::timeout, [this] { answer(); });
    _poll.start(100);
}

void ScreenAnswers::answer()
{
    QWidget* const modal = QApplication::activeModalWidget();
    if (!modal || !modal->isVisible())
        return;
    _poll.stop();
    QTest::qWait(700);
    if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
        // Accepting an existing name could otherwise raise a question box inside accept(), and the
        // stopped poll would never answer it.
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
        dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(chosen);
        static_cast<QDialog*>(dialog)->accept();
        // The poll is still stopped here, so a modal that this callback opens and waits for gets
        // no answer.
        if (afterChoosing)
            afterChoosing();
    } else if (auto* shown = qobject_cast<QDialog*>(modal)) {
        QString const path =
            QDir(_out).filePath(_prefix + QString::number(++_saved) + QStringLiteral(".png"));
        bool const saved = QGuiApplication::primaryScreen()->grabWindow(0).save(path);
        std::printf("%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
        std::fflush(stdout);
        if (auto* box = qobject_cast<QMessageBox*>(shown))
            box->accept();
        else
            shown->reject();
    }
    _poll.start(100);
}
