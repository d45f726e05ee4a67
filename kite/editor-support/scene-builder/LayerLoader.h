#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "KTLayer" records: layers and their touch and accelerometer switches.
class LayerLoader : public NodeLoader
{
public:
    static LayerLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name, bool value,
                           SBReader* reader) override;
};

} // namespace scenebuilder
