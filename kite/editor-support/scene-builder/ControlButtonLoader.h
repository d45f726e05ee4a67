/*
 * Declares the loader that turns button records into ControlButton nodes. The reader's values
 * arrive through one handler per value type, and each handler picks the button setter by property
 * name. Names a handler does not know go either up to ControlLoader or straight to the
 * unexpected-property log, depending on the type.
 */
#pragma once

#include "kite/editor-support/scene-builder/ControlLoader.h"

namespace scenebuilder {

// Builds "KTControlButton" records: titles, fonts, sizes, backgrounds and colours per state.
class ControlButtonLoader : public ControlLoader
{
public:
    static ControlButtonLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    // Bool, string, point and size properties that are not the button's own are passed on to
    // ControlLoader.
    void applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name, bool value,
                           SBReader* reader) override;
    void applyStringProperty(kite::Node* node, kite::Node* parent, const char* name,
                             const char* text, SBReader* reader) override;
    // Font names, scaled floats, sprite frames and colours have no such fallback: an unknown name
    // is logged and dropped.
    void applyFontNameProperty(kite::Node* node, kite::Node* parent, const char* name,
                               const char* fontName, SBReader* reader) override;
    void applyScaledFloatProperty(kite::Node* node, kite::Node* parent, const char* name,
                                  float value, SBReader* reader) override;
    void applyPointProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Vec2& point, SBReader* reader) override;
    void applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                           const kite::Size& size, SBReader* reader) override;
    void applySpriteFrameProperty(kite::Node* node, kite::Node* parent, const char* name,
                                  kite::SpriteFrame* frame, SBReader* reader) override;
    void applyColorProperty(kite::Node* node, kite::Node* parent, const char* name,
                            const kite::Color3B& color, SBReader* reader) override;
};

} // namespace scenebuilder
