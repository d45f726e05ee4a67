#include "kite/editor-support/scene-builder/SBFile.h"

namespace scenebuilder {

SBFile* SBFile::create()
{
    auto* file = new SBFile();
    if (!file->init())
    {
        delete file;
        return nullptr;
    }
    file->autorelease();
    return file;
}

SBFile::~SBFile()
{
    if (_embeddedNode)
        _embeddedNode->release();
}

} // namespace scenebuilder
