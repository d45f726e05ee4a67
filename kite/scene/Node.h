#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"

#include <cstdint>

namespace kite {

class Renderer;

// The scene-graph node, reduced to what the Director and the event system rely on: children
// ordered by local Z order then arrival, the running flag and the life-cycle calls.
class Node : public Ref
{
public:
    static Node* create();
    ~Node() override;

    virtual void onEnter();
    virtual void onEnterTransitionDidFinish();
    virtual void onExit();
    virtual void onExitTransitionDidStart();
    virtual void cleanup();
    virtual void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags);

    bool isRunning() const { return _running; }

    virtual void addChild(Node* child, int localZOrder = 0);
    void removeChild(Node* child);
    Node* getParent() const { return _parent; }
    const Vector<Node*>& getChildren() const { return _children; }
    void sortAllChildren();

    int getLocalZOrder() const { return _localZOrder; }
    void setLocalZOrder(int localZOrder);
    float getGlobalZOrder() const { return _globalZOrder; }
    void setGlobalZOrder(float globalZOrder);

    // Scripts and menus tell nodes apart by their tag.
    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }

    bool isVisible() const { return _visible; }
    void setVisible(bool visible) { _visible = visible; }

protected:
    Node() = default;

    Node* _parent = nullptr;
    Vector<Node*> _children;
    int _localZOrder = 0;
    int _tag = -1;
    unsigned int _orderOfArrival = 0;
    float _globalZOrder = 0.0f;
    bool _running = false;
    bool _visible = true;
    bool _reorderChildDirty = false;
};

} // namespace kite
