/*
 * Queues the function on the scheduler of an existing Director; with none, the function is logged
 * as dropped and never called.
 */
#include "app/NextFrame.h"

#include "kite/frame/Director.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

void runOnNextFrame(const std::function<void()>& function)
{
    if (!kite::Director::exists())
    {
        kite::log("runOnNextFrame: no frames run: the answer is dropped");
        return;
    }
    kite::Director::getInstance()->getScheduler()->performFunctionInMainThread(function);
}
