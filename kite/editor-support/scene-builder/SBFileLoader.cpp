#include "kite/editor-support/scene-builder/SBFileLoader.h"

#include "kite/editor-support/scene-builder/SBFile.h"

namespace scenebuilder {

SBFileLoader* SBFileLoader::create()
{
    return makeLoader<SBFileLoader>();
}

kite::Node* SBFileLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return SBFile::create();
}

void SBFileLoader::applySBFileProperty(kite::Node* node, kite::Node*, const char* name,
                                       kite::Node* fileNode, SBReader*)
{
    if (named(name, "sbFile"))
        static_cast<SBFile*>(node)->setEmbeddedNode(fileNode);
    else
        logUnexpectedProperty(name);
}

} // namespace scenebuilder
