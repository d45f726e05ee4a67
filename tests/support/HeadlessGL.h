#pragma once

#include "kite/platform/linux/GLViewImpl.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kite {
namespace test {

// The one headless GL view of the test process (RGBA8, depth 24 + stencil 8, 64 x 48 pixels), made on
// first use and kept to the end: opening a context per test would make the GL tests slow.
GLViewImpl* headlessGLView();

// Reads one RGBA pixel of the currently bound framebuffer, as 0xRRGGBBAA.
std::uint32_t readPixelRGBA(int x, int y);

// Reads the width x height pixels at the origin of the currently bound framebuffer, bottom row
// first, each as readPixelRGBA gives it.
std::vector<std::uint32_t> readFrameRGBA(int width, int height);

// Drops the process-wide program caches, as a Director's end does. Their programs belong to the
// context that was current when they were built: a test that built them on the shared context drops
// them when it ends, so that the next test's context (a Director's own view) builds its own.
void releaseSharedPrograms();

// Base of tests that draw: makes the shared context current, binds its default framebuffer, covers it
// with the viewport, switches GL's tests, masks and stencil state back to a fresh context's, gathers
// its GPU facts and starts from a fresh state cache and zeroed GL call counters.
class HeadlessGLTest : public ::testing::Test
{
protected:
    void SetUp() override;
    GLViewImpl* view() const { return headlessGLView(); }
};

} // namespace test
} // namespace kite
