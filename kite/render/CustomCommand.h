#pragma once

#include "kite/render/RenderCommand.h"

#include <functional>

namespace kite {

// Runs the owner's own drawing code at the command's place in the frame, after pending batches are drawn.
class CustomCommand : public RenderCommand
{
public:
    CustomCommand();

    void init(float globalZOrder, const Mat4& modelViewTransform, std::uint32_t flags);
    // Sets the global order only: 3D flag, depth, transparency and skip batching stay as they were.
    void init(float globalZOrder);

    // Calls func when it is set.
    void execute();

    // Assigned by the owner, usually once, to a closure over itself.
    std::function<void()> func;
};

} // namespace kite
