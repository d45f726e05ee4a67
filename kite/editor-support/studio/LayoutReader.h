#pragma once

#include "kite/editor-support/studio/WidgetReader.h"

namespace studio {

// Reads a panel of a UI file: clipping, a background of no colour, one colour or a gradient, a
// background image plain or nine-sliced, and the layout type that arranges its children. One
// instance, registered with the object factory as "LayoutReader".
//
// The two forms start absent keys differently, as the editor's two exporters did: JSON from the
// colours of the panel's class, binary JSON from black and the panel's own settings.
class LayoutReader : public WidgetReader
{
public:
    static LayoutReader* getInstance() { return ReaderSingleton<LayoutReader>::get(); }
    // The factory function of the registration.
    static kite::Ref* createInstance() { return getInstance(); }

    void readJsonProperties(kite::ui::Widget* widget, const rapidjson::Value& options) override;
    void readBinaryProperties(kite::ui::Widget* widget, const CsbLoader* loader,
                              const stExpCsbNode* options) override;

private:
    friend class ReaderSingleton<LayoutReader>;
    LayoutReader() = default;
};

} // namespace studio
