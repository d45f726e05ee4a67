/*
 * Checks the generated node file schema against the FlatBuffers layout itself: which vtable entry
 * each tested field reads, and what it answers when the entry is absent. RawTable writes a table
 * by field number with raw builder calls, so a field moved or given another default in the schema
 * shows up here, where writing through the generated builders could hide it.
 */
#include "kite/editor-support/studio/CsbSchema_generated.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// The entry of field number n sits at byte 4 + 2 n of a table's vtable.
constexpr flatbuffers::voffset_t field(int number)
{
    // A vtable starts with two 16-bit sizes, its own and the table's, and then has one 16-bit
    // entry per field: field 3 sits at byte 10.
    return static_cast<flatbuffers::voffset_t>(4 + 2 * number);
}

// A table of type T written with raw builder calls, every value stored even when it equals the
// schema's default, and checked as a file's table would be.
template <class T>
class RawTable
{
public:
    explicit RawTable(const std::function<void(flatbuffers::FlatBufferBuilder&)>& fields = {})
    {
        // Without this the builder leaves out a value equal to the default passed with it, and the
        // test would read the schema's default instead of a stored value.
        _builder.ForceDefaults(true);
        const flatbuffers::uoffset_t start = _builder.StartTable();
        if (fields)
            fields(_builder);
        // EndTable needs the start offset taken before the fields were added, and the buffer
        // pointer may be read only after Finish.
        _builder.Finish(flatbuffers::Offset<T>(_builder.EndTable(start)));
        flatbuffers::Verifier verifier(_builder.GetBufferPointer(), _builder.GetSize());
        EXPECT_TRUE(verifier.VerifyBuffer<T>(nullptr));
    }

    // The pointer leads into this object's builder, so it lasts only as long as the RawTable. A
    // temporary lives to the end of its full expression, long enough for one call.
    const T* operator->() const { return flatbuffers::GetRoot<T>(_builder.GetBufferPointer()); }

private:
    flatbuffers::FlatBufferBuilder _builder;
};

TEST(CsbSchemaTest, AbsentFieldsReadAsTheFilesDefaults)
{
    // No field callback is given, so the table is empty and each answer below is a default.
    const RawTable<flatbuffers::BoolFrameData> boolFrame;
    EXPECT_EQ(boolFrame->frameIndex(), 0);
    EXPECT_TRUE(boolFrame->tween());
    EXPECT_TRUE(boolFrame->value());
    EXPECT_TRUE(RawTable<flatbuffers::PointFrameData>()->tween());
    EXPECT_EQ(RawTable<flatbuffers::PointFrameData>()->position(), nullptr);
    EXPECT_FLOAT_EQ(RawTable<flatbuffers::NodeAction>()->speed(), 0.0f);

    const RawTable<flatbuffers::ResourceData> resource;
    EXPECT_EQ(resource->resourceType(), 0);
    EXPECT_EQ(resource->path(), nullptr);

    const RawTable<flatbuffers::ComAudioOptions> audio;
    EXPECT_EQ(audio->volume(), 0);
    EXPECT_FALSE(audio->loop());

    const RawTable<flatbuffers::WidgetOptions> common;
    EXPECT_TRUE(common->visible());
    EXPECT_EQ(common->alpha(), 255);
    EXPECT_EQ(common->layoutComponent(), nullptr);
}

TEST(CsbSchemaTest, FieldsAtTheirVtableEntriesReadBack)
{
    const RawTable<flatbuffers::BoolFrameData> boolFrame([](flatbuffers::FlatBufferBuilder& b) {
        // Both flags default to true, so only stored zeros that are really read can give false
        // below.
        b.AddElement<int32_t>(field(0), 12, 0);
        b.AddElement<uint8_t>(field(1), 0, 1);
        b.AddElement<uint8_t>(field(2), 0, 1);
    });
    EXPECT_EQ(boolFrame->frameIndex(), 12);
    EXPECT_FALSE(boolFrame->tween());
    EXPECT_FALSE(boolFrame->value());

    const RawTable<flatbuffers::NodeAction> action([](flatbuffers::FlatBufferBuilder& b) {
        b.AddElement<int32_t>(field(0), 60, 0);
        b.AddElement<float>(field(1), 0.5f, 0.0f);
    });
    EXPECT_EQ(action->duration(), 60);
    EXPECT_FLOAT_EQ(action->speed(), 0.5f);

    const RawTable<flatbuffers::ComAudioOptions> audio([](flatbuffers::FlatBufferBuilder& b) {
        b.AddElement<uint8_t>(field(3), 1, 0);
        b.AddElement<int32_t>(field(4), 3, 0);
    });
    EXPECT_TRUE(audio->loop());
    EXPECT_EQ(audio->volume(), 3);

    const RawTable<flatbuffers::WidgetOptions> common([](flatbuffers::FlatBufferBuilder& b) {
        // The fields are added out of order on purpose or by chance alike: the vtable entry, not
        // the order of writing, decides where a field is found.
        b.AddElement<int32_t>(field(6), -4, 0);
        b.AddElement<uint8_t>(field(5), 7, 255);
        b.AddElement<uint8_t>(field(4), 0, 1);
        const flatbuffers::Position position(3, 4);
        b.AddStruct(field(7), &position);
    });
    EXPECT_EQ(common->tag(), -4);
    EXPECT_EQ(common->alpha(), 7);
    EXPECT_FALSE(common->visible());
    ASSERT_NE(common->position(), nullptr);
    EXPECT_FLOAT_EQ(common->position()->y(), 4.0f);
}

} // namespace
