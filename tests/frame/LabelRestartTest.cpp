#include "kite/text/FontAtlas.h"
#include "kite/text/Label.h"
#include "kite/text/TTFConfig.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/SystemFonts.h"

#include <gtest/gtest.h>

namespace kite {
namespace {

class LabelRestartTest : public test::DirectorViewFixture
{
protected:
    static TTFConfig dejaVu(int size) { return TTFConfig(test::kDejaVuSans, size); }
};

// A restart shuts FreeType down; a label a script kept must still render the letters it meets
// afterwards from its font's face.
TEST_F(LabelRestartTest, ALabelKeptAcrossARestartStillRendersNewLetters)
{
    Label* label = Label::createWithTTF(dejaVu(12), "A");
    ASSERT_NE(label, nullptr);
    label->retain();
    director->restart();
    stepFrames(1);

    label->setString("BCD");
    label->updateContent();
    LetterDefinition letter;
    ASSERT_TRUE(label->getFontAtlas()->getLetterDefinition(u'C', letter));
    EXPECT_GT(letter.width, 0);
    label->release();
}

} // namespace
} // namespace kite
