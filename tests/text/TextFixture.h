#pragma once

#include "kite/platform/GLCallCounter.h"
#include "kite/events/EventDispatcher.h"
#include "kite/text/FontAtlas.h"
#include "kite/text/FontAtlasCache.h"
#include "kite/text/TTFConfig.h"
#include "tests/support/HeadlessGL.h"
#include "tests/support/SceneWithoutDirector.h"
#include "tests/text/TextCaches.h"
#include "tests/support/SystemFonts.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace kite::test {

// Fonts upload their pages, so text tests run with the shared headless context current and the
// services nodes are made with (atlases reach their labels through the event dispatcher), with no
// Director; the text caches are emptied for the next test.
class TextFixture : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        GLCallCounter::reset();
    }
    void TearDown() override
    {
        SceneWithoutDirector::TearDown();
        purgeTextCaches();
    }

    static TTFConfig dejaVu(int size) { return TTFConfig(kDejaVuSans, size); }
    static uint64_t uploads() { return GLCallCounter::get("glTexSubImage2D"); }
};

} // namespace kite::test
