/*
 * Reads and writes page view options by plugging a page view's types into the shared ClassOptions
 * and panel code. PageViewTableValues adapts the panel's values to the page view's table, and the
 * reader's methods pass it on as a template argument. Only the check is spelled out here, and it
 * has to pass before a table from a file is applied.
 */
#include "kite/editor-support/studio/PageViewReader.h"

#include "kite/editor-support/studio/ClassOptions.h"
#include "kite/editor-support/studio/PanelOptionValues.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/ui/PageView.h"

#include <tuple>

namespace studio {

namespace {

const kite::ObjectFactory::TypeInfo pageViewReaderType("PageViewReader",
                                                       &PageViewReader::createInstance);

using kite::ui::PageView;

// The page view's table is the panel's fields alone.
struct PageViewTableValues : PanelOptionValues
{
    // The inner value initialises the panel base of this struct directly. That relies on the
    // struct staying an aggregate: adding a constructor would break both this function and
    // fromTable.
    static PageViewTableValues fromXml(const tinyxml2::XMLElement& element,
                                       flatbuffers::FlatBufferBuilder& builder)
    {
        return {PanelOptionValues::fromXml(element, builder)};
    }
    static PageViewTableValues fromTable(const flatbuffers::PageViewOptions& options)
    {
        return {PanelOptionValues::fromTable(options)};
    }
    flatbuffers::Offset<flatbuffers::PageViewOptions>
    write(flatbuffers::FlatBufferBuilder& builder,
          flatbuffers::Offset<flatbuffers::WidgetOptions> widgetOptions) const
    {
        // The empty tuple stands for the fields a class adds after the panel's; a page view adds
        // none.
        return PanelOptionValues::write(
            builder, widgetOptions, &flatbuffers::CreatePageViewOptions,
            [](flatbuffers::FlatBufferBuilder&) { return std::tuple<>(); });
    }
};

} // namespace

flatbuffers::Offset<flatbuffers::Table>
PageViewReader::createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                             flatbuffers::FlatBufferBuilder* builder)
{
    return ClassOptions::build<PageViewTableValues>("PageViewReader", objectData, builder);
}

void PageViewReader::setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options)
{
    const auto target =
        ClassOptions::target<PageView, PageViewTableValues, flatbuffers::PageViewOptions>(
            node, options, "PageViewReader: page view options need a page view");
    // A null widget means there is nothing to apply to, so the call ends without touching the
    // node. The empty function at the end is the place for settings of the class itself, which a
    // page view does not have.
    if (target.widget)
        applyPanelOptions(target.widget, target.values, target.common, [] {});
}

kite::Node* PageViewReader::createNodeWithFlatBuffers(const flatbuffers::Table* options)
{
    return ClassOptions::createNode<PageView>(*this, options);
}

bool PageViewReader::verifyOptions(flatbuffers::Verifier& verifier,
                                   const flatbuffers::Table* options)
{
    // The cast checks nothing by itself. Verify has to come first, because the two checks after it
    // read fields through the table, and a null table fails before either of them runs.
    const auto* pageOptions = reinterpret_cast<const flatbuffers::PageViewOptions*>(options);
    return pageOptions && pageOptions->Verify(verifier)
           && WidgetOptionsCheck::passes(verifier, pageOptions->widgetOptions())
           && PanelOptionValues::isComplete(*pageOptions);
}

} // namespace studio
