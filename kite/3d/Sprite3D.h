#pragma once

#include "kite/3d/AttachNode.h"
#include "kite/3d/MaterialDatas.h"
#include "kite/3d/Mesh.h"
#include "kite/3d/MeshDatas.h"
#include "kite/3d/MeshVertexData.h"
#include "kite/3d/NodeDatas.h"
#include "kite/3d/Skeleton3D.h"
#include "kite/render/BlendProtocol.h"
#include "kite/render/LightCounts.h"
#include "kite/runtime/AABB.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/Node.h"

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace kite {

class GLProgram;
class GLProgramState;
class Texture2D;

// A 3D model in the scene graph, built from the records of a ".k3b", ".k3t" or OBJ file: meshes
// over shared GPU vertex data, a skeleton with skins, child nodes and models hung on bones. Loaded
// models stay in the model cache, so a later node of the same file reads nothing. Each frame the
// node culls itself against the camera drawing it, rebuilds its bone matrices and queues one
// command per visible mesh, lit when a light of the pass reaches its light mask.
class Sprite3D : public Node, public BlendProtocol
{
public:
    using AsyncCallback = std::function<void(Sprite3D*, void*)>;

    // An empty model: no meshes, no skeleton.
    static Sprite3D* create();
    // Null, with a log line, when the file cannot be loaded.
    static Sprite3D* create(const std::string& modelPath);
    static Sprite3D* create(const std::string& modelPath, const std::string& texturePath);
    // Calls back with the node before returning when the model is cached; otherwise reads the file
    // on the pool's I/O worker and calls back from a later frame. The callback always gets a node,
    // empty after a failed or dropped load, exactly once.
    static void createAsync(const std::string& modelPath, const AsyncCallback& callback,
                            void* callbackParam);
    static void createAsync(const std::string& modelPath, const std::string& texturePath,
                            const AsyncCallback& callback, void* callbackParam);
    // Frees every load still waiting for its completion, calling nobody: the frame loop is going.
    static void releasePendingLoads();

    ~Sprite3D() override;
    bool init() override;

    bool initWithFile(const std::string& path);
    // Fills the records from the file. Touches no member and no GL state: safe on a worker thread.
    static bool loadFromFile(const std::string& path, NodeDatas* nodedatas, MeshDatas* meshdatas,
                             MaterialDatas* materialdatas);
    bool loadFromCache(const std::string& path);
    // False, with a log line, when the GPU data, a skin or the skeleton cannot be made from them.
    bool initFrom(const NodeDatas& nodedatas, const MeshDatas& meshdatas,
                  const MaterialDatas& materialdatas);

    void setTexture(const std::string& texFile);
    void setTexture(Texture2D* texture);
    void setBlendFunc(const BlendFunc& blendFunc) override;
    const BlendFunc& getBlendFunc() const override { return _blend; }
    void setGLProgramState(GLProgramState* glProgramState) override;
    void setGLProgram(GLProgram* glProgram) override;
    void setCullFace(GLenum cullFace);
    void setCullFaceEnabled(bool enable);
    void setLightMask(unsigned int mask) { _lightMask = mask; }
    unsigned int getLightMask() const { return _lightMask; }
    void setForceDepthWrite(bool value) { _forceDepthWrite = value; }
    bool isForceDepthWrite() const { return _forceDepthWrite; }
    // Animations keep their depth writes on for good.
    Action* runAction(Action* action) override;

    ssize_t getMeshCount() const { return _meshes.size(); }
    Mesh* getMeshByIndex(int index) const { return _meshes.at(index); }
    Mesh* getMesh() const { return _meshes.at(0); }
    Mesh* getMeshByName(const std::string& name) const;
    Skeleton3D* getSkeleton() const { return _skeleton; }
    const Vector<MeshVertexData*>& getMeshVertexDatas() const { return _meshVertexDatas; }

    // The world box of the visible meshes; rebuilt only when the world matrix, a mesh's visibility
    // or the mesh list changed.
    const AABB& getAABB() const;
    Rect getBoundingBox() const override;

    // Null, adding nothing, when the skeleton has no bone of that name.
    AttachNode* getAttachNode(const std::string& boneName);
    void removeAttachNode(const std::string& boneName);
    void removeAllAttachNode();

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    // Outside a camera's pass nothing is culled and the lighting choice stays as it was.
    void draw(Renderer* renderer, const Mat4& transform, uint32_t flags) override;

    // Whether the meshes' current programs were chosen with lighting.
    bool isShaderUsingLight() const { return _shaderUsingLight; }

protected:
    Sprite3D() = default;

    // A load waiting for its worker: what the completion needs, and the records being filled.
    struct AsyncLoadParam
    {
        AsyncCallback callback;
        void* callbackParam = nullptr;
        bool result = false;
        std::string modelPath;
        std::string texPath;
        std::unique_ptr<MeshDatas> meshdatas;
        std::unique_ptr<MaterialDatas> materialdatas;
        std::unique_ptr<NodeDatas> nodedatas;
    };

    void afterAsyncLoad();
    static void completeAsyncLoad(void* node);

    // Back to an empty model.
    void clearModel();
    // Steps shared by a fresh build and a build from the cache, once the vertex data is in place.
    bool buildFromRecords(const NodeDatas& nodedatas, const MaterialDatas& materialdatas);
    // Stores what this node was built from, unless the path is cached already.
    void addToCache(const std::string& path, std::unique_ptr<NodeDatas> nodedatas,
                    std::unique_ptr<MaterialDatas> materialdatas);
    bool createNode(const NodeData& nodedata, Node* parent, const MaterialDatas& materialdatas,
                    bool singleSprite);
    void createAttachSprite3DNode(const NodeData& nodedata, const MaterialDatas& materialdatas);
    Sprite3D* createSprite3DNode(const NodeData& nodedata, const ModelData& modeldata,
                                 const MaterialDatas& materialdatas);
    MeshIndexData* getMeshIndexData(const std::string& indexId) const;
    // Lit programs are compiled for `lights`, the lights that reach the model.
    void genGLProgramState(bool useLight = false, const LightCounts& lights = LightCounts());
    void onAABBDirty() { _aabbDirty = true; }
    // Records why building the model from its records fails (the first reason counts) and gives
    // false; the caller, who knows the path, logs it once.
    bool refuseBuild(const std::string& reason);
    void logBuildFailure(const std::string& path);
    // Which meshes draw a colour only, as the programs are chosen for them; and whether a mesh
    // started or stopped doing so since.
    void rememberColorOnlyMeshes();
    bool colorOnlyChanged() const;
    // The box of the visible meshes placed by `transform`, kept until it or the meshes change.
    const AABB& aabbAt(const Mat4& transform) const;

    Skeleton3D* _skeleton = nullptr;
    Vector<MeshVertexData*> _meshVertexDatas;
    // The attach nodes are children; the map holds no count of its own.
    std::unordered_map<std::string, AttachNode*> _attachments;
    BlendFunc _blend = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    Vector<Mesh*> _meshes;
    mutable AABB _aabb;
    mutable Mat4 _transformForAABB;
    mutable bool _aabbDirty = true;
    unsigned int _lightMask = 0xFFFFFFFF;
    bool _shaderUsingLight = false;
    // The lights the lit programs were compiled for, and which meshes drew a colour only then.
    LightCounts _shaderLights;
    std::vector<bool> _colorOnlyMeshes;
    std::string _buildFailure;
    bool _forceDepthWrite = false;
    AsyncLoadParam _asyncLoadParam;
};

} // namespace kite
