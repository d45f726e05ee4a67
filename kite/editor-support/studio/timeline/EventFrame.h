#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"
#include <string>

namespace studio::timeline {

// Hands a named event to the frame-event callback of the playing action. Entered even when a step
// passes over it. The action is looked up through the frame's timeline each time, so an event frame
// never reaches an action its timeline has left.
class EventFrame : public Frame
{
public:
    static EventFrame* create();

    bool init();
    void onEnter(Frame* next, int currentFrameIndex) override;
    Frame* clone() override;

    void setEvent(const std::string& event) { _event = event; }
    const std::string& getEvent() const { return _event; }

private:
    std::string _event;
};

} // namespace studio::timeline
