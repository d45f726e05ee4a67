#pragma once

#include "kite/scene/Sprite.h"

namespace kite {

// A sprite that turns to the camera drawing it on every visit, facing the camera's position or
// lying parallel to its view plane, while keeping its own position, anchor and scale. Its own
// rotation plays no part. Drawn as a transparent 3D quad.
class BillBoard : public Sprite
{
public:
    enum class Mode : int
    {
        VIEW_POINT_ORIENTED = 0,
        VIEW_PLANE_ORIENTED = 1,
    };

    static BillBoard* create(Mode mode = Mode::VIEW_POINT_ORIENTED);
    // Null when the image cannot be loaded.
    static BillBoard* create(const std::string& filename, Mode mode = Mode::VIEW_POINT_ORIENTED);
    static BillBoard* create(const std::string& filename, const Rect& rect,
                             Mode mode = Mode::VIEW_POINT_ORIENTED);
    static BillBoard* createWithTexture(Texture2D* texture, Mode mode = Mode::VIEW_POINT_ORIENTED);

    void setMode(Mode mode) { _mode = mode; }
    Mode getMode() const { return _mode; }

    // Outside a camera's pass there is no camera to face: the billboard keeps its own transform.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

protected:
    BillBoard();

private:
    static BillBoard* finish(BillBoard* billboard, bool initialised, Mode mode);
    // The world matrix with the camera's axes in place of the node's, from the camera's world matrix.
    Mat4 faceCamera(const Mat4& world, const Mat4& camera) const;

    Mode _mode = Mode::VIEW_POINT_ORIENTED;
};

} // namespace kite
