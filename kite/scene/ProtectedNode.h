#pragma once

#include "kite/scene/Node.h"

namespace kite {

// A node with a second list of children that callers and scripts cannot see: composite nodes keep
// their own parts there, out of reach of the ordinary child operations. Protected children are
// drawn, entered, exited, cleaned up, coloured and camera-masked with the ordinary ones.
class ProtectedNode : public Node
{
public:
    static ProtectedNode* create();
    ~ProtectedNode() override;

    // Keeps the child's own local Z order and tag.
    virtual void addProtectedChild(Node* child);
    virtual void addProtectedChild(Node* child, int localZOrder);
    // A null child, one that has a parent, and this node or an ancestor are refused with a log line.
    virtual void addProtectedChild(Node* child, int localZOrder, int tag);
    virtual Node* getProtectedChildByTag(int tag);
    // A null child is refused with a log line.
    virtual void removeProtectedChild(Node* child, bool cleanup = true);
    virtual void removeProtectedChildByTag(int tag, bool cleanup = true);
    virtual void removeAllProtectedChildren();
    virtual void removeAllProtectedChildrenWithCleanup(bool cleanup);
    // A null child is refused with a log line.
    virtual void reorderProtectedChild(Node* child, int localZOrder);
    virtual void sortAllProtectedChildren();

    // Draws ordinary children behind, protected children behind, the node, the other protected
    // children, then the other ordinary children. A camera the mask lacks skips the whole subtree.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void cleanup() override;

    void setCameraMask(unsigned short mask, bool applyChildren = true) override;
    // Protected children always follow the node's displayed opacity and colour, cascading or not.
    void updateDisplayedOpacity(uint8_t parentOpacity) override;
    void updateDisplayedColor(const Color3B& parentColor) override;

    // Public here, unlike on a plain node: scripts switch a composite node's cascading off.
    void disableCascadeOpacity() override;
    void disableCascadeColor() override;

protected:
    ProtectedNode() = default;

    // Sorts both lists and draws, in order: ordinary children behind, protected children behind,
    // the node, the other protected children, the other ordinary children. The caller has
    // processed the flags and loaded the model-view matrix.
    void visitChildrenAndSelf(Renderer* renderer, uint32_t flags);

    Vector<Node*> _protectedChildren;
    bool _reorderProtectedChildDirty = false;

private:
    // Exit, leave the physics world (the child's own body only), optional cleanup, forget the
    // parent; the caller erases the child.
    void detachProtectedChild(Node* child, bool cleanup);
    // Visits the children of `list` from `first` while they are behind the node (or to the end);
    // returns where it stopped.
    void callOnProtectedChildren(void (Node::*call)());
    ssize_t visitChildren(const Vector<Node*>& list, ssize_t first, bool behindOnly,
                          Renderer* renderer, uint32_t flags);
};

} // namespace kite
