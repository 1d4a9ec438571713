#pragma once

#include "kxapi/lib/src/kfd/kfd.h"
#include "kxapi/lib/src/result.h"

namespace kxapi::normalizer {

// Puts the blocks of `kfd` and of every nested level into execution order: each block after the
// blocks that drive its inputs. A feedback loop is cut at one block, whose readers inside the loop
// then read its value of the previous scan. Rebuilds the net tables; `Unknown` when two outputs of
// one level drive the same net.
Status normalize(Kfd& kfd);

} // namespace kxapi::normalizer
