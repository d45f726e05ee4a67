#pragma once

#include "kite/editor-support/studio/armature/AnimationData.h"
#include "kite/editor-support/studio/armature/MovementData.h"
#include "kite/editor-support/studio/armature/ProcessBase.h"
#include "kite/runtime/Vector.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <queue>
#include <string>
#include <vector>

namespace studio {

class Armature;
class Bone;
class Tween;

enum MovementEventType
{
    MOVEMENT_START = 0,
    MOVEMENT_COMPLETE = 1,
    MOVEMENT_LOOP_COMPLETE = 2,
};

// A key frame's event, waiting for the end of the update. It holds its bone so that a listener
// removing the bone cannot free it under the events queued after.
struct QueuedFrameEvent
{
    QueuedFrameEvent(Bone* bone, const std::string& eventName, int originFrameIndex,
                     int currentFrameIndex);
    ~QueuedFrameEvent();
    QueuedFrameEvent(const QueuedFrameEvent&) = delete;
    QueuedFrameEvent& operator=(const QueuedFrameEvent&) = delete;

    Bone* bone;
    std::string eventName;
    int originFrameIndex;
    int currentFrameIndex;
};

struct QueuedMovementEvent
{
    Armature* armature;
    MovementEventType movementType;
    std::string movementID;
};

// Plays the movements of one armature: by name, by index or as a list, with one tween per bone
// that has key frames in the movement. Movement and frame events are queued during the advance and
// delivered to the listeners at the end of update.
class ArmatureAnimation : public ProcessBase
{
public:
    using MovementListener = std::function<void(Armature*, MovementEventType, const std::string&)>;
    using FrameListener = std::function<void(Bone*, const std::string&, int, int)>;

    static ArmatureAnimation* create(Armature* armature);

    ArmatureAnimation() = default;
    ~ArmatureAnimation() override;

    virtual bool init(Armature* armature);

    void pause() override;
    void resume() override;
    void stop() override;
    void update(float dt) override;

    virtual void setTimeScale(float scale) { setSpeedScale(scale); }
    virtual float getTimeScale() const { return getSpeedScale(); }
    virtual void setSpeedScale(float speedScale);
    virtual float getSpeedScale() const { return _speedScale; }
    virtual void emptyOperation() {}

    // durationTo and loop -1 take the movement's own. A name the animation data lacks is refused
    // with a log line.
    virtual void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    virtual void playAtIndex(int index, int durationTo = -1, int loop = -1);
    virtual void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Each movement plays once; the list starts again after its last name when loop is set.
    virtual void playWithNames(const std::vector<std::string>& movementNames, int durationTo = -1,
                               bool loop = true);
    // Refused whole, with a log line, when any index lies outside the movement names.
    virtual void playWithIndexes(const std::vector<int>& movementIndexes, int durationTo = -1,
                                 bool loop = true);
    // Jumps within the current movement without reporting the frame events skipped.
    virtual void gotoAndPlay(int frameIndex);
    virtual void gotoAndPause(int frameIndex);

    ssize_t getMovementCount() const;
    std::string getCurrentMovementID() const;

    virtual void setAnimationData(AnimationData* animationData);
    virtual AnimationData* getAnimationData() const { return _animationData; }
    virtual const kite::Ref* getUserObject() const { return _userObject; }
    virtual kite::Ref* getUserObject() { return _userObject; }
    virtual void setUserObject(kite::Ref* userObject);

    void setMovementEventCallFunc(MovementListener listener)
    {
        _movementListener = std::move(listener);
    }
    void setFrameEventCallFunc(FrameListener listener) { _frameListener = std::move(listener); }

    bool isIgnoreFrameEvent() const { return _ignoreFrameEvent; }
    // Called by the tweens as they pass key frames; queued only when a frame listener is set.
    void frameEvent(Bone* bone, const std::string& eventName, int originFrameIndex,
                    int currentFrameIndex);
    // The event records made so far: none are made while no listener is set.
    size_t getEventRecordsMade() const { return _eventRecordsMade; }
    // The tweens playing, in the order they started.
    const kite::Vector<Tween*>& getTweenList() const { return _tweenList; }
    // Takes a tween out of the playing list (a bone replacing its tween).
    void removeTween(Tween* tween);
    MovementData* getMovementData() const { return _movementData; }

protected:
    void handleProgress() override;

private:
    void movementEvent(MovementEventType type);
    void advanceMovementList();
    void deliverQueuedEvents();
    void startList(std::vector<std::string> movementNames, int durationTo, bool loop);

    AnimationData* _animationData = nullptr;
    float _speedScale = 1.0f;
    MovementData* _movementData = nullptr;
    Armature* _armature = nullptr;
    std::string _movementID;
    kite::Vector<Tween*> _tweenList;
    bool _ignoreFrameEvent = false;
    std::queue<std::unique_ptr<QueuedFrameEvent>> _frameEventQueue;
    std::queue<std::unique_ptr<QueuedMovementEvent>> _movementEventQueue;
    std::vector<std::string> _movementList;
    bool _onMovementList = false;
    bool _movementListLoop = false;
    unsigned int _movementIndex = 0;
    int _movementListDurationTo = -1;
    kite::Ref* _userObject = nullptr;
    MovementListener _movementListener;
    FrameListener _frameListener;
    size_t _eventRecordsMade = 0;
};

} // namespace studio
