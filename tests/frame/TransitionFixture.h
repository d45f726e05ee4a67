#pragma once

#include "kite/actions/TransitionScene.h"
#include "kite/platform/GL.h"
#include "kite/runtime/Color3B.h"
#include "kite/frame/Director.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scene/Scene.h"
#include "kite/scene/Sprite.h"
#include "tests/runtime/ScriptEngineDouble.h"
#include "tests/support/DirectorFixture.h"
#include "tests/support/HeadlessGL.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

namespace kite::test {

constexpr std::uint32_t kBlue = 0x0000FF;
constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kBlack = 0x000000;

// A Director with the shared 64 x 48 view, a blue scene A running and a red scene B to hand over
// to. Both scenes, and any scene or transition watched, report their destruction.
class TransitionFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        attachHeadlessView(director);
        // Nodes take the engine's script type when they are made: the double comes first.
        if (recordsNodeEvents)
            engine = testing::ScriptEngineDouble::install();
        a = colourScene(Color3B(0, 0, 255), "A");
        b = colourScene(Color3B(255, 0, 0), "B");
        // B waits for the transition that will hold it; A is run by the tests that need it.
        b->retain();
    }

    void TearDown() override
    {
        letGoOfB();
        DirectorFixture::TearDown();
        if (engine)
            ScriptEngineManager::getInstance()->setScriptEngine(nullptr);
    }

    // A scene holding one sprite of that colour over the whole view.
    Scene* colourScene(const Color3B& colour, const std::string& name)
    {
        Scene* scene = Scene::create();
        Sprite* sprite = Sprite::create();
        sprite->setTextureRect(Rect(0, 0, 64, 48));
        sprite->setAnchorPoint(Vec2::ZERO);
        sprite->setColor(colour);
        scene->addChild(sprite);
        watch(scene, name);
        return scene;
    }

    // Records the node's destruction under that name.
    void watch(Node* node, const std::string& name)
    {
        destroyed[name] = false;
        node->setUserObject(testing::Probe::create([this, name] { destroyed[name] = true; }));
    }

    // From then on only what the test made of B holds it, so that its destruction shows.
    void letGoOfB()
    {
        if (holdsB)
            b->release();
        holdsB = false;
    }

    void runA()
    {
        director->runWithScene(a);
        stepFrames(1);
    }

    // Steps frames one by one until the condition holds, at most `limit` of them.
    bool stepUntil(const std::function<bool()>& condition, int limit)
    {
        for (int frame = 0; frame < limit; ++frame)
        {
            if (condition())
                return true;
            stepFrames(1);
        }
        return condition();
    }

    static std::uint32_t rgbAt(int x, int y) { return readPixelRGBA(x, y) >> 8; }

    static bool near(std::uint32_t pixel, std::uint32_t rgb, int tolerance)
    {
        for (int shift : {0, 8, 16})
        {
            if (std::abs(int((pixel >> shift) & 0xFF) - int((rgb >> shift) & 0xFF)) > tolerance)
                return false;
        }
        return true;
    }

    // The colour as the view keeps it: a 16-bit view rounds each channel to 5 or 6 bits.
    static std::uint32_t asStored(std::uint32_t rgb)
    {
        GLint redBits = 8;
        gl::GetIntegerv(GL_RED_BITS, &redBits);
        if (redBits >= 8)
            return rgb;
        std::uint32_t stored = 0;
        for (auto [shift, steps] : {std::pair{16, 31.0f}, {8, 63.0f}, {0, 31.0f}})
        {
            const float level = std::round(float((rgb >> shift) & 0xFF) / 255 * steps);
            stored |= std::uint32_t(std::round(level * 255 / steps)) << shift;
        }
        return stored;
    }

    // How many pixels of the view have (about) that colour.
    static int countPixels(std::uint32_t rgb)
    {
        int count = 0;
        for (std::uint32_t pixel : readFrameRGBA(64, 48))
            count += near(pixel >> 8, rgb, 8) ? 1 : 0;
        return count;
    }

    EventDispatcher* dispatcher() const { return director->getEventDispatcher(); }

    bool recordsNodeEvents = false;
    bool holdsB = true;
    testing::ScriptEngineDouble* engine = nullptr;
    Scene* a = nullptr;
    Scene* b = nullptr;
    std::map<std::string, bool> destroyed;
};

} // namespace kite::test
