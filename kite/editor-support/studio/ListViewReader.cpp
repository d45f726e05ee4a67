/*
 * Adds a list view's direction, gravity and item margin to what the panel and scroll view readers
 * handle. The JSON and binary paths run ScrollViewReader first and then set the three as numbers.
 * The table path keeps direction and gravity as texts from XML to table, and ListViewTableValues
 * turns them into numbers only when the table is applied. That work runs as the steps handed to
 * applyPanelOptions, so the background is already set, while the common options and the size still
 * follow.
 */
#include "kite/editor-support/studio/ListViewReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/FileDataElement.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/PanelOptionValues.h"
#include "kite/editor-support/studio/ScrollViewOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/editor-support/studio/XmlValue.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/ListView.h"

#include <tinyxml2.h>

#include <string>

namespace studio {

namespace {

// Makes the reader known by name during static initialization; the factory function returns the
// shared instance.
const kite::ObjectFactory::TypeInfo listViewReaderType("ListViewReader",
                                                       &ListViewReader::createInstance);

using kite::ui::ListView;
// A short name for the key comparison, used on XML attribute names as well as on binary keys.
constexpr auto is = &CsbNodeReader::isKey;

const int kVertical = 1;
const int kHorizontal = 2;
// The same number an empty vertical text gives in a table, so both forms start a horizontal list
// alike.
const int kJsonGravity = 3;

// The gravity a text names, after the empty text's: -1 for a text that names none.
int gravityOf(const std::string& text, int emptyGravity, const char* const (&names)[2])
{
    // The empty text stands for the first gravity of its group, so it is a valid choice and not a
    // failure.
    if (text.empty())
        return emptyGravity;
    // The place in the array gives the number. With 3 for the empty text, "Align_VerticalCenter"
    // at index 1 gives 3 + 1 + 1 = 5; with 0, "Align_Right" at index 0 gives 1.
    for (int index = 0; index < 2; ++index)
        if (text == names[index])
            return emptyGravity + 1 + index;
    return -1;
}
// The order of the names is part of the mapping: swapping two of them would swap their gravities.
const char* const kVerticalGravityNames[2] = {"Align_Bottom", "Align_VerticalCenter"};
const char* const kHorizontalGravityNames[2] = {"Align_Right", "Align_HorizontalCenter"};

// A list view's table: the scroll view's, with the direction left 0, then its own.
struct ListViewTableValues
{
    // The field order matters, because fromTable fills this struct by position.
    PanelOptionValues panel;
    ScrollViewOptionValues scroll;
    int itemMargin = 0;
    std::string directionType;
    std::string horizontalType;
    std::string verticalType;

    static ListViewTableValues fromXml(const tinyxml2::XMLElement& element,
                                       flatbuffers::FlatBufferBuilder& builder)
    {
        ListViewTableValues values{PanelOptionValues::fromXml(element, builder), {}};
        // The direction is left out here because a list view names it by the text in
        // "DirectionType", read below.
        values.scroll.readXml(element, ScrollViewOptionValues::Direction::Ignored);
        // An attribute that is absent leaves its text empty, and empty has a meaning: an element
        // with none of the three texts becomes a horizontal list with gravity 3.
        for (const tinyxml2::XMLAttribute* attribute = element.FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            const char* name = attribute->Name();
            const char* value = attribute->Value();
            if (is(name, "DirectionType"))
                values.directionType = value;
            else if (is(name, "HorizontalType"))
                values.horizontalType = value;
            else if (is(name, "VerticalType"))
                values.verticalType = value;
            else if (is(name, "ItemMargin"))
                values.itemMargin = XmlValue::toInt(value);
        }
        return values;
    }
    static ListViewTableValues fromTable(const flatbuffers::ListViewOptions& options)
    {
        return {PanelOptionValues::fromTable(options),
                ScrollViewOptionValues::fromTable(options),
                options.itemMargin(),
                FileDataElement::textOf(options.directionType()),
                FileDataElement::textOf(options.horizontalType()),
                FileDataElement::textOf(options.verticalType())};
    }
    flatbuffers::Offset<flatbuffers::ListViewOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // Declared outside the callback because the tuple carries its address. It must still exist
        // when CreateListViewOptions reads it, after the callback has returned.
        const flatbuffers::FlatSize inner = scroll.innerSizeStruct();
        return panel.write(builder, widgetOptions, &flatbuffers::CreateListViewOptions,
                           [&](flatbuffers::FlatBufferBuilder& strings) {
                               // FlatBuffers does not allow a string to be created while a table
                               // is being built, so the three are made here, before the creator
                               // runs.
                               const auto direction = strings.CreateString(directionType);
                               const auto horizontal = strings.CreateString(horizontalType);
                               const auto vertical = strings.CreateString(verticalType);
                               // The order must follow the creator's parameters after the panel's.
                               // The 0 is the scroll view's numeric direction, which the text
                               // replaces.
                               return std::make_tuple(&inner, 0, scroll.bounce, itemMargin,
                                                      direction, horizontal, vertical);
                           });
    }

    // An empty direction is horizontal, with the gravity the vertical text names; "Vertical"
    // takes the horizontal text's.
    void applyDirectionAndGravity(ListView* list) const
    {
        // -1 means that no gravity was found. A direction text other than empty or "Vertical"
        // leaves it so, and then neither direction nor gravity is changed.
        int gravity = -1;
        if (directionType.empty())
        {
            // Gravity works across the direction, so a horizontal list looks at the vertical text:
            // "Align_Bottom" gives 4.
            list->setDirection(kHorizontal);
            gravity = gravityOf(verticalType, 3, kVerticalGravityNames);
        }
        else if (directionType == "Vertical")
        {
            list->setDirection(kVertical);
            gravity = gravityOf(horizontalType, 0, kHorizontalGravityNames);
        }
        // 0 is a real gravity, the one of a vertical list with an empty text, so the test must let
        // it through. With an unknown gravity text the direction set above still stands.
        if (gravity >= 0)
            list->setGravity(gravity);
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
ListViewReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                             flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<ListViewTableValues>("ListViewReader", objectData, builder);
}

void ListViewReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<ListView, ListViewTableValues, flatbuffers::ListViewOptions>(
            node, options, "ListViewReader: list view options need a list view");
    ListView* list = target.widget;
    if (!list)
        return;
    const ListViewTableValues& values = target.values;
    // Capturing the values by reference works because applyPanelOptions calls this function before
    // it returns, while target still exists.
    applyPanelOptions(list, values.panel, target.common, [list, &values] {
        list->setInnerContainerSize(values.scroll.innerSize);
        list->setBounceEnabled(values.scroll.bounce);
        values.applyDirectionAndGravity(list);
        // The table stores the margin as a whole number; the JSON and binary paths read a float
        // and can keep a fraction.
        list->setItemsMargin(float(values.itemMargin));
    });
}

kite::Node* ListViewReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<ListView>(*this, options);
}

bool ListViewReader::verifyOptions(flatbuffers::Verifier& verifier,
                                   const flatbuffers::Table* options)
{
    const auto* listOptions = reinterpret_cast<const flatbuffers::ListViewOptions*>(options);
    // Verify comes before any field is read. The texts may be empty but not absent; write always
    // creates all three, so a table built here has them.
    return listOptions && listOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, listOptions->widgetOptions())
           && PanelOptionValues::isComplete(*listOptions) && listOptions->innerSize()
           && listOptions->directionType() && listOptions->horizontalType()
           && listOptions->verticalType();
}

void ListViewReader::readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options)
{
    auto* list = dynamic_cast<ListView*>(widget);
    if (!list)
        return;
    // Runs first, so that the three settings below replace anything the base reading did to them.
    ScrollViewReader::readJsonProperties(widget, options);
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    list->setDirection(json->getIntValue(options, "direction", kHorizontal));
    list->setGravity(json->getIntValue(options, "gravity", kJsonGravity));
    list->setItemsMargin(json->getFloatValue(options, "itemMargin"));
}

void ListViewReader::readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                                          const stExpCsbNode* options)
{
    auto* list = dynamic_cast<ListView*>(widget);
    if (!list || !loader || !options)
        return;
    ScrollViewReader::readBinaryProperties(widget, loader, options);
    // A second walk over the same children, after the base class's reading. Each value is set as
    // soon as its key is met, so a repeated key ends with the last value, and a missing one
    // changes nothing here.
    CsbNodeReader::forEachChild(loader, options, [&](const stExpCsbNode& child, const char* key) {
        const char* value = child.getValue(loader);
        if (is(key, "direction"))
            list->setDirection(textToInt(value));
        else if (is(key, "gravity"))
            list->setGravity(textToInt(value));
        else if (is(key, "itemMargin"))
            list->setItemsMargin(textToFloat(value));
    });
}

} // namespace studio
