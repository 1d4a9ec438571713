#pragma once

#include "UpdaterObserver.h"

#include <QDialog>

#include <memory>

// Shows the state of the attached `Updater` as one line of text with a progress bar, and lets the
// user download what is available and ask for its installation, which the updater starts when it
// is destroyed. Without an updater it shows the error line.
class UpdaterDialog : public QDialog, public UpdaterObserver {
    Q_OBJECT

public:
    explicit UpdaterDialog(QWidget* parent = nullptr);
    ~UpdaterDialog() override;

    void updaterStateChanged() override;

public slots:
    void download();
    void install();

signals:
    void closeApplication();

private:
    void showState(int state);

    struct Private;
    std::unique_ptr<Private> d;
};
