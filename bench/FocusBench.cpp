// CPU cost of one direction-pad move, key event to focus event, in a column of 10 rows of 10
// buttons: down and up in turn from the middle button, each move leaving one row for the nearest
// button of the next (the search walks the rows' children and their accumulated sizes). No-op GL
// back end.

#include "bench/NoopGL.h"
#include "kite/frame/Director.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventKeyboard.h"
#include "kite/events/EventListenerFocus.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Button.h"
#include "kite/ui/HBox.h"
#include "kite/ui/VBox.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

void BM_DirectionPadMoveBetweenRows(benchmark::State& state)
{
    bench::useNoopGL();
    Director* director = Director::getInstance();
    EventDispatcher* dispatcher = director->getEventDispatcher();
    // Off while no view is attached; the moves need it on.
    dispatcher->setEnabled(true);
    Scene* scene = Scene::create();
    scene->retain();
    ui::VBox* column = ui::VBox::create(Size(480, 320));
    scene->addChild(column);
    ui::Widget* middle = nullptr;
    for (int row = 0; row < 10; ++row)
    {
        ui::HBox* boxes = ui::HBox::create(Size(480, 30));
        for (int i = 0; i < 10; ++i)
        {
            ui::Button* button = ui::Button::create();
            button->ignoreContentAdaptWithSize(false);
            button->setContentSize(Size(40, 24));
            boxes->addChild(button);
            if (row == 5 && i == 5)
                middle = button;
        }
        column->addChild(boxes);
    }
    scene->onEnter();
    scene->render(director->getRenderer());
    int heard = 0;
    auto* listener = EventListenerFocus::create();
    listener->onFocusChanged = [&heard](ui::Widget*, ui::Widget*) { ++heard; };
    dispatcher->addEventListenerWithFixedPriority(listener, 1);
    middle->requestFocus();
    heard = 0;
    ui::Widget::enableDpadNavigation(true);
    PoolManager::getInstance()->getCurrentPool()->clear();

    EventKeyboard down(EventKeyboard::KeyCode::KEY_DPAD_DOWN, false);
    EventKeyboard up(EventKeyboard::KeyCode::KEY_DPAD_UP, false);
    bool goingDown = true;
    for (auto _ : state)
    {
        dispatcher->dispatchEvent(goingDown ? &down : &up);
        goingDown = !goingDown;
        // Each move holds its two widgets until the frame ends.
        PoolManager::getInstance()->getCurrentPool()->clear();
    }
    state.SetItemsProcessed(state.iterations());
    if (heard != state.iterations())
        state.SkipWithError("a move did not change the focus");

    ui::Widget::enableDpadNavigation(false);
    dispatcher->removeEventListener(listener);
    scene->onExit();
    scene->release();
}
BENCHMARK(BM_DirectionPadMoveBetweenRows)->Unit(benchmark::kMicrosecond);

} // namespace
