#pragma once

#include <QColor>
#include <QIcon>
#include <QWidget>

class QLabel;

// A status-bar field: an icon and a text side by side, on an optional background colour that
// fills the whole field.
class StatusBarLabel : public QWidget {
    Q_OBJECT
public:
    StatusBarLabel(QIcon const& icon, QWidget* parent);

    // Sets the text; the field grows to fit it and never shrinks again, so it does not jump
    // while a capture runs.
    void setExpandingText(QString const& text);
    // An invalid colour paints no background.
    void setBackgroundColor(QColor const& color);

    QString text() const;
    QColor backgroundColor() const { return background; }

Q_SIGNALS:
    void linkActivated(QString const& link);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* iconLabel;
    QLabel* textLabel;
    QColor background;
};
