#pragma once

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"
#include "kite/ui/controls/Control.h"
#include "tests/ui/WidgetScreenSupport.h"
#include "tests/ui/controls/ColourPickerSheet.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kite::test {

// The solid colours of the control tests' sprites, 0xRRGGBBAA.
constexpr std::uint32_t kControlGreen = 0x00FF00FFu;
constexpr std::uint32_t kControlBlue = 0x0000FFFFu;
constexpr std::uint32_t kControlGrey = 0x808080FFu;
constexpr std::uint32_t kControlWhite = 0xFFFFFFFFu;

// A target that records every invocation it receives.
class RecordingTarget : public Ref
{
public:
    struct Call
    {
        Ref* sender;
        extension::ControlEvent event;
    };

    void record(Ref* sender, extension::ControlEvent event) { calls.push_back({sender, event}); }
    void alsoRecord(Ref* sender, extension::ControlEvent event) { record(sender, event); }

    static extension::ControlActionHandler action()
    {
        return static_cast<extension::ControlActionHandler>(&RecordingTarget::record);
    }
    static extension::ControlActionHandler otherAction()
    {
        return static_cast<extension::ControlActionHandler>(&RecordingTarget::alsoRecord);
    }

    // The events received, as their numbers, in order.
    std::vector<int> events() const
    {
        std::vector<int> out;
        for (const Call& call : calls)
            out.push_back(static_cast<int>(call.event));
        return out;
    }

    std::vector<Call> calls;
};

// The log lines written while it lives.
class LogLines : public LogSink
{
public:
    LogLines() { registerLogSink(this); }
    ~LogLines() override { unregisterLogSink(this); }
    LogLines(const LogLines&) = delete;
    LogLines& operator=(const LogLines&) = delete;

    void write(const char* text) override { lines.emplace_back(text); }

    std::vector<std::string> lines;
};

// Controls on the running 64 x 48 scene, with a recording target and solid-colour sprites.
class ControlScreenFixture : public WidgetScreenFixture
{
protected:
    void SetUp() override
    {
        WidgetScreenFixture::SetUp();
        target = new RecordingTarget();
    }

    void TearDown() override
    {
        target->release();
        WidgetScreenFixture::TearDown();
    }

    // Records every event the control sends from now on.
    void watch(extension::Control* control, int events = 0x1FF)
    {
        control->addTargetForControlEvents(target, RecordingTarget::action(), events);
    }

    // A solid sprite of its own image file.
    Sprite* solidSprite(const std::string& name, int width, int height, std::uint32_t colour)
    {
        return Sprite::createWithTexture(solidTexture(name, width, height, colour));
    }

    void addToScene(Node* node, const Vec2& position)
    {
        node->setPosition(position);
        scene->addChild(node);
    }

    void installColourPickerSheet() { test::installColourPickerSheet(pictures); }

    RecordingTarget* target = nullptr;
};

} // namespace kite::test
