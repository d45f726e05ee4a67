/*
 * Draws its children in list order, putting each unbroken run of armatures into a render group of
 * its own and everything else outside those groups. Adding an armature also points it back at this
 * node, and removing it clears that link. The group commands are pooled across draws, so the pool
 * grows to the most runs seen in one draw.
 */
#include "kite/editor-support/studio/armature/BatchNode.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"

namespace studio {

BatchNode* BatchNode::create()
{
    auto* batchNode = new BatchNode();
    if (!batchNode->init())
    {
        batchNode->release();
        return nullptr;
    }
    batchNode->autorelease();
    return batchNode;
}

BatchNode::~BatchNode() = default;

bool BatchNode::init()
{
    // The program state is set whatever this returns, but the base class's result decides whether
    // create gives back a node or null.
    const bool initialised = Node::init();
    setGLProgramState(
        kite::GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    return initialised;
}

void BatchNode::adopt(kite::Node* child)
{
    if (auto* armature = dynamic_cast<Armature*>(child))
        armature->setBatchNode(this);
}

void BatchNode::addChild(kite::Node* child, int localZOrder, int tag)
{
    Node::addChild(child, localZOrder, tag);
    adopt(child);
}

void BatchNode::addChild(kite::Node* child, int localZOrder, const std::string& name)
{
    Node::addChild(child, localZOrder, name);
    adopt(child);
}

void BatchNode::removeChild(kite::Node* child, bool cleanup)
{
    // The link is cleared before the base class removes the child, since removal may drop the last
    // reference to it.
    if (auto* armature = dynamic_cast<Armature*>(child))
        armature->setBatchNode(nullptr);
    Node::removeChild(child, cleanup);
}

void BatchNode::draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags)
{
    // Counts the runs opened in this draw and doubles as the index of the next free command.
    // Children armature, armature, sprite, armature give two groups, with the sprite drawn between
    // them.
    size_t groups = 0;
    bool groupOpen = false;
    for (ssize_t i = 0; i < _children.size(); ++i)
    {
        kite::Node* child = _children.at(i);
        if (dynamic_cast<Armature*>(child))
        {
            if (!groupOpen)
            {
                // Commands are held by pointer, so growing the pool doesn't move those already
                // handed to the renderer.
                if (groups == _groupCommands.size())
                    _groupCommands.push_back(std::make_unique<kite::GroupCommand>(renderer));
                kite::GroupCommand* group = _groupCommands[groups++].get();
                group->init(_globalZOrder);
                renderer->addCommand(group);
                renderer->pushGroup(group->getRenderQueueID());
                groupOpen = true;
            }
        }
        else if (groupOpen)
        {
            // Closed before the child is visited, so that its commands land outside the group.
            renderer->popGroup();
            groupOpen = false;
        }
        child->visit(renderer, transform, flags);
    }
    // A run that reaches the end of the list has no later child to close it.
    if (groupOpen)
        renderer->popGroup();
    _groupsInLastDraw = groups;
}

} // namespace studio
