/*
 * Checks how LayoutReader and WidgetReader treat options tables that were not made by their own
 * XML path. RawOptionsWriter writes tables by slot number, if asked with one field left out, and
 * the result is copied into bytes the test owns. Those bytes then go two ways: passes asks a
 * reader whether it accepts them, and apply makes a panel from them whatever the answer would be.
 * Whole, incomplete, patched and cut buffers take these paths, and null arguments are tried as
 * well.
 */
#include "kite/editor-support/studio/LayoutReader.h"
#include "kite/editor-support/studio/ObjectExtensionData.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/ui/Layout.h"
#include "kite/ui/LayoutComponent.h"
#include "tests/editor-support/studio/OptionsBuffer.h"
#include "tests/editor-support/studio/ReaderOptionsBuffer.h"
#include "tests/support/LogCapture.h"
#include "tests/ui/Scale9SpriteTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <initializer_list>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace studio;
using kite::test::OptionsBuffer;
using kite::ui::Layout;

namespace {

// Where a table's field sits in its vtable: the file format's rule, independent of the schema.
flatbuffers::voffset_t slot(int field)
{
    // A vtable opens with two 16-bit entries, its own size and the table's size. Field 0 is
    // therefore at byte 4, and field 10 at 4 + 2 * 10 = 24.
    return flatbuffers::voffset_t(4 + 2 * field);
}

// Writes options tables field by field at their slots, as another writer of the format would,
// leaving out the one field named by `omitted`.
class RawOptionsWriter
{
public:
    // The empty default leaves nothing out. Neither does a name that no omits call asks about, so
    // a misspelt field yields a whole table.
    explicit RawOptionsWriter(std::string omitted = "")
        : _omitted(std::move(omitted))
    {
    }

    // Strings and the nested layout table come first, because FlatBuffers cannot create either
    // while another table is open.
    flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions()
    {
        const auto name = string("name", "hud");
        const auto customProperty = string("customProperty", "score");
        const auto callBackName = string("callBackName", "onTap");
        const auto horizontal = string("horizontalEdge", "LeftEdge");
        const auto vertical = string("verticalEdge", "TopEdge");
        const auto layoutStart = _builder.StartTable();
        // An omitted edge arrives as offset 0, which AddOffset does not store, so the field is
        // simply absent.
        _builder.AddOffset(slot(10), horizontal);
        _builder.AddOffset(slot(11), vertical);
        // The last argument is the field's default. AddElement skips a value equal to it, so 3 is
        // stored where 0 would not be.
        _builder.AddElement<float>(slot(12), 3.0f, 0.0f);
        const flatbuffers::Offset<flatbuffers::LayoutComponentTable> layout(
            _builder.EndTable(layoutStart));

        const auto start = _builder.StartTable();
        _builder.AddOffset(slot(0), name);
        _builder.AddElement<int32_t>(slot(1), 7, 0);
        addStruct("rotationSkew", 2, flatbuffers::RotationSkew(10, 12));
        _builder.AddElement<int32_t>(slot(3), 2, 0);
        // False has to be stored here, because the default for visible is 1.
        _builder.AddElement<uint8_t>(slot(4), 0, 1);
        _builder.AddElement<uint8_t>(slot(5), 128, 255);
        _builder.AddElement<int32_t>(slot(6), 5, 0);
        addStruct("position", 7, flatbuffers::Position(3, 4));
        addStruct("scale", 8, flatbuffers::Scale(2, 3));
        addStruct("anchorPoint", 9, flatbuffers::AnchorPoint(0.5f, 0.25f));
        // Alpha comes first: 9 is the alpha, and 10, 20 and 30 are red, green and blue.
        addStruct("color", 10, flatbuffers::Color(9, 10, 20, 30));
        addStruct("size", 11, flatbuffers::FlatSize(40, 30));
        _builder.AddElement<uint8_t>(slot(12), 1, 0);
        // Slots 12 and 15 read back as flipX and touchEnabled. Slots 13, 14, 16 and 18 are not
        // written, so reading them gives schema defaults.
        _builder.AddElement<uint8_t>(slot(15), 1, 0);
        _builder.AddOffset(slot(17), customProperty);
        _builder.AddOffset(slot(19), callBackName);
        _builder.AddOffset(slot(20), layout);
        return flatbuffers::Offset<flatbuffers::WidgetOptions>(_builder.EndTable(start));
    }

    flatbuffers::Offset<flatbuffers::LayoutOptions> layoutOptions()
    {
        // Built before the panel's own table is opened. Omitting it removes the whole common
        // table, which is a harder case than losing one of its fields.
        const auto common = omits("widgetOptions") ? 0 : widgetOptions();
        const auto path = string("path", "frame.png");
        const auto plist = string("plistFile", "sheet.plist");
        // Omitting the image drops this table altogether, while omitting path or plistFile keeps
        // the table with one string missing. The readers' results differ between these cases, so
        // they are tested apart.
        flatbuffers::Offset<flatbuffers::ResourceData> image = 0;
        if (!omits("backGroundImageData"))
        {
            const auto imageStart = _builder.StartTable();
            _builder.AddOffset(slot(0), path);
            _builder.AddOffset(slot(1), plist);
            // With type 1 the placeholder is named after the plist, not after the path.
            _builder.AddElement<int32_t>(slot(2), 1, 0);
            image = flatbuffers::Offset<flatbuffers::ResourceData>(_builder.EndTable(imageStart));
        }
        const auto start = _builder.StartTable();
        _builder.AddOffset(slot(0), common);
        _builder.AddOffset(slot(1), image);
        _builder.AddElement<uint8_t>(slot(2), 1, 0);
        addStruct("bgColor", 3, flatbuffers::Color(255, 1, 2, 3));
        addStruct("bgStartColor", 4, flatbuffers::Color(255, 4, 5, 6));
        addStruct("bgEndColor", 5, flatbuffers::Color(255, 7, 8, 9));
        // Applied to a panel, colour type 2 becomes GRADIENT.
        _builder.AddElement<int32_t>(slot(6), 2, 0);
        _builder.AddElement<uint8_t>(slot(7), 100, 255);
        addStruct("colorVector", 8, flatbuffers::ColorVector(0.75f, 0.5f));
        addStruct("capInsets", 9, flatbuffers::CapInsets(1, 2, 3, 4));
        // Differs from the 40 x 30 of the common table, so a test can tell which of the two sizes
        // a panel took.
        addStruct("scale9Size", 10, flatbuffers::FlatSize(24, 16));
        _builder.AddElement<uint8_t>(slot(11), 1, 0);
        return flatbuffers::Offset<flatbuffers::LayoutOptions>(_builder.EndTable(start));
    }

    // Ends the writer's use, since a builder is finished once. The offset is only retyped, and the
    // bytes are copied, so the result outlives the writer.
    template <class Options>
    OptionsBuffer finish(flatbuffers::Offset<Options> root)
    {
        return kite::test::finishOptions(_builder, flatbuffers::Offset<flatbuffers::Table>(root.o));
    }

private:
    bool omits(const char* field) const { return _omitted == field; }
    // Gives a null offset for the omitted field. Call it only while no table is open.
    flatbuffers::Offset<flatbuffers::String> string(const char* field, const char* text)
    {
        return omits(field) ? 0 : _builder.CreateString(text);
    }
    // Structs lie inline in their table, so unlike strings they are added while the table is open,
    // and leaving one out means making no call at all.
    template <class Struct>
    void addStruct(const char* field, int number, const Struct& value)
    {
        if (!omits(field))
            _builder.AddStruct(slot(number), &value);
    }

    std::string _omitted;
    flatbuffers::FlatBufferBuilder _builder;
};

// The writer dies on return, but the buffer holds its own copy of the bytes.
OptionsBuffer rawPanelOptions(const std::string& omitted = "")
{
    RawOptionsWriter writer(omitted);
    return writer.finish(writer.layoutOptions());
}

// The data may be cut short or empty. A block too small to hold a root offset is refused by the
// first check, so GetRoot never reads from it.
bool passes(NodeReaderProtocol& reader, const uint8_t* data, size_t size)
{
    flatbuffers::Verifier verifier(data, size);
    // What a loader does before it hands a root table over: the root offset lies in the buffer.
    if (!verifier.VerifyOffset(0))
        return false;
    return reader.verifyOptions(verifier, flatbuffers::GetRoot<flatbuffers::Table>(data));
}

bool passes(NodeReaderProtocol& reader, const OptionsBuffer& buffer)
{
    return passes(reader, buffer.bytes.data(), buffer.bytes.size());
}

// Both arguments must agree on T, so callers name it where they differ, as in oneOf<int> for an
// opacity compared with int literals.
template <class T>
bool oneOf(const T& value, std::initializer_list<T> allowed)
{
    return std::find(allowed.begin(), allowed.end(), value) != allowed.end();
}

// Null if the node has no layout component.
kite::ui::LayoutComponent* layoutOf(kite::Node* node)
{
    return dynamic_cast<kite::ui::LayoutComponent*>(
        node->getComponent(kite::ui::LayoutComponent::NAME));
}

class PanelOptionsTableTest : public kite::test::Scale9Fixture
{
protected:
    // Does not call passes first, so that buffers the check refuses can be applied too.
    Layout* apply(const OptionsBuffer& buffer)
    {
        auto* panel = dynamic_cast<Layout*>(
            LayoutReader::getInstance()->createNodeWithFlatBuffers(buffer.root()));
        EXPECT_NE(panel, nullptr);
        return panel;
    }
};

TEST_F(PanelOptionsTableTest, TablesWrittenAtTheFormatsSlotsReadBackThroughTheSchema)
{
    const OptionsBuffer buffer = rawPanelOptions();
    // as only retypes the root pointer and checks nothing, so it must name the type that was
    // really written.
    const auto* panel = buffer.as<flatbuffers::LayoutOptions>();
    EXPECT_TRUE(panel->clipAble());
    // The three colours hold the values 1 to 9, so a mixed-up colour or channel gives a wrong
    // number instead of passing by chance.
    EXPECT_EQ(panel->bgColor()->r(), 1);
    EXPECT_EQ(panel->bgStartColor()->g(), 5);
    EXPECT_EQ(panel->bgEndColor()->b(), 9);
    EXPECT_EQ(panel->colorType(), 2);
    EXPECT_EQ(panel->bgColorOpacity(), 100);
    EXPECT_EQ(panel->colorVector()->vectorX(), 0.75f);
    EXPECT_EQ(panel->capInsets()->height(), 4.0f);
    EXPECT_EQ(panel->scale9Size()->width(), 24.0f);
    EXPECT_TRUE(panel->backGroundScale9Enable());
    EXPECT_EQ(panel->backGroundImageData()->path()->str(), "frame.png");
    EXPECT_EQ(panel->backGroundImageData()->plistFile()->str(), "sheet.plist");
    EXPECT_EQ(panel->backGroundImageData()->resourceType(), 1);

    const flatbuffers::WidgetOptions* common = panel->widgetOptions();
    EXPECT_EQ(common->name()->str(), "hud");
    EXPECT_EQ(common->actionTag(), 7);
    EXPECT_EQ(common->rotationSkew()->rotationSkewY(), 12.0f);
    EXPECT_EQ(common->zOrder(), 2);
    EXPECT_FALSE(common->visible());
    EXPECT_EQ(common->alpha(), 128);
    EXPECT_EQ(common->tag(), 5);
    EXPECT_EQ(common->position()->y(), 4.0f);
    EXPECT_EQ(common->scale()->scaleX(), 2.0f);
    EXPECT_EQ(common->anchorPoint()->scaleY(), 0.25f);
    EXPECT_EQ(common->color()->a(), 9);
    EXPECT_EQ(common->color()->r(), 10);
    EXPECT_EQ(common->size()->height(), 30.0f);
    EXPECT_TRUE(common->flipX());
    // Slot 13 was not written, so this is the schema's default, and flipX has not spilled over
    // into it.
    EXPECT_FALSE(common->flipY());
    EXPECT_TRUE(common->touchEnabled());
    EXPECT_EQ(common->customProperty()->str(), "score");
    EXPECT_EQ(common->callBackName()->str(), "onTap");
    EXPECT_EQ(common->layoutComponent()->horizontalEdge()->str(), "LeftEdge");
    EXPECT_EQ(common->layoutComponent()->leftMargin(), 3.0f);

    // Scalars equal to their defaults are not stored at all.
    flatbuffers::FlatBufferBuilder builder;
    // A table without fields can stand for either type below, as each accessor finds its slot
    // missing and returns the default.
    const auto empty = builder.EndTable(builder.StartTable());
    const OptionsBuffer bare =
        kite::test::finishOptions(builder, flatbuffers::Offset<flatbuffers::Table>(empty));
    EXPECT_EQ(bare.as<flatbuffers::LayoutOptions>()->bgColorOpacity(), 255);
    EXPECT_EQ(bare.as<flatbuffers::LayoutOptions>()->colorType(), 0);
    EXPECT_TRUE(bare.as<flatbuffers::WidgetOptions>()->visible());
    EXPECT_EQ(bare.as<flatbuffers::WidgetOptions>()->alpha(), 255);
}

TEST_F(PanelOptionsTableTest, AWholeTableAppliesEveryField)
{
    const OptionsBuffer buffer = rawPanelOptions();
    EXPECT_TRUE(passes(*LayoutReader::getInstance(), buffer));
    Layout* panel = apply(buffer);
    EXPECT_TRUE(panel->isClippingEnabled());
    EXPECT_EQ(panel->getBackGroundColorType(), Layout::BackGroundColorType::GRADIENT);
    EXPECT_EQ(panel->getBackGroundColor(), kite::Color3B(1, 2, 3));
    EXPECT_EQ(panel->getBackGroundColorOpacity(), 100);
    EXPECT_EQ(panel->getBackGroundImageCapInsets(), kite::Rect(1, 2, 3, 4));
    // The size of the sliced background wins over the common table's 40 x 30, which does apply to
    // the plain widget below.
    EXPECT_EQ(panel->getContentSize(), kite::Size(24, 16));
    // The placeholder names the sheet, although the table also holds the path frame.png.
    EXPECT_EQ(kite::test::labelTexts(panel), std::vector<std::string>{"sheet.plist missed"});
    EXPECT_EQ(panel->getName(), "hud");
    EXPECT_EQ(panel->getTag(), 5);
    EXPECT_EQ(panel->getActionTag(), 7);
    EXPECT_EQ(panel->getRotationSkewY(), 12.0f);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(panel->getColor(), kite::Color3B(10, 20, 30));
    // This comes from the alpha field in slot 5. The alpha of 9 inside the colour does not reach
    // the opacity.
    EXPECT_EQ(panel->getOpacity(), 128);
    EXPECT_EQ(panel->getAnchorPoint(), kite::Vec2(0.5f, 0.25f));
    EXPECT_EQ(panel->getCallbackName(), "onTap");
    ASSERT_NE(layoutOf(panel), nullptr);
    EXPECT_EQ(layoutOf(panel)->getHorizontalEdge(),
              kite::ui::LayoutComponent::HorizontalEdge::LEFT);

    // Makes the common table the root by itself, which is what WidgetReader expects; LayoutReader
    // expects it nested inside LayoutOptions.
    const OptionsBuffer commonOnly = [] {
        RawOptionsWriter writer;
        return writer.finish(writer.widgetOptions());
    }();
    EXPECT_TRUE(passes(*WidgetReader::getInstance(), commonOnly));
    auto* widget = dynamic_cast<kite::ui::Widget*>(
        WidgetReader::getInstance()->createNodeWithFlatBuffers(commonOnly.root()));
    ASSERT_NE(widget, nullptr);
    EXPECT_EQ(widget->getContentSize(), kite::Size(40, 30));
    EXPECT_TRUE(widget->isTouchEnabled());
}

// A table from outside may lack anything; the check refuses it, and applying it anyway reads
// nothing through the missing field, which takes the editor's starting value.
TEST_F(PanelOptionsTableTest, ATableLackingAFieldIsRefusedAndAppliesTheStartingValue)
{
    using Check = std::function<void(Layout*)>;
    struct Case
    {
        // Has to be a name the writer passes to omits. Any other would leave the table whole, and
        // the refusal expected in the loop would fail.
        const char* field;
        Check startingValue;
    };
    const kite::Color3B black(0, 0, 0);
    // Two entries show how the sizes relate. Without "size" the panel still takes 24 x 16 from
    // scale9Size, but without "scale9Size" it becomes zero instead of falling back to the common
    // 40 x 30.
    const Case cases[] = {
        {"widgetOptions",
         [](Layout* p) {
             // Losing the whole common table does not mean zeros throughout: scale falls back to
             // 1, colour to white and opacity to 255.
             EXPECT_EQ(p->getName(), "");
             EXPECT_EQ(p->getScaleX(), 1.0f);
             EXPECT_EQ(p->getColor(), kite::Color3B(255, 255, 255));
             EXPECT_EQ(p->getOpacity(), 255);
         }},
        {"backGroundImageData", [](Layout* p) { EXPECT_TRUE(kite::test::labelTexts(p).empty()); }},
        {"path", [](Layout* p) { EXPECT_TRUE(kite::test::labelTexts(p).empty()); }},
        {"plistFile",
         [](Layout* p) {
             // The type is still 1, so a placeholder is made and named after the absent plist,
             // which leaves nothing before " missed". A missing path makes no placeholder.
             EXPECT_EQ(kite::test::labelTexts(p), std::vector<std::string>{" missed"});
         }},
        {"bgColor", [&](Layout* p) { EXPECT_EQ(p->getBackGroundColor(), black); }},
        {"bgStartColor", [&](Layout* p) { EXPECT_EQ(p->getBackGroundStartColor(), black); }},
        {"bgEndColor", [&](Layout* p) { EXPECT_EQ(p->getBackGroundEndColor(), black); }},
        {"colorVector",
         [](Layout* p) { EXPECT_EQ(p->getBackGroundColorVector(), kite::Vec2(0, -0.5f)); }},
        {"capInsets",
         [](Layout* p) { EXPECT_EQ(p->getBackGroundImageCapInsets(), kite::Rect::ZERO); }},
        {"scale9Size", [](Layout* p) { EXPECT_EQ(p->getContentSize(), kite::Size::ZERO); }},
        {"name", [](Layout* p) { EXPECT_EQ(p->getName(), ""); }},
        {"customProperty",
         [](Layout* p) {
             // The extension object is attached even when its text is missing, and then holds an
             // empty string.
             auto* extension = dynamic_cast<ObjectExtensionData*>(p->getUserObject());
             ASSERT_NE(extension, nullptr);
             EXPECT_EQ(extension->getCustomProperty(), "");
         }},
        {"rotationSkew", [](Layout* p) { EXPECT_EQ(p->getRotationSkewY(), 0.0f); }},
        {"position", [](Layout* p) { EXPECT_EQ(p->getPosition(), kite::Vec2::ZERO); }},
        {"scale", [](Layout* p) { EXPECT_EQ(p->getScaleY(), 1.0f); }},
        {"anchorPoint", [](Layout* p) { EXPECT_EQ(p->getAnchorPoint(), kite::Vec2::ZERO); }},
        {"color", [](Layout* p) { EXPECT_EQ(p->getColor(), kite::Color3B(255, 255, 255)); }},
        {"size", [](Layout* p) { EXPECT_EQ(p->getContentSize(), kite::Size(24, 16)); }},
        {"horizontalEdge",
         [](Layout* p) {
             EXPECT_EQ(layoutOf(p)->getHorizontalEdge(),
                       kite::ui::LayoutComponent::HorizontalEdge::NONE);
         }},
        {"verticalEdge",
         [](Layout* p) {
             EXPECT_EQ(layoutOf(p)->getVerticalEdge(),
                       kite::ui::LayoutComponent::VerticalEdge::NONE);
         }},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.field);
        // Just one field is missing each time, so a refusal can be put down to it; the whole table
        // is accepted in the test above.
        const OptionsBuffer buffer = rawPanelOptions(c.field);
        EXPECT_FALSE(passes(*LayoutReader::getInstance(), buffer));
        c.startingValue(apply(buffer));
    }

    // Nothing at all: a null table is every starting value.
    Layout* none =
        dynamic_cast<Layout*>(LayoutReader::getInstance()->createNodeWithFlatBuffers(nullptr));
    ASSERT_NE(none, nullptr);
    EXPECT_EQ(none->getBackGroundColorOpacity(), 255);
    // The same direction as for a table that lacks only its colorVector: the starting value is not
    // zero.
    EXPECT_EQ(none->getBackGroundColorVector(), kite::Vec2(0, -0.5f));
}

TEST_F(PanelOptionsTableTest, MissingArgumentsAreRefusedWithALine)
{
    flatbuffers::FlatBufferBuilder builder;
    const OptionsBuffer buffer = rawPanelOptions();
    flatbuffers::Verifier verifier(buffer.bytes.data(), buffer.bytes.size());
    for (NodeReaderProtocol* reader : std::initializer_list<NodeReaderProtocol*>{
             LayoutReader::getInstance(), WidgetReader::getInstance()})
    {
        // A new capture for each reader, so the lines are counted per reader.
        kite::test::LogCapture log;
        // An offset of 0 is the null offset: no table was written.
        EXPECT_EQ(reader->createOptionsWithFlatBuffers(nullptr, &builder).o, 0u);
        reader->setPropsWithFlatBuffers(nullptr, buffer.root());
        EXPECT_FALSE(reader->verifyOptions(verifier, nullptr));
        const std::string text = log.text();
        // Three calls but two lines, so not each refusal is logged. An additional message from
        // either reader would fail this.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    }
    kite::test::LogCapture log;
    // A plain Widget is not a Layout, so the panel reader has to report the mismatch.
    LayoutReader::getInstance()->setPropsWithFlatBuffers(kite::ui::Widget::create(), buffer.root());
    EXPECT_TRUE(log.contains("panel")) << log.text();
}

TEST_F(PanelOptionsTableTest, ACommonTablePointingPastTheBufferIsRefused)
{
    OptionsBuffer buffer = rawPanelOptions();
    const flatbuffers::Table* table = buffer.root();
    // Gives the field's distance from the start of the table, or 0 if it is absent. Patching at 0
    // would overwrite the table's link to its vtable, hence the assertion.
    const flatbuffers::voffset_t field = table->GetOptionalFieldOffset(slot(0));
    ASSERT_NE(field, 0);
    // Turns a place within the table into an index into bytes: the table's distance from the front
    // of the buffer plus the field's distance from the table.
    const size_t at = size_t(reinterpret_cast<const uint8_t*>(table) - buffer.bytes.data()) + field;
    // A stored offset counts from the place where it is stored, so it leads to at + size, which is
    // beyond the end wherever the field lies.
    const uint32_t pastTheEnd = uint32_t(buffer.bytes.size());
    std::memcpy(buffer.bytes.data() + at, &pastTheEnd, sizeof pastTheEnd);
    EXPECT_FALSE(passes(*LayoutReader::getInstance(), buffer));
}

// Every cut of a file's options, alone in a block of exactly its size: refused, or applied
// reading only inside the block (the sanitizer builds watch the reads) into a panel whose fields
// each hold the table's value or the starting value.
TEST_F(PanelOptionsTableTest, EveryCutOfATableIsRefusedOrReadInsideIt)
{
    const OptionsBuffer buffer = rawPanelOptions();
    size_t passed = 0;
    // Starts with an empty block and stops one byte short of the whole table. FlatBuffers builds
    // from the back, so the first thing written, the string "hud", lies at the end and is the
    // first to be damaged.
    for (size_t size = 0; size < buffer.bytes.size(); ++size)
    {
        SCOPED_TRACE(size);
        std::unique_ptr<uint8_t[]> block(new uint8_t[size]);
        std::memcpy(block.get(), buffer.bytes.data(), size);
        // Refused cuts are not applied. Unlike a table with a field left out, a cut one can hold
        // offsets that lead outside the block.
        if (!passes(*LayoutReader::getInstance(), block.get(), size))
            continue;
        ++passed;
        auto* panel = dynamic_cast<Layout*>(LayoutReader::getInstance()->createNodeWithFlatBuffers(
            flatbuffers::GetRoot<flatbuffers::Table>(block.get())));
        ASSERT_NE(panel, nullptr);
        // In this and the checks below, the first value is the table's and the second the starting
        // value; anything else would mean that damaged data was used.
        EXPECT_TRUE(oneOf<std::string>(panel->getName(), {"hud", ""})) << panel->getName();
        EXPECT_TRUE(oneOf(panel->getTag(), {5, -1}));
        EXPECT_TRUE(oneOf<int>(panel->getOpacity(), {128, 255}));
        EXPECT_TRUE(oneOf<int>(panel->getBackGroundColorOpacity(), {100, 255}));
        EXPECT_TRUE(oneOf(panel->getBackGroundColorType(), {Layout::BackGroundColorType::GRADIENT,
                                                            Layout::BackGroundColorType::NONE}));
        EXPECT_TRUE(oneOf(panel->getContentSize(), {kite::Size(24, 16), kite::Size::ZERO}));
    }
    // Only cuts of trailing padding can keep every field.
    EXPECT_LT(passed, 8u);
}

} // namespace
