#pragma once

#include <QString>

// The user-visible texts of one kind of composite side (inputs or outputs) and the fewest pins the
// side may keep. The texts come translated at the moment they are asked for.
class CompositeSideInfo {
public:
    virtual ~CompositeSideInfo() = default;

    virtual QString renameDialogTitle() const = 0;
    virtual QString nameExistsMessage() const = 0;
    virtual int minPinCount() const = 0;
    virtual QString renameActionText() const = 0;
    virtual QString removeOneActionText() const = 0;
    virtual QString removeSeveralActionText() const = 0;
    virtual QString removeSeveralDialogTitle() const = 0;
    virtual QString addOneActionText() const = 0;
    virtual QString addSeveralActionText() const = 0;
    virtual QString addSeveralDialogTitle() const = 0;
};
