#pragma once

#include "cells/CellDependentData.h"
#include "settings/StatusBarLabel.h"

#include <QPointer>
#include <QString>

#include <memory>

class Diagram;
class DiagramCheckAbstract;
class GraphicsScene;

// The status-bar field of the last diagram check's finding: an error or a warning mark with the
// finding as its tool tip, hidden while there is none. It follows the language, the finding
// included, and goes with the diagram it was made on: a new diagram, or another one opened, has
// not been checked.
class CheckResultField : public StatusBarLabel {
public:
    explicit CheckResultField(Diagram const* diagram);
    ~CheckResultField() override;

    // The finding `message` of the diagram as it is now, made by `check` when one is given (which
    // then tells it in every later language); a null `message` hides the field.
    void showFinding(std::shared_ptr<DiagramCheckAbstract> check, QString const& message, bool error);

private:
    // Tracked: it reads the diagram's file data and, through the mark's text and the finding's
    // message, the language, so a change of either runs it again. The finding is the one of the
    // last check run, told anew in the language in use, also when the diagram was edited since.
    void present();

    Diagram const* const _diagram;
    std::shared_ptr<DiagramCheckAbstract> _check;
    QString _message;
    bool _error = false;
    // The top-level scene of the diagram the finding was made on; null once that diagram is gone.
    QPointer<GraphicsScene> _checkedScene;
    CellDependentData _cells;
    CellDependentData::Record* _presentation;
};
