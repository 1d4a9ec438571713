/*
 * Turns the updater's state into a dialog: one of six text labels, a progress bar, and a download
 * or an install button that is visible only in the state it acts on. A call to updaterStateChanged
 * redraws through showState when the state differs from the one shown, then moves the bar while a
 * download runs. The buttons pass the user's wish back to the updater.
 */
#include "UpdaterDialog.h"

#include "ui_UpdaterDialog.h"

#include "Updater.h"
#include "UpdaterProgress.h"

struct UpdaterDialog::Private {
    Ui::UpdaterDialog ui;
    quint64 totalSize = 0;
};

UpdaterDialog::UpdaterDialog(QWidget* parent)
    : QDialog(parent)
    , d(std::make_unique<Private>())
{
    d->ui.setupUi(this);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    // shownState starts at 0, the value of NotStarted, so updaterStateChanged alone would not draw
    // that state and the widgets would stay as setupUi left them.
    showState(Updater::NotStarted);
    connect(d->ui.itsDownloadPushButton, &QPushButton::clicked, this, &UpdaterDialog::download);
    connect(d->ui.itsInstallPushButton, &QPushButton::clicked, this, &UpdaterDialog::install);
}

UpdaterDialog::~UpdaterDialog() = default;

void UpdaterDialog::updaterStateChanged()
{
    int const state = updater() ? updater()->state() : Updater::NotStarted;
    if (state != shownState)
        showState(state);
    // Also runs right after showState has put a new bar at 0, so a download already under way
    // shows its progress at once.
    if (state == Updater::Downloading)
        UpdaterProgress::show(d->ui.itsProgressBar, d->totalSize, updater()->downloadedSize());
}

void UpdaterDialog::download()
{
    if (updater())
        updater()->download();
}

void UpdaterDialog::install()
{
    if (!updater())
        return;
    updater()->setInstallOnExit(true);
    accept();
}

void UpdaterDialog::showState(int state)
{
    shownState = state;
    Ui::UpdaterDialog& ui = d->ui;
    // The error label is preset, so NotStarted, Error and a missing updater share it through the
    // default branch.
    QLabel* shownLabel = ui.itsErrorLabel;
    QProgressBar* bar = ui.itsProgressBar;
    switch (state) {
    case Updater::Idle:
        shownLabel = ui.itsNotFoundLabel;
        bar->setRange(0, 1);
        bar->setValue(1);
        break;
    case Updater::Checking:
        // An empty range makes the bar a busy indicator.
        shownLabel = ui.itsCheckingLabel;
        bar->setRange(0, 0);
        bar->setValue(0);
        break;
    case Updater::Available:
        shownLabel = ui.itsAvailableLabel;
        d->totalSize = updater()->totalSize();
        bar->setRange(0, 1);
        bar->setValue(1);
        break;
    case Updater::Downloading:
        shownLabel = ui.itsDownloadingLabel;
        d->totalSize = updater()->totalSize();
        UpdaterProgress::start(bar, d->totalSize);
        break;
    case Updater::Downloaded:
        shownLabel = ui.itsDownloadedLabel;
        bar->setRange(0, 1);
        bar->setValue(1);
        break;
    default:
        // An empty bar: after the busy indicator of a check, a reset alone would keep it running.
        bar->setRange(0, 1);
        bar->reset();
    }
    for (QLabel* label : {ui.itsCheckingLabel, ui.itsNotFoundLabel, ui.itsAvailableLabel, ui.itsDownloadingLabel,
             ui.itsDownloadedLabel, ui.itsErrorLabel})
        label->setVisible(label == shownLabel);
    ui.itsDownloadPushButton->setVisible(state == Updater::Available);
    ui.itsInstallPushButton->setVisible(state == Updater::Downloaded);
}
