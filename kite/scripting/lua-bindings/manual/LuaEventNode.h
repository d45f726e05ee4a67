#pragma once

#include "kite/runtime/Ref.h"

#include <vector>

namespace kite {

class Node;
class Touch;

// One scene node's script touch settings. It turns the touch manager's callbacks into calls of
// the Lua function kt.Node.EventDispatcher(node, kind, event) with an event table. It does not
// keep its node alive: the node's death or `removeTouchEvent` detaches it, after which every
// operation that needs the node answers false or does nothing.
class LuaEventNode : public Ref
{
public:
    // What happened to the touches, as the event table's "name" tells it.
    enum EventCode
    {
        BEGAN = 0,
        MOVED = 1,
        ENDED = 2,
        CANCELLED = 3,
        ADDED = 4,
        REMOVED = 5,
    };
    // Whether the event goes down through the ancestors or reaches the claiming node itself.
    enum Phase
    {
        CAPTURING = 0,
        TARGETING = 1,
    };

    static LuaEventNode* create(Node* node);
    ~LuaEventNode() override;

    Node* getNode() const { return _node; }
    unsigned int getNodeID() const { return _nodeId; }
    void detachNode() { _node = nullptr; }

    // The event node of the nearest ancestor that has one, or null.
    virtual LuaEventNode* getParent();
    // The node and every ancestor up to the root are visible.
    virtual bool isVisible() const;
    virtual bool isRunning() const;
    virtual void addToTouchManager();
    virtual void removeFromTouchManager();

    virtual bool isTouchCaptureEnabled() const { return _touchCaptureEnabled; }
    virtual void setTouchCaptureEnabled(bool enabled) { _touchCaptureEnabled = enabled; }
    virtual bool isTouchSwallowEnabled() const { return _touchSwallowEnabled; }
    virtual void setTouchSwallowEnabled(bool enabled) { _touchSwallowEnabled = enabled; }

    virtual bool onTouchCaptureBegan(Touch* touch, LuaEventNode* target);
    virtual bool onTouchCaptureMoved(Touch* touch, LuaEventNode* target);
    virtual void onTouchCaptureEnded(Touch* touch, LuaEventNode* target);
    virtual void onTouchCaptureCancelled(Touch* touch, LuaEventNode* target);
    virtual void onTouchesCaptureBegan(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesCaptureMoved(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesCaptureEnded(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesCaptureCancelled(const std::vector<Touch*>& touches,
                                           LuaEventNode* target);
    virtual void onTouchesCaptureAdded(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesCaptureRemoved(const std::vector<Touch*>& touches, LuaEventNode* target);

    // False whenever the node is detached.
    virtual bool isTouchEnabled() const;
    // Registers with the touch manager on a change to true, leaves it on a change to false.
    virtual void setTouchEnabled(bool enabled);
    // 1 follows one touch at a time, 0 takes all touches at once; an enabled node re-registers.
    virtual void setTouchMode(int mode);
    virtual int getTouchMode() const { return _touchMode; }

    // The targeting began always claims, whatever the script answers.
    virtual bool onTouchBegan(Touch* touch, LuaEventNode* target);
    virtual void onTouchMoved(Touch* touch, LuaEventNode* target);
    virtual void onTouchEnded(Touch* touch, LuaEventNode* target);
    virtual void onTouchCancelled(Touch* touch, LuaEventNode* target);
    virtual void onTouchesBegan(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesMoved(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesEnded(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesCancelled(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesAdded(const std::vector<Touch*>& touches, LuaEventNode* target);
    virtual void onTouchesRemoved(const std::vector<Touch*>& touches, LuaEventNode* target);

    // Sends a one-touch (mode 1) or an all-touches (mode 0) table; true when the script answers
    // true or 1.
    virtual bool executeScriptTouchHandler(int eventCode, Touch* touch, int phase);
    virtual bool executeScriptTouchesHandler(int eventCode, const std::vector<Touch*>& touches,
                                             int phase);

private:
    explicit LuaEventNode(Node* node);

    Node* _node;
    unsigned int _nodeId;
    bool _touchCaptureEnabled = true;
    bool _touchSwallowEnabled = true;
    bool _touchEnabled = false;
    int _touchMode = 1;
};

} // namespace kite
