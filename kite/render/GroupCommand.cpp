#include "kite/render/GroupCommand.h"

#include "kite/render/GroupCommandManager.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/FrameLoop.h"

namespace kite {

// The no-argument form serves the running frame loop's renderer.
GroupCommand::GroupCommand()
    : GroupCommand(FrameLoop::current()->getRenderer())
{
}

GroupCommand::GroupCommand(Renderer* renderer)
    : _manager(renderer->getGroupCommandManager())
{
    _type = Type::GROUP_COMMAND;
    // Held so that a command outliving its renderer can still hand its queue id back.
    _manager->retain();
    _renderQueueID = _manager->getGroupID();
}

GroupCommand::~GroupCommand()
{
    _manager->releaseGroupID(_renderQueueID);
    _manager->release();
}

void GroupCommand::init(float globalOrder)
{
    _globalOrder = globalOrder;
    _manager->releaseGroupID(_renderQueueID);
    _renderQueueID = _manager->getGroupID();
}

} // namespace kite
