#pragma once

#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/Frame.h"
#include "kite/editor-support/studio/timeline/Timeline.h"
#include "kite/scene/Node.h"
#include "kite/scene/Scene.h"
#include "tests/support/SceneWithoutDirector.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

namespace kite::test {

// A key frame that records how it is entered and applied, for the cases that name a frame.
class ProbeFrame : public studio::timeline::Frame
{
public:
    struct Entry
    {
        Frame* next;
        int currentFrameIndex;
    };

    static ProbeFrame* at(int frameIndex)
    {
        auto* frame = new ProbeFrame();
        frame->autorelease();
        frame->setFrameIndex(frameIndex);
        return frame;
    }

    void onEnter(Frame* next, int currentFrameIndex) override
    {
        entries.push_back({next, currentFrameIndex});
    }
    void apply(float p) override { fractions.push_back(p); }
    Frame* clone() override { return at(getFrameIndex()); }
    bool isEnterWhenPassed() const override { return entersWhenPassed; }

    std::vector<Entry> entries;
    std::vector<float> fractions;
    bool entersWhenPassed = false;
};

// A running scene, and nodes tagged as node files tag them, for timeline actions stepped frame by
// frame, with no Director.
class TimelineFixture : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        scene = Scene::create();
        runWithScene(scene);
        stepFrames(1);
    }

    // A node carrying actionTag in its extension data, as the node readers make them.
    template <class NodeKind = Node>
    static NodeKind* tagged(int actionTag)
    {
        NodeKind* node = NodeKind::create();
        auto* data = studio::ObjectExtensionData::create();
        data->setActionTag(actionTag);
        node->setUserObject(data);
        return node;
    }

    // A timeline of actionTag holding the frames in order.
    static studio::timeline::Timeline*
    timeline(int actionTag, std::initializer_list<studio::timeline::Frame*> frames)
    {
        auto* result = studio::timeline::Timeline::create();
        result->setActionTag(actionTag);
        for (studio::timeline::Frame* frame : frames)
            result->addFrame(frame);
        return result;
    }

    // A frame of the given kind at frameIndex, its value set by the caller.
    template <class Kind>
    static Kind* frame(int frameIndex, bool tween = true)
    {
        Kind* result = Kind::create();
        result->setFrameIndex(frameIndex);
        result->setTween(tween);
        return result;
    }

    // An action of the given duration holding the timelines.
    static studio::timeline::ActionTimeline*
    action(int duration, std::initializer_list<studio::timeline::Timeline*> timelines)
    {
        auto* result = studio::timeline::ActionTimeline::create();
        result->setDuration(duration);
        for (studio::timeline::Timeline* each : timelines)
            result->addTimeline(each);
        return result;
    }

    Scene* scene = nullptr;
};

} // namespace kite::test
