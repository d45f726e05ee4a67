#pragma once

#include "kite/platform/GLCallCounter.h"
#include "kite/events/EventDispatcher.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/text/TTFConfig.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/SystemFonts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kite::test {

// Fonts upload their pages, so text tests run with the shared headless context current; the
// content scale goes back to 1 for the next test.
class TextFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        ASSERT_TRUE(headlessGLView()->getEAGLView()->makeCurrent());
        // Atlases reach their labels through custom events.
        director->getEventDispatcher()->setEnabled(true);
        GLCallCounter::reset();
    }
    void TearDown() override
    {
        director->setContentScaleFactor(1.0f);
        DirectorFixture::TearDown();
    }

    static TTFConfig dejaVu(int size) { return TTFConfig(kDejaVuSans, size); }
    static uint64_t uploads() { return GLCallCounter::get("glTexSubImage2D"); }
};

} // namespace kite::test
