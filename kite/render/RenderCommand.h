#pragma once

#include <cstdint>

namespace kite {

class Mat4;

// What a drawing node hands the Renderer for one frame: the kind of draw and the keys by which it is
// ordered. Nodes own their commands and re-initialise them every frame; the renderer keeps only
// pointers, from addCommand to the end of that frame's render. Commands never retain what they point to.
class RenderCommand
{
public:
    enum class Type : std::int32_t
    {
        UNSET_COMMAND = 0,
        QUAD_COMMAND = 1,
        CUSTOM_COMMAND = 2,
        BATCH_COMMAND = 3,
        GROUP_COMMAND = 4,
        MESH_COMMAND = 5,
        PRIMITIVE_COMMAND = 6,
        TRIANGLES_COMMAND = 7,
    };

    // The node flag that asks for 3D drawing.
    static constexpr std::uint32_t FLAGS_RENDER_AS_3D = 8;

    virtual ~RenderCommand() = default;

    // Stores the global order; with FLAGS_RENDER_AS_3D marks the command 3D and takes its depth from
    // the visiting camera (keeping the old depth when none visits), otherwise clears both.
    // Inline: it runs for every sprite drawn, nearly always 2D.
    void init(float globalZOrder, const Mat4& modelViewTransform, std::uint32_t flags)
    {
        _globalOrder = globalZOrder;
        if (flags & FLAGS_RENDER_AS_3D)
        {
            initAs3D(modelViewTransform);
            return;
        }
        _is3D = false;
        _depthPending = false;
        _depth = 0.0f;
    }

    Type getType() const { return _type; }
    float getGlobalOrder() const { return _globalOrder; }
    bool isTransparent() const { return _isTransparent; }
    void setTransparent(bool transparent) { _isTransparent = transparent; }
    bool isSkipBatching() const { return _skipBatching; }
    void setSkipBatching(bool skip) { _skipBatching = skip; }
    bool is3D() const { return _is3D; }
    void set3D(bool value) { _is3D = value; }
    float getDepth() const { return _depth; }
    // Gives a command initialised as 3D its distance in front of the camera whose view this is;
    // the renderer calls it as it takes the command.
    void resolveDepthInView(const Mat4& view)
    {
        if (_depthPending)
            computeDepthInView(view);
    }

protected:
    void initAs3D(const Mat4& modelViewTransform);
    void computeDepthInView(const Mat4& view);

    RenderCommand() = default;

    Type _type = Type::UNSET_COMMAND;
    float _globalOrder = 0.0f;
    bool _isTransparent = true;
    bool _skipBatching = false;
    bool _is3D = false;
    float _depth = 0.0f;
    float _positionInModelView[3] = {0.0f, 0.0f, 0.0f};
    bool _depthPending = false;
};

} // namespace kite
