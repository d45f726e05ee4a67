#pragma once

#include "kite/editor-support/studio/ActionNode.h"
#include "kite/runtime/RapidJsonHeaders.h"
#include "kite/runtime/Vector.h"

#include <cstdint>
#include <string>

namespace kite {
class CallFunc;
class Scheduler;
} // namespace kite

namespace studio {

class CsbLoader;
class stExpCsbNode;

// One named animation of a studio UI file: a node per animated widget, all played together. Once
// a frame, while scheduled, it checks whether every node is done; then it runs its completion
// callback and either starts again (looping) or ends.
//
// The scheduler does not hold the object, so the object unschedules itself and stops its nodes
// when it is destroyed: scripts make objects that no manager stops. The check keeps the object
// alive while its callback runs, and does not end or restart a run that the callback stopped or
// started anew.
class ActionObject : public kite::Ref
{
public:
    ActionObject();
    ~ActionObject() override;

    void setName(const char* name) { _name = name ? name : ""; }
    const char* getName() const { return _name.c_str(); }
    void setLoop(bool loop) { _loop = loop; }
    bool getLoop() const { return _loop; }
    // Seconds per frame number, handed to every node.
    void setUnitTime(float unitTime);
    float getUnitTime() const { return _unitTime; }
    // Moves nothing; playing does not advance it.
    void setCurrentTime(float time) { _currentTime = time; }
    float getCurrentTime() const { return _currentTime; }
    // The longest node's span of frame numbers times the unit time, as last read.
    float getTotalTime() const { return _totalTime; }
    bool isPlaying() const { return _playing; }

    // A null node is refused with a log line.
    void addActionNode(ActionNode* node);
    // Takes out the first occurrence only.
    void removeActionNode(ActionNode* node);
    const kite::Vector<ActionNode*>& getActionNodes() const { return _actionNodes; }

    // Stops, puts every widget into its state at time 0 and runs the nodes again.
    void play();
    // As play(), then the callback replaces the held one; null clears it.
    void play(kite::CallFunc* callback);
    // Only clears the playing flag: the widgets move on and the end still runs the callback.
    void pause();
    void stop();
    void updateToFrameByTime(float time);
    void simulationActionUpdate(float delta);

    void initFromJson(const rapidjson::Value& json, kite::Ref* root);
    void initFromBinary(const CsbLoader* loader, const stExpCsbNode* node, kite::Ref* root);

private:
    // Appends a node that read itself and sets the total time from the longest span so far.
    void appendReadNode(ActionNode* node, int64_t& longestSpan);

    kite::Vector<ActionNode*> _actionNodes;
    std::string _name;
    bool _loop = false;
    bool _playing = false;
    float _unitTime = 0.1f;
    float _currentTime = 0.0f;
    kite::Scheduler* _scheduler = nullptr;
    kite::CallFunc* _callback = nullptr;
    float _totalTime = 0.0f;
    // Counts every stop, so the check can tell that a callback stopped or restarted the run.
    uint32_t _runGeneration = 0;
};

} // namespace studio
