#pragma once

#include <QByteArray>

// One input or output on a side of a block. The pin interface that wires see comes with the
// blocks; a side needs only the pin's own state hash.
class AbstractBlockPin {
public:
    virtual ~AbstractBlockPin() = default;

    // The pin's contribution to its side's hash.
    virtual QByteArray pinHash() const = 0;
};
