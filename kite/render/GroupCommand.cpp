#include "kite/render/GroupCommand.h"

#include "kite/render/GroupCommandManager.h"
#include "kite/render/Renderer.h"

namespace kite {

// The no-argument form serves the window's renderer.
GroupCommand::GroupCommand()
    : GroupCommand(Renderer::windowRendererFor("GroupCommand"))
{
}

// With no renderer (none draws the window yet) the command names no queue: a renderer it is added
// to draws nothing for it and files nothing under it.
GroupCommand::GroupCommand(Renderer* renderer)
    : _manager(renderer ? renderer->getGroupCommandManager() : nullptr)
{
    _type = Type::GROUP_COMMAND;
    if (!_manager)
        return;
    // Held so that a command outliving its renderer can still hand its queue id back.
    _manager->retain();
    _renderQueueID = _manager->getGroupID();
}

GroupCommand::~GroupCommand()
{
    if (!_manager)
        return;
    _manager->releaseGroupID(_renderQueueID);
    _manager->release();
}

void GroupCommand::init(float globalOrder)
{
    _globalOrder = globalOrder;
    if (!_manager)
        return;
    _manager->releaseGroupID(_renderQueueID);
    _renderQueueID = _manager->getGroupID();
}

} // namespace kite
