#pragma once

#include "kite/runtime/AABB.h"
#include "kite/3d/MeshVertexAttrib.h"
#include "kite/render/MeshCommand.h"
#include "kite/runtime/BlendFunc.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec4.h"

#include <functional>
#include <string>

namespace kite {

class GLProgramState;
class MeshIndexData;
class MeshSkin;
class Texture2D;

// One drawable part of a 3D model: a sub-mesh with its own texture, blend, program state, optional
// skin, visibility and transparency, drawn through the command it embeds.
class Mesh : public Ref
{
public:
    // Never null; the skin may be.
    static Mesh* create(const std::string& name, MeshIndexData* indexData,
                        MeshSkin* skin = nullptr);
    ~Mesh() override;

    // Each setter ignores the value it already holds. The mesh keeps the index data and its vertex
    // data alive, so a mesh kept past its model still draws.
    void setMeshIndexData(MeshIndexData* indexData);
    MeshIndexData* getMeshIndexData() const { return _meshIndexData; }
    void setSkin(MeshSkin* skin);
    MeshSkin* getSkin() const { return _skin; }
    void setTexture(Texture2D* texture);
    // Through the texture cache; a path it cannot load leaves the mesh without a texture.
    void setTexture(const std::string& path);
    Texture2D* getTexture() const { return _texture; }
    void setGLProgramState(GLProgramState* glProgramState);
    GLProgramState* getGLProgramState() const { return _glProgramState; }
    void setBlendFunc(const BlendFunc& blendFunc);
    const BlendFunc& getBlendFunc() const { return _blend; }
    void setVisible(bool visible);
    bool isVisible() const { return _visible; }
    void setTransparent(bool transparent) { _isTransparent = transparent; }
    bool isTransparent() const { return _isTransparent; }
    // Draws the material's colour alone: the white texture stands in for a picture, so the mesh is
    // drawn (depth-tested and culled) as a textured one is, and its model draws it with a program
    // that reads no texture. Setting a texture afterwards ends it; the colour then tints it.
    void drawColorOnly(const Vec4& color);
    bool isColorOnly() const { return _colorOnly; }
    // The material's own colour, which tints the mesh under its node's colour: white unless the
    // model gives a part only a colour.
    const Vec4& getMaterialColor() const { return _materialColor; }
    void setVisibleChangedCallback(const std::function<void()>& callback)
    {
        _visibleChanged = callback;
    }

    const std::string& getName() const { return _name; }
    MeshCommand& getMeshCommand() { return _meshCommand; }
    // In model space, from the index data and, for a skin, its root bone's matrices at the time.
    const AABB& getAABB() const { return _aabb; }

    ssize_t getMeshVertexAttribCount() const;
    const MeshVertexAttrib& getMeshVertexAttribute(int index) const;
    int getVertexSizeInBytes() const;

    // What the model node hands the command every frame.
    GLuint getVertexBuffer() const;
    GLuint getIndexBuffer() const;
    GLenum getPrimitiveType() const;
    GLenum getIndexFormat() const { return GL_UNSIGNED_SHORT; }
    ssize_t getIndexCount() const;

private:
    Mesh() = default;
    void bindMeshCommand();
    void calculateAABB();
    void releaseMeshIndexData();

    Texture2D* _texture = nullptr;
    MeshSkin* _skin = nullptr;
    bool _visible = true;
    bool _isTransparent = false;
    Vec4 _materialColor{1.0f, 1.0f, 1.0f, 1.0f};
    bool _colorOnly = false;
    std::string _name;
    MeshIndexData* _meshIndexData = nullptr;
    GLProgramState* _glProgramState = nullptr;
    MeshCommand _meshCommand;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    AABB _aabb;
    std::function<void()> _visibleChanged;
};

} // namespace kite
