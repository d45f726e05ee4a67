#pragma once

#include "kite/render/QuadCommand.h"
#include "kite/render/TextureProtocol.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Color3B.h"
#include "kite/scene/Node.h"

#include <string>
#include <sys/types.h>

namespace kite {

class Texture2D;
class TextureAtlas;

// A node that draws equal-sized cells of one texture as a run of quads in its own atlas, all
// with one command. Subclasses lay the quads out in updateAtlasValues.
class AtlasNode : public Node, public TextureProtocol
{
public:
    // Null when the texture cannot be loaded or the item size is not positive.
    static AtlasNode* create(const std::string& tile, int tileWidth, int tileHeight,
                             int itemsToRender);

    AtlasNode() = default;
    ~AtlasNode() override;

    bool initWithTileFile(const std::string& tile, int tileWidth, int tileHeight,
                          int itemsToRender);
    bool initWithTexture(Texture2D* texture, int tileWidth, int tileHeight, int itemsToRender);

    virtual void updateAtlasValues() {}

    Texture2D* getTexture() const override;
    void setTexture(Texture2D* texture) override;
    void setBlendFunc(const BlendFunc& blendFunc) override { _blendFunc = blendFunc; }
    const BlendFunc& getBlendFunc() const override { return _blendFunc; }

    TextureAtlas* getTextureAtlas() const { return _textureAtlas; }
    void setTextureAtlas(TextureAtlas* textureAtlas);
    ssize_t getQuadsToDraw() const { return _quadsToDraw; }
    void setQuadsToDraw(ssize_t quadsToDraw) { _quadsToDraw = quadsToDraw; }
    // Item counts then come from the texture's pixel size rather than its point size.
    void setIgnoreContentScaleFactor(bool ignore) { _ignoreContentScaleFactor = ignore; }

    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;
    void setOpacity(uint8_t opacity) override;
    const Color3B& getColor() const override;
    void setColor(const Color3B& color) override;
    void setOpacityModifyRGB(bool modify) override;
    bool isOpacityModifyRGB() const override { return _opacityModifyRGB; }

protected:
    void updateBlendFunc();

    int _itemsPerRow = 0;
    int _itemsPerColumn = 0;
    int _itemWidth = 0;
    int _itemHeight = 0;
    Color3B _colorUnmodified = Color3B::WHITE;
    TextureAtlas* _textureAtlas = nullptr;
    bool _opacityModifyRGB = false;
    BlendFunc _blendFunc = BlendFunc::ALPHA_PREMULTIPLIED;
    ssize_t _quadsToDraw = 0;
    bool _ignoreContentScaleFactor = false;
    QuadCommand _quadCommand;
};

} // namespace kite
