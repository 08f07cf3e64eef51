/*
 * Holds the remap that Ref copies consult; null leaves handles unchanged.
 */
#include "engine/core/ref.h"

namespace engine::detail {
const CloneRemap* g_cloneRemap = nullptr;
} // namespace engine::detail
