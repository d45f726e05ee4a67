/*
 * Checks the five image widget readers against options tables written by raw vtable slot rather
 * than through the generated builders. Each raw function fills a RawImageOptions, which can leave
 * out one named field, and returns a finished buffer; kinds() pairs those functions with their
 * readers and with the names whose absence must fail verification. The tests read raw tables
 * through the schema's accessors, compare one with a built table, verify complete, incomplete,
 * corrupted and shortened buffers, and apply an empty table. FlatBuffers cannot start a string or
 * table inside an open one, so the raw functions create their offsets before calling start().
 */
#include "kite/editor-support/studio/ButtonReader.h"
#include "kite/editor-support/studio/CheckBoxReader.h"
#include "kite/editor-support/studio/ImageViewReader.h"
#include "kite/editor-support/studio/LoadingBarReader.h"
#include "kite/editor-support/studio/SliderReader.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/ui/Button.h"
#include "tests/editor-support/studio/OptionsBuffer.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace studio;
using kite::test::OptionsBuffer;

namespace {

// Where a table's field sits in its vtable: the file format's rule, independent of the schema.
flatbuffers::voffset_t fieldSlot(int field)
{
    // A vtable opens with two 16-bit sizes, its own and the table's, and then holds one 16-bit
    // entry per field. So field 0 is at byte 4 and field 3 at 4 + 2 * 3 = 10.
    return flatbuffers::voffset_t(4 + 2 * field);
}

// Writes an image widget's options table field by field at its slots, as another writer of the
// format would, leaving out the one field (or "<resource>.<string>") named by `omitted`.
class RawImageOptions
{
public:
    // A name that matches no field leaves the table complete, so a misspelt name omits nothing.
    explicit RawImageOptions(std::string omitted)
        : _omitted(std::move(omitted))
    {
    }

    flatbuffers::Offset<void> common()
    {
        // A zero offset means "absent": AddOffset skips it, the vtable entry stays 0 and the
        // accessor gives null.
        return omits("widgetOptions") ? 0 : WidgetOptionValues().write(_builder).Union();
    }
    flatbuffers::Offset<void> text(const std::string& field, const char* value)
    {
        return omits(field) ? 0 : _builder.CreateString(value).Union();
    }
    // Writes a nested resource table whose strings can be left out one at a time by dotted name.
    // Omitting "normalData" drops the whole resource, while "normalData.path" keeps it with only
    // its plistFile and type.
    flatbuffers::Offset<void> resource(const std::string& field, const char* path, int type)
    {
        if (omits(field))
            return 0;
        // Both strings must exist before StartTable, since the builder allows no nested
        // construction.
        const auto pathText = text(field + ".path", path);
        const auto plistText = text(field + ".plistFile", "sheet.plist");
        const auto start = _builder.StartTable();
        _builder.AddOffset(fieldSlot(0), pathText);
        _builder.AddOffset(fieldSlot(1), plistText);
        // A type of 0 equals the default and is not stored, yet it reads back as 0. A type of 1
        // takes up the slot.
        _builder.AddElement<int32_t>(fieldSlot(2), type, 0);
        return flatbuffers::Offset<void>(_builder.EndTable(start));
    }

    // Call this after creating all child offsets and before any offset(), scalar() or structure();
    // finish() needs the position it keeps to close the table.
    void start() { _start = _builder.StartTable(); }
    void offset(int field, flatbuffers::Offset<void> value)
    {
        _builder.AddOffset(fieldSlot(field), value);
    }
    template <class Scalar>
    void scalar(int field, Scalar value, Scalar defaultValue)
    {
        // A value equal to the default is dropped by the builder. Callers pass values that differ
        // from it, so a scalar written at the wrong slot would show up as the default when read
        // back.
        _builder.AddElement<Scalar>(fieldSlot(field), value, defaultValue);
    }
    template <class Struct>
    void structure(const std::string& name, int field, const Struct& value)
    {
        // Structs are stored inline in the table, so there is no offset to set to zero; leaving
        // one out means not adding it.
        if (!omits(name))
            _builder.AddStruct(fieldSlot(field), &value);
    }
    OptionsBuffer finish()
    {
        // Closes the table opened by start() and makes it the buffer's root.
        return kite::test::finishOptions(
            _builder, flatbuffers::Offset<flatbuffers::Table>(_builder.EndTable(_start)));
    }

private:
    // The whole name has to match, so omitting a resource and omitting one of its strings are
    // separate cases.
    bool omits(const std::string& field) const { return _omitted == field; }

    std::string _omitted;
    flatbuffers::FlatBufferBuilder _builder;
    flatbuffers::uoffset_t _start = 0;
};

// The slot numbers below follow the field order of ButtonOptions, from the common options at 0 to
// displayState at 12. Neighbouring values differ where they can, such as insets 1, 2, 3, 4, so
// that swapped members are noticed.
OptionsBuffer rawButton(const std::string& omitted)
{
    RawImageOptions raw(omitted);
    const auto common = raw.common();
    const auto normal = raw.resource("normalData", "up.png", 0);
    const auto pressed = raw.resource("pressedData", "down.png", 1);
    const auto disabled = raw.resource("disabledData", "off.png", 0);
    const auto font = raw.resource("fontResource", "font.ttf", 0);
    const auto title = raw.text("text", "Go");
    const auto fontName = raw.text("fontName", "Serif");
    raw.start();
    raw.offset(0, common);
    raw.offset(1, normal);
    raw.offset(2, pressed);
    raw.offset(3, disabled);
    raw.offset(4, font);
    raw.offset(5, title);
    raw.offset(6, fontName);
    raw.scalar<int32_t>(7, 18, 0);
    raw.structure("textColor", 8, flatbuffers::Color(255, 1, 2, 3));
    raw.structure("capInsets", 9, flatbuffers::CapInsets(1, 2, 3, 4));
    raw.structure("scale9Size", 10, flatbuffers::FlatSize(30, 20));
    raw.scalar<uint8_t>(11, 1, 0);
    // False is stored explicitly here because the default is true.
    raw.scalar<uint8_t>(12, 0, 1);
    return raw.finish();
}

// Slots 0 to 4 hold the common options, the image, the two structs and the scale9 flag.
OptionsBuffer rawImageView(const std::string& omitted)
{
    RawImageOptions raw(omitted);
    const auto common = raw.common();
    const auto image = raw.resource("fileNameData", "blue.png", 0);
    raw.start();
    raw.offset(0, common);
    raw.offset(1, image);
    raw.structure("capInsets", 2, flatbuffers::CapInsets(1, 2, 3, 4));
    raw.structure("scale9Size", 3, flatbuffers::FlatSize(30, 20));
    raw.scalar<uint8_t>(4, 1, 0);
    return raw.finish();
}

// The check box and the slider: five resources, then an int or bool and a bool.
const char* const kCheckBoxImages[] = {"backGroundBoxData", "backGroundBoxSelectedData",
                                       "frontCrossData", "backGroundBoxDisabledData",
                                       "frontCrossDisabledData"};
// The order of names in both lists is the slot order: entry i goes to slot i + 1, after the common
// options at slot 0. Reordering a list would put resources in the wrong fields.
const char* const kSliderImages[] = {"barFileNameData", "ballNormalData", "ballPressedData",
                                     "ballDisabledData", "progressBarData"};

// Each resource uses its own field name as its path, so reading a path back tells which slot it
// was written to.
OptionsBuffer rawCheckBox(const std::string& omitted)
{
    RawImageOptions raw(omitted);
    const auto common = raw.common();
    std::vector<flatbuffers::Offset<void>> images;
    for (const char* image : kCheckBoxImages)
        images.push_back(raw.resource(image, image, 1));
    raw.start();
    raw.offset(0, common);
    for (size_t i = 0; i < images.size(); ++i)
        raw.offset(int(i) + 1, images[i]);
    // Both flags default to true, so false is the value that gets stored.
    raw.scalar<uint8_t>(6, 0, 1);
    raw.scalar<uint8_t>(7, 0, 1);
    return raw.finish();
}

// Resources carry their field names as paths, as in the check box, but with type 0, which is left
// to the default.
OptionsBuffer rawSlider(const std::string& omitted)
{
    RawImageOptions raw(omitted);
    const auto common = raw.common();
    std::vector<flatbuffers::Offset<void>> images;
    for (const char* image : kSliderImages)
        images.push_back(raw.resource(image, image, 0));
    raw.start();
    raw.offset(0, common);
    for (size_t i = 0; i < images.size(); ++i)
        raw.offset(int(i) + 1, images[i]);
    // 70 differs from the default of 50 and is therefore stored.
    raw.scalar<int32_t>(6, 70, 50);
    raw.scalar<uint8_t>(7, 0, 1);
    return raw.finish();
}

// The percent of 30 and the direction of 1 both differ from their defaults, 80 and 0.
OptionsBuffer rawLoadingBar(const std::string& omitted)
{
    RawImageOptions raw(omitted);
    const auto common = raw.common();
    const auto image = raw.resource("textureData", "fill.png", 0);
    raw.start();
    raw.offset(0, common);
    raw.offset(1, image);
    raw.scalar<int32_t>(2, 30, 80);
    raw.scalar<int32_t>(3, 1, 0);
    return raw.finish();
}

// The root is a table with no fields, so its accessors return null for offsets and structs and the
// schema's default for scalars.
OptionsBuffer emptyTable()
{
    flatbuffers::FlatBufferBuilder builder;
    const auto empty = builder.EndTable(builder.StartTable());
    return kite::test::finishOptions(builder, flatbuffers::Offset<flatbuffers::Table>(empty));
}

// A loader's check on a buffer of exactly its size on the heap, so that a read past its end is
// caught under AddressSanitizer.
bool passes(NodeReaderProtocol& reader, const std::vector<uint8_t>& bytes)
{
    std::unique_ptr<uint8_t[]> block(new uint8_t[bytes.size()]);
    std::memcpy(block.get(), bytes.data(), bytes.size());
    flatbuffers::Verifier verifier(block.get(), bytes.size());
    // The root offset is checked before GetRoot follows it; the short circuit keeps the reader
    // from being handed a root that lies outside the block.
    return verifier.VerifyOffset(0)
           && reader.verifyOptions(verifier, flatbuffers::GetRoot<flatbuffers::Table>(block.get()));
}

// One row of the table that the verification tests loop over. Each name in `required` must be one
// that `raw` understands, or nothing is omitted, the table verifies and the test fails.
struct Kind
{
    const char* name;
    NodeReaderProtocol* reader;
    std::function<OptionsBuffer(const std::string& omitted)> raw;
    std::vector<std::string> required;
};

// The check box and slider lists are generated: the common options plus a resource, its path and
// its plistFile for each of five images, 1 + 5 * 3 = 16 names. Scalars are in no list, because an
// absent scalar is valid and reads as its default.
std::vector<Kind> kinds()
{
    std::vector<std::string> checkBoxRequired{"widgetOptions"};
    for (const char* image : kCheckBoxImages)
        checkBoxRequired.insert(checkBoxRequired.end(), {image, std::string(image) + ".path",
                                                         std::string(image) + ".plistFile"});
    std::vector<std::string> sliderRequired{"widgetOptions"};
    for (const char* image : kSliderImages)
        sliderRequired.insert(sliderRequired.end(), {image, std::string(image) + ".path",
                                                     std::string(image) + ".plistFile"});
    // For the button, one path and one plistFile stand for the nested strings of its four
    // resources.
    return {
        {"button",
         ButtonReader::getInstance(),
         rawButton,
         {"widgetOptions", "normalData", "pressedData", "disabledData", "fontResource", "text",
          "fontName", "textColor", "capInsets", "scale9Size", "normalData.path",
          "fontResource.plistFile"}},
        {"image view",
         ImageViewReader::getInstance(),
         rawImageView,
         {"widgetOptions", "fileNameData", "fileNameData.path", "fileNameData.plistFile",
          "capInsets", "scale9Size"}},
        {"check box", CheckBoxReader::getInstance(), rawCheckBox, checkBoxRequired},
        {"slider", SliderReader::getInstance(), rawSlider, sliderRequired},
        {"loading bar",
         LoadingBarReader::getInstance(),
         rawLoadingBar,
         {"widgetOptions", "textureData", "textureData.path", "textureData.plistFile"}},
    };
}

// Readers make widgets, which need the view.
class StudioImageOptionsTableTest : public kite::test::Scale9Fixture
{};

// The writer knows only slot numbers and the accessors only the schema, so a field that moved in
// the schema would give a wrong value here.
TEST_F(StudioImageOptionsTableTest, TablesWrittenAtTheFormatsSlotsReadBackThroughTheSchema)
{
    const OptionsBuffer button = rawButton("");
    const auto* b = button.as<flatbuffers::ButtonOptions>();
    EXPECT_EQ(b->normalData()->path()->str(), "up.png");
    EXPECT_EQ(b->pressedData()->resourceType(), 1);
    EXPECT_EQ(b->disabledData()->path()->str(), "off.png");
    EXPECT_EQ(b->fontResource()->plistFile()->str(), "sheet.plist");
    EXPECT_EQ(b->text()->str(), "Go");
    EXPECT_EQ(b->fontName()->str(), "Serif");
    EXPECT_EQ(b->fontSize(), 18);
    // The blue byte is the last of the four constructor arguments, 255, 1, 2, 3.
    EXPECT_EQ(b->textColor()->b(), 3);
    EXPECT_EQ(b->capInsets()->height(), 4.0f);
    EXPECT_EQ(b->scale9Size()->width(), 30.0f);
    EXPECT_TRUE(b->scale9Enable());
    EXPECT_FALSE(b->displayState());
    EXPECT_NE(b->widgetOptions(), nullptr);

    const OptionsBuffer imageView = rawImageView("");
    const auto* i = imageView.as<flatbuffers::ImageViewOptions>();
    EXPECT_EQ(i->fileNameData()->path()->str(), "blue.png");
    EXPECT_EQ(i->capInsets()->y(), 2.0f);
    EXPECT_EQ(i->scale9Size()->height(), 20.0f);
    EXPECT_TRUE(i->scale9Enable());

    const OptionsBuffer checkBox = rawCheckBox("");
    const auto* c = checkBox.as<flatbuffers::CheckBoxOptions>();
    EXPECT_EQ(c->backGroundBoxData()->path()->str(), "backGroundBoxData");
    EXPECT_EQ(c->backGroundBoxSelectedData()->path()->str(), "backGroundBoxSelectedData");
    EXPECT_EQ(c->frontCrossData()->path()->str(), "frontCrossData");
    EXPECT_EQ(c->backGroundBoxDisabledData()->path()->str(), "backGroundBoxDisabledData");
    EXPECT_EQ(c->frontCrossDisabledData()->resourceType(), 1);
    EXPECT_FALSE(c->selectedState());
    EXPECT_FALSE(c->displayState());

    const OptionsBuffer slider = rawSlider("");
    const auto* s = slider.as<flatbuffers::SliderOptions>();
    EXPECT_EQ(s->barFileNameData()->path()->str(), "barFileNameData");
    EXPECT_EQ(s->ballNormalData()->path()->str(), "ballNormalData");
    EXPECT_EQ(s->ballPressedData()->path()->str(), "ballPressedData");
    EXPECT_EQ(s->ballDisabledData()->path()->str(), "ballDisabledData");
    EXPECT_EQ(s->progressBarData()->path()->str(), "progressBarData");
    EXPECT_EQ(s->percent(), 70);
    EXPECT_FALSE(s->displayState());

    const OptionsBuffer loadingBar = rawLoadingBar("");
    const auto* l = loadingBar.as<flatbuffers::LoadingBarOptions>();
    EXPECT_EQ(l->textureData()->path()->str(), "fill.png");
    EXPECT_EQ(l->percent(), 30);
    EXPECT_EQ(l->direction(), 1);

    // Absent scalars read as the schema's defaults.
    const OptionsBuffer bare = emptyTable();
    // These defaults must agree with the ones passed to scalar() in the raw functions, which
    // decide whether a value is stored.
    EXPECT_EQ(bare.as<flatbuffers::ButtonOptions>()->fontSize(), 0);
    EXPECT_FALSE(bare.as<flatbuffers::ButtonOptions>()->scale9Enable());
    EXPECT_TRUE(bare.as<flatbuffers::ButtonOptions>()->displayState());
    EXPECT_FALSE(bare.as<flatbuffers::ImageViewOptions>()->scale9Enable());
    EXPECT_TRUE(bare.as<flatbuffers::CheckBoxOptions>()->selectedState());
    EXPECT_TRUE(bare.as<flatbuffers::CheckBoxOptions>()->displayState());
    EXPECT_EQ(bare.as<flatbuffers::SliderOptions>()->percent(), 50);
    EXPECT_TRUE(bare.as<flatbuffers::SliderOptions>()->displayState());
    EXPECT_EQ(bare.as<flatbuffers::LoadingBarOptions>()->percent(), 80);
    EXPECT_EQ(bare.as<flatbuffers::LoadingBarOptions>()->direction(), 0);
}

// Fields are compared after decoding, not byte for byte, since two writers may lay out the same
// table differently.
TEST_F(StudioImageOptionsTableTest, TheBuildersWriteWhatTheRawTablesHold)
{
    flatbuffers::FlatBufferBuilder builder;
    const auto common = WidgetOptionValues().write(builder);
    const auto resource = [&](const char* path, int type) {
        return flatbuffers::CreateResourceDataDirect(builder, path, "sheet.plist", type);
    };
    const flatbuffers::Color color(255, 1, 2, 3);
    const flatbuffers::CapInsets insets(1, 2, 3, 4);
    const flatbuffers::FlatSize size(30, 20);
    const auto normal = resource("up.png", 0);
    const auto pressed = resource("down.png", 1);
    const auto disabled = resource("off.png", 0);
    const auto font = resource("font.ttf", 0);
    const auto title = builder.CreateString("Go");
    const auto fontName = builder.CreateString("Serif");
    // The children are all finished by now, as the button's table is opened inside this call. The
    // structs are passed by address.
    builder.Finish(flatbuffers::CreateButtonOptions(builder, common, normal, pressed, disabled,
                                                    font, title, fontName, 18, &color, &insets,
                                                    &size, true, false));
    // This points into the builder's own memory, so the builder must outlive it and stay
    // unchanged.
    const auto* built =
        flatbuffers::GetRoot<flatbuffers::ButtonOptions>(builder.GetBufferPointer());
    const OptionsBuffer raw = rawButton("");
    const auto* written = raw.as<flatbuffers::ButtonOptions>();
    EXPECT_EQ(built->fontSize(), written->fontSize());
    EXPECT_EQ(built->textColor()->r(), written->textColor()->r());
    EXPECT_EQ(built->capInsets()->width(), written->capInsets()->width());
    EXPECT_EQ(built->scale9Size()->height(), written->scale9Size()->height());
    EXPECT_EQ(built->scale9Enable(), written->scale9Enable());
    EXPECT_EQ(built->displayState(), written->displayState());
    EXPECT_EQ(built->pressedData()->path()->str(), written->pressedData()->path()->str());
    EXPECT_EQ(built->fontName()->str(), written->fontName()->str());
}

// The complete table has to pass first; otherwise a refusal with one field missing would prove
// nothing about that field.
TEST_F(StudioImageOptionsTableTest, EachFieldTheReadersUseIsRequired)
{
    for (const Kind& kind : kinds())
    {
        SCOPED_TRACE(kind.name);
        ASSERT_NE(kind.reader, nullptr);
        EXPECT_TRUE(passes(*kind.reader, kind.raw("").bytes));
        for (const std::string& field : kind.required)
            EXPECT_FALSE(passes(*kind.reader, kind.raw(field).bytes)) << "without " << field;
        EXPECT_FALSE(passes(*kind.reader, emptyTable().bytes));
    }
}

TEST_F(StudioImageOptionsTableTest, AFieldPointingPastTheBufferIsRefused)
{
    for (const Kind& kind : kinds())
    {
        SCOPED_TRACE(kind.name);
        OptionsBuffer buffer = kind.raw("");
        // The common options' offset, pointed far beyond the end.
        const auto* table = buffer.root();
        // This is the field's distance from the start of the table, looked up in the vtable, or 0
        // if the field is absent.
        const flatbuffers::voffset_t field = table->GetOptionalFieldOffset(fieldSlot(0));
        ASSERT_NE(field, 0);
        // The table's position in the buffer plus the field's distance within it: a table at byte
        // 40 with the field at 8 gives 48.
        const size_t at =
            size_t(reinterpret_cast<const uint8_t*>(table) - buffer.bytes.data()) + field;
        // Offsets count forward from where they are stored, so this one lands 1,048,576 bytes
        // further on, well outside these small buffers.
        const flatbuffers::uoffset_t farAway = 1u << 20;
        std::memcpy(buffer.bytes.data() + at, &farAway, sizeof(farAway));
        EXPECT_FALSE(passes(*kind.reader, buffer.bytes));

        // And a buffer cut short of its last bytes.
        OptionsBuffer cut = kind.raw("");
        // FlatBuffers fills its buffer from the back, so what was written first, the common
        // options, lies at the end and loses bytes here.
        cut.bytes.resize(cut.bytes.size() - 8);
        EXPECT_FALSE(passes(*kind.reader, cut.bytes));
    }
}

// No verifier runs here: the readers themselves have to cope with null strings, structs and nested
// tables, and with no table at all.
TEST_F(StudioImageOptionsTableTest, AnyTableAppliesWithoutReadingThroughMissingFields)
{
    for (const Kind& kind : kinds())
    {
        SCOPED_TRACE(kind.name);
        const OptionsBuffer bare = emptyTable();
        EXPECT_NE(kind.reader->createNodeWithFlatBuffers(bare.root()), nullptr);
        EXPECT_NE(kind.reader->createNodeWithFlatBuffers(nullptr), nullptr);
        // Neither call returns anything to check, so the test passes by getting through them. The
        // first has no node, the second a plain Node that is not the reader's widget.
        kind.reader->setPropsWithFlatBuffers(nullptr, bare.root());
        kind.reader->setPropsWithFlatBuffers(kite::Node::create(), bare.root());
    }
}

} // namespace
