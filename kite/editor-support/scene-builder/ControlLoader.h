#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// The handlers every control record shares: enabled, selected and its control handler.
class ControlLoader : public NodeLoader
{
public:
protected:
    void applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name, bool value,
                           SBReader* reader) override;
    void applyControlCallbackProperty(kite::Node* node, kite::Node* parent, const char* name,
                                      ControlCallbackData* callback, SBReader* reader) override;
};

} // namespace scenebuilder
