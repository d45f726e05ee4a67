#include "kite/render/GroupCommand.h"

#include "kite/render/GroupCommandManager.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Director.h"

namespace kite {

namespace {

GroupCommandManager* groupCommandManager()
{
    return Director::getInstance()->getRenderer()->getGroupCommandManager();
}

} // namespace

GroupCommand::GroupCommand()
{
    _type = Type::GROUP_COMMAND;
    _renderQueueID = groupCommandManager()->getGroupID();
}

GroupCommand::~GroupCommand()
{
    // A command that outlives the Director has no renderer to give its queue back to.
    if (Director::exists())
        groupCommandManager()->releaseGroupID(_renderQueueID);
}

void GroupCommand::init(float globalOrder)
{
    _globalOrder = globalOrder;
    GroupCommandManager* manager = groupCommandManager();
    manager->releaseGroupID(_renderQueueID);
    _renderQueueID = manager->getGroupID();
}

} // namespace kite
