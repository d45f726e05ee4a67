#pragma once

#include "kite/render/GroupCommand.h"
#include "kite/editor-support/studio/armature/ChildDrawingNode.h"

#include <memory>
#include <vector>

namespace studio {

// A plain node for armatures: the draw commands of each run of armature children go into one render
// group, drawn where the group stands in the frame.
class BatchNode : public ChildDrawingNode
{
public:
    static BatchNode* create();

    ~BatchNode() override;

    bool init() override;
    void addChild(kite::Node* child, int localZOrder, int tag) override;
    void addChild(kite::Node* child, int localZOrder, const std::string& name) override;
    using kite::Node::addChild;
    void removeChild(kite::Node* child, bool cleanup) override;
    using kite::Node::removeChild;
    void draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags) override;

    // Group commands the last draw added: one per run of armature children.
    size_t getGroupsInLastDraw() const { return _groupsInLastDraw; }

protected:
    BatchNode() = default;

private:
    void adopt(kite::Node* child);

    // One per run: a group command added twice in a frame would draw only one of its runs.
    std::vector<std::unique_ptr<kite::GroupCommand>> _groupCommands;
    size_t _groupsInLastDraw = 0;
};

} // namespace studio
