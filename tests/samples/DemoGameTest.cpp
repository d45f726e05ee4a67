#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/actions/Grid3D.h"
#include "kite/scene/NodeGrid.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scripting/lua-bindings/manual/registerExtraLuaModules.h"
#include "kite/text/Label.h"
#include "tests/render/TextureFixture.h"
#include "tests/scripting/lua-bindings/manual/ManualBindingFixture.h"
#include "tests/support/LogCapture.h"

namespace kite::test {
namespace {

// The sample game as the player runs it: its compiled start script from its own folder, with the
// real Lua engine, a headless view for touches and manual-step frames.
class DemoGameTest : public ManualBindingTest
{
protected:
    void SetUp() override
    {
        ManualBindingTest::SetUp();
        attachView();
        // What the launch hook adds after the main script modules.
        registerExtraLuaModules();
        searchPaths = FileUtils::getInstance()->getSearchPaths();
        FileUtils::getInstance()->addSearchPath(KITE_DEMO_GAME, true);
        ScriptFileStatus status = ScriptFileStatus::NOT_FOUND;
        engine->executeScriptFile("out/main.luac", &status);
        ASSERT_EQ(status, ScriptFileStatus::OK);
        stepFrames(1);
        ASSERT_NE(director->getRunningScene(), nullptr);
    }

    void TearDown() override
    {
        FileUtils::getInstance()->setSearchPaths(searchPaths);
        ManualBindingTest::TearDown();
    }

    Node* kite() { return director->getRunningScene()->getChildByName("kite"); }

    std::vector<std::string> searchPaths;
};

TEST_F(DemoGameTest, PlaysWithoutScriptErrorsAndTheKiteFliesOnItsOwn)
{
    LogCapture log;
    ASSERT_NE(kite(), nullptr);
    const Vec2 start = kite()->getPosition();
    stepFrames(120);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
    EXPECT_GT(kite()->getPosition().distance(start), 10.0f);
    // The stars twinkle: none keeps its launch size.
    Node* star = director->getRunningScene()->getChildByName("star1");
    ASSERT_NE(star, nullptr);
    EXPECT_NE(star->getScale(), 1.0f);
}

TEST_F(DemoGameTest, ATouchSteersTheKiteToIt)
{
    const float x = 100, y = 80;
    touch(Phase::Began, 1, x, y);
    touch(Phase::Ended, 1, x, y);
    const Vec2 target = director->convertToGL(Vec2(x, y));
    stepFrames(180);
    EXPECT_LT(kite()->getPosition().distance(target), 2.0f)
        << kite()->getPosition().x << ", " << kite()->getPosition().y;
}

TEST_F(DemoGameTest, TouchingAStarCatchesIt)
{
    Node* star = director->getRunningScene()->getChildByName("star3");
    auto* score = dynamic_cast<Label*>(director->getRunningScene()->getChildByName("score"));
    ASSERT_NE(star, nullptr);
    ASSERT_NE(score, nullptr);
    const std::string before = score->getString();
    const Vec2 onStar = director->convertToUI(star->getPosition());
    touch(Phase::Began, 1, onStar.x, onStar.y);
    touch(Phase::Ended, 1, onStar.x, onStar.y);
    EXPECT_NE(score->getString(), before);
    // The score pops, then settles back.
    EXPECT_GT(score->getScale(), 1.0f);
    // The sky ripples from the catch through a grid.
    auto* sky = dynamic_cast<NodeGrid*>(director->getRunningScene()->getChildByName("sky"));
    ASSERT_NE(sky, nullptr);
    stepFrames(2);
    auto* ripple = dynamic_cast<Grid3D*>(sky->getGrid());
    ASSERT_NE(ripple, nullptr);
    EXPECT_TRUE(ripple->isActive());
    // A caught star bursts, then starts again beyond the right edge, whole and opaque.
    LogCapture log;
    stepFrames(28);
    EXPECT_FALSE(log.contains("LUA ERROR")) << log.text();
    EXPECT_GT(star->getPosition().x, director->getWinSize().width);
    EXPECT_EQ(star->getOpacity(), 255);
    EXPECT_FLOAT_EQ(score->getScale(), 1.0f);
}

TEST_F(DemoGameTest, TheStarIsDrawnFromItsDXT5TextureAsThePngShowsIt)
{
    auto* star = dynamic_cast<Sprite*>(director->getRunningScene()->getChildByName("star1"));
    ASSERT_NE(star, nullptr);
    Texture2D* texture = star->getTexture();
    // Mesa takes S3TC, so the blocks go to the GPU as they are.
    EXPECT_EQ(texture->getPixelFormat(), PixelFormat::S3TC_DXT5);
    const Bytes drawn = drawnTexturePixels(director, texture);

    Image sheet;
    ASSERT_TRUE(sheet.initWithImageFile(std::string(KITE_DEMO_GAME) + "res/sheet.png"));
    ASSERT_TRUE(sheet.hasPremultipliedAlpha());
    const int tile = 64;
    const int starLeft = 68;
    ASSERT_EQ(drawn.size(), size_t(tile * tile * 4));
    for (int y = 0; y < tile; ++y)
    {
        for (int x = 0; x < tile; ++x)
        {
            const unsigned char* png =
                sheet.getData() + (size_t(y) * size_t(sheet.getWidth()) + size_t(starLeft + x)) * 4;
            const unsigned char* dds = &drawn[(size_t(y) * tile + size_t(x)) * 4];
            // The PNG's colours are premultiplied; the DDS holds straight alpha.
            for (int c = 0; c < 3; ++c)
                ASSERT_NEAR(dds[c] * dds[3] / 255, png[c], 16) << x << ", " << y;
            ASSERT_NEAR(dds[3], png[3], 16) << x << ", " << y;
        }
    }
}

} // namespace
} // namespace kite::test
