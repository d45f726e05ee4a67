/*
 * Gathers an image's path, plist and resource type from any of the forms a layout comes in: JSON,
 * the binary tree, a FlatBuffers table or the editor's XML. Once filled, the object can be written
 * out as a ResourceData table or loaded into a widget.
 */
#include "kite/editor-support/studio/ImageResource.h"

#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/JsonValueHelper.h"

#include <tinyxml2.h>

namespace studio {

namespace {

// Zero-based position of the resource type among a binary resource's children.
const int kTypeChild = 2;
// The resource type whose plist readImageXml also reports to the converter.
const int kSpriteFrame = 1;

} // namespace

ImageResource ImageResource::fromJson(const rapidjson::Value& options, const char* key)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const rapidjson::Value& resource = json->getSubDictionary(options, key);
    ImageResource image;
    // The type has to be read before the path, because the path lookup takes it as an argument.
    image.resourceType = json->getIntValue(resource, "resourceType");
    image.path = WidgetReader::resourcePathFromJson(resource, "path", image.resourceType);
    return image;
}

ImageResource ImageResource::fromBinary(const CsbLoader* loader, const stExpCsbNode& resource)
{
    ImageResource image;
    // Index 2 needs at least three children; with two or fewer the type keeps its default.
    if (resource.getChildNum() > kTypeChild)
        image.resourceType =
            WidgetReader::textToInt(resource.getChildArray(loader)[kTypeChild].getValue(loader));
    image.path = WidgetReader::resourcePathFromBinary(loader, &resource, image.resourceType);
    return image;
}

ImageResource ImageResource::fromTable(const flatbuffers::ResourceData* resource)
{
    // A null table yields this default image, and a missing string within a table reads as empty.
    ImageResource image;
    if (resource)
    {
        image.path = FileDataElement::textOf(resource->path());
        image.plist = FileDataElement::textOf(resource->plistFile());
        image.resourceType = resource->resourceType();
    }
    return image;
}

bool ImageResource::isComplete(const flatbuffers::ResourceData* resource)
{
    // This tests that the strings are present, not that they hold text: an empty path still
    // passes.
    return resource && resource->path() && resource->plistFile();
}

int ImageResource::typeFromConverter(const std::string& text)
{
    return CsdToFlatBuffersConverter::getInstance()->getResourceType(text);
}

void ImageResource::readXml(const tinyxml2::XMLElement& fileData, const TypeFromText& typeFromText)
{
    // Attributes may come in any order, and a field whose attribute is absent keeps its earlier
    // value.
    for (const tinyxml2::XMLAttribute* attribute = fileData.FirstAttribute(); attribute;
         attribute = attribute->Next())
    {
        const char* name = attribute->Name();
        if (CsbNodeReader::isKey(name, "Path"))
            path = attribute->Value();
        else if (CsbNodeReader::isKey(name, "Type"))
            resourceType = typeFromText(attribute->Value());
        else if (CsbNodeReader::isKey(name, "Plist"))
            plist = attribute->Value();
    }
}

void ImageResource::readImageXml(const tinyxml2::XMLElement& fileData,
                                 const TypeFromText& typeFromText,
                                 flatbuffers::FlatBufferBuilder& builder)
{
    // Must run first, since the test and the plist below use what it stores.
    readXml(fileData, typeFromText);
    // The string's offset has meaning only within this builder, so the converter's plist list must
    // be written with the same one.
    if (resourceType == kSpriteFrame)
        CsdToFlatBuffersConverter::getInstance()->addPlistFile(builder.CreateString(plist));
}

flatbuffers::Offset<flatbuffers::ResourceData>
ImageResource::build(flatbuffers::FlatBufferBuilder& builder) const
{
    // The strings are finished first, as the table can only refer to them by offset.
    const auto pathText = builder.CreateString(path);
    const auto plistText = builder.CreateString(plist);
    return flatbuffers::CreateResourceData(builder, pathText, plistText, resourceType);
}

bool ImageResource::loadOrMarkMissing(kite::Node* widget,
                                      const WidgetReader::ImageLoader& load) const
{
    // The caller's loader goes along with the three fields, which stay unchanged, so one resource
    // can serve several widgets.
    return WidgetReader::loadImageOrMarkMissing(widget, path, plist, resourceType, load,
                                                WidgetReader::EmptyPath::Unmarked);
}

} // namespace studio
