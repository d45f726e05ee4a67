#pragma once

#include "kite/editor-support/spine/SkeletonAnimation.h"

namespace kite {

// The animated skeleton scripts create: its event handlers live in the handler registry, and go
// with the node.
class LuaSkeletonAnimation : public spine::SkeletonAnimation
{
public:
    // Null, with the renderer's log line, when the files cannot be loaded.
    static LuaSkeletonAnimation* createWithFile(const char* skeletonDataFile, const char* atlasFile,
                                                float scale);
    // Releases the node's script handlers before anything of the node goes.
    ~LuaSkeletonAnimation() override;

private:
    // Out of line: building the node needs the whole runtime state types.
    LuaSkeletonAnimation();
};

} // namespace kite
