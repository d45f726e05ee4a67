/*
 * Builds a skeleton node from its data and atlas files, and clears its script handlers from the
 * registry when it is destroyed.
 */
#include "kite/scripting/lua-bindings/manual/LuaSkeletonAnimation.h"

#include "kite/editor-support/spine/runtime/spAnimationState.h"
#include "kite/editor-support/spine/runtime/spAnimationStateData.h"
#include "kite/scripting/lua-bindings/manual/ScriptHandlerMgr.h"

namespace kite {

LuaSkeletonAnimation::LuaSkeletonAnimation() = default;

LuaSkeletonAnimation* LuaSkeletonAnimation::createWithFile(const char* skeletonDataFile,
                                                           const char* atlasFile, float scale)
{
    auto* node = new LuaSkeletonAnimation();
    if (!node->initWithFile(skeletonDataFile != nullptr ? skeletonDataFile : "",
                            atlasFile != nullptr ? atlasFile : "", scale))
    {
        // Not yet autoreleased, so a node that failed to load is deleted directly.
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

LuaSkeletonAnimation::~LuaSkeletonAnimation()
{
    // The handlers are filed under this address, which a later object could be given.
    ScriptHandlerMgr::getInstance()->removeObjectAllHandlers(this);
}

} // namespace kite
