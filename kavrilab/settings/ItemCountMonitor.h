#pragma once

#include <QDialog>

class QCloseEvent;

// The diagnostic "State Monitor" window: one state monitor tree (SMon::Widget), with its window
// geometry kept in QSettings ("MonWindow/Geometry") from one window to the next. No command opens
// it; a developer shows it to watch values published through SMon::Data.
class ItemCountMonitor : public QDialog {
public:
    explicit ItemCountMonitor(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
