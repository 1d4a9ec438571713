#pragma once

#include "DiagramCheckAbstractShowComponents.h"

#include <QString>

// Two internal outputs of one name in one scene: both would drive the same output of the
// composite block. Equal names in different scenes belong to different blocks and pass.
class DiagramCheckInternalOutConflict : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    // The sentence, a line feed and the repeated name in quotes.
    QString message() const override;

protected:
    void findComponents() override;

private:
    QString conflictText;
};
