#pragma once

#include <QColor>
#include <QWidget>

class QIcon;
class QLabel;

// A status-bar field: an icon and a text, optionally on a coloured background. The text may be
// shown as a link whose activation the field signals.
class StatusBarLabel : public QWidget {
    Q_OBJECT

public:
    StatusBarLabel(QIcon const& icon, QWidget* parent);

    QString text() const;
    QColor backgroundColor() const { return _backgroundColor; }
    // An invalid colour paints no background.
    void setBackgroundColor(QColor const& color);

signals:
    void linkActivated(QString const& link);

public slots:
    void setText(QString const& text, bool link = false);
    // Like setText, but the field never gets narrower, so it does not jump when a shorter text
    // follows a longer one.
    void setExpandingText(QString const& text);
    // An icon without a pixmap hides the icon, so the text starts at the left edge.
    void setIcon(QIcon const& icon);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* _iconLabel;
    QLabel* _textLabel;
    QColor _backgroundColor;
};
