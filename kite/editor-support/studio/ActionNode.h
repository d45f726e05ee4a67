#pragma once

#include "kite/editor-support/studio/ActionFrame.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Vector.h"
#include "kite/runtime/WeakRef.h"

namespace kite {
class Node;
class Sequence;
class Spawn;
} // namespace kite

namespace studio {

class CsbLoader;
class stExpCsbNode;

// The key frames of one widget in a studio UI animation, one list per frame kind, and the actions
// built from them: one sequence per list, all run together as one spawn on the widget. The node
// can also put the widget into the state its time line gives at any time, without running actions.
//
// The widget is found by its action tag under the UI file's root and is not held: the widget tree
// owns it. The link reads null once the widget is destroyed, and a node without its widget builds,
// plays, stops and shows nothing and counts as done.
class ActionNode : public kite::Ref
{
public:
    ActionNode();
    ~ActionNode() override;

    // Seconds per frame number; rebuilds the actions. A play already started runs on as it was.
    void setUnitTime(float unitTime);
    float getUnitTime() const { return _unitTime; }
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }

    // Appends the frame to the list of its kind, after the frames already there (lists are in time
    // order). A null frame or one of no known kind is refused with a log line.
    void addFrame(ActionFrame* frame);
    const kite::Vector<ActionFrame*>& getFrames(int frameType) const;

    // The smallest index among the lists' first frames, at most 99999; 0 without frames.
    int getFirstFrameIndex() const;
    // The largest index among the lists' last frames; 0 without frames.
    int getLastFrameIndex() const;

    // Puts the widget into its state at time, list by list; a list that ends before time changes
    // nothing, and one that starts after it shows its first frame. The result is the last deciding
    // list's: true when time lies on or between its key frames, false when before its first.
    virtual bool updateToTime(float time);
    virtual void playAction();
    virtual void stopAction();
    virtual void initFromJson(const rapidjson::Value& json, kite::Ref* root);
    virtual void initFromBinary(const CsbLoader* loader, const stExpCsbNode* node, kite::Ref* root);
    virtual bool isActionDone();
    virtual kite::Node* getTargetNode();
    // Builds the spawn of the lists' sequences for the current unit time; null without a widget or
    // without two frames in any list.
    virtual kite::Spawn* rebuildSpawn();
    virtual void runOnTarget();
    // Looks the widget up under root by the action tag; keeps the current one when root is no
    // widget or holds no widget with the tag.
    virtual void bindTarget(kite::Ref* root);
    // Applies the action from source to destination at progress, at once, without running it.
    virtual void applyFrameStep(float duration, float progress, ActionFrame* source,
                                ActionFrame* destination);

private:
    // Start combined with the picked frame index of every non-empty list; 0 without frames.
    template <class Pick, class Combine>
    int boundingFrameIndex(int start, Pick pick, Combine combine) const;
    void readBinaryFrame(const CsbLoader* loader, const stExpCsbNode* frameNode);

    float _unitTime = 0.1f;
    int _actionTag = 0;
    kite::Spawn* _spawn = nullptr;
    kite::Sequence* _runningAction = nullptr;
    kite::WeakRef<kite::Ref> _target;
    kite::Vector<ActionFrame*> _frameLists[kKeyframeMax];
};

} // namespace studio
