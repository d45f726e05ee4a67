#pragma once

#include "kite/editor-support/scene-builder/MenuItemLoader.h"

namespace scenebuilder {

// Builds "KTMenuItemImage" records: the three frames of an image item.
class MenuItemImageLoader : public MenuItemLoader
{
public:
    static MenuItemImageLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applySpriteFrameProperty(kite::Node* node, kite::Node* parent, const char* name,
                                  kite::SpriteFrame* frame, SBReader* reader) override;
};

} // namespace scenebuilder
