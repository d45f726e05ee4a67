#pragma once

#include "kite/platform/GL.h"

#include <cstdint>

namespace kite {

// Remembers what the engine last bound in GL (program, blend factors, the 2D texture of each unit, the
// active unit, the vertex array object, the enabled attribute arrays) so that repeated binds cost no
// GL call. It never reads GL back: code that changes these states directly must call
// invalidateStateCache afterwards, as must whoever replaces the context. Main thread only.
namespace GLStateCache {

constexpr int kMaxTextureUnits = 16;
constexpr int kMaxVertexAttribs = 16;

void invalidateStateCache();
// For code that changed bindings behind the cache's back in the middle of a frame (a script's raw GL
// calls): every cached binding, the active unit and the enabled arrays become unknown, so the next
// request reaches GL. Unlike invalidateStateCache it leaves the matrix stacks alone.
void forgetBoundState();

void useProgram(GLuint program);
// Forgets the program if it is current, then deletes it.
void deleteProgram(GLuint program);

// (GL_ONE, GL_ZERO) means opaque: blending is switched off rather than set.
void blendFunc(GLenum source, GLenum destination);

void bindTexture2D(GLuint texture);
// unit is 0 to 15; the active unit is left on `unit`.
void bindTexture2DN(GLuint unit, GLuint texture);
// Forgets the texture in every unit that holds it, then deletes it.
void deleteTexture(GLuint texture);

// Does nothing when the driver offers no vertex array objects.
void bindVAO(GLuint vao);

// Bit i enables attribute array i (0 to 15); unbinds the VAO first so the enables act on the default
// vertex array state.
void enableVertexAttribs(std::uint32_t flags);

// Hook for a projection change; nothing is cached that depends on it.
void onProjectionChanged();

} // namespace GLStateCache
} // namespace kite
