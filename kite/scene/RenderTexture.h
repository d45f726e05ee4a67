#pragma once

#include "kite/platform/GL.h"
#include "kite/platform/Image.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/FrameState.h"
#include "kite/render/GroupCommand.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Rect.h"
#include "kite/scene/Node.h"

#include <cstdint>
#include <functional>
#include <string>

namespace kite {

class Sprite;

// An off-screen framebuffer whose colour attachment is a texture, shown on screen through a
// flipped sprite child. Between begin and end every node visited draws into the texture. Nothing
// touches GL at call time: begin, end and the clears queue commands that do the GL work when the
// renderer runs, and keep the matrix stacks balanced meanwhile. Calls on a render texture that is
// not initialised do nothing.
class RenderTexture : public Node
{
public:
    using SaveCallback = std::function<void(RenderTexture*, const std::string&)>;

    // A render texture whose colour, copy and depth-stencil buffers together take more bytes than
    // this is refused, unless the game allows more: four of the largest sides would take 4 GiB.
    static constexpr std::int64_t kDefaultMaxBytes = std::int64_t(512) * 1024 * 1024;
    static void setMaxBytes(std::int64_t bytes);

    // Sides in points; a depth-stencil format of 0 attaches no renderbuffer. Null (logged) when
    // the sides, the memory they take or the framebuffer are refused.
    static RenderTexture* create(int width, int height, PixelFormat format,
                                 GLuint depthStencilFormat);
    static RenderTexture* create(int width, int height, PixelFormat format);
    static RenderTexture* create(int width, int height);

    RenderTexture();
    ~RenderTexture() override;

    bool initWithWidthAndHeight(int width, int height, PixelFormat format);
    // A second successful call first frees what the first made.
    bool initWithWidthAndHeight(int width, int height, PixelFormat format,
                                GLuint depthStencilFormat);

    virtual void begin();
    virtual void beginWithClear(float r, float g, float b, float a);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue);
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue,
                                int stencilValue);
    virtual void end();
    virtual void clearDepth(float depthValue);
    // Queued like clearDepth, so that it clears this framebuffer's stencil, not the one bound
    // while the scene is visited.
    virtual void clearStencil(int stencilValue);
    // Scripts reach end under this name: "end" is a Lua keyword.
    void endToLua() { end(); }
    // Colour only, even with a depth-stencil buffer.
    void clear(float r, float g, float b, float a);

    void setKeepMatrix(bool keepMatrix) { _keepMatrix = keepMatrix; }
    void setVirtualViewport(const Vec2& rtBegin, const Rect& fullRect, const Rect& fullViewport);
    GLbitfield getClearFlags() const { return _clearFlags; }
    void setClearFlags(GLbitfield clearFlags) { _clearFlags = clearFlags; }
    const Color4F& getClearColor() const { return _clearColor; }
    void setClearColor(const Color4F& clearColor) { _clearColor = clearColor; }
    float getClearDepth() const { return _clearDepth; }
    void setClearDepth(float clearDepth) { _clearDepth = clearDepth; }
    int getClearStencil() const { return _clearStencil; }
    void setClearStencil(int clearStencil) { _clearStencil = clearStencil; }
    bool isAutoDraw() const { return _autoDraw; }
    void setAutoDraw(bool autoDraw) { _autoDraw = autoDraw; }
    Sprite* getSprite() const { return _sprite; }
    // Retains the new sprite and releases the old; the children stay as they are.
    void setSprite(Sprite* sprite);
    // The colour attachment, held by the render texture itself.
    Texture2D* getTexture() const { return _texture; }
    // The copy attached while the retained tile memory is cleared on GPUs that need it.
    Texture2D* getTextureCopy() const { return _textureCopy; }
    GLuint getFramebuffer() const { return _framebuffer; }
    GLuint getDepthStencilBuffer() const { return _depthStencilBuffer; }
    const Rect& getFullViewport() const { return _fullViewport; }

    // The texture's pixels, top row first unless flipImage is false; the caller owns the image.
    // Null when there is no texture.
    Image* newImage(bool flipImage = true);
    // PNG with alpha as asked when the name holds ".png", otherwise JPEG without alpha. The file is
    // written when the renderer runs, at the writable path followed by the name; the callback gets
    // the full path once it is written. False (logged) for a name that is empty, absolute or climbs
    // out of the writable folder, and for a render texture without a texture.
    bool saveToFile(const std::string& fileName, bool isRGBA = true,
                    SaveCallback callback = nullptr);
    // The path's extension decides the encoding; the format is taken for the callers' sake only.
    bool saveToFile(const std::string& fileName, Image::Format format, bool isRGBA = true,
                    SaveCallback callback = nullptr);

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    virtual void beginWithClear(float r, float g, float b, float a, float depthValue,
                                int stencilValue, GLbitfield flags);

private:
    bool isInitialised() const { return _framebuffer != 0; }
    void releaseGLObjects();
    // Refits the projection stack's top to the texture, unless the matrix is kept.
    Mat4 projectionForTexture(const Renderer& renderer) const;
    FrameState passForTexture(const Renderer& renderer) const;
    void queue(Renderer& renderer, CustomCommand& command, std::function<void(Renderer*)> step);
    // Renders nothing, on a GPU that keeps tile memory, into the real texture while clearing.
    void clearTileMemory();

    void onBegin(Renderer& renderer);
    void onEnd(Renderer& renderer);
    void onClear();
    void onClearDepth();
    void onClearStencil();
    void onSaveToFile(const std::string& fullPath, bool isRGBA);

    bool _keepMatrix = false;
    Rect _rtTextureRect;
    Rect _fullRect;
    Rect _fullViewport;
    GLuint _framebuffer = 0;
    GLuint _depthStencilBuffer = 0;
    GLint _oldFramebuffer = 0;
    Texture2D* _texture = nullptr;
    Texture2D* _textureCopy = nullptr;
    PixelFormat _pixelFormat = PixelFormat::RGBA8888;
    GLbitfield _clearFlags = 0;
    Color4F _clearColor{0, 0, 0, 0};
    float _clearDepth = 0;
    int _clearStencil = 0;
    bool _autoDraw = false;
    Sprite* _sprite = nullptr;
    GroupCommand _groupCommand;
    CustomCommand _beginWithClearCommand;
    CustomCommand _clearDepthCommand;
    CustomCommand _clearStencilCommand;
    CustomCommand _clearCommand;
    CustomCommand _beginCommand;
    CustomCommand _endCommand;
    CustomCommand _saveToFileCommand;
    SaveCallback _saveFileCallback;
    Mat4 _transformMatrix;
    // The viewport drawing into the texture replaced, put back when it ends.
    GLint _savedViewport[4] = {0, 0, 0, 0};
    Mat4 _projectionMatrix;
};

} // namespace kite
