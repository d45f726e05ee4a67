#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "SBFile" records: the stand-in of a nested document.
class SBFileLoader : public NodeLoader
{
public:
    static SBFileLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applySBFileProperty(kite::Node* node, kite::Node* parent, const char* name,
                             kite::Node* fileNode, SBReader* reader) override;
};

} // namespace scenebuilder
