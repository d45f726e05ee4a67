#include "kite/editor-support/studio/ScrollViewReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/PanelOptionValues.h"
#include "kite/editor-support/studio/ScrollViewOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/ScrollView.h"

#include <tinyxml2.h>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo scrollViewReaderType("ScrollViewReader",
                                                         &ScrollViewReader::createInstance);

using kite::ui::ScrollView;
constexpr auto is = &CsbNodeReader::isKey;

const float kJsonInnerSide = 200.0f;
const int kJsonDirection = 1;

// A scroll view's table: the panel's fields, then its own.
struct ScrollViewTableValues
{
    PanelOptionValues panel;
    ScrollViewOptionValues own;

    static ScrollViewTableValues fromXml(const tinyxml2::XMLElement& element,
                                         flatbuffers::FlatBufferBuilder& builder)
    {
        ScrollViewTableValues values{PanelOptionValues::fromXml(element, builder), {}};
        values.own.readXml(element, ScrollViewOptionValues::Direction::FromAttribute);
        return values;
    }
    static ScrollViewTableValues fromTable(const flatbuffers::ScrollViewOptions& options)
    {
        return {PanelOptionValues::fromTable(options), ScrollViewOptionValues::fromTable(options)};
    }
    flatbuffers::Offset<flatbuffers::ScrollViewOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        const flatbuffers::FlatSize inner = own.innerSizeStruct();
        return panel.write(builder, widgetOptions, &flatbuffers::CreateScrollViewOptions,
                           [&](flatbuffers::FlatBufferBuilder&) {
                               return std::make_tuple(&inner, own.direction, own.bounce);
                           });
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
ScrollViewReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                               flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<ScrollViewTableValues>("ScrollViewReader", objectData, builder);
}

void ScrollViewReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<ScrollView, ScrollViewTableValues, flatbuffers::ScrollViewOptions>(
            node, options, "ScrollViewReader: scroll view options need a scroll view");
    ScrollView* view = target.widget;
    if (!view)
        return;
    const ScrollViewOptionValues& own = target.values.own;
    applyPanelOptions(view, target.values.panel, target.common, [view, &own] {
        view->setInnerContainerSize(own.innerSize);
        view->setDirection(own.direction);
        view->setBounceEnabled(own.bounce);
    });
}

kite::Node* ScrollViewReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<ScrollView>(*this, options);
}

bool ScrollViewReader::verifyOptions(flatbuffers::Verifier& verifier,
                                     const flatbuffers::Table* options)
{
    const auto* viewOptions = reinterpret_cast<const flatbuffers::ScrollViewOptions*>(options);
    return viewOptions && viewOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, viewOptions->widgetOptions())
           && PanelOptionValues::isComplete(*viewOptions) && viewOptions->innerSize();
}

void ScrollViewReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* view = dynamic_cast<ScrollView*>(widget);
    if (!view)
        return;
    LayoutReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    view->setInnerContainerSize(
        kite::Size(json->getFloatValue(options, "innerWidth", kJsonInnerSide),
                   json->getFloatValue(options, "innerHeight", kJsonInnerSide)));
    view->setDirection(json->getIntValue(options, "direction", kJsonDirection));
    view->setBounceEnabled(json->getBooleanValue(options, "bounceEnable"));
    readJsonColorProperties(widget, options);
}

void ScrollViewReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                            const stExpCsbNode* options)
{
    auto* view = dynamic_cast<ScrollView*>(widget);
    if (!view || !loader || !options)
        return;
    LayoutReader::readBinaryProperties(widget, loader, options);
    kite::Size inner = view->getInnerContainerSize();
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        const char* value = child.getValue(loader);
        if (is(key, "innerWidth"))
            inner.width = textToFloat(value);
        else if (is(key, "innerHeight"))
            inner.height = textToFloat(value);
        else if (is(key, "direction"))
            view->setDirection(textToInt(value));
        else if (is(key, "bounceEnable"))
            view->setBounceEnabled(textToBool(value));
    });
    view->setInnerContainerSize(inner);
}

} // namespace studio
