#pragma once

#include "kite/render/RenderCommand.h"

namespace kite {

// Stands for a whole render queue of the renderer, drawn at this command's place. A node adds the
// group command, then pushGroup(getRenderQueueID()), adds its children's commands, then popGroup.
// The queue id is held for the command's life and given back to the director's renderer on destruction.
class GroupCommandManager;
class Renderer;

class GroupCommand : public RenderCommand
{
public:
    GroupCommand();
    // Takes its queue from this renderer.
    explicit GroupCommand(Renderer* renderer);
    ~GroupCommand() override;

    // Stores the global order; the queue id stays the same.
    void init(float globalOrder);

    int getRenderQueueID() const { return _renderQueueID; }

private:
    GroupCommandManager* _manager;
    int _renderQueueID = -1;
};

} // namespace kite
