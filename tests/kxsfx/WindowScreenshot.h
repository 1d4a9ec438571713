#pragma once

#include <QByteArray>
#include <QString>
#include <QWidget>

// With KXSFX_SCREENSHOT_DIR set, writes the window there as <name>.png, to be looked at (under a
// real display for that); false when it could not be written.
inline bool saveWindowScreenshot(QWidget& window, QString const& name)
{
    QByteArray const folder = qgetenv("KXSFX_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return true;
    return window.grab().save(QString::fromLocal8Bit(folder) + '/' + name + ".png");
}
