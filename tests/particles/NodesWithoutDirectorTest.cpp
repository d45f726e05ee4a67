// Nodes made where no frame loop runs take what they need from the services they are made with and
// the renderer that draws them, never from a Director.
#include "kite/particles/ParticleBatchNode.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/scene/AtlasNode.h"
#include "kite/scene/ProgressTimer.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"
#include "kite/text/LabelAtlas.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace kite {
namespace {

class NodesWithoutDirectorTest : public test::SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        pictures.emplace();
        pictures->writeSolidPng("tiles.png", 32, 16, test::kOpaqueRed);
    }

    void TearDown() override
    {
        pictures.reset();
        SceneWithoutDirector::TearDown();
    }

    std::optional<test::PictureFolder> pictures;
};

// Each node that loads an image by name loads it through the installed texture cache.
TEST_F(NodesWithoutDirectorTest, ImagesLoadThroughTheInstalledTextureCache)
{
    const struct
    {
        const char* node;
        std::function<Texture2D*()> load;
    } cases[] = {
        {"Sprite::setTexture",
         [] {
             Sprite* sprite = Sprite::create();
             sprite->setTexture("tiles.png");
             return sprite->getTexture();
         }},
        {"SpriteBatchNode",
         [] {
             SpriteBatchNode* batch = SpriteBatchNode::create("tiles.png");
             return batch ? batch->getTexture() : nullptr;
         }},
        {"AtlasNode",
         [] {
             AtlasNode* atlas = AtlasNode::create("tiles.png", 8, 8, 4);
             return atlas ? atlas->getTexture() : nullptr;
         }},
        {"LabelAtlas",
         [] {
             LabelAtlas* label = LabelAtlas::create("01", "tiles.png", 8, 8, '0');
             return label ? label->getTexture() : nullptr;
         }},
        {"ParticleBatchNode",
         [] {
             ParticleBatchNode* batch = ParticleBatchNode::create("tiles.png");
             return batch ? batch->getTexture() : nullptr;
         }},
    };
    for (const auto& c : cases)
    {
        Texture2D* texture = c.load();
        ASSERT_NE(texture, nullptr) << c.node;
        EXPECT_EQ(texture, textureCache->addImage("tiles.png")) << c.node;
    }
}

// A progress timer counts its draw calls in the renderer that runs its command.
TEST_F(NodesWithoutDirectorTest, AProgressTimerCountsItsDrawInTheRendererThatRunsIt)
{
    ProgressTimer* timer = ProgressTimer::create(Sprite::create("tiles.png"));
    ASSERT_NE(timer, nullptr);
    timer->setType(ProgressTimer::Type::BAR);
    timer->setPercentage(100);
    Scene* scene = Scene::create();
    scene->addChild(timer);
    scene->onEnter();
    renderer->clearDrawStats();
    scene->render(renderer.get());
    scene->onExit();
    EXPECT_EQ(renderer->getDrawnBatches(), 1);
    EXPECT_EQ(renderer->getDrawnVertices(), 4);
}

} // namespace
} // namespace kite
