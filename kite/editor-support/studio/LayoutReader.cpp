/*
 * Fills a kite::ui::Layout from JSON, from binary JSON or from a LayoutOptions table, and builds
 * that table from an editor's XML element. The table path goes through LayoutOptionValues: the XML
 * becomes plain values and then a table, and applying the table turns it back into values for
 * applyPanelOptions. Readers of views built on a panel call that method too, passing their own
 * steps to run in the middle. Both JSON paths first let WidgetReader read the widget and then set
 * the panel's background. The binary path gathers split values while it walks the keys and hands
 * them to the panel after the walk.
 */
#include "kite/editor-support/studio/LayoutReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/PanelOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Layout.h"
#include "kite/ui/ListView.h"
#include "kite/ui/PageView.h"
#include "kite/ui/ScrollView.h"

#include <tinyxml2.h>

#include <tuple>

namespace studio {

namespace {

// Constructed during static initialization, so no function has to be called to register the
// reader. The factory function hands out the shared instance, not a new reader.
const kite::ObjectFactory::TypeInfo layoutReaderType("LayoutReader", &LayoutReader::createInstance);

// The least number of children an image object needs before its third child, index 2, may be read.
const size_t kResourceChildren = 3;

// The background colours a JSON panel starts from, by its class.
struct PanelColors
{
    // Each channel of these colours is a fallback by itself, used when the JSON lacks that one
    // key.
    kite::Color3B single;
    kite::Color3B start;
    kite::Color3B end;
};

// Views derive from the plain panel, and the list view from the scroll view: they come first.
PanelColors jsonColorsOf(kite::ui::Layout* panel)
{
    const kite::Color3B white(255, 255, 255);
    if (dynamic_cast<kite::ui::PageView*>(panel))
        return {kite::Color3B(150, 150, 100), white, kite::Color3B(255, 150, 100)};
    // A list view has to be caught here: it would also pass the scroll view's test below and start
    // from (255, 150, 100) instead of (150, 150, 255).
    if (dynamic_cast<kite::ui::ListView*>(panel))
        return {kite::Color3B(150, 150, 255), white, kite::Color3B(150, 150, 255)};
    if (dynamic_cast<kite::ui::ScrollView*>(panel))
        return {kite::Color3B(255, 150, 100), white, kite::Color3B(255, 150, 100)};
    return {kite::Color3B(150, 200, 255), white, kite::Color3B(150, 200, 255)};
}

// Reads the three channels separately, so a partly given colour mixes with the fallback: on a
// plain panel, a lone "bgColorR" of 10 gives (10, 200, 255).
kite::Color3B jsonColor(const rapidjson::Value& options, const char* red, const char* green,
                        const char* blue, const kite::Color3B& fallback)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    return kite::Color3B(CsbNodeReader::lowByte(json->getIntValue(options, red, fallback.r)),
                         CsbNodeReader::lowByte(json->getIntValue(options, green, fallback.g)),
                         CsbNodeReader::lowByte(json->getIntValue(options, blue, fallback.b)));
}

// Shared by the table, JSON and binary paths. The file's number is cast unchanged, so the stored
// resource types must match the values of TextureSource.
void setImage(kite::ui::Layout* panel, const std::string& path, int resourceType)
{
    panel->setBackGroundImage(path, static_cast<kite::ui::Widget::TextureSource>(resourceType));
}

// The layout's table is the panel's fields alone.
struct LayoutOptionValues : PanelOptionValues
{
    // The braces initialize the base part of this struct, which adds no fields of its own.
    static LayoutOptionValues fromXml(const tinyxml2::XMLElement& element,
                                      flatbuffers::FlatBufferBuilder& builder)
    {
        return {PanelOptionValues::fromXml(element, builder)};
    }
    static LayoutOptionValues fromTable(const flatbuffers::LayoutOptions& options)
    {
        return {PanelOptionValues::fromTable(options)};
    }
    flatbuffers::Offset<flatbuffers::LayoutOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // The callback returns the arguments a class adds after the panel's own; a layout adds
        // none, hence the empty tuple. ListViewTableValues fills the same place with seven.
        return PanelOptionValues::write(
            builder, widgetOptions, &flatbuffers::CreateLayoutOptions,
            [](flatbuffers::FlatBufferBuilder&) { return std::tuple<>(); });
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
LayoutReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                           flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<LayoutOptionValues>("LayoutReader", objectData, builder);
}

void LayoutReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    // The result holds the cast widget, the table's plain values and the common WidgetOptions.
    // With a null widget nothing is applied. A plain panel has no steps of its own, so it passes
    // an empty function.
    const auto target =
        ClassOptions::target<kite::ui::Layout, LayoutOptionValues, flatbuffers::LayoutOptions>(
            node, options, "LayoutReader: panel options need a panel");
    if (target.widget)
        applyPanelOptions(target.widget, target.values, target.common, [] {});
}

// The order matters to callers: ownSteps runs once the background is set, but before
// applyCommonOptions and the final size, so a size or common setting made in ownSteps can be
// replaced afterwards. The function is called before this method returns and is not kept.
void LayoutReader::applyPanelOptions(kite::ui::Layout* panel, const PanelOptionValues& values,
                                     const flatbuffers::WidgetOptions* widgetOptions,
                                     const std::function<void()>& ownSteps)
{
    panel->setClippingEnabled(values.clipping);
    panel->setBackGroundImageScale9Enabled(values.nineSlice.enabled);
    panel->setBackGroundColorVector(values.colorVector);
    panel->setBackGroundColorType(
        static_cast<kite::ui::Layout::BackGroundColorType>(values.colorType));
    // The gradient's pair and the single colour are both handed over whatever the colour type is,
    // so a later change of type finds its colours in place.
    panel->setBackGroundColor(values.start, values.end);
    panel->setBackGroundColor(values.single);
    panel->setBackGroundColorOpacity(values.colorOpacity);
    // With an empty path no load is tried, and the panel keeps the image it had. Otherwise the
    // helper gets the path, the plist and the type, and calls back with the path and type to set.
    if (!values.image.path.empty())
        loadImageOrMarkMissing(
            panel, values.image.path, values.image.plist, values.resourceType,
            [panel](const std::string& path, int resourceType) {
                setImage(panel, path, resourceType);
            },
            EmptyPath::Unmarked);

    // The common options are turned into values here for colour, opacity and size, although
    // applyCommonOptions gets the same table again below.
    const WidgetOptionValues common = WidgetOptionValues::fromTable(widgetOptions);
    panel->setColor(kite::Color3B(common.color.r, common.color.g, common.color.b));
    panel->setOpacity(common.alpha);
    ownSteps();
    applyCommonOptions(panel, widgetOptions);
    // Comes after applyCommonOptions so that this size is the one that stays. With nine-slicing
    // on, a slice size of 200 by 100 wins over a common size of 50 by 50, and the panel's ignore
    // flag is not asked. Without it, the common size is set only when the panel does not ignore
    // it.
    if (values.nineSlice.enabled)
    {
        panel->setBackGroundImageCapInsets(values.nineSlice.capInsets);
        panel->setContentSize(values.nineSlice.size);
    }
    else if (!panel->isIgnoreContentAdaptWithSize())
        panel->setContentSize(common.size);
}

kite::Node* LayoutReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<kite::ui::Layout>(*this, options);
}

bool LayoutReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    // The table pointer carries no type, so the caller must pass the options of a layout. The
    // order of the tests matters: Verify has to check the offsets before any field is read through
    // them.
    const auto* layoutOptions = reinterpret_cast<const flatbuffers::LayoutOptions*>(options);
    return layoutOptions && layoutOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, layoutOptions->widgetOptions())
           && PanelOptionValues::isComplete(*layoutOptions);
}

// A widget that is not a panel is left untouched; even the base class's reading is skipped.
void LayoutReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* panel = dynamic_cast<kite::ui::Layout*>(widget);
    if (!panel)
        return;
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    panel->setContentSize(jsonSize(options));
    panel->setClippingEnabled(json->getBooleanValue(options, "clipAble"));
    const bool scale9 = json->getBooleanValue(options, "backGroundScale9Enable");
    panel->setBackGroundImageScale9Enabled(scale9);

    // The fallbacks depend on the panel's real class, so the view readers that build on this
    // method get their own colours without passing anything.
    const PanelColors defaults = jsonColorsOf(panel);
    const kite::Color3B single =
        jsonColor(options, "bgColorR", "bgColorG", "bgColorB", defaults.single);
    const kite::Color3B start =
        jsonColor(options, "bgStartColorR", "bgStartColorG", "bgStartColorB", defaults.start);
    const kite::Color3B end =
        jsonColor(options, "bgEndColorR", "bgEndColorG", "bgEndColorB", defaults.end);
    // Without a "vectorY" key the y part is -0.5; the binary path has no such fallback.
    panel->setBackGroundColorVector(kite::Vec2(json->getFloatValue(options, "vectorX"),
                                               json->getFloatValue(options, "vectorY", -0.5f)));
    // An absent key means 100 here, while the binary path starts from the opacity the panel
    // already has.
    const int colorOpacity = json->getIntValue(options, "bgColorOpacity", 100);
    panel->setBackGroundColorType(static_cast<kite::ui::Layout::BackGroundColorType>(
        json->getIntValue(options, "colorType", 1)));
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(single);
    panel->setBackGroundColorOpacity(CsbNodeReader::lowByte(colorOpacity));

    const rapidjson::Value& image = json->getSubDictionary(options, "backGroundImageData");
    // The type is read first because resolving the path needs it. Unlike the table path, this one
    // calls setImage without testing the path for being empty.
    const int resourceType = json->getIntValue(image, "resourceType");
    setImage(panel, resourcePathFromJson(image, "path", resourceType), resourceType);
    if (scale9)
        panel->setBackGroundImageCapInsets(jsonCapInsets(options, 1.0f));
    panel->setLayoutType(
        static_cast<kite::ui::Layout::LayoutType>(json->getIntValue(options, "layoutType")));
    // These keys tint the background image. White and 255 as fallbacks leave the image's own
    // colours and opacity unchanged.
    panel->setBackGroundImageColor(
        jsonColor(options, "colorR", "colorG", "colorB", kite::Color3B(255, 255, 255)));
    panel->setBackGroundImageOpacity(
        CsbNodeReader::lowByte(json->getIntValue(options, "opacity", 255)));
    readJsonColorProperties(widget, options);
}

// Keys arrive one at a time in the file's order, so whatever depends on several keys is held in
// locals and applied after the loop.
void LayoutReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                        const stExpCsbNode* options)
{
    auto* panel = dynamic_cast<kite::ui::Layout*>(widget);
    if (!panel || !loader || !options)
        return;
    WidgetReader::readBinaryProperties(widget, loader, options);
    // beginBinaryProps and endBinaryProps must enclose the loop and the use of _pendingColor and
    // _pendingOpacity, which live in the reader and not in this call.
    beginBinaryProps(widget);
    // Each channel has its own key, while the setters take whole colours. A missing channel stays
    // 0: a lone "bgColorR" of 200 gives (200, 0, 0).
    kite::Color3B single(0, 0, 0);
    kite::Color3B start(0, 0, 0);
    kite::Color3B end(0, 0, 0);
    kite::Vec2 colorVector;
    kite::Rect capInsets;
    int layoutType = 0;
    int colorOpacity = panel->getBackGroundColorOpacity();
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        // Common keys are tried first, then colour keys, then the panel's own. A return only ends
        // the work on this child, and a key taken early never reaches the tests below.
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value))
            return;
        // Kept in the reader instead of being set on the panel.
        if (CsbNodeReader::isKey(key, "adaptScreen"))
            _adaptScreenFlag = textToBool(value);
        else if (CsbNodeReader::isKey(key, "clipAble"))
            panel->setClippingEnabled(textToBool(value));
        else if (CsbNodeReader::isKey(key, "backGroundScale9Enable"))
            panel->setBackGroundImageScale9Enabled(textToBool(value));
        else if (CsbNodeReader::isKey(key, "bgColorR"))
            single.r = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgColorG"))
            single.g = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgColorB"))
            single.b = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgStartColorR"))
            start.r = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgStartColorG"))
            start.g = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgStartColorB"))
            start.b = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgEndColorR"))
            end.r = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgEndColorG"))
            end.g = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "bgEndColorB"))
            end.b = CsbNodeReader::lowByte(textToInt(value));
        else if (CsbNodeReader::isKey(key, "vectorX"))
            colorVector.x = textToFloat(value);
        else if (CsbNodeReader::isKey(key, "vectorY"))
            colorVector.y = textToFloat(value);
        else if (CsbNodeReader::isKey(key, "bgColorOpacity"))
            colorOpacity = textToInt(value);
        else if (CsbNodeReader::isKey(key, "colorType"))
            panel->setBackGroundColorType(
                static_cast<kite::ui::Layout::BackGroundColorType>(textToInt(value)));
        else if (CsbNodeReader::isKey(key, "backGroundImageData"))
        {
            // The type is the third child whatever its key; a shorter object has no image.
            if (child.getChildNum() < int(kResourceChildren))
                return;
            const int resourceType = textToInt(child.getChildArray(loader)[2].getValue(loader));
            setImage(panel, resourcePathFromBinary(loader, &child, resourceType), resourceType);
        }
        else if (readBinaryCapInset(key, value, capInsets))
            return;
        else if (CsbNodeReader::isKey(key, "layoutType"))
            layoutType = textToInt(value);
    });
    panel->setBackGroundColor(start, end);
    panel->setBackGroundColor(single);
    panel->setBackGroundColorVector(colorVector);
    panel->setBackGroundColorOpacity(CsbNodeReader::lowByte(colorOpacity));
    panel->setBackGroundImageColor(_pendingColor);
    panel->setBackGroundImageOpacity(CsbNodeReader::lowByte(_pendingOpacity));
    // Asked of the panel after the loop, since the file may give the insets before the key that
    // turns nine-slicing on. It also holds for a panel that had it on before reading.
    if (panel->isBackGroundImageScale9Enabled())
        panel->setBackGroundImageCapInsets(capInsets);
    // The local starts at 0, so a file without "layoutType" sets type 0 whatever the panel had.
    panel->setLayoutType(static_cast<kite::ui::Layout::LayoutType>(layoutType));
    endBinaryProps(widget);
}

} // namespace studio
