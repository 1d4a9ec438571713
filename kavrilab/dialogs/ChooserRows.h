#pragma once

#include "ConstSelectingDialog.h"

#include "device/Database.h"

#include <QStringList>

// How the register and constant rows of the target database appear in the chooser dialog: the
// entry of a row and the table header labels of each kind.
class ChooserRows {
public:
    // Name, address, access, type and note. Only read-only registers can be chosen for an input
    // and only writable ones for an output; the others are shown greyed.
    static ConstSelectingDialog::Entry registerEntry(DbRegister const& row, bool forInputChooser);
    static QStringList registerHeaders();

    // Name and value; every constant can be chosen.
    static ConstSelectingDialog::Entry constantEntry(DbConstant const& row);
    static QStringList constantHeaders();
};
