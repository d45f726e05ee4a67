/*
 * Fills a LoadingBar with its texture, direction, percent and nine-slice settings from JSON,
 * binary JSON or a LoadingBarOptions table, and builds that table from XML. LoadingBarOptionValues
 * stands between XML, table and widget, and ImageResource does the image's part in each form. The
 * JSON and binary paths run WidgetReader first. The binary path holds the percent and cap insets
 * back until all keys are read.
 */
#include "kite/editor-support/studio/LoadingBarReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/LoadingBar.h"

#include <tinyxml2.h>

namespace studio {

namespace {

// Registers the reader during static initialization under the name the factory looks up.
const kite::ObjectFactory::TypeInfo loadingBarReaderType("LoadingBarReader",
                                                         &LoadingBarReader::createInstance);

using kite::ui::LoadingBar;
constexpr auto is = &CsbNodeReader::isKey;

// The percent of a JSON bar without the key; a bar from XML starts at 80 instead.
const int kJsonPercent = 100;
const int kRightToLeft = 1;

// The one place where a file's number becomes the enum. It is cast unchanged, so the stored
// numbers must match the enum's values.
void setDirection(LoadingBar* bar, int direction)
{
    bar->setDirection(static_cast<LoadingBar::Direction>(direction));
}

// A loading bar's own options as plain values, starting where the editor's XML builder starts.
struct LoadingBarOptionValues
{
    ImageResource image;
    // These starting values count only for XML, since fromTable overwrites every field.
    int percent = 80;
    int direction = 0;

    static LoadingBarOptionValues fromXml(const tinyxml2::XMLElement& element,
                                          flatbuffers::FlatBufferBuilder& builder)
    {
        LoadingBarOptionValues values;
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            // Only "Left_To_Right" gives 0. Any other text gives 1, while an element without the
            // attribute keeps the starting 0.
            if (is(attribute->Name(), "ProgressType"))
                values.direction = is(attribute->Value(), "Left_To_Right") ? 0 : kRightToLeft;
            else if (is(attribute->Name(), "ProgressInfo"))
                values.percent = XmlValue::toInt(attribute->Value());
        }
        // Without an "ImageFileData" child the image stays as constructed. The builder is passed
        // on to the image's reading.
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (is(child->Name(), "ImageFileData"))
                values.image.readImageXml(*child, &ImageResource::typeFromConverter, builder);
        return values;
    }

    static LoadingBarOptionValues fromTable(const flatbuffers::LoadingBarOptions& options)
    {
        LoadingBarOptionValues values;
        values.image = ImageResource::fromTable(options.textureData());
        values.percent = options.percent();
        values.direction = options.direction();
        return values;
    }

    flatbuffers::Offset<flatbuffers::LoadingBarOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // The image's table has to be finished before the bar's is started, because FlatBuffers
        // cannot build one table inside another.
        const auto imageData = image.build(builder);
        return flatbuffers::CreateLoadingBarOptions(builder, widgetOptions, imageData, percent,
                                                    direction);
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
LoadingBarReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                               flatbuffers::FlatBufferBuilder* builder)
{
    // The template argument supplies both halves of the work: fromXml to read the element and
    // write to store the table.
    return ClassOptions::build<LoadingBarOptionValues>("LoadingBarReader", objectData, builder);
}

void LoadingBarReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<LoadingBar, LoadingBarOptionValues, flatbuffers::LoadingBarOptions>(
            node, options, "LoadingBarReader: loading bar options need a loading bar");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const bar = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    if (!bar)
        return;
    // An image that cannot be loaded does not end the method: direction, percent and the common
    // options are applied either way. The loader ties this bar to its loadTexture method.
    values.image.loadOrMarkMissing(bar, ImageResource::loaderOf(bar, &LoadingBar::loadTexture));
    setDirection(bar, values.direction);
    bar->setPercent(static_cast<float>(values.percent));
    applyCommonOptions(bar, widgetOptions);
}

kite::Node* LoadingBarReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<LoadingBar>(*this, options);
}

bool LoadingBarReader::verifyOptions(flatbuffers::Verifier& verifier,
                                     const flatbuffers::Table* options)
{
    // The cast trusts the caller to pass a loading bar's table. Null is turned away first, then
    // Verify must pass before the nested options and the image are looked at.
    const auto* barOptions = reinterpret_cast<const flatbuffers::LoadingBarOptions*>(options);
    return barOptions && barOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, barOptions->widgetOptions())
           && ImageResource::isComplete(barOptions->textureData());
}

// A widget that is not a loading bar is left as it is, without the base class's reading.
void LoadingBarReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* bar = dynamic_cast<LoadingBar*>(widget);
    if (!bar)
        return;
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    // The texture is loaded before nine-slicing, size and percent are set, so those settings act
    // on a bar that already has its image.
    ImageResource::fromJson(options, "textureData")
        .loadInto(ImageResource::loaderOf(bar, &LoadingBar::loadTexture));
    const bool scale9 = json->getBooleanValue(options, "scale9Enable");
    bar->setScale9Enabled(scale9);
    // The insets are read in any case, but reach the bar only with nine-slicing on.
    const kite::Rect capInsets = jsonCapInsets(options, 1.0f);
    if (scale9)
        bar->setCapInsets(capInsets);
    // Comes after the base reading and the texture, so the file's width and height replace a size
    // either of them set.
    bar->setContentSize(
        kite::Size(json->getFloatValue(options, "width"), json->getFloatValue(options, "height")));
    setDirection(bar, json->getIntValue(options, "direction"));
    // Read as a whole number, so a bar from JSON never gets a fraction of a percent.
    bar->setPercent(static_cast<float>(json->getIntValue(options, "percent", kJsonPercent)));
    readJsonColorProperties(widget, options);
}

// All three arguments are tested before anything is changed, so a null loader or node leaves the
// bar untouched.
void LoadingBarReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                            const stExpCsbNode* options)
{
    auto* bar = dynamic_cast<LoadingBar*>(widget);
    if (!bar || !loader || !options)
        return;
    WidgetReader::readBinaryProperties(widget, loader, options);
    // Must come before the loop, whose colour keys go through the reader's shared helpers, and be
    // closed by endBinaryProps at the end.
    beginBinaryProps(widget);
    // A whole number, as the files write it: a bar at 37.5 stays at 37 unless the file says.
    int percent = static_cast<int>(bar->getPercent());
    kite::Rect capInsets;
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        // The shared helpers get each key first. Once one of them takes it, the return moves on to
        // the next child, and the bar's own tests are not reached.
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value) || readBinaryCapInset(key, value, capInsets))
            return;
        // Set at once, unlike the insets: the test after the loop asks the bar, so the order of
        // the two keys in the file does not matter.
        if (is(key, "scale9Enable"))
            bar->setScale9Enabled(textToBool(value));
        else if (is(key, "textureData"))
            ImageResource::fromBinary(loader, child)
                .loadInto(ImageResource::loaderOf(bar, &LoadingBar::loadTexture));
        else if (is(key, "direction"))
            setDirection(bar, textToInt(value));
        else if (is(key, "percent"))
            percent = textToInt(value);
    });
    // Also true for a bar that was nine-sliced before reading. If the file then gives no insets,
    // the rectangle as constructed is set.
    if (bar->isScale9Enabled())
        bar->setCapInsets(capInsets);
    // Set after the loop, so the texture and direction are already in place wherever "percent"
    // stood in the file. It is set even without that key, from the value taken at the start.
    bar->setPercent(static_cast<float>(percent));
    endBinaryProps(widget);
}

} // namespace studio
