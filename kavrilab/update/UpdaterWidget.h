#pragma once

#include "UpdaterObserver.h"

#include <QWidget>

#include <memory>

// A status-bar widget for the attached `Updater`: hidden while there is nothing to report; a
// blinking link when updates are available or downloaded, which asks the user what to do; a
// progress bar while downloading; a link to an error message after a failure.
class UpdaterWidget : public QWidget, public UpdaterObserver {
    Q_OBJECT

public:
    explicit UpdaterWidget(QWidget* parent = nullptr);
    ~UpdaterWidget() override;

    void updaterStateChanged() override;

public slots:
    void linkActivated(QString const& link);

signals:
    // Asks the widget's owner to end the program, so that the installation starts.
    void closeApplication();

private:
    void showState(int state);
    void showLink(QString const& text, QString const& link);
    void startBlinking();
    void blinkStep();
    void rebuildLabel();
    void askToDownload();
    void askToInstall();

    struct Private;
    std::unique_ptr<Private> d;
};
