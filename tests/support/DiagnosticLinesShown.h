#pragma once

#include "diagnostics/DiagnosticLines.h"

#include <QLatin1String>
#include <QMutex>
#include <QMutexLocker>
#include <QString>
#include <QStringList>

// The programs' diagnostic lines turned on for the object's life, as a developer's QT_LOGGING_RULES
// turns them on, and collected there, from any thread; every other message goes on to the handler
// installed before. Off again after, as in a user's run. One at a time.
class DiagnosticLinesShown {
public:
    DiagnosticLinesShown()
    {
        current() = this;
        _previous = qInstallMessageHandler(collect);
        QLoggingCategory::setFilterRules(rule());
    }

    ~DiagnosticLinesShown()
    {
        QLoggingCategory::setFilterRules(QString());
        qInstallMessageHandler(_previous);
        current() = nullptr;
    }

    DiagnosticLinesShown(DiagnosticLinesShown const&) = delete;
    DiagnosticLinesShown& operator=(DiagnosticLinesShown const&) = delete;

    // The lines written so far, each as its message.
    QStringList lines() const
    {
        QMutexLocker const lock(&_mutex);
        return _lines;
    }

    // The rule that turns them on, as QT_LOGGING_RULES takes it.
    static QString rule()
    {
        return QLatin1String(diagnosticLines().categoryName()) + QLatin1String(".debug=true");
    }

private:
    static DiagnosticLinesShown*& current()
    {
        static DiagnosticLinesShown* shown = nullptr;
        return shown;
    }

    static void collect(QtMsgType type, QMessageLogContext const& context, QString const& message)
    {
        DiagnosticLinesShown& shown = *current();
        if (context.category &&
            QLatin1String(context.category) == QLatin1String(diagnosticLines().categoryName())) {
            QMutexLocker const lock(&shown._mutex);
            shown._lines.append(message);
            return;
        }
        shown._previous(type, context, message);
    }

    QtMessageHandler _previous = nullptr;
    mutable QMutex _mutex;
    QStringList _lines;
};
