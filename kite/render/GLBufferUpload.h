#pragma once

#include "kite/platform/GL.h"

#include <cstddef>

namespace kite {

// Fills the GL_ARRAY_BUFFER that is bound: a fresh store of storeBytes whose first dataBytes come
// from data. Maps the buffer where the driver offers mapping and the map succeeds; otherwise, and
// when the store was lost while mapped, uploads with glBufferData.
void uploadDynamicArrayBuffer(GLsizeiptr storeBytes, const void* data, std::size_t dataBytes,
                              bool mayMap);

} // namespace kite
