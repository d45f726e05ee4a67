#pragma once

#include "kite/editor-support/studio/timeline/Frame.h"

#include <string>

namespace studio::timeline {

// Gives a sprite node a frame of the sprite-frame cache, or an image file, by name. Nodes that are
// not sprites are left alone.
class TextureFrame : public Frame
{
public:
    static TextureFrame* create() { return createKind<TextureFrame>(); }

    void onEnter(Frame* next, int currentFrameIndex) override;
    Frame* clone() override;

    void setTextureName(const std::string& textureName) { _textureName = textureName; }
    const std::string& getTextureName() const { return _textureName; }

private:
    std::string _textureName;
};

} // namespace studio::timeline
