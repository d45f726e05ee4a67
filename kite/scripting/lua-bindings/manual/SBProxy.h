#pragma once

#include "kite/scene/Layer.h"

#include <string>

namespace scenebuilder {
class SBReader;
}

namespace kite {

// What scripts need to load scene-builder documents besides the generated classes: a reader on
// the shared loader library, loading with the proxy as owner, the script type name of a loaded
// node, and script handlers on loaded menu items and controls.
class SBProxy : public Layer
{
public:
    static SBProxy* create();

    // A reader with the built-in loaders and no assigner, resolver or listener; autoreleased.
    scenebuilder::SBReader* createSBReader();
    // The document's root, or null for a missing name or reader.
    Node* readSBFromFile(const char* fileName, scenebuilder::SBReader* reader, bool ownedByProxy);
    // The script type of the node's class ("kt.Sprite"), "No Support" for other nodes, null for none.
    const char* getNodeTypeName(Node* node);
    // A menu item's tap handler, or a control's handler for each event of the mask.
    void setCallback(Node* node, int handlerId, int controlEvents);
};

} // namespace kite
