// Studio node-file animations, both forms: the input read as a ".csb" file and as JSON text by the
// timeline cache, and each action that comes out copied, bound to a small tagged tree and played.
#include "fuzz/FuzzScratchFile.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <string>

namespace {

kite::Node* tagged(int actionTag)
{
    kite::Node* node = kite::Node::create();
    auto* data = studio::ObjectExtensionData::create();
    data->setActionTag(actionTag);
    node->setUserObject(data);
    return node;
}

// A root with children of the action tags that fixtures use, playing a copy of the action.
void play(studio::timeline::ActionTimeline* loaded)
{
    if (!loaded)
        return;
    studio::timeline::ActionTimeline* action = loaded->clone();
    if (!action)
        return;
    kite::Node* root = tagged(0);
    for (int tag = 1; tag <= 3; ++tag)
        root->addChild(tagged(tag));
    action->startWithTarget(root);
    action->gotoFrameAndPlay(0, action->getDuration(), true);
    for (int frame = 0; frame < 40; ++frame)
        action->step(1.0f / 30);
    action->play("run", false);
    action->step(1.0f / 60);
    action->stop();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Nodes live under a frame loop; one without a view is enough for the plain nodes played on.
    static kite::Director* const director = kite::Director::getInstance();
    (void)director;
    static kite::fuzz::FuzzScratchFile file(".csb");
    auto* cache = studio::timeline::ActionTimelineCache::getInstance();
    const std::string& path = file.write(data, size);
    play(cache->loadAnimationActionWithFlatBuffersFile(path));
    play(cache->loadAnimationActionWithContent(
        "fuzz.json", std::string(reinterpret_cast<const char*>(data), size)));
    cache->purge();
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
