#pragma once

#include "DiagramCheckAbstractShowComponents.h"

#include <QString>

// Two output-register terminals anywhere in the diagram that write the same register address.
// The finding is every terminal of the scene where the repeat was met that writes that address.
class DiagramCheckOutAddressConflict : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    // The sentence, a line feed and the register as the repeating terminal shows it, in quotes.
    QString message() const override;

protected:
    void findComponents() override;

private:
    QString conflictText;
};
