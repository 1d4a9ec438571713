#include "ModalWatch.h"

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

std::string currentCase()
{
    auto const* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? std::string(info->test_suite_name()) + "." + info->name() : std::string("no case");
}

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
    auto* poll = new QTimer(qApp);
    auto waited = std::make_shared<QElapsedTimer>();
    waited->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, waited, answer, wanted] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && wanted && !wanted(modal))
            modal = nullptr;
        if (!modal && waited->elapsed() < kModalWaitMs)
            return;
        poll->stop();
        poll->deleteLater();
        if (!modal) {
            ADD_FAILURE() << currentCase() << ": no modal dialog appeared";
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
    watch->testCase = currentCase();
    watch->clock.start();
    // Armed before the answer runs: an answer that opens a nested question stays inside it.
    auto* check = new QTimer(qApp);
    QObject::connect(check, &QTimer::timeout, check, [check, watch] {
        if (!watch->answered || !watch->answered->isVisible()) {
            check->stop();
            check->deleteLater();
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
