#include "kite/editor-support/studio/SliderReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/ImageSlots.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/Slider.h"

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo sliderReaderType("SliderReader", &SliderReader::createInstance);

using kite::ui::Slider;
using Options = flatbuffers::SliderOptions;
using SliderImages = ImageSlots<Slider, Options, 5>;
constexpr auto is = &CsbNodeReader::isKey;

const SliderImages kImages(SliderImages::Table{{
    {"barFileNameData", "BackGroundData", &Options::barFileNameData, &Slider::loadBarTexture},
    {"ballNormalData", "BallNormalData", &Options::ballNormalData,
     &Slider::loadSlidBallTextureNormal},
    {"ballPressedData", "BallPressedData", &Options::ballPressedData,
     &Slider::loadSlidBallTexturePressed},
    {"ballDisabledData", "BallDisabledData", &Options::ballDisabledData,
     &Slider::loadSlidBallTextureDisabled},
    {"progressBarData", "ProgressBarData", &Options::progressBarData,
     &Slider::loadProgressBarTexture},
}});

const float kJsonBarLength = 290.0f;

// A slider's own options as plain values, starting where the editor's XML builder starts: an
// element without "PercentInfo" is at 0.
struct SliderOptionValues
{
    SliderImages::Images images;
    int percent = 0;
    bool displayState = true;

    static SliderOptionValues fromXml(const tinyxml2::XMLElement& element,
                                      flatbuffers::FlatBufferBuilder& builder)
    {
        SliderOptionValues values;
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            if (is(attribute->Name(), "PercentInfo"))
                values.percent = XmlValue::toInt(attribute->Value());
            else if (is(attribute->Name(), "DisplayState"))
                values.displayState = XmlValue::isTrue(attribute->Value());
        }
        for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child;
             child = child->NextSiblingElement())
            kImages.readXml(values.images, *child, &ImageResource::typeFromConverter, builder);
        return values;
    }

    // A table without the percent reads 50, the field's default.
    static SliderOptionValues fromTable(const Options& options)
    {
        SliderOptionValues values;
        values.images = kImages.fromTable(options);
        values.percent = options.percent();
        values.displayState = options.displayState();
        return values;
    }

    flatbuffers::Offset<Options> write(flatbuffers::FlatBufferBuilder& builder,
                                       flatbuffers::Offset<flatbuffers::WidgetOptions> common) const
    {
        const auto tables = SliderImages::build(images, builder);
        return flatbuffers::CreateSliderOptions(builder, common, tables[0], tables[1], tables[2],
                                                tables[3], tables[4], percent, displayState);
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
SliderReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                           flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<SliderOptionValues>("SliderReader", objectData, builder);
}

void SliderReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target = ClassOptions::target<Slider, SliderOptionValues, Options>(
        node, options, "SliderReader: slider options need a slider");
    // Named apart, since lambdas cannot capture the names a structured binding makes.
    auto* const slider = target.widget;
    const auto& values = target.values;
    const flatbuffers::WidgetOptions* const widgetOptions = target.common;
    if (!slider)
        return;
    slider->setPercent(values.percent);
    kImages.loadOrMarkMissing(slider, values.images);
    applyDisplayState(slider, values.displayState);
    applyCommonOptions(slider, widgetOptions);
}

kite::Node* SliderReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<Slider>(*this, options);
}

bool SliderReader::verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options)
{
    const auto* sliderOptions = reinterpret_cast<const Options*>(options);
    return sliderOptions && sliderOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, sliderOptions->widgetOptions())
           && kImages.allComplete(*sliderOptions);
}

void SliderReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* slider = dynamic_cast<Slider*>(widget);
    if (!slider)
        return;
    WidgetReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const bool scale9 = json->getBooleanValue(options, "scale9Enable");
    slider->setScale9Enabled(scale9);
    slider->setPercent(json->getIntValue(options, "percent"));
    const float length = json->getFloatValue(options, "length", kJsonBarLength);
    // The bar first, sized before the ball and progress images are set on it.
    ImageResource::fromJson(options, "barFileNameData")
        .loadInto(ImageResource::loaderOf(slider, &Slider::loadBarTexture));
    if (scale9)
        slider->setContentSize(kite::Size(length, slider->getContentSize().height));
    kImages.loadJson(slider, options, 1);
    readJsonColorProperties(widget, options);
}

void SliderReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                        const stExpCsbNode* options)
{
    auto* slider = dynamic_cast<Slider*>(widget);
    if (!slider || !loader || !options)
        return;
    beginBinaryProps(widget);
    int percent = slider->getPercent();
    float length = 0.0f;
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        if (readBinaryCommonKey(widget, loader, child, key))
            return;
        const char* value = child.getValue(loader);
        if (readBinaryColorKey(widget, key, value)
            || kImages.loadBinary(slider, loader, child, key))
            return;
        if (is(key, "scale9Enable"))
            slider->setScale9Enabled(textToBool(value));
        else if (is(key, "percent"))
            percent = textToInt(value);
        else if (is(key, "length"))
            length = textToFloat(value);
    });
    if (slider->isScale9Enabled())
        slider->setContentSize(kite::Size(length, slider->getContentSize().height));
    slider->setPercent(percent);
    endBinaryProps(widget);
}

} // namespace studio
