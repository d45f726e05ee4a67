#pragma once

#include "kite/editor-support/scene-builder/LayerLoader.h"

namespace scenebuilder {

// Builds "KTMenu" records: a menu that starts with no size, so the document's own size counts.
class MenuLoader : public LayerLoader
{
public:
    static MenuLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
};

} // namespace scenebuilder
