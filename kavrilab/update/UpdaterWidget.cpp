/*
 * Shows the updater's state as a link text or a progress bar and carries the user's answer back to
 * the updater. A state change goes through updaterStateChanged to showState, which stops the old
 * blinking, picks the label or the bar and, for updates found or downloaded, starts a new blink.
 * From then on blinkStep restarts the one-shot timer itself until its count runs out.
 * linkActivated picks the question or message by the link's name.
 */
#include "UpdaterWidget.h"

#include "ui_UpdaterWidget.h"

#include "Updater.h"
#include "UpdaterProgress.h"

#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace {

int const blinkCount = 6;
int const blinkStepMs = 500;

QString const availableLink = QStringLiteral("available");
QString const downloadedLink = QStringLiteral("downloaded");
QString const errorLink = QStringLiteral("error");

} // namespace

struct UpdaterWidget::Private {
    Ui::UpdaterWidget ui;
    quint64 totalSize = 0;
    bool hiddenPhase = false;
    int blinksLeft = 0;
    QString text;
    QString link;
    // One timer, so that a new blink replaces one still going instead of running beside it.
    QTimer blinkTimer;
};

UpdaterWidget::UpdaterWidget(QWidget* parent)
    : QWidget(parent)
    , d(std::make_unique<Private>())
{
    d->ui.setupUi(this);
    // A child of the widget, so that no step runs after the widget is gone.
    d->blinkTimer.setParent(this);
    d->blinkTimer.setObjectName(QStringLiteral("blinkTimer"));
    d->blinkTimer.setSingleShot(true);
    d->blinkTimer.setInterval(blinkStepMs);
    connect(&d->blinkTimer, &QTimer::timeout, this, &UpdaterWidget::blinkStep);
    hide();
    d->ui.itsLabel->hide();
    d->ui.itsProgressBar->hide();
}

// The timer is a member and also a child of the widget. The private data goes before the QWidget
// base does, and the timer's destructor takes it off the list of children, so it is not deleted
// twice.
UpdaterWidget::~UpdaterWidget() = default;

void UpdaterWidget::updaterStateChanged()
{
    int const state = updater() ? updater()->state() : Updater::NotStarted;
    // A new state is drawn in full, with the bar at 0; later reports within the same download only
    // move the bar.
    if (state != shownState)
        showState(state);
    else if (state == Updater::Downloading)
        UpdaterProgress::show(d->ui.itsProgressBar, d->totalSize, updater()->downloadedSize());
}

void UpdaterWidget::linkActivated(QString const& link)
{
    if (!updater())
        return;
    if (link == availableLink)
        askToDownload();
    else if (link == downloadedLink)
        askToInstall();
    else if (link == errorLink)
        QMessageBox::information(this, tr("Обновления"), tr("Произошла ошибка."), QMessageBox::Ok);
}

void UpdaterWidget::showState(int state)
{
    shownState = state;
    // A text that follows a blinking one starts visible.
    d->blinkTimer.stop();
    d->hiddenPhase = false;
    switch (state) {
    case Updater::Available:
        d->totalSize = updater()->totalSize();
        showLink(tr(" Доступны обновления "), availableLink);
        startBlinking();
        break;
    case Updater::Downloading:
        d->totalSize = updater()->totalSize();
        d->ui.itsLabel->hide();
        UpdaterProgress::start(d->ui.itsProgressBar, d->totalSize);
        d->ui.itsProgressBar->show();
        show();
        break;
    case Updater::Downloaded:
        showLink(tr(" Обновления готовы к установке "), downloadedLink);
        startBlinking();
        break;
    case Updater::Error:
        showLink(tr(" Ошибка обновления "), errorLink);
        break;
    default:
        hide();
        d->ui.itsLabel->hide();
        d->ui.itsProgressBar->hide();
    }
}

void UpdaterWidget::showLink(QString const& text, QString const& link)
{
    d->ui.itsProgressBar->hide();
    d->text = text;
    d->link = link;
    rebuildLabel();
    d->ui.itsLabel->show();
    show();
}

void UpdaterWidget::startBlinking()
{
    d->blinksLeft = blinkCount;
    blinkStep();
}

void UpdaterWidget::blinkStep()
{
    // Counts only the steps that find the text visible, so the blinking ends visible. From 6, the
    // text is hidden five times for 500 ms each; the eleventh step, 5 seconds after the first,
    // brings the count to 0 and returns without restarting the timer.
    if (!d->hiddenPhase)
        --d->blinksLeft;
    if (d->blinksLeft <= 0)
        return;
    d->hiddenPhase = !d->hiddenPhase;
    rebuildLabel();
    d->blinkTimer.start();
}

void UpdaterWidget::rebuildLabel()
{
    // The hidden phase makes the text transparent instead of empty, so the label keeps its width
    // and its link.
    QString shown = d->text;
    if (d->hiddenPhase)
        shown = QStringLiteral("<font color=\"transparent\">%1</font>").arg(shown);
    // Both values go in with one arg call, so a "%1" inside the text is not taken for a
    // placeholder.
    if (!d->link.isEmpty())
        shown = QStringLiteral("<a href=\"%1\">%2</a>").arg(d->link, shown);
    d->ui.itsLabel->setText(shown);
}

void UpdaterWidget::askToDownload()
{
    QMessageBox::StandardButton const answer = QMessageBox::question(this, tr("Обновления"),
        tr("Доступны обновления размером %1 байт.\nЗагрузить?").arg(d->totalSize), QMessageBox::Yes | QMessageBox::No);
    // The question runs its own event loop, during which the updater may have gone.
    if (answer == QMessageBox::Yes && updater())
        updater()->download();
}

void UpdaterWidget::askToInstall()
{
    QMessageBox box(QMessageBox::Question, tr("Обновления"), tr("Обновления готовы к установке.\nУстановить?"));
    QPushButton* now = box.addButton(tr("Сейчас"), QMessageBox::AcceptRole);
    QPushButton* onClose = box.addButton(tr(" При закрытии программы "), QMessageBox::AcceptRole);
    box.addButton(tr("Отложить"), QMessageBox::RejectRole);
    box.exec();
    // Closing the box with Escape counts as postponing: only the two accept buttons get past the
    // test below.
    QAbstractButton* const clicked = box.clickedButton();
    if (!updater() || (clicked != now && clicked != onClose))
        return;
    // Set before the signal, because a receiver may end the program, and the updater with it,
    // during the emit.
    updater()->setInstallOnExit(true);
    if (clicked == now)
        emit closeApplication();
}
