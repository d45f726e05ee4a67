/*
 * Tags the command with its type, stores its sort order and, on execution, passes the renderer to
 * the owner's function when one is set.
 */
#include "kite/render/CustomCommand.h"

namespace kite {

CustomCommand::CustomCommand()
{
    _type = Type::CUSTOM_COMMAND;
}

void CustomCommand::init(float globalZOrder, const Mat4& modelViewTransform, std::uint32_t flags)
{
    RenderCommand::init(globalZOrder, modelViewTransform, flags);
}

void CustomCommand::init(float globalZOrder)
{
    _globalOrder = globalZOrder;
}

void CustomCommand::execute(Renderer* renderer)
{
    if (func)
        func(renderer);
}

} // namespace kite
