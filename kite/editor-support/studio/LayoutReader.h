#pragma once

#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/ui/Layout.h"

#include <functional>

namespace studio {

struct PanelOptionValues;

// Reads a panel of a UI file: clipping, a background of no colour, one colour or a gradient, a
// background image plain or nine-sliced, and the layout type that arranges its children. One
// instance, registered with the object factory as "LayoutReader".
//
// The two forms start absent keys differently, as the editor's two exporters did: JSON from the
// colours of the panel's class, binary JSON from black and the panel's own settings.
//
// A panel's element of an editor document becomes a LayoutOptions table holding the common
// WidgetOptions; applying one sets the background image only when it can be found and otherwise
// marks the panel with what is missed.
class LayoutReader : public WidgetReader
{
public:
    static LayoutReader* getInstance() { return ReaderSingleton<LayoutReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override;
    // What the table lacks takes the XML builder's starting values, and no image.
    void setPropsWithFlatBuffers(kite::Node* node, const flatbuffers::Table* options) override;
    kite::Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override;
    // Besides the common options, the six structs and the image's path and plist must be there.
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override;

protected:
    friend class ReaderSingleton<LayoutReader>;
    LayoutReader() = default;

    // Applies a table to a panel or a view built on one: the background first, then the view's
    // own steps, then the common options, and the size last.
    void applyPanelOptions(kite::ui::Layout* panel, const PanelOptionValues& values,
                           const flatbuffers::WidgetOptions* widgetOptions,
                           const std::function<void()>& ownSteps);
};

} // namespace studio
