/*
 * Hands out the set of services that nodes use. While a set is installed, get() returns it;
 * otherwise it first asks the frame loop to start and falls back to a private set if none was
 * installed by that. The peek methods only look and never start or create anything.
 */
#include "kite/scene/NodeServices.h"

#include "kite/render/TextureCache.h"
#include "kite/events/EventDispatcher.h"
#include "kite/runtime/FrameLoop.h"
#include "kite/platform/GLViewHolder.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"
#include "kite/scene/ActionManager.h"
#include "kite/scene/SceneSwitch.h"

#include <climits>

namespace kite {

namespace {

NodeServices installed;
bool isInstalled = false;

// Made once and kept for the program's life: nodes made from them may outlive any scope here.
const NodeServices& ownServices()
{
    // The initialiser runs on the first call only, so the log line appears once and later calls
    // share the same objects.
    static const NodeServices own = [] {
        log("NodeServices: no frame loop runs; nodes use a scheduler, action manager, event "
            "dispatcher and texture cache of their own");
        NodeServices services;
        services.scheduler = new Scheduler();
        services.actionManager = new ActionManager();
        // With no frame loop to drive it, the action manager is updated by this scheduler, at the
        // smallest int as its priority.
        services.scheduler->scheduleUpdate(services.actionManager, INT_MIN, false);
        services.eventDispatcher = new EventDispatcher();
        services.textureCache = new TextureCache(services.scheduler);
        return services;
    }();
    return own;
}

} // namespace

const NodeServices& NodeServices::get()
{
    if (!isInstalled)
        FrameLoop::ensureStarted();
    // Checked again because starting the frame loop may have installed a set in the meantime.
    return isInstalled ? installed : ownServices();
}

const NodeServices* NodeServices::peek()
{
    return isInstalled ? &installed : nullptr;
}

GLView* NodeServices::peekOpenGLView()
{
    // Null is returned both without an installed set and with a set that has no view holder.
    return isInstalled && installed.glViewHolder ? installed.glViewHolder->getOpenGLView()
                                                 : nullptr;
}

Scene* NodeServices::peekRunningScene()
{
    return isInstalled && installed.sceneSwitch ? installed.sceneSwitch->getRunningScene()
                                                : nullptr;
}

void NodeServices::install(const NodeServices& services)
{
    // Copied into the same object each time, so a reference obtained earlier from the installed
    // set shows the new contents.
    installed = services;
    isInstalled = true;
}

void NodeServices::clear()
{
    // After this the peek methods return null, and the next get() asks the frame loop to start
    // again.
    installed = NodeServices();
    isInstalled = false;
}

} // namespace kite
