#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kite::test {

// Writes the animation part of studio node files with the generated builders: key frames,
// timelines, the action and its named ranges, into a builder that the caller may also fill with a
// node tree. Values the format gives defaults (tween true, speed 0) are left out when they equal
// them, as the editor's files leave them out.
class CsbActionWriter
{
public:
    using FrameOffset = flatbuffers::Offset<flatbuffers::FrameTable>;
    using TimelineOffset = flatbuffers::Offset<flatbuffers::TimelineTable>;
    using RangeOffset = flatbuffers::Offset<flatbuffers::AnimationInfoTable>;

    explicit CsbActionWriter(flatbuffers::FlatBufferBuilder& builder)
        : _builder(builder)
    {
    }

    // "Position".
    FrameOffset point(int frameIndex, float x, float y, bool tween = true)
    {
        const flatbuffers::Position position(x, y);
        return table().add(
            flatbuffers::CreatePointFrameData(_builder, frameIndex, tween, &position), 0);
    }
    // "Scale", "RotationSkew" and "AnchorPoint" all keep their two values here.
    FrameOffset scale(int frameIndex, float x, float y, bool tween = true)
    {
        const flatbuffers::Scale scale(x, y);
        return table().add(flatbuffers::CreateScaleFrameData(_builder, frameIndex, tween, &scale),
                           1);
    }
    // "CColor"; the stored alpha is always 255.
    FrameOffset color(int frameIndex, uint8_t r, uint8_t g, uint8_t b, bool tween = true)
    {
        const flatbuffers::Color color(255, r, g, b);
        return table().add(flatbuffers::CreateColorFrameData(_builder, frameIndex, tween, &color),
                           2);
    }
    // "FileData": a file (resourceType 0) or a frame of a sprite sheet (1).
    FrameOffset texture(int frameIndex, const std::string& path, const std::string& plist = "",
                        int resourceType = 0)
    {
        const auto resource = flatbuffers::CreateResourceDataDirect(_builder, path.c_str(),
                                                                    plist.c_str(), resourceType);
        return table().add(
            flatbuffers::CreateTextureFrameData(_builder, frameIndex, true, resource), 3);
    }
    // "FrameEvent".
    FrameOffset event(int frameIndex, const std::string& name)
    {
        return table().add(
            flatbuffers::CreateEventFrameDataDirect(_builder, frameIndex, true, name.c_str()), 4);
    }
    // "Alpha" and "ZOrder".
    FrameOffset integer(int frameIndex, int value, bool tween = true)
    {
        return table().add(flatbuffers::CreateIntFrameData(_builder, frameIndex, tween, value), 5);
    }
    // "VisibleForFrame".
    FrameOffset boolean(int frameIndex, bool value)
    {
        return table().add(flatbuffers::CreateBoolFrameData(_builder, frameIndex, true, value), 6);
    }
    // "ActionValue": type 0 loops, 1 plays once, 2 shows the single frame.
    FrameOffset innerAction(int frameIndex, int type, const std::string& name,
                            int singleFrameIndex = 0)
    {
        return table().add(flatbuffers::CreateInnerActionFrameDataDirect(
                               _builder, frameIndex, true, type, name.c_str(), singleFrameIndex),
                           7);
    }
    // A frame table without any payload.
    FrameOffset empty() { return flatbuffers::FrameTableBuilder(_builder).Finish(); }

    TimelineOffset timeline(const std::string& property, int actionTag,
                            const std::vector<FrameOffset>& frames)
    {
        return flatbuffers::CreateTimelineTableDirect(_builder, property.c_str(), actionTag,
                                                      &frames);
    }

    RangeOffset range(const std::string& name, int startIndex, int endIndex)
    {
        return flatbuffers::CreateAnimationInfoTableDirect(_builder, name.c_str(), startIndex,
                                                           endIndex);
    }

    flatbuffers::Offset<flatbuffers::NodeAction>
    action(int duration, float speed, const std::vector<TimelineOffset>& timelines)
    {
        return flatbuffers::CreateNodeActionDirect(_builder, duration, speed, &timelines, "");
    }

    // Finishes a node file around the action and ranges, with the node tree given or none, and
    // returns its bytes.
    std::string finishNodeFile(flatbuffers::Offset<flatbuffers::NodeAction> action,
                               const std::vector<RangeOffset>& ranges,
                               flatbuffers::Offset<flatbuffers::NodeTree> tree = 0)
    {
        const auto file = flatbuffers::CreateNodeFileDirect(_builder, "", nullptr, nullptr, tree,
                                                            action, &ranges);
        _builder.Finish(file);
        return std::string(reinterpret_cast<const char*>(_builder.GetBufferPointer()),
                           _builder.GetSize());
    }

private:
    // A frame table holding one payload in the field of the given number.
    class PayloadTable
    {
    public:
        explicit PayloadTable(flatbuffers::FlatBufferBuilder& builder)
            : _builder(builder)
        {
        }
        template <class Payload>
        FrameOffset add(flatbuffers::Offset<Payload> payload, int field)
        {
            flatbuffers::FrameTableBuilder frame(_builder);
            // Field offsets of a table are 4, 6, 8, ... in field order.
            _builder.AddOffset(static_cast<flatbuffers::voffset_t>(4 + 2 * field), payload);
            return frame.Finish();
        }

    private:
        flatbuffers::FlatBufferBuilder& _builder;
    };

    PayloadTable table() { return PayloadTable(_builder); }

    flatbuffers::FlatBufferBuilder& _builder;
};

} // namespace kite::test
