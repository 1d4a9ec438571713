#include "ModalWatch.h"

#include "ArmedAnswers.h"
#include "CaseName.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The class, the title and, for a message box, the text: enough to tell which question was left.
std::string describe(QWidget const* widget)
{
    QString text = QString::fromLatin1(widget->metaObject()->className());
    if (!widget->windowTitle().isEmpty())
        text += QStringLiteral(" \"%1\"").arg(widget->windowTitle());
    if (auto const* box = qobject_cast<QMessageBox const*>(widget))
        text += QStringLiteral(": %1").arg(box->text());
    return text.toStdString();
}

void closeModal(QWidget* widget)
{
    if (auto* dialog = qobject_cast<QDialog*>(widget))
        dialog->reject();
    else
        widget->close();
}

} // namespace

void answerNextModal(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted)
{
    std::string const armedBy = runningCaseName();
    QTimer* poll = ArmedAnswers::arm(
        [armedBy] { ADD_FAILURE() << armedBy << ": no modal dialog appeared for the answer it armed"; });
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, answer, wanted, armedBy] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && wanted && !wanted(modal))
            modal = nullptr;
        if (!modal && waited->elapsed() < kModalWaitMs)
            return;
        ArmedAnswers::disarm(poll);
        if (!modal) {
            ADD_FAILURE() << armedBy << ": no modal dialog appeared";
            return;
        }
        answerAndExpectClosed(modal, answer);
    });
    poll->start(10);
}

void answerAndExpectClosed(QWidget* modal, std::function<void(QWidget*)> const& answer)
{
    struct Watch {
        QPointer<QWidget> answered;
        std::string what;
        std::string testCase;
        QElapsedTimer clock;
        bool reported = false;
    };
    auto watch = std::make_shared<Watch>();
    watch->answered = modal;
    watch->what = describe(modal);
    watch->testCase = runningCaseName();
    watch->clock.start();
    // A dialog the test leaves open as it ends is reported and closed with it.
    QTimer* check = ArmedAnswers::arm([watch] {
        if (!watch->answered || !watch->answered->isVisible())
            return;
        ADD_FAILURE() << watch->testCase << ": the answered " << watch->what
                      << " was still open when the case ended";
        closeModal(watch->answered.data());
    });
    // Armed before the answer runs: an answer that opens a nested question stays inside it.
    QObject::connect(check, &QTimer::timeout, check, [check, watch] {
        if (!watch->answered || !watch->answered->isVisible()) {
            ArmedAnswers::disarm(check);
            return;
        }
        if (watch->clock.elapsed() < kModalWaitMs)
            return;
        QWidget* top = QApplication::activeModalWidget();
        bool const nested = top && top != watch->answered;
        if (!watch->reported) {
            watch->reported = true;
            ADD_FAILURE() << watch->testCase << ": the answered " << watch->what << " was left open"
                          << (nested ? ", under " + describe(top) : std::string());
        }
        closeModal(nested ? top : watch->answered.data());
    });
    check->start(20);
    answer(modal);
}

void chooseInFileDialog(QWidget* modal, QString const& path)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog) {
        ADD_FAILURE() << "the modal widget is no file dialog: " << describe(modal);
        closeModal(modal);
        return;
    }
    if (path.isEmpty()) {
        dialog->reject();
        return;
    }
    auto* nameEdit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    auto* list = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    if (!nameEdit || !list) {
        ADD_FAILURE() << "the file dialog has no file name edit or list";
        dialog->reject();
        return;
    }
    // A file selected in the list would be taken in place of the typed name.
    list->clearSelection();
    nameEdit->setText(path);
    static_cast<QDialog*>(dialog)->accept();
}
