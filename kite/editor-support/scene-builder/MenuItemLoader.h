#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// The handlers every menu item record shares: its tap handler and enabled switch.
class MenuItemLoader : public NodeLoader
{
public:
protected:
    void applyCallbackProperty(kite::Node* node, kite::Node* parent, const char* name,
                               CallbackData* callback, SBReader* reader) override;
    void applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name, bool value,
                           SBReader* reader) override;
};

} // namespace scenebuilder
