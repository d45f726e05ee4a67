// The script touch system over a running scene of touchable nodes. The start of a touch sequence
// walks the scene, ranks the touchable nodes and hit-tests them; a move reaches only the nodes that
// claimed the touch, so its cost does not grow with the scene.

#include "bench/NoopGL.h"
#include "kite/platform/GLView.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/scripting/lua-bindings/manual/LuaEngine.h"
#include "kite/scripting/lua-bindings/manual/LuaStack.h"
#include "kite/scripting/lua-bindings/manual/lua_kite_node_touch_manual.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace kite;

// Touches need a design size to convert; nothing is drawn.
class SurfacelessView : public GLView
{
public:
    SurfacelessView() { setFrameSize(960, 640); }
    void end() override {}
    bool isOpenGLReady() override { return true; }
    void swapBuffers() override {}
    void setIMEKeyboardState(bool) override {}
};

// N touchable 20 x 20 nodes on a grid in a running scene; the node under (5, 5) is drawn first,
// so a touch there is hit-tested against every node before it is claimed.
class TouchableScene
{
public:
    explicit TouchableScene(int count)
    {
        bench::useNoopGL();
        Director* director = Director::getInstance();
        _view = new SurfacelessView();
        director->setOpenGLView(_view);
        director->setProjection(Director::ProjectionMode::TWO_D);
        ScriptEngineManager::getInstance()->setScriptEngine(LuaEngine::getInstance());
        lua_State* L = LuaEngine::getInstance()->getLuaStack()->getLuaState();
        register_kite_node_touch_manual(L);
        const std::string script = "local scene = kt.Scene:create() "
                                   "for i = 0, "
                                   + std::to_string(count - 1)
                                   + " do "
                                     "  local node = kt.Node:create() "
                                     "  node:setContentSize({width = 20, height = 20}) "
                                     "  node:setPosition(i % 40 * 24, math.floor(i / 40) * 24) "
                                     "  scene:addChild(node) "
                                     "  node:setTouchEnabled(true) "
                                     "end "
                                     "kt.Node.EventDispatcher = function() return true end "
                                     "kt.Director:getInstance():runWithScene(scene)";
        luaL_dostring(L, script.c_str());
        director->mainLoop();
    }
    ~TouchableScene()
    {
        Director::getInstance()->end();
        Director::getInstance()->mainLoop();
        ScriptEngineManager::destroyInstance();
        PoolManager::getInstance()->getCurrentPool()->clear();
        _view->release();
    }

    void touch(void (GLView::*phase)(int, const intptr_t[], const float[], const float[]), float y)
    {
        const intptr_t id = 1;
        const float x = 5;
        // View coordinates run downwards from the top edge.
        const float viewY = 640 - y;
        (_view->*phase)(1, &id, &x, &viewY);
    }

private:
    SurfacelessView* _view;
};

void BM_ScriptTouchBegan(benchmark::State& state)
{
    TouchableScene scene(static_cast<int>(state.range(0)));
    for (auto _ : state)
    {
        scene.touch(&GLView::handleTouchesBegin, 5);
        scene.touch(&GLView::handleTouchesEnd, 5);
    }
}
BENCHMARK(BM_ScriptTouchBegan)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

void BM_ScriptTouchMoved(benchmark::State& state)
{
    TouchableScene scene(static_cast<int>(state.range(0)));
    scene.touch(&GLView::handleTouchesBegin, 5);
    float y = 5;
    for (auto _ : state)
    {
        y = y > 15 ? 5 : y + 1;
        scene.touch(&GLView::handleTouchesMove, y);
    }
    scene.touch(&GLView::handleTouchesEnd, y);
}
BENCHMARK(BM_ScriptTouchMoved)->Arg(50)->Arg(500)->Unit(benchmark::kMicrosecond);

} // namespace
