/*
 * Declares the loader that creates a scroll view and overrides the property hooks in which it
 * differs from a plain node. Each hook gets the node, the property's name and a value already
 * read, and picks the setter by name.
 */
#pragma once

#include "kite/editor-support/scene-builder/NodeLoader.h"

namespace scenebuilder {

// Builds "KTScrollView" records: "contentSize" is the view size, the container a nested document.
class ScrollViewLoader : public NodeLoader
{
public:
    static ScrollViewLoader* create();

protected:
    kite::Node* createNodeInstance(kite::Node* parent, SBReader* reader) override;
    void applySizeProperty(kite::Node* node, kite::Node* parent, const char* name,
                           const kite::Size& size, SBReader* reader) override;
    void applyBoolProperty(kite::Node* node, kite::Node* parent, const char* name, bool value,
                           SBReader* reader) override;
    // Takes the nested document's root as fileNode and makes it the container; under another name
    // the node is not used.
    void applySBFileProperty(kite::Node* node, kite::Node* parent, const char* name,
                             kite::Node* fileNode, SBReader* reader) override;
    void applyFloatProperty(kite::Node* node, kite::Node* parent, const char* name, float value,
                            SBReader* reader) override;
    void applyChoiceProperty(kite::Node* node, kite::Node* parent, const char* name, int value,
                             SBReader* reader) override;
};

} // namespace scenebuilder
