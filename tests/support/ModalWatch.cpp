#include "ModalWatch.h"

#include "ArmedAnswers.h"
#include "CaseName.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QProgressDialog>
#include <QTimer>

#include <gtest/gtest.h>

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

// Polls every `pollMs` for the widget `find` gives, and hands it to `found` once; the case fails
// when none comes within kModalWaitMs, or when its body ends first.
void pollFor(std::function<QWidget*()> find, std::function<void(QWidget*)> found, int pollMs,
             char const* what)
{
    std::string const armedBy = runningCaseName();
    std::string const kind = what;
    QTimer* poll = ArmedAnswers::arm([armedBy, kind] {
        ADD_FAILURE() << armedBy << ": no " << kind << " appeared for the answer it armed";
    });
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, find, found, armedBy, kind] {
        QWidget* widget = find();
        if (!widget && waited->elapsed() < kModalWaitMs)
            return;
        ArmedAnswers::disarm(poll);
        if (!widget) {
            ADD_FAILURE() << armedBy << ": no " << kind << " appeared";
            return;
        }
        found(widget);
    });
    poll->start(pollMs);
}

// The active modal widget when `accepts` is empty or accepts it.
QWidget* activeModalAcceptedBy(std::function<bool(QWidget*)> const& accepts)
{
    QWidget* modal = QApplication::activeModalWidget();
    return modal && (!accepts || accepts(modal)) ? modal : nullptr;
}

template <class Widget>
bool is(QWidget* modal)
{
    return qobject_cast<Widget*>(modal) != nullptr;
}

Answer<void> finishNextDialog(bool accept)
{
    return answerNextModal([accept](QWidget* modal) {
        auto* dialog = qobject_cast<QDialog*>(modal);
        if (!dialog) {
            ADD_FAILURE() << "the modal widget is no dialog: " << describe(modal);
            modal->close();
            return;
        }
        if (accept)
            dialog->accept();
        else
            dialog->reject();
    });
}

// Fails the case and closes what opened while the watch runs.
void watchNone(std::function<QWidget*()> const& find, char const* what, std::function<void()> const& action)
{
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [find, what] {
        if (QWidget* opened = find()) {
            ADD_FAILURE() << runningCaseName() << ": a " << what << " opened: " << describe(opened);
            opened->close();
        }
    });
    watch.start(10);
    action();
}

} // namespace

void modal_watch::arm(std::function<void(QWidget*)> answer, std::function<bool(QWidget*)> wanted, int pollMs,
                      char const* what)
{
    pollFor([wanted] { return activeModalAcceptedBy(wanted); },
            [answer](QWidget* modal) { answerAndExpectClosed(modal, answer); }, pollMs, what);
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
    // A dialog the case leaves open as its body ends is reported and closed with it.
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

Answer<QString> answerNextMessageBox(QMessageBox::StandardButton button)
{
    return answerNextModal(
        [button](QWidget* modal) {
            auto* box = static_cast<QMessageBox*>(modal);
            QString const text = box->text();
            if (QAbstractButton* pressed = box->button(button)) {
                pressed->click();
            } else {
                ADD_FAILURE() << "the message box has no such button: " << describe(box);
                box->reject();
            }
            return text;
        },
        is<QMessageBox>);
}

Answer<void> acceptNextDialog()
{
    return finishNextDialog(true);
}

Answer<void> rejectNextDialog()
{
    return finishNextDialog(false);
}

Answer<void> cancelNextProgressDialog()
{
    auto answered = std::make_shared<Answered<void>>();
    modal_watch::arm(
        [answered](QWidget* progress) {
            static_cast<QProgressDialog*>(progress)->cancel();
            answered->keep();
        },
        is<QProgressDialog>, 0, "progress dialog");
    return answered;
}

void chooseReplacingInFileDialog(QWidget* modal, QString const& path)
{
    if (auto* dialog = qobject_cast<QFileDialog*>(modal))
        dialog->setOption(QFileDialog::DontConfirmOverwrite);
    chooseInFileDialog(modal, path);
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

Answer<QStringList> answerNextPopupMenu(QString const& trigger)
{
    auto answered = std::make_shared<Answered<QStringList>>();
    pollFor([] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); },
            [answered, trigger](QWidget* popup) {
                auto* menu = static_cast<QMenu*>(popup);
                QStringList entries;
                QAction* chosen = nullptr;
                for (QAction* a : menu->actions()) {
                    entries.append(a->isSeparator() ? QStringLiteral("-") : a->text());
                    if (!trigger.isEmpty() && a->text() == trigger)
                        chosen = a;
                }
                answered->keep(entries);
                menu->close();
                if (chosen)
                    chosen->trigger();
            },
            10, "popup menu");
    return answered;
}

void failEveryUnexpectedModal()
{
    // Owned by the application and never armed: it belongs to no case, and acts only while nothing
    // of the running case waits for a modal widget (a watch of an answered dialog included). A
    // message box comes from the code under test and goes at once; a dialog of another kind may be
    // one the case opened and ends itself, so it is given the bound an answer has.
    struct Seen {
        QPointer<QDialog> dialog;
        QElapsedTimer since;
    };
    auto seen = std::make_shared<Seen>();
    auto* watch = new QTimer(QCoreApplication::instance());
    QObject::connect(watch, &QTimer::timeout, [seen] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible() || dialog->windowModality() != Qt::ApplicationModal ||
            ArmedAnswers::anyArmed()) {
            seen->dialog = nullptr;
            return;
        }
        if (seen->dialog != dialog) {
            seen->dialog = dialog;
            seen->since.start();
        }
        if (!qobject_cast<QMessageBox*>(dialog) && seen->since.elapsed() < kModalWaitMs)
            return;
        seen->dialog = nullptr;
        ADD_FAILURE() << runningCaseName() << ": a box the case does not expect opened: " << describe(dialog);
        dialog->reject();
    });
    watch->start(50);
}

void expectNoModalDuring(std::function<void()> const& action, std::function<bool(QWidget*)> unwanted)
{
    watchNone([unwanted = std::move(unwanted)] { return activeModalAcceptedBy(unwanted); }, "modal widget",
              action);
}

void expectNoPopupDuring(std::function<void()> const& action)
{
    watchNone(QApplication::activePopupWidget, "popup menu", action);
}
