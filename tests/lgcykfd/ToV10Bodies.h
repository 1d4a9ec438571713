#pragma once

#include <QByteArray>

// A version-9 body whose conversion to version 10 runs the whole edit pass: transfer elements in a
// chain between a constant and an output address, one between a named and an unnamed net, one
// with its input on no wire, and one in a feedback loop, which stays. Simulated, output address
// 0x30 gives the constant 0x0101, and output address 0x31 the AND of input address 0x20 with the
// AND's own previous value, which starts at 0 and so stays 0.
QByteArray toV10PassBody();
