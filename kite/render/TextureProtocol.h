#pragma once

#include "kite/render/BlendProtocol.h"

namespace kite {

class Texture2D;

// Nodes that draw with one texture and one blend function (sprites, sprite batches, atlas nodes...).
class TextureProtocol : public BlendProtocol
{
public:
    virtual Texture2D* getTexture() const = 0;
    virtual void setTexture(Texture2D* texture) = 0;
};

} // namespace kite
