/*
 * Carries an image view's options through four forms: editor XML into a FlatBuffers table, that
 * table onto a widget, and JSON or binary UI files straight onto a widget. The two FlatBuffers
 * steps share ImageViewOptionValues, which holds the image and the nine-slice values between
 * reading and writing. The JSON and binary readers skip that struct and call the widget's setters
 * as they go, after the base class has read its part. In each path the nine-slice switch decides
 * whether cap insets reach the widget.
 */
#include "kite/editor-support/studio/ImageViewReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/ImageResource.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/NineSliceValues.h"
#include "kite/editor-support/studio/WidgetOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/ImageView.h"

#include <tinyxml2.h>

namespace studio {

namespace {

// Being a namespace-scope object, this registers the reader by name during static initialisation,
// with no call needed from elsewhere.
const kite::ObjectFactory::TypeInfo imageViewReaderType("ImageViewReader",
                                                        &ImageViewReader::createInstance);

using kite::ui::ImageView;
constexpr auto is = &CsbNodeReader::isKey;

// Stands in for each missing side on its own, not for the size as a whole.
const float kJsonNineSliceSide = 80.0f;

// An image view's own options as plain values, starting where the editor's XML builder starts.
struct ImageViewOptionValues
{
    ImageResource image;
    NineSliceValues nineSlice;

    // The nine-slice values get first refusal of each child element, and only a child they decline
    // is tested as the image. An element with neither kind of child keeps the defaults: a type 0
    // image with an empty path.
    static ImageViewOptionValues fromXml(const tinyxml2::XMLElement& element,
                                         flatbuffers::FlatBufferBuilder& builder)
    {
        ImageViewOptionValues values;
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
            values.nineSlice.readXmlAttribute(attribute->Name(), attribute->Value());
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            if (!values.nineSlice.readXmlChild(*child) && is(child->Name(), "FileData"))
                values.image.readImageXml(*child, &ImageResource::typeFromConverter, builder);
        return values;
    }

    static ImageViewOptionValues fromTable(const flatbuffers::ImageViewOptions& options)
    {
        ImageViewOptionValues values;
        values.image = ImageResource::fromTable(options.fileNameData());
        values.nineSlice.readTable(options.scale9Enable(), options.capInsets(),
                                   options.scale9Size());
        return values;
    }

    flatbuffers::Offset<flatbuffers::ImageViewOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // The resource table has to be finished before the options table is begun, because a
        // FlatBuffers builder cannot nest one table inside another under construction. The common
        // options arrive as an offset for the same reason.
        const auto imageData = image.build(builder);
        // Structs are stored inline in the table and passed by pointer, so both need named locals
        // that live until the create call returns.
        const flatbuffers::CapInsets insetsStruct = nineSlice.insetsStruct();
        const flatbuffers::FlatSize sizeStruct = nineSlice.sizeStruct();
        return flatbuffers::CreateImageViewOptions(builder, widgetOptions, imageData, &insetsStruct,
                                                   &sizeStruct, nineSlice.enabled);
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
ImageViewReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                              flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<ImageViewOptionValues>("ImageViewReader", objectData, builder);
}

void ImageViewReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<ImageView, ImageViewOptionValues, flatbuffers::ImageViewOptions>(
            node, options, "ImageViewReader: image view options need an image view");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const imageView = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    if (!imageView)
        return;

    // The result is not used: an image that cannot be found leaves its label, and the remaining
    // options are applied all the same.
    values.image.loadOrMarkMissing(imageView,
                                   ImageResource::loaderOf(imageView, &ImageView::loadTexture));
    imageView->setScale9Enabled(values.nineSlice.enabled);
    // Comes before either branch below sets the content size, so the size set there is the one
    // that stands, whatever the common options did to it.
    applyCommonOptions(imageView, widgetOptions);
    if (values.nineSlice.enabled)
    {
        // A nine-sliced image takes its size from its own options; a plain one takes the size in
        // the common options.
        imageView->setUnifySizeEnabled(false);
        imageView->ignoreContentAdaptWithSize(false);
        imageView->setContentSize(values.nineSlice.size);
        imageView->setCapInsets(values.nineSlice.capInsets);
    }
    else
        imageView->setContentSize(WidgetOptionValues::fromTable(widgetOptions).size);
}

kite::Node* ImageViewReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<ImageView>(*this, options);
}

bool ImageViewReader::verifyOptions(flatbuffers::Verifier& verifier,
                                    const flatbuffers::Table* options)
{
    // The order of the tests matters: the pointer is checked first, then Verify covers the table,
    // and only then are its fields read. An optional struct field that is absent reads as null and
    // still passes Verify, so the cap insets and the size are tested separately.
    const auto* imageOptions = reinterpret_cast<const flatbuffers::ImageViewOptions*>(options);
    return imageOptions && imageOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, imageOptions->widgetOptions())
           && ImageResource::isComplete(imageOptions->fileNameData()) && imageOptions->capInsets()
           && imageOptions->scale9Size();
}

void ImageViewReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    // The cast gives null for a null widget as well as for another class, and then not even the
    // common properties are read.
    auto* imageView = dynamic_cast<ImageView*>(widget);
    if (!imageView)
        return;
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    // An image the editor left unset has an empty name, which would otherwise become the folder.
    const char* name =
        json->getStringValue(json->getSubDictionary(options, "fileNameData"), "path");
    // Without a "fileNameData" object the lookup yields the shared null value, whose "path" reads
    // as a null pointer; the second test catches the empty string.
    if (name && *name)
        ImageResource::fromJson(options, "fileNameData")
            .loadInto(ImageResource::loaderOf(imageView, &ImageView::loadTexture));
    const bool scale9 = json->getBooleanValue(options, "scale9Enable");
    imageView->setScale9Enabled(scale9);
    if (scale9)
    {
        // A file with "scale9Width" 200 and no "scale9Height" gives 200 x 80.
        imageView->setContentSize(
            kite::Size(json->getFloatValue(options, "scale9Width", kJsonNineSliceSide),
                       json->getFloatValue(options, "scale9Height", kJsonNineSliceSide)));
        imageView->setCapInsets(jsonCapInsets(options, 1.0f));
    }
    readJsonColorProperties(widget, options);
}

void ImageViewReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                           const stExpCsbNode* options)
{
    auto* imageView = dynamic_cast<ImageView*>(widget);
    if (!imageView || !loader || !options)
        return;
    WidgetReader::readBinaryProperties(widget, loader, options);
    beginBinaryProps(widget);
    // Each inset key brings one number of the rectangle, so they are gathered here across the
    // children and applied once after the loop.
    kite::Rect capInsets;
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        // Keys are offered to the common properties, then to colours and insets; what one of them
        // takes never reaches the image's own keys below.
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value) || readBinaryCapInset(key, value, capInsets))
            return;
        // Read afresh for each child, so that each side keeps what an earlier key set. From 10 x
        // 10, a width of 120 gives 120 x 10, and a height of 40 then gives 120 x 40; the reverse
        // order ends the same.
        const kite::Size size = imageView->getContentSize();
        if (is(key, "scale9Enable"))
            imageView->setScale9Enabled(textToBool(value));
        else if (is(key, "fileNameData"))
            ImageResource::fromBinary(loader, child)
                .loadInto(ImageResource::loaderOf(imageView, &ImageView::loadTexture));
        else if (is(key, "scale9Width"))
            imageView->setContentSize(kite::Size(textToFloat(value), size.height));
        else if (is(key, "scale9Height"))
            imageView->setContentSize(kite::Size(size.width, textToFloat(value)));
    });
    // Tested after the loop because "scale9Enable" may come after the inset keys in the file.
    if (imageView->isScale9Enabled())
        imageView->setCapInsets(capInsets);
    endBinaryProps(widget);
}

} // namespace studio
