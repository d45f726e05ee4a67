/*
 * Fills a panel's option values from the editor's XML and offers helpers for reading colours and
 * images out of binary tables. fromXml makes three passes over an element: its attributes, its
 * child elements, and then its image file. Names the panel does not know itself are offered to the
 * nine-slice values. The image pass also reports sprite sheets to the shared converter, so reading
 * XML has an effect beyond the returned values.
 */
#include "kite/editor-support/studio/PanelOptionValues.h"

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/XmlValue.h"

#include <tinyxml2.h>

namespace studio {

namespace {

// Element and attribute names compare exactly, as binary keys do.
constexpr auto is = &CsbNodeReader::isKey;

kite::Color3B xmlColor(const tinyxml2::XMLElement& element)
{
    auto byte = [&](const char* name) {
        return CsbNodeReader::lowByte(XmlValue::toInt(element.Attribute(name)));
    };
    return kite::Color3B(byte("R"), byte("G"), byte("B"));
}

} // namespace

// A table without the colour gives black.
kite::Color3B PanelOptionValues::colorOf(const flatbuffers::Color* color)
{
    return color ? kite::Color3B(color->r(), color->g(), color->b()) : kite::Color3B(0, 0, 0);
}

// The struct takes alpha as its first argument, ahead of red, green and blue.
flatbuffers::Color PanelOptionValues::opaque(const kite::Color3B& color)
{
    return flatbuffers::Color(255, color.r, color.g, color.b);
}

void PanelOptionValues::readImage(const flatbuffers::ResourceData* data)
{
    // Without image data, the path, the sheet and the kind all keep their present values.
    if (!data)
        return;
    image.path = FileDataElement::textOf(data->path());
    image.plist = FileDataElement::textOf(data->plistFile());
    resourceType = data->resourceType();
}

// The result of the nine-slice call is dropped, so an attribute that neither side knows is
// ignored.
void PanelOptionValues::readAttribute(const char* name, const char* value)
{
    if (is(name, "ClipAble"))
        clipping = XmlValue::isTrue(value);
    else if (is(name, "ComboBoxIndex"))
        colorType = XmlValue::toInt(value);
    else if (is(name, "BackColorAlpha"))
        colorOpacity = CsbNodeReader::lowByte(XmlValue::toInt(value));
    else
        nineSlice.readXmlAttribute(name, value);
}

void PanelOptionValues::readImageXml(const tinyxml2::XMLElement& element,
                                     flatbuffers::FlatBufferBuilder& builder)
{
    CsdToFlatBuffersConverter* converter = CsdToFlatBuffersConverter::getInstance();
    image.read(&element, [&](const tinyxml2::XMLElement& fileData) {
        // A file entry without a Type keeps the kind found so far, so it is also registered below
        // if that kind is 1. The sheet name has to be read into image before this function is
        // called.
        if (const char* type = fileData.Attribute("Type"))
            resourceType = converter->getResourceType(type);
        if (resourceType == 1)
            converter->addPlistFile(builder.CreateString(image.plist));
    });
}

PanelOptionValues PanelOptionValues::fromXml(const tinyxml2::XMLElement& element,
                                             flatbuffers::FlatBufferBuilder& builder)
{
    PanelOptionValues values;
    // Attributes go first because a Size child depends on the flag among them: with
    // Scale9Enable="True", a Size of X="200" Y="100" gives (200, 100), while without it the size
    // stays untouched.
    for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
         attribute = attribute->Next())
        values.readAttribute(attribute->Name(), attribute->Value());
    for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
         child = child->NextSiblingElement())
    {
        const char* name = child->Name();
        if (values.nineSlice.readXmlChild(*child))
            continue;
        if (is(name, "SingleColor"))
            values.single = xmlColor(*child);
        else if (is(name, "FirstColor"))
            values.start = xmlColor(*child);
        else if (is(name, "EndColor"))
            values.end = xmlColor(*child);
        else if (is(name, "ColorVector"))
            values.colorVector = kite::Vec2(XmlValue::toFloat(child->Attribute("ScaleX")),
                                            XmlValue::toFloat(child->Attribute("ScaleY")));
    }
    // This may create strings in the builder, so fromXml has to run while no table is being built
    // there.
    values.readImageXml(element, builder);
    return values;
}

} // namespace studio
