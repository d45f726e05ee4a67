/*
 * Keeps a drawable part's embedded draw command and model-space box in step with the
 * reference-counted objects it holds. A setter swaps the reference, then calls bindMeshCommand if
 * the command's material ID depends on that object, or calculateAABB if the box does. The ID is
 * generated once texture, program state and index data are all present, so those three may arrive
 * in any order. Index data and the vertex data it points back to are retained and released as a
 * pair.
 */
#include "kite/3d/Mesh.h"

#include "kite/3d/MeshIndexData.h"
#include "kite/3d/MeshSkin.h"
#include "kite/3d/MeshVertexData.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/IndexBuffer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/render/VertexBuffer.h"
#include "kite/runtime/Log.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/Sprite.h"

#include <initializer_list>

namespace kite {

namespace {

// Retains the new value and releases the old one; false when nothing changes.
template <typename T>
bool replaceRetained(T*& field, T* value)
{
    if (field == value)
        return false;
    // The new value is retained before the old one is released, in case the old one holds the last
    // reference to it.
    if (value != nullptr)
        value->retain();
    if (field != nullptr)
        field->release();
    field = value;
    return true;
}

} // namespace

Mesh* Mesh::create(const std::string& name, MeshIndexData* indexData, MeshSkin* skin)
{
    auto* mesh = new Mesh();
    mesh->autorelease();
    mesh->bindMeshCommand();
    mesh->_name = name;
    mesh->setMeshIndexData(indexData);
    mesh->setSkin(skin);
    return mesh;
}

Mesh::~Mesh()
{
    for (Ref* held : std::initializer_list<Ref*>{_texture, _skin, _glProgramState})
        if (held != nullptr)
            held->release();
    releaseMeshIndexData();
}

void Mesh::releaseMeshIndexData()
{
    if (_meshIndexData == nullptr)
        return;
    // The vertex data owns the index data: the index data goes first, its owner after.
    MeshVertexData* vertexData = _meshIndexData->getMeshVertexData();
    _meshIndexData->release();
    if (vertexData != nullptr)
        vertexData->release();
    _meshIndexData = nullptr;
}

void Mesh::setMeshIndexData(MeshIndexData* indexData)
{
    if (indexData == _meshIndexData)
        return;
    // The vertex data owns its index data; holding it too keeps the pair alive for this mesh.
    MeshVertexData* newVertexData = indexData != nullptr ? indexData->getMeshVertexData() : nullptr;
    // Retained ahead of releaseMeshIndexData: if the new index data shares the old one's vertex
    // data and this mesh is its last holder, the count goes 1, 2, 1 instead of reaching 0 and
    // freeing the buffers about to be used.
    if (newVertexData != nullptr)
        newVertexData->retain();
    if (indexData != nullptr)
        indexData->retain();
    releaseMeshIndexData();
    _meshIndexData = indexData;
    calculateAABB();
    bindMeshCommand();
}

void Mesh::setSkin(MeshSkin* skin)
{
    if (replaceRetained(_skin, skin))
        calculateAABB();
}

void Mesh::setTexture(Texture2D* texture)
{
    // Cleared before the same-value check, so setting the white texture again by hand also ends
    // colour-only drawing.
    _colorOnly = false;
    if (replaceRetained(_texture, texture))
        bindMeshCommand();
}

void Mesh::drawColorOnly(const Vec4& color)
{
    setTexture(Sprite::whiteTexture());
    _materialColor = color;
    // Comes after setTexture, which clears the flag; it stays false when there is no white texture
    // to draw with.
    _colorOnly = _texture != nullptr;
}

void Mesh::setTexture(const std::string& path)
{
    const NodeServices* services = NodeServices::peek();
    // An image that cannot be loaded has the texture cache's line.
    if (services != nullptr && services->textureCache != nullptr)
    {
        setTexture(services->textureCache->addImage(path));
        return;
    }
    log("Mesh %s: the texture \"%s\" could not be loaded: no texture cache", _name.c_str(),
        path.c_str());
    setTexture(nullptr);
}

void Mesh::setGLProgramState(GLProgramState* glProgramState)
{
    if (replaceRetained(_glProgramState, glProgramState))
        bindMeshCommand();
}

void Mesh::setBlendFunc(const BlendFunc& blendFunc)
{
    if (_blend == blendFunc)
        return;
    _blend = blendFunc;
    bindMeshCommand();
}

void Mesh::setVisible(bool visible)
{
    if (_visible == visible)
        return;
    _visible = visible;
    // Runs after the field is written, so a callback that asks isVisible() gets the new state.
    if (_visibleChanged)
        _visibleChanged();
}

ssize_t Mesh::getMeshVertexAttribCount() const
{
    return _meshIndexData != nullptr
               ? _meshIndexData->getMeshVertexData()->getMeshVertexAttribCount()
               : 0;
}

const MeshVertexAttrib& Mesh::getMeshVertexAttribute(int index) const
{
    // Needs index data to be set: a returned reference has no empty value to fall back on, unlike
    // the count, which is 0 then.
    return _meshIndexData->getMeshVertexData()->getMeshVertexAttrib(index);
}

int Mesh::getVertexSizeInBytes() const
{
    return _meshIndexData != nullptr ? _meshIndexData->getMeshVertexData()->getSizePerVertex() : 0;
}

GLuint Mesh::getVertexBuffer() const
{
    VertexBuffer* buffer = _meshIndexData != nullptr ? _meshIndexData->getVertexBuffer() : nullptr;
    return buffer != nullptr ? buffer->getVBO() : 0;
}

GLuint Mesh::getIndexBuffer() const
{
    return _meshIndexData != nullptr ? _meshIndexData->getIndexBuffer()->getVBO() : 0;
}

GLenum Mesh::getPrimitiveType() const
{
    return _meshIndexData != nullptr ? _meshIndexData->getPrimitiveType() : GL_TRIANGLES;
}

ssize_t Mesh::getIndexCount() const
{
    return _meshIndexData != nullptr ? _meshIndexData->getIndexBuffer()->getIndexNumber() : 0;
}

void Mesh::bindMeshCommand()
{
    // With a piece missing the command keeps what it last held; the setter that supplies the last
    // piece calls here again.
    if (_glProgramState == nullptr || _meshIndexData == nullptr || _texture == nullptr)
        return;
    _meshCommand.genMaterialID(_texture->getName(), _glProgramState, getVertexBuffer(),
                               getIndexBuffer(), _blend);
    _meshCommand.setCullFaceEnabled(true);
    _meshCommand.setDepthTestEnabled(true);
}

void Mesh::calculateAABB()
{
    // Runs when the skin or index data changes, not when bones move; without index data the
    // previous box stays.
    if (_meshIndexData == nullptr)
        return;
    _aabb = _meshIndexData->getAABB();
    if (_skin == nullptr || _skin->getBoneCount() == 0)
        return;
    // The skin's root: up from its first bone while the parent is itself a skin bone.
    Bone3D* root = _skin->getBoneByIndex(0);
    // If the first bone is an arm under a spine under the hips, and the skin lists all three, root
    // climbs from arm to hips and stops there.
    for (Bone3D* parent = root->getParentBone(); parent != nullptr;
         parent = parent->getParentBone())
    {
        bool inSkin = false;
        for (ssize_t i = 0; i < _skin->getBoneCount() && !inSkin; ++i)
            inSkin = _skin->getBoneByIndex(i) == parent;
        if (!inSkin)
            break;
        root = parent;
    }
    Mat4 placement;
    // The inverse bind pose takes the box into the root bone's space; the world matrix then places
    // it where that bone stands.
    Mat4::multiply(root->getWorldMat(), _skin->getInvBindPose(root), &placement);
    _aabb.transform(placement);
}

} // namespace kite
