#include "kite/editor-support/studio/CheckBoxReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/ImageSlots.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/CheckBox.h"

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo checkBoxReaderType("CheckBoxReader",
                                                       &CheckBoxReader::createInstance);

using kite::ui::CheckBox;
using Options = flatbuffers::CheckBoxOptions;
using CheckBoxImages = ImageSlots<CheckBox, Options, 5>;
constexpr auto isCheckBoxKey = &CsbNodeReader::isKey;

const CheckBoxImages kImages(CheckBoxImages::Table{{
    {"backGroundBoxData", "NormalBackFileData", &Options::backGroundBoxData,
     &CheckBox::loadTextureBackGround},
    {"backGroundBoxSelectedData", "PressedBackFileData", &Options::backGroundBoxSelectedData,
     &CheckBox::loadTextureBackGroundSelected},
    {"frontCrossData", "NodeNormalFileData", &Options::frontCrossData,
     &CheckBox::loadTextureFrontCross},
    {"backGroundBoxDisabledData", "DisableBackFileData", &Options::backGroundBoxDisabledData,
     &CheckBox::loadTextureBackGroundDisabled},
    {"frontCrossDisabledData", "NodeDisableFileData", &Options::frontCrossDisabledData,
     &CheckBox::loadTextureFrontCrossDisabled},
}});

// A check box's own options as plain values, starting where the editor's XML builder starts: an
// element without "CheckedState" is unselected.
struct CheckBoxOptionValues
{
    CheckBoxImages::Images images;
    bool selected = false;
    bool displayState = true;

    static CheckBoxOptionValues fromXml(const tinyxml2::XMLElement& element,
                                        flatbuffers::FlatBufferBuilder& builder,
                                        const ImageResource::TypeFromText& typeFromText)
    {
        CheckBoxOptionValues values;
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            if (isCheckBoxKey(attribute->Name(), "CheckedState"))
                values.selected = XmlValue::isTrue(attribute->Value());
            else if (isCheckBoxKey(attribute->Name(), "DisplayState"))
                values.displayState = XmlValue::isTrue(attribute->Value());
        }
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            kImages.readXml(values.images, *child, typeFromText, builder);
        return values;
    }

    // A table without the selected state reads as selected, the field's default.
    static CheckBoxOptionValues fromTable(const Options& options)
    {
        CheckBoxOptionValues values;
        values.images = kImages.fromTable(options);
        values.selected = options.selectedState();
        values.displayState = options.displayState();
        return values;
    }

    flatbuffers::Offset<Options> write(flatbuffers::FlatBufferBuilder& builder,
                                       flatbuffers::Offset<flatbuffers::WidgetOptions> common) const
    {
        const auto tables = CheckBoxImages::build(images, builder);
        return flatbuffers::CreateCheckBoxOptions(builder, common, tables[0], tables[1], tables[2],
                                                  tables[3], tables[4], selected, displayState);
    }
};

} // namespace

int CheckBoxReader::resourceTypeFromText(const std::string& text) const
{
    return ImageResource::typeFromConverter(text);
}

flatbuffers::Offset<flatbuffers::Table>
CheckBoxReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                             flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<CheckBoxOptionValues>(
        "CheckBoxReader", objectData, builder,
        ImageResource::TypeFromText(
            [this](const std::string& text) { return resourceTypeFromText(text); }));
}

void CheckBoxReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target = ClassOptions::target<CheckBox, CheckBoxOptionValues, Options>(
        node, options, "CheckBoxReader: check box options need a check box");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const checkBox = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    if (!checkBox)
        return;
    kImages.loadOrMarkMissing(checkBox, values.images);
    checkBox->setSelected(values.selected);
    applyDisplayState(checkBox, values.displayState);
    applyCommonOptions(checkBox, widgetOptions);
}

kite::Node* CheckBoxReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<CheckBox>(*this, options);
}

bool CheckBoxReader::verifyOptions(flatbuffers::Verifier& verifier,
                                   const flatbuffers::Table* options)
{
    const auto* boxOptions = reinterpret_cast<const Options*>(options);
    return boxOptions && boxOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, boxOptions->widgetOptions())
           && kImages.allComplete(*boxOptions);
}

void CheckBoxReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* checkBox = dynamic_cast<CheckBox*>(widget);
    if (!checkBox)
        return;
    WidgetReader::readJsonProperties(widget, options);
    kImages.loadJson(checkBox, options);
    readJsonColorProperties(widget, options);
}

void CheckBoxReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                          const stExpCsbNode* options)
{
    auto* checkBox = dynamic_cast<CheckBox*>(widget);
    if (!checkBox || !loader || !options)
        return;
    beginBinaryProps(widget);
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        if (!readBinaryCommonKey(widget, loader, child, key)
            && !readBinaryColorKey(widget, key, child.getValue(loader)))
            kImages.loadBinary(checkBox, loader, child, key);
    });
    endBinaryProps(widget);
}

} // namespace studio
