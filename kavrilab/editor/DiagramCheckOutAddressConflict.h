#pragma once

#include "DiagramCheckAbstractShowComponents.h"

#include <QString>

#include <optional>

// Two output-register terminals anywhere in the diagram that write the same register address.
// The finding is every terminal of the scene where the repeat was met that writes that address.
class DiagramCheckOutAddressConflict : public DiagramCheckAbstractShowComponents {
public:
    using DiagramCheckAbstractShowComponents::DiagramCheckAbstractShowComponents;

    // The sentence, a line feed and the register as the repeating terminal shows it, in quotes: a
    // register of the target's table by its name in the language in use, any other by the
    // terminal's own text.
    QString message() const override;

protected:
    void findComponents() override;

private:
    QString conflictName() const;

    QString conflictText;
    // The table record of the repeated register, where the terminal names one, and the device type
    // whose table it is in.
    std::optional<unsigned int> conflictRegister;
    unsigned short conflictTarget = 0;
};
