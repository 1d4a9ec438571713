#pragma once

#include "AbstractPinComponent.h"
#include "ConstantGeometry.h"

#include "device/Database.h"

#include <QHash>

class Diagram;

// A terminal whose identity comes from the target database: a register terminal or a constant.
// It has a record id and a 16-bit value (the register address, or the constant's value).
class AbstractDbItem : public AbstractPinComponent, public ConstantGeometry {
public:
    // A setter notifies only on a change; a getter is a tracked read.
    virtual void setDbId(unsigned int id) = 0;
    virtual void setValue(unsigned short value) = 0;
    virtual unsigned int dbId() const = 0;
    virtual unsigned short value() const = 0;

    // The records of the diagram's target in the user-interface language. Both follow a change of
    // the diagram's device type and of the language setting. Empty for an item without scene, and
    // when the target database cannot be read: the items then show what they store.
    QHash<unsigned int, DbRegister> targetRegisters() const;
    QHash<unsigned int, DbConstant> targetConstants() const;
    // The register records of `diagram`'s target as its terminals read them, for a text that names
    // a register after its terminal is gone.
    static QHash<unsigned int, DbRegister> targetRegisters(Diagram const* diagram);

    // The target database the terminals of every diagram read: the program's own (main.sqlite
    // beside the program) unless another one is set; null sets the program's own again.
    static void setTargetDatabase(Database const* database);

private:
    static Database::Table* targetTable(Diagram const* diagram);
};
