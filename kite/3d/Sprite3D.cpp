/*
 * Turns model records into meshes, a skeleton and child nodes, and queues their draw commands. A
 * load tries the model cache first and otherwise reads the file and creates the vertex data. The
 * skeleton is built before the nodes, because skins and attachments refer to its bones, and
 * programs are chosen last, over the finished mesh list. At draw time the lights and the
 * colour-only meshes are compared with those the programs were chosen for, and a difference
 * chooses them again. A failed build leaves a reason behind, which is logged before the half-built
 * model is cleared.
 */
#include "kite/3d/Sprite3D.h"

#include "kite/3d/AssetPath.h"
#include "kite/3d/Bundle3D.h"
#include "kite/3d/MeshIndexData.h"
#include "kite/3d/MeshSkin.h"
#include "kite/3d/MeshVertexData.h"
#include "kite/3d/Sprite3DCache.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Color4F.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Camera.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/VisitModelView.h"

#include <cctype>

namespace kite {
namespace {

TextureCache* textureCache()
{
    return NodeServices::get().textureCache;
}

// The program for a vertex layout: skinned and lit forms where the layout has what they read, and
// textured ones where it has texture coordinates and a mesh over it draws a picture.
const char* programKeyFor(const MeshVertexData& vertexData, bool useLight, bool readsTexture)
{
    const bool textured =
        readsTexture && vertexData.hasVertexAttrib(GLProgram::VERTEX_ATTRIB_TEX_COORD);
    // Indices without weights, or weights without indices, do not count as skinned.
    const bool skinned = vertexData.hasVertexAttrib(GLProgram::VERTEX_ATTRIB_BLEND_INDEX)
                         && vertexData.hasVertexAttrib(GLProgram::VERTEX_ATTRIB_BLEND_WEIGHT);
    const bool lit = useLight && vertexData.hasVertexAttrib(GLProgram::VERTEX_ATTRIB_NORMAL);
    // A layout with normals but no texture coordinates gives "Shader3DPositionNormal" under light;
    // with blend indices and weights as well, it gives "Shader3DPosition".
    if (!textured)
        return lit && !skinned ? "Shader3DPositionNormal" : "Shader3DPosition";
    if (skinned)
        return lit ? "Shader3DSkinPositionNormalTexture" : "Shader3DSkinPositionTexture";
    return lit ? "Shader3DPositionNormalTexture" : "Shader3DPositionTexture";
}

// Whether light can shade the mesh: without normals nothing tells which way its faces turn.
bool hasNormals(const Mesh* mesh)
{
    const MeshIndexData* indexData = mesh->getMeshIndexData();
    const MeshVertexData* vertexData = indexData ? indexData->getMeshVertexData() : nullptr;
    return vertexData && vertexData->hasVertexAttrib(GLProgram::VERTEX_ATTRIB_NORMAL);
}

// The node stores position, rotation and scale apart, so the matrix is split first. Shear has no
// place in these three parts and does not survive.
void applyRecordTransform(Node* node, const Mat4& transform)
{
    Vec3 scale;
    Quaternion rotation;
    Vec3 translation;
    transform.decompose(&scale, &rotation, &translation);
    node->setPosition3D(translation);
    node->setRotationQuat(rotation);
    node->setScaleX(scale.x);
    node->setScaleY(scale.y);
    node->setScaleZ(scale.z);
}

// A material that names no diffuse picture but stores a colour draws in that colour: the mesh
// takes the white texture, so it is drawn (depth-tested and culled) as a textured one is, and the
// colour tints it. True when the material is such a one.
bool applyColorOnly(Mesh* mesh, const MaterialData& material)
{
    const TextureData* diffuse = material.getTextureData(TextureUsage::Diffuse);
    // A diffuse entry with an empty filename counts as no picture. Where a material has both a
    // colour and a picture, the picture wins and the colour is not applied.
    if (!material.color || (diffuse && !diffuse->filename.empty()))
        return false;
    mesh->drawColorOnly(*material.color);
    return true;
}

// The texture rule: a part without a material takes the first material's diffuse texture as it
// is; a named material's diffuse texture is filtered linearly with the record's wrap modes.
void applyMaterial(Mesh* mesh, const ModelData& part, const MaterialDatas& materialdatas,
                   bool skipEmptyName)
{
    // With no materials at all, an empty id goes on to the lookup below like a named one.
    if (part.materialId.empty() && !materialdatas.materials.empty())
    {
        const MaterialData& first = materialdatas.materials.front();
        if (applyColorOnly(mesh, first))
            return;
        const TextureData* diffuse = first.getTextureData(TextureUsage::Diffuse);
        // The model's own meshes pass skipEmptyName as false, so even an empty filename reaches
        // setTexture; child sprites pass true and leave the mesh's texture alone.
        if (diffuse && !(skipEmptyName && diffuse->filename.empty()))
            mesh->setTexture(diffuse->filename);
        // This path leaves the mesh's transparency flag as it was; a material found by its id sets
        // the flag below.
        return;
    }
    const MaterialData* material = materialdatas.getMaterialData(part.materialId);
    if (!material)
        return;
    const TextureData* diffuse = material->getTextureData(TextureUsage::Diffuse);
    if (!applyColorOnly(mesh, *material) && diffuse && !diffuse->filename.empty())
    {
        // When no texture comes back, the mesh keeps what it had and the transparency below is
        // still applied.
        if (Texture2D* texture = textureCache()->addImage(diffuse->filename))
        {
            // A wrap mode the loaders did not know is stored as 0, which GL refuses.
            const GLuint wrapS = diffuse->wrapS ? diffuse->wrapS : GL_CLAMP_TO_EDGE;
            const GLuint wrapT = diffuse->wrapT ? diffuse->wrapT : GL_CLAMP_TO_EDGE;
            // The parameters are set on the texture object itself, so whoever else holds that
            // object samples it the same way.
            texture->setTexParameters({GL_LINEAR, GL_LINEAR, wrapS, wrapT});
            mesh->setTexture(texture);
        }
    }
    // The presence of a transparency entry decides; its filename is not looked at. The flag is
    // written either way, so false also clears an earlier true.
    mesh->setTransparent(material->getTextureData(TextureUsage::Transparency) != nullptr);
}

} // namespace

Sprite3D* Sprite3D::create()
{
    auto* sprite = new Sprite3D();
    if (!sprite->init())
    {
        // The sprite is not autoreleased yet, so this function still owns it and must free it.
        delete sprite;
        return nullptr;
    }
    sprite->autorelease();
    return sprite;
}

Sprite3D* Sprite3D::create(const std::string& modelPath)
{
    auto* sprite = new Sprite3D();
    if (!sprite->initWithFile(modelPath))
    {
        delete sprite;
        return nullptr;
    }
    // The size comes from the box of the meshes, so it can be set only after they are built. The
    // sprite has no parent yet, so that box reflects no outside transform.
    sprite->setContentSize(sprite->getBoundingBox().size);
    sprite->autorelease();
    return sprite;
}

Sprite3D* Sprite3D::create(const std::string& modelPath, const std::string& texturePath)
{
    Sprite3D* sprite = create(modelPath);
    if (sprite)
        sprite->setTexture(texturePath);
    return sprite;
}

Sprite3D::~Sprite3D()
{
    clearModel();
}

bool Sprite3D::init()
{
    return Node::init();
}

// Works on an empty model and on a half-built one alike, so it serves before a load, after a
// failed build and at destruction. The skeleton is counted by hand: the release here pairs with
// the retain in buildFromRecords, and the null pointer keeps a second call from releasing again.
void Sprite3D::clearModel()
{
    _meshes.clear();
    _meshVertexDatas.clear();
    if (_skeleton)
    {
        _skeleton->release();
        _skeleton = nullptr;
    }
    removeAllAttachNode();
    _aabbDirty = true;
}

// The records are held by unique pointers so that a successful build can move the node and
// material records into the cache entry. The mesh records end with this call, since the entry
// keeps the vertex data made from them instead.
bool Sprite3D::initWithFile(const std::string& path)
{
    clearModel();
    // A cached entry that cannot be built has already been logged and cleared by the time this
    // returns false, so the file is then read as if nothing were cached.
    if (loadFromCache(path))
        return true;

    auto nodedatas = std::make_unique<NodeDatas>();
    auto meshdatas = std::make_unique<MeshDatas>();
    auto materialdatas = std::make_unique<MaterialDatas>();
    if (!loadFromFile(path, nodedatas.get(), meshdatas.get(), materialdatas.get()))
        return false;
    if (!initFrom(*nodedatas, *meshdatas, *materialdatas))
    {
        logBuildFailure(path);
        // A build can stop with vertex data, a skeleton or some meshes already in place, and these
        // must not stay in a sprite that reports failure.
        clearModel();
        return false;
    }
    addToCache(path, std::move(nodedatas), std::move(materialdatas));
    return true;
}

bool Sprite3D::loadFromFile(const std::string& path, NodeDatas* nodedatas, MeshDatas* meshdatas,
                            MaterialDatas* materialdatas)
{
    // With fewer than four characters, size() - 4 below would wrap round to a huge position and
    // substr would throw.
    if (path.size() < 4)
    {
        log("Sprite3D: \"%s\" names no model file", path.c_str());
        return false;
    }
    // Compared in lower case, so "Hero.K3B" is accepted as ".k3b"; the path itself keeps its case
    // for the file lookup.
    std::string ext = path.substr(path.size() - 4);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext != ".obj" && ext != ".k3b" && ext != ".k3t")
    {
        log("Sprite3D: \"%s\" is not a .k3b, .k3t or .obj model", path.c_str());
        return false;
    }
    const std::string fullPath = fullPathOfExistingFile(path, "Sprite3D");
    if (fullPath.empty())
        return false;
    if (ext == ".obj")
        return Bundle3D::loadObj(*meshdatas, *materialdatas, *nodedatas, fullPath);
    Bundle3D* bundle = Bundle3D::createBundle();
    // The chain stops at the first step that fails, and the bundle is destroyed either way. After
    // a failure the records may be partly filled, so the caller must not build from them.
    const bool loaded = bundle->load(fullPath) && bundle->loadMeshDatas(*meshdatas)
                        && bundle->loadMaterials(*materialdatas) && bundle->loadNodes(*nodedatas);
    Bundle3D::destroyBundle(bundle);
    return loaded;
}

bool Sprite3D::loadFromCache(const std::string& path)
{
    Sprite3DData* data = Sprite3DCache::getInstance()->getSpriteData(path);
    if (!data)
        return false;
    // The vertex data has to be in place first, because the build finds its sub-meshes there by
    // id. The objects are shared with the cache entry, so nothing is uploaded from mesh records
    // here.
    _meshVertexDatas.pushBack(data->meshVertexDatas);
    if (!buildFromRecords(*data->nodedatas, *data->materialdatas))
    {
        logBuildFailure(path);
        clearModel();
        return false;
    }
    // States are matched to meshes by position, and the loop ends with the shorter list.
    for (ssize_t i = 0; i < _meshes.size() && i < data->glProgramStates.size(); ++i)
        _meshes.at(i)->setGLProgramState(data->glProgramStates.at(i));
    // The entry's states were chosen for these same meshes.
    rememberColorOnlyMeshes();
    return true;
}

bool Sprite3D::initFrom(const NodeDatas& nodedatas, const MeshDatas& meshdatas,
                        const MaterialDatas& materialdatas)
{
    for (const auto& meshdata : meshdatas.meshDatas)
    {
        std::string whyNot;
        MeshVertexData* vertexData = MeshVertexData::create(*meshdata, &whyNot);
        if (!vertexData)
            return refuseBuild("a mesh cannot be drawn: " + whyNot);
        _meshVertexDatas.pushBack(vertexData);
    }
    if (!buildFromRecords(nodedatas, materialdatas))
        return false;
    // A fresh model starts with unlit programs; draw changes to lit ones when it meets a light
    // that reaches the mask.
    genGLProgramState(false);
    return true;
}

bool Sprite3D::buildFromRecords(const NodeDatas& nodedatas, const MaterialDatas& materialdatas)
{
    _skeleton = Skeleton3D::create(nodedatas.skeleton);
    if (!_skeleton)
        return refuseBuild("its skeleton cannot be built");
    // This count belongs to the sprite and is given back in clearModel.
    _skeleton->retain();
    // With exactly one root, parts without bones also become meshes of this sprite instead of
    // child sprites, all the way down the tree.
    const bool single = nodedatas.nodes.size() == 1;
    for (const auto& root : nodedatas.nodes)
    {
        if (!createNode(*root, this, materialdatas, single))
            return false;
    }
    // Models hung on bones come from the skeleton's records, and their attach nodes can be found
    // only once the skeleton exists.
    for (const auto& root : nodedatas.skeleton)
        createAttachSprite3DNode(*root, materialdatas);
    _aabbDirty = true;
    return true;
}

void Sprite3D::addToCache(const std::string& path, std::unique_ptr<NodeDatas> nodedatas,
                          std::unique_ptr<MaterialDatas> materialdatas)
{
    Sprite3DCache* cache = Sprite3DCache::getInstance();
    if (cache->getSpriteData(path))
        return;
    auto data = std::make_unique<Sprite3DData>();
    // Copying the vector shares the vertex data objects, so the entry and this sprite refer to the
    // same ones.
    data->meshVertexDatas = _meshVertexDatas;
    for (Mesh* mesh : _meshes)
    {
        if (mesh->getGLProgramState())
            data->glProgramStates.pushBack(mesh->getGLProgramState());
    }
    data->nodedatas = std::move(nodedatas);
    data->materialdatas = std::move(materialdatas);
    // From here the entry is in the cache's hands; nothing in this function frees it.
    cache->addSprite3DData(path, data.release());
}

// Walks the records depth first. A part with bones becomes a mesh of this sprite, a rigid part
// becomes a child sprite with the record's transform, and a record without parts becomes a plain
// node that carries the transform for its children. A model with one skinned and one rigid root,
// of one part each, so yields one mesh here and one child sprite. False means that a skin could
// not be built, and it ends the whole walk.
bool Sprite3D::createNode(const NodeData& nodedata, Node* parent,
                          const MaterialDatas& materialdatas, bool singleSprite)
{
    Node* subNode = nullptr;
    for (const auto& part : nodedata.modelParts)
    {
        if (!part->bones.empty() || singleSprite)
        {
            MeshIndexData* indexData = getMeshIndexData(part->subMeshId);
            // An unknown sub-mesh costs the model just this part, unlike a failed skin, which
            // refuses the build.
            if (!indexData)
            {
                log("Sprite3D: part \"%s\" of node \"%s\" names no sub-mesh; it is left out",
                    part->subMeshId.c_str(), nodedata.id.c_str());
                continue;
            }
            MeshSkin* skin = nullptr;
            if (_skeleton && !part->bones.empty())
            {
                skin = MeshSkin::create(_skeleton, part->bones, part->invBindPose);
                if (!skin)
                    return refuseBuild("the skin of node \"" + nodedata.id + "\" cannot be built");
            }
            Mesh* mesh = Mesh::create(nodedata.id, indexData, skin);
            // Hidden meshes are left out of the merged box, so a change of visibility must mark
            // the kept box as stale.
            mesh->setVisibleChangedCallback([this] { onAABBDirty(); });
            applyMaterial(mesh, *part, materialdatas, false);
            _meshes.pushBack(mesh);
        }
        else if (Sprite3D* child = createSprite3DNode(nodedata, *part, materialdatas))
        {
            if (parent)
                parent->addChild(child);
            // When a record has several rigid parts, the last sprite made for them becomes the
            // parent of the record's children.
            subNode = child;
        }
    }
    if (nodedata.modelParts.empty())
    {
        Node* node = Node::create();
        node->setName(nodedata.id);
        applyRecordTransform(node, nodedata.transform);
        if (parent)
            parent->addChild(node);
        subNode = node;
    }
    for (const auto& child : nodedata.children)
    {
        if (!createNode(*child, subNode, materialdatas, singleSprite))
            return false;
    }
    return true;
}

// Wraps one sub-mesh in a sprite of its own, without a skin. The result is autoreleased, so the
// caller has to add it to a parent to keep it.
Sprite3D* Sprite3D::createSprite3DNode(const NodeData& nodedata, const ModelData& modeldata,
                                       const MaterialDatas& materialdatas)
{
    MeshIndexData* indexData = getMeshIndexData(modeldata.subMeshId);
    if (!indexData)
    {
        log("Sprite3D: part \"%s\" of node \"%s\" names no sub-mesh; it is left out",
            modeldata.subMeshId.c_str(), nodedata.id.c_str());
        return nullptr;
    }
    auto* sprite = new Sprite3D();
    sprite->setName(nodedata.id);
    Mesh* mesh = Mesh::create(nodedata.id, indexData);
    applyMaterial(mesh, modeldata, materialdatas, true);
    applyRecordTransform(sprite, nodedata.transform);
    // Shares the owner's vertex data. The new sprite needs it in its own list, because
    // genGLProgramState makes its states from that list.
    sprite->_meshVertexDatas.pushBack(indexData->getMeshVertexData());
    sprite->_meshes.pushBack(mesh);
    sprite->autorelease();
    sprite->genGLProgramState(false);
    return sprite;
}

void Sprite3D::createAttachSprite3DNode(const NodeData& nodedata,
                                        const MaterialDatas& materialdatas)
{
    for (const auto& part : nodedata.modelParts)
    {
        // The record's id doubles as the bone name. The first part creates the attach node and
        // later parts of the record get the same one back; without such a bone the parts are
        // passed over.
        if (AttachNode* attach = getAttachNode(nodedata.id))
        {
            if (Sprite3D* sprite = createSprite3DNode(nodedata, *part, materialdatas))
                attach->addChild(sprite);
        }
    }
    for (const auto& child : nodedata.children)
        createAttachSprite3DNode(*child, materialdatas);
}

// The first match wins, so an id used in two vertex datas resolves to the earlier one.
MeshIndexData* Sprite3D::getMeshIndexData(const std::string& indexId) const
{
    for (MeshVertexData* vertexData : _meshVertexDatas)
    {
        if (MeshIndexData* indexData = vertexData->getMeshIndexDataById(indexId))
            return indexData;
    }
    return nullptr;
}

void Sprite3D::genGLProgramState(bool useLight, const LightCounts& lights)
{
    // Both values are kept for the comparison in draw; without them it would choose the programs
    // again on each frame.
    _shaderUsingLight = useLight;
    _shaderLights = lights;
    GLProgramCache* programs = GLProgramCache::getInstance();
    // A vertex layout is read without its texture when every mesh over it draws a colour only.
    std::unordered_map<const MeshVertexData*, bool> readsTexture;
    for (Mesh* mesh : _meshes)
    {
        // A new map entry starts as false, so a single textured mesh is enough to make the layout
        // count as textured for all the meshes that share it.
        bool& reads = readsTexture[mesh->getMeshIndexData()->getMeshVertexData()];
        reads = reads || !mesh->isColorOnly();
    }
    rememberColorOnlyMeshes();
    std::unordered_map<const MeshVertexData*, GLProgramState*> states;
    for (MeshVertexData* vertexData : _meshVertexDatas)
    {
        // Vertex data that no mesh of this sprite uses has no entry and is treated as textured.
        const auto reads = readsTexture.find(vertexData);
        GLProgram* program = programs->getGLProgram(
            programKeyFor(*vertexData, useLight, reads == readsTexture.end() || reads->second),
            lights);
        GLProgramState* state = program ? GLProgramState::create(program) : nullptr;
        // Without a state there is no entry for this vertex data, and its meshes keep the state
        // they already have.
        if (!state)
            continue;
        // The attributes lie one after another within a vertex, so each offset is the sum of the
        // sizes before it. A position of 12 bytes, a normal of 12 and texture coordinates of 8
        // start at 0, 12 and 24, with a stride of 32.
        std::size_t offset = 0;
        const GLsizei stride = vertexData->getSizePerVertex();
        for (ssize_t i = 0; i < vertexData->getMeshVertexAttribCount(); ++i)
        {
            const MeshVertexAttrib& attrib = vertexData->getMeshVertexAttrib(i);
            // An attribute the loaders did not recognise feeds nothing, but still takes its bytes.
            if (attrib.vertexAttrib >= 0 && attrib.vertexAttrib < GLProgram::VERTEX_ATTRIB_MAX)
                state->setVertexAttribBufferOffset(GLProgram::ATTRIBUTE_NAMES[attrib.vertexAttrib],
                                                   attrib.size, attrib.type, GL_FALSE, stride,
                                                   offset);
            offset += static_cast<std::size_t>(attrib.attribSizeBytes);
        }
        states[vertexData] = state;
    }
    for (Mesh* mesh : _meshes)
    {
        auto found = states.find(mesh->getMeshIndexData()->getMeshVertexData());
        if (found != states.end())
            mesh->setGLProgramState(found->second);
    }
}

bool Sprite3D::refuseBuild(const std::string& reason)
{
    if (_buildFailure.empty())
        _buildFailure = reason;
    return false;
}

void Sprite3D::logBuildFailure(const std::string& path)
{
    log("Sprite3D: the model \"%s\" cannot be built: %s", path.c_str(), _buildFailure.c_str());
    // Emptied so that a later build of the same sprite can record its own reason, since
    // refuseBuild keeps the first one it is given.
    _buildFailure.clear();
}

void Sprite3D::rememberColorOnlyMeshes()
{
    _colorOnlyMeshes.clear();
    for (Mesh* mesh : _meshes)
        _colorOnlyMeshes.push_back(mesh->isColorOnly());
}

bool Sprite3D::colorOnlyChanged() const
{
    // A different mesh count is a change in itself, and returning here keeps the index below
    // within the remembered list.
    if (_colorOnlyMeshes.size() != static_cast<size_t>(_meshes.size()))
        return true;
    for (ssize_t i = 0; i < _meshes.size(); ++i)
    {
        if (_meshes.at(i)->isColorOnly() != _colorOnlyMeshes[static_cast<size_t>(i)])
            return true;
    }
    return false;
}

void Sprite3D::setTexture(const std::string& texFile)
{
    setTexture(textureCache()->addImage(texFile));
}

void Sprite3D::setTexture(Texture2D* texture)
{
    // Reaches this sprite's own meshes; child sprites and models on attach nodes are nodes of
    // their own and keep their textures.
    for (Mesh* mesh : _meshes)
        mesh->setTexture(texture);
}

void Sprite3D::setBlendFunc(const BlendFunc& blendFunc)
{
    // Compared with the value last set here, not with the meshes, so setting the same blend again
    // leaves a mesh that was given its own blend untouched.
    if (_blend.src == blendFunc.src && _blend.dst == blendFunc.dst)
        return;
    _blend = blendFunc;
    for (Mesh* mesh : _meshes)
        mesh->setBlendFunc(blendFunc);
}

// All meshes share the given state. It lasts until genGLProgramState runs again, which draw causes
// when the lights or the colour-only meshes change.
void Sprite3D::setGLProgramState(GLProgramState* glProgramState)
{
    Node::setGLProgramState(glProgramState);
    for (Mesh* mesh : _meshes)
        mesh->setGLProgramState(glProgramState);
}

void Sprite3D::setGLProgram(GLProgram* glProgram)
{
    Node::setGLProgram(glProgram);
    // The meshes draw with their own states, so the one the base node now holds must be handed on
    // to them.
    setGLProgramState(getGLProgramState());
}

void Sprite3D::setCullFace(GLenum cullFace)
{
    for (Mesh* mesh : _meshes)
        mesh->getMeshCommand().setCullFace(cullFace);
}

void Sprite3D::setCullFaceEnabled(bool enable)
{
    for (Mesh* mesh : _meshes)
        mesh->getMeshCommand().setCullFaceEnabled(enable);
}

Action* Sprite3D::runAction(Action* action)
{
    _forceDepthWrite = true;
    return Node::runAction(action);
}

Mesh* Sprite3D::getMeshByName(const std::string& name) const
{
    // Meshes are named after their node record, so several parts of one node share a name and the
    // first is returned.
    for (Mesh* mesh : _meshes)
    {
        if (mesh->getName() == name)
            return mesh;
    }
    return nullptr;
}

const AABB& Sprite3D::getAABB() const
{
    return aabbAt(getNodeToWorldTransform());
}

// Keeps the box for one transform at a time, so callers that alternate between two transforms
// rebuild it on each call. The returned reference points at that kept box and changes with the
// next rebuild; copy it to hold on to a value.
const AABB& Sprite3D::aabbAt(const Mat4& transform) const
{
    // A bytewise comparison treats 0.0 and -0.0 as different, which costs a rebuild but never
    // yields a stale box.
    if (!_aabbDirty && memcmp(transform.m, _transformForAABB.m, sizeof(transform.m)) == 0)
        return _aabb;
    _aabb.reset();
    for (Mesh* mesh : _meshes)
    {
        if (mesh->isVisible())
            _aabb.merge(mesh->getAABB());
    }
    // The mesh boxes are merged first and the sum is transformed once, so _aabb must not be merged
    // into after this point.
    _aabb.transform(transform);
    _transformForAABB = transform;
    _aabbDirty = false;
    return _aabb;
}

Rect Sprite3D::getBoundingBox() const
{
    // Depth is dropped: a box from (-1, 0, -2) to (3, 5, 2) gives a rectangle at (-1, 0), 4 wide
    // and 5 high.
    const AABB& box = getAABB();
    return Rect(box._min.x, box._min.y, box._max.x - box._min.x, box._max.y - box._min.y);
}

AttachNode* Sprite3D::getAttachNode(const std::string& boneName)
{
    auto found = _attachments.find(boneName);
    if (found != _attachments.end())
        return found->second;
    Bone3D* bone = _skeleton ? _skeleton->getBoneByName(boneName) : nullptr;
    if (!bone)
        return nullptr;
    AttachNode* attach = AttachNode::create(bone);
    // The child list keeps the node alive; the map stores a plain pointer, so both must be changed
    // together.
    addChild(attach);
    _attachments[boneName] = attach;
    return attach;
}

void Sprite3D::removeAttachNode(const std::string& boneName)
{
    auto found = _attachments.find(boneName);
    if (found == _attachments.end())
        return;
    // The pointer is read from the map entry, so the child is removed first. The entry must then
    // go too, as the node may be gone.
    removeChild(found->second, true);
    _attachments.erase(found);
}

void Sprite3D::removeAllAttachNode()
{
    for (auto& entry : _attachments)
        removeChild(entry.second, true);
    _attachments.clear();
}

void Sprite3D::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!_visible)
        return;
    const uint32_t flags =
        processParentFlags(parentTransform, parentFlags) | RenderCommand::FLAGS_RENDER_AS_3D;
    // A named local, so that it lasts until visit returns and covers the drawing of the children
    // and of the sprite itself.
    const VisitModelView modelView(renderer, _modelViewTransform);
    visitChildrenAndSelf(renderer, flags);
}

void Sprite3D::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    const FrameState& pass = renderer->getFrameState();
    if (pass.camera)
    {
        // Culled where this draw puts the model: an owner drawing it in place of its node's own
        // transform (an attachment, a particle render) moves it elsewhere.
        if (!pass.camera->isVisibleInFrustum(&aabbAt(transform)))
            return;
        bool usingLight = false;
        // One shared bit is enough: a flag of 2 reaches a mask of 3, while a mask of 0 is reached
        // by no light. The loop ends at the first light that does.
        for (std::size_t i = 0; i < pass.lightCount && !usingLight; ++i)
            usingLight = (pass.lights[i].flag & _lightMask) != 0;
        // Lit programs loop over the lights that reach the model, so other lights recompile them.
        const LightCounts lights =
            usingLight ? LightCounts::reaching(pass, _lightMask) : LightCounts();
        // Choosing programs replaces the state of the meshes, so it happens only on a difference
        // and before the states are read for the commands below.
        if (usingLight != _shaderUsingLight || lights != _shaderLights || colorOnlyChanged())
            genGLProgramState(usingLight, lights);
    }
    // The bones must be current before the skins hand out their matrix palettes below. Under a
    // camera, a culled model never gets this far and skips the work.
    if (_skeleton)
        _skeleton->updateBoneMatrix();

    const Color4F color(getDisplayedColor());
    const float alpha = getDisplayedOpacity() / 255.0f;
    for (Mesh* mesh : _meshes)
    {
        if (!mesh->isVisible())
            continue;
        const Vec4& material = mesh->getMaterialColor();
        // An opacity of 128 with a material alpha of 0.5 gives about 0.25, so even a mesh not
        // marked transparent is then queued as transparent.
        const float meshAlpha = alpha * material.w;
        const bool transparent = mesh->isTransparent() || meshAlpha < 1.0f;
        // Transparent meshes ignore the node's global order and go to 0.
        const float globalZ = transparent ? 0.0f : _globalZOrder;
        const uint32_t commandFlags =
            transparent ? flags | RenderCommand::FLAGS_RENDER_AS_3D : flags;
        Texture2D* texture = mesh->getTexture();
        // Each mesh draws with its own blend: the model's, unless an owner set the mesh apart.
        const BlendFunc& blend = mesh->getBlendFunc();
        // The command belongs to the mesh and the renderer is given its address, so the mesh has
        // to live until the queue has been processed.
        MeshCommand& command = mesh->getMeshCommand();
        command.init(globalZ, texture ? texture->getName() : 0, mesh->getGLProgramState(), blend,
                     mesh->getVertexBuffer(), mesh->getIndexBuffer(), mesh->getPrimitiveType(),
                     mesh->getIndexFormat(), mesh->getIndexCount(), transform, commandFlags);
        // A mesh without normals takes no part in lighting and keeps its colour under any light,
        // as one drawn by the unlit programs in a scene without lights does.
        command.setLightMask(hasNormals(mesh) ? _lightMask : 0);
        if (MeshSkin* skin = mesh->getSkin())
        {
            command.setMatrixPaletteSize(static_cast<int>(skin->getMatrixPaletteSize()));
            command.setMatrixPalette(skin->getMatrixPalette());
        }
        // A premultiplied picture taken at source factor one fades only under a premultiplied tint.
        const float tintScale =
            blend.src == GL_ONE && texture && texture->hasPremultipliedAlpha() ? meshAlpha : 1.0f;
        // At a mesh alpha of 0.5, a white tint becomes (0.5, 0.5, 0.5, 0.5) for a premultiplied
        // picture with source factor one. In other cases it stays (1, 1, 1, 0.5) and the fading is
        // left to the alpha.
        command.setDisplayColor(Vec4(color.r * material.x * tintScale,
                                     color.g * material.y * tintScale,
                                     color.b * material.z * tintScale, meshAlpha));
        // Nothing is switched off here: without the force flag, the command's own depth-write
        // setting stands.
        if (_forceDepthWrite)
            command.setDepthWriteEnabled(true);
        command.setTransparent(transparent);
        renderer->addCommand(&command);
    }
}

} // namespace kite
