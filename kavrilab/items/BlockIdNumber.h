#pragma once

#include <QtGlobal>

// The number that identifies a block within one diagram level; maps keyed by it order it as an
// unsigned 16-bit value.
using BlockIdNumber = quint16;
