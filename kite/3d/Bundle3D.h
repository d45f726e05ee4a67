#pragma once

#include "kite/runtime/AABB.h"
#include "kite/3d/Animation3DData.h"
#include "kite/3d/BundleReader.h"
#include "kite/3d/MaterialDatas.h"
#include "kite/3d/MeshDatas.h"
#include "kite/3d/NodeDatas.h"
#include "kite/3d/SkinData.h"
#include "kite/runtime/Data.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace kite {

// Reads one ".k3b" (binary) or ".k3t" (JSON) model file and fills the model records on request,
// one kind per operation, with the reader of the file's mode and version. Also hosts the OBJ
// entry. A damaged file makes the operation that meets the damage give false with one log line
// naming the file; nothing is read outside the file and no count from the file is allocated
// before it is known to fit. One thread per object.
class Bundle3D
{
public:
    // An entry of a binary file's reference table.
    struct Reference
    {
        std::string id;
        uint32_t type = 0;
        uint32_t offset = 0;
    };

    static Bundle3D* createBundle();
    static void destroyBundle(Bundle3D* bundle);

    virtual void clear();
    // Opens the file by its (case-insensitive) ".k3b" or ".k3t" extension; the same path again
    // keeps what is loaded.
    virtual bool load(const std::string& path);
    // The id is not used: a file has one skin.
    virtual bool loadSkinData(const std::string& id, SkinData* skindata);
    // "" reads the first animation.
    virtual bool loadAnimationData(const std::string& id, Animation3DData* animationdata);
    virtual bool loadMeshDatas(MeshDatas& meshdatas);
    // Appends to the output without resetting it. True whatever the node section holds: a missing
    // or damaged one logs a line and leaves the nodes read whole before the damage.
    virtual bool loadNodes(NodeDatas& nodedatas);
    virtual bool loadMaterials(MaterialDatas& materialdatas);
    virtual ~Bundle3D();

    // Reads an OBJ file and its material library into one mesh, one material and one node per shape.
    static bool loadObj(MeshDatas& meshdatas, MaterialDatas& materialdatas, NodeDatas& nodedatas,
                        const std::string& fullPath, const char* mtlBasePath = nullptr);

    // The box of the first three floats of each indexed vertex; points past the vertices are skipped.
    static AABB calculateAABB(const std::vector<float>& vertices, int stride,
                              const std::vector<uint16_t>& indices);

    static unsigned int parseGLType(const std::string& name);
    static int parseGLProgramAttribute(const std::string& name);
    static TextureUsage parseGLTextureType(const std::string& name);

    const std::string& getPath() const { return _path; }
    const std::string& getVersion() const { return _version; }

    Bundle3D() = default;

protected:
    bool loadJson(const std::string& path);
    bool loadBinary(const std::string& path);
    // The first reference of that type (and id, unless id is ""), with the cursor at its section.
    Reference* seekToFirstType(unsigned int type, const std::string& id = "");

private:
    // Records why the running operation fails (the first reason counts) and gives false.
    bool fail(const std::string& reason);
    // Logs the recorded reason of a failed operation once, naming the file, followed by `outcome`.
    bool finish(const char* what, bool result, const char* outcome = "");
    // The model file's bytes; false when there are none, with the reason recorded, or with
    // _readerRefused set when the file reader refused the file (its line says why).
    bool readModelFile(const std::string& path, Data* bytes);

    bool rebuildNodesFromSkin(NodeDatas& nodedatas);

    bool loadMeshDatasBinary(MeshDatas& meshdatas);
    bool loadMeshDatasBinaryOld(MeshDatas& meshdatas);
    bool readBinaryAttributes(MeshData& mesh, bool oldLayout);
    bool readBinaryVertices(MeshData& mesh);
    bool readBinaryIndices(MeshData& mesh, MeshData::IndexArray& indices);
    bool loadMaterialsBinary(MaterialDatas& materialdatas);
    bool loadMaterialsBinaryOld(MaterialDatas& materialdatas);
    bool loadNodesBinary(NodeDatas& nodedatas);
    std::unique_ptr<NodeData> readBinaryNode(bool& skeleton, int depth);
    bool readBinaryModelPart(NodeData& node);
    bool loadSkinDataBinary(SkinData* skindata);
    bool loadAnimationDataBinary(const std::string& id, Animation3DData* animationdata);
    bool readBinaryAnimation(Animation3DData* animationdata, std::string& animationId);

    bool loadMeshDatasJson(MeshDatas& meshdatas);
    bool loadMeshDatasJsonOld(MeshDatas& meshdatas);
    bool readJsonAttributes(const rapidjson::Value& mesh, MeshData& meshData);
    bool readJsonIndices(const rapidjson::Value& array, const MeshData& mesh,
                         MeshData::IndexArray& indices);
    bool loadMaterialsJson(MaterialDatas& materialdatas);
    bool loadMaterialsJsonOld(MaterialDatas& materialdatas);
    bool loadMaterialsJsonTextureList(MaterialDatas& materialdatas);
    bool loadNodesJson(NodeDatas& nodedatas);
    std::unique_ptr<NodeData> readJsonNode(const rapidjson::Value& value, int depth);
    bool loadSkinDataJson(SkinData* skindata);
    bool walkJsonBoneTree(const rapidjson::Value& value, SkinData* skindata, std::set<int>& placed,
                          int depth);
    bool loadAnimationDataJson(const std::string& id, Animation3DData* animationdata);

    // A texture of the full material layouts, whose usage and wrap modes are stored by name.
    TextureData namedTexture(const std::string& storedName, const std::string& usage,
                             const std::string& wrapU, const std::string& wrapV) const;
    // A diffuse texture of the layouts that store no wrap mode: those clamp, as OBJ textures do.
    static TextureData diffuseTexture(const std::string& filename);
    // Deeper node trees than this come only from hostile files; walking them would exhaust the stack.
    static constexpr int kDeepestNode = 256;
    // Adds an index list with its id and its box: the stored one (min x, y, z, max x, y, z) or,
    // without one, the box of its vertices.
    static void appendPart(MeshData& mesh, const std::string& id, MeshData::IndexArray indices,
                           const float* storedBox);
    // Whole vertices in the mesh's vertex list: the bound of its indices.
    static size_t countVertices(const MeshData& mesh);
    std::string textureFilename(const std::string& storedName) const;
    bool isOldJsonVersion() const { return _version == "1.2" || _version == "0.2"; }
    bool isSkinVersion() const
    {
        return _version == "0.1" || _version == "1.2" || _version == "0.2";
    }

    std::string _modelPath;
    std::string _path;
    std::string _version;
    std::unique_ptr<char[]> _jsonBuffer;
    std::size_t _jsonLength = 0;
    rapidjson::Document _jsonReader;
    Data _binaryBuffer;
    BundleReader _binaryReader;
    std::vector<Reference> _references;
    bool _isBinary = false;
    // The path of the file being opened or read, for the log line of a failure.
    std::string _loadingPath;
    std::string _failure;
    bool _readerRefused = false;
};

} // namespace kite
