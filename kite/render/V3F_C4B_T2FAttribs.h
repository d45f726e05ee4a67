#pragma once

#include "kite/render/GLProgram.h"

#include <cstdint>

namespace kite {

// The attribute arrays (position, colour, texture coordinates) that interleaved V3F_C4B_T2F vertices
// feed, as a GLStateCache::enableVertexAttribs mask.
constexpr std::uint32_t kV3F_C4B_T2FAttribFlags = 1u << GLProgram::VERTEX_ATTRIB_POSITION
                                                  | 1u << GLProgram::VERTEX_ATTRIB_COLOR
                                                  | 1u << GLProgram::VERTEX_ATTRIB_TEX_COORD;

// Points the three attributes at the V3F_C4B_T2F vertices of the bound array buffer.
void setV3F_C4B_T2FAttribPointers();

// A new vertex array object holding the three attributes over vertexBuffer, and indexBuffer; leaves
// no vertex array and no array buffer bound. The buffers' stores are filled apart: they are buffer
// state, not vertex array state.
GLuint createV3F_C4B_T2FVertexArray(GLuint vertexBuffer, GLuint indexBuffer);

} // namespace kite
