#pragma once

#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/runtime/Log.h"

#include <utility>

namespace studio {

// The steps every class reader of a widget takes the same way around its own values. `Values` is
// the class's options as plain values, with
//   static Values fromXml(const tinyxml2::XMLElement&, flatbuffers::FlatBufferBuilder&, extra...)
//   Offset<...> write(flatbuffers::FlatBufferBuilder&, Offset<WidgetOptions>) const
class ClassOptions
{
public:
    // The class table of an element: the common options first, as its field 0, then the class's
    // own values. Null when the common options could not be built.
    template <class Values, class... Extra>
    static flatbuffers::Offset<flatbuffers::Table>
    build(const char* readerName, const tinyxml2::XMLElement* objectData,
          flatbuffers::FlatBufferBuilder* builder, Extra&&... extra)
    {
        const flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions =
            buildCommon(readerName, objectData, builder);
        if (widgetOptions.IsNull())
            return 0;
        const Values values = Values::fromXml(*objectData, *builder, std::forward<Extra>(extra)...);
        return flatbuffers::Offset<flatbuffers::Table>(values.write(*builder, widgetOptions).o);
    }

    // The common options alone; null when the element or the builder is missing (logged under the
    // reader's name) or the common reader cannot be made.
    static flatbuffers::Offset<flatbuffers::WidgetOptions>
    buildCommon(const char* readerName, const tinyxml2::XMLElement* objectData,
                flatbuffers::FlatBufferBuilder* builder);

    // What a class reader applies: its widget, its own values and the common options of the table.
    template <class WidgetClass, class Values>
    struct Target
    {
        WidgetClass* widget;
        Values values;
        const flatbuffers::WidgetOptions* common;
    };

    // The node as the reader's widget class with the table's values (defaults without a table);
    // a null widget, logged as `mismatch`, when the node is of another class.
    template <class WidgetClass, class Values, class Table>
    static Target<WidgetClass, Values> target(kite::Node* node, const flatbuffers::Table* options,
                                              const char* mismatch)
    {
        auto* widget = dynamic_cast<WidgetClass*>(node);
        if (!widget)
        {
            kite::log("%s", mismatch);
            return {nullptr, Values(), nullptr};
        }
        const auto* table = reinterpret_cast<const Table*>(options);
        return {widget, table ? Values::fromTable(*table) : Values(),
                table ? table->widgetOptions() : nullptr};
    }

    // A new widget of the class with the options applied by the reader.
    template <class WidgetClass>
    static kite::Node* createNode(NodeReaderProtocol& reader, const flatbuffers::Table* options)
    {
        WidgetClass* widget = WidgetClass::create();
        if (widget)
            reader.setPropsWithFlatBuffers(widget, options);
        return widget;
    }
};

} // namespace studio
