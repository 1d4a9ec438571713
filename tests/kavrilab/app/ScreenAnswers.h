#pragma once

#include <QString>
#include <QTimer>

#include <functional>

// For the screenshot programs under Xvfb: answers the modal widgets that come while it lives. A
// file dialog takes `chosen` and then runs `afterChoosing`; a message box, or any other dialog (a
// document's text), is saved with the screen as `<prefix><n>.png` in `out` and closed.
class ScreenAnswers {
public:
    ScreenAnswers(QString out, QString prefix);

    QString chosen;
    std::function<void()> afterChoosing;

private:
    void answer();

    QString _out;
    QString _prefix;
    QTimer _poll;
    int _saved = 0;
};
