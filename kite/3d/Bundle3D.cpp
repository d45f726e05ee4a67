/*
 * Opens one model file at a time, text or binary, and fills the caller's mesh, material, node,
 * skin and animation structures from it. A successful load comes first; it picks the format by
 * extension, and the section loaders then choose a parser by format and version. Failure reasons
 * meet in one shared string: fail keeps the first, and finish puts it in the log line and clears
 * it. Versions that describe bones through a skin get their nodes rebuilt from that skin.
 */
#include "kite/3d/Bundle3D.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <GLES2/gl2.h>

#include <cctype>
#include <new>
#include <set>

namespace kite {

namespace {

struct NamedValue
{
    const char* name;
    int value;
};

// The array length is deduced, so a table can grow without a count to update. Names must match
// exactly, case included.
template <size_t N>
int lookUp(const NamedValue (&table)[N], const std::string& name, int missing)
{
    for (const NamedValue& row : table)
    {
        if (name == row.name)
            return row.value;
    }
    return missing;
}

// Component types and texture wrap modes share this table. "CLAMP" maps to clamp-to-edge, as
// OpenGL ES 2 has no plain clamp mode.
const NamedValue kGLTypes[] = {
    {"GL_BYTE", GL_BYTE},        {"GL_UNSIGNED_BYTE", GL_UNSIGNED_BYTE},
    {"GL_SHORT", GL_SHORT},      {"GL_UNSIGNED_SHORT", GL_UNSIGNED_SHORT},
    {"GL_INT", GL_INT},          {"GL_UNSIGNED_INT", GL_UNSIGNED_INT},
    {"GL_FLOAT", GL_FLOAT},      {"REPEAT", GL_REPEAT},
    {"CLAMP", GL_CLAMP_TO_EDGE},
};

const NamedValue kProgramAttributes[] = {
    {"VERTEX_ATTRIB_POSITION", 0},    {"VERTEX_ATTRIB_COLOR", 1},
    {"VERTEX_ATTRIB_TEX_COORD", 2},   {"VERTEX_ATTRIB_TEX_COORD1", 3},
    {"VERTEX_ATTRIB_TEX_COORD2", 4},  {"VERTEX_ATTRIB_TEX_COORD3", 5},
    {"VERTEX_ATTRIB_NORMAL", 6},      {"VERTEX_ATTRIB_BLEND_WEIGHT", 7},
    {"VERTEX_ATTRIB_BLEND_INDEX", 8},
};

const NamedValue kTextureUsages[] = {
    {"AMBIENT", static_cast<int>(TextureUsage::Ambient)},
    {"BUMP", static_cast<int>(TextureUsage::Bump)},
    {"DIFFUSE", static_cast<int>(TextureUsage::Diffuse)},
    {"EMISSIVE", static_cast<int>(TextureUsage::Emissive)},
    {"NONE", static_cast<int>(TextureUsage::None)},
    {"NORMAL", static_cast<int>(TextureUsage::Normal)},
    {"REFLECTION", static_cast<int>(TextureUsage::Reflection)},
    {"SHININESS", static_cast<int>(TextureUsage::Shininess)},
    {"SPECULAR", static_cast<int>(TextureUsage::Specular)},
    {"TRANSPARENCY", static_cast<int>(TextureUsage::Transparency)},
};

// Everything up to and including the last "/", or "".
std::string folderOf(const std::string& path)
{
    // "models/orc.k3b" gives "models/", and a bare "orc.k3b" gives "". The slash is kept so that a
    // file name can be appended directly.
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// One node of a rebuilt bone tree with its subtree. A bone reached twice (a tree that is not a
// tree) is not built twice.
std::unique_ptr<NodeData> buildBone(const SkinData& skin, int number, std::set<int>& built)
{
    // Marked before its children are walked, so a child list that leads back to this bone ends the
    // recursion.
    built.insert(number);
    auto node = std::make_unique<NodeData>();
    const int skinBones = static_cast<int>(skin.skinBoneNames.size());
    // Bone numbers run through the skin bones first and then the node bones: with 3 skin bones,
    // number 4 is node bone 1.
    if (number < skinBones)
    {
        node->id = skin.skinBoneNames[number];
        // The origin list may be shorter than the name list; a bone beyond its end keeps the
        // default transform.
        if (number < static_cast<int>(skin.skinBoneOrigins.size()))
            node->transform = skin.skinBoneOrigins[number];
    }
    else
    {
        const size_t nodeBone = static_cast<size_t>(number - skinBones);
        node->id = skin.nodeBoneNames[nodeBone];
        if (nodeBone < skin.nodeBoneOrigins.size())
            node->transform = skin.nodeBoneOrigins[nodeBone];
    }
    const auto children = skin.boneChildren.find(number);
    if (children != skin.boneChildren.end())
    {
        for (int child : children->second)
        {
            if (!built.count(child))
                node->children.push_back(buildBone(skin, child, built));
        }
    }
    return node;
}

} // namespace

Bundle3D* Bundle3D::createBundle()
{
    // Gives null instead of throwing when memory runs out, so the caller has to test the result.
    return new (std::nothrow) Bundle3D();
}

void Bundle3D::destroyBundle(Bundle3D* bundle)
{
    delete bundle;
}

Bundle3D::~Bundle3D()
{
    clear();
}

void Bundle3D::clear()
{
    // Frees the buffers of the format that _isBinary names, so it has to run before that flag
    // changes.
    if (_isBinary)
    {
        _binaryBuffer.clear();
        _binaryReader.init(nullptr, 0);
        _references.clear();
    }
    else
    {
        // The document points into the text: it goes first.
        _jsonReader.SetNull();
        // Emptying the allocator frees the memory the document's values live in, which is why the
        // document is set to null first.
        _jsonReader.GetAllocator().Clear();
        _jsonBuffer.reset();
        _jsonLength = 0;
    }
}

bool Bundle3D::load(const std::string& path)
{
    if (path.empty())
        return false;
    // Asking again for the loaded file costs nothing. A failed load leaves _path empty, so the
    // same path is then tried afresh.
    if (path == _path)
        return true;
    _modelPath = folderOf(path);
    _failure.clear();
    _loadingPath = path;
    _readerRefused = false;
    // The last four characters are compared in lower case, so "Orc.K3B" counts as binary. A path
    // shorter than that yields an empty extension and is refused.
    std::string extension = path.size() < 4 ? std::string() : path.substr(path.size() - 4);
    // The cast matters for bytes above 127: tolower is undefined for negative values other than
    // EOF.
    for (char& c : extension)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

    bool loaded = false;
    if (extension == ".k3t")
    {
        clear();
        _isBinary = false;
        loaded = loadJson(path);
    }
    else if (extension == ".k3b")
    {
        clear();
        _isBinary = true;
        loaded = loadBinary(path);
    }
    else
    {
        clear();
        fail("not a .k3b or .k3t model");
    }
    // Set before finish runs, which reads _path to decide which file its log line names.
    _path = loaded ? path : std::string();
    if (!loaded && _readerRefused)
    {
        // The reader's line said why.
        _failure.clear();
        return false;
    }
    return finish("file", loaded);
}

bool Bundle3D::loadMeshDatas(MeshDatas& meshdatas)
{
    meshdatas.resetData();
    _failure.clear();
    bool result;
    // A version string means something only together with the format: "0.2" selects the old binary
    // parser here, while text files have their own test.
    if (_isBinary)
        result = _version == "0.1" || _version == "0.2" ? loadMeshDatasBinaryOld(meshdatas)
                                                        : loadMeshDatasBinary(meshdatas);
    else
        result =
            isOldJsonVersion() ? loadMeshDatasJsonOld(meshdatas) : loadMeshDatasJson(meshdatas);
    return finish("meshes", result);
}

bool Bundle3D::loadMaterials(MaterialDatas& materialdatas)
{
    materialdatas.resetData();
    _failure.clear();
    bool result;
    // Text files of versions "1.2" and "0.2" each have a material layout of their own; other text
    // versions share the general parser.
    if (_isBinary)
    {
        if (_version == "0.1" || _version == "0.2")
            result = loadMaterialsBinaryOld(materialdatas);
        else
            result = loadMaterialsBinary(materialdatas);
    }
    else if (_version == "1.2")
        result = loadMaterialsJsonOld(materialdatas);
    else if (_version == "0.2")
        result = loadMaterialsJsonTextureList(materialdatas);
    else
        result = loadMaterialsJson(materialdatas);
    return finish("materials", result);
}

bool Bundle3D::loadNodes(NodeDatas& nodedatas)
{
    if (isSkinVersion())
        return rebuildNodesFromSkin(nodedatas);
    _failure.clear();
    // A node section that is missing, cut or damaged leaves the model with the nodes read whole
    // before the damage: its meshes and materials are whole, and a model missing a limb shows
    // where the file broke better than no model at all.
    const bool read = _isBinary ? loadNodesBinary(nodedatas) : loadNodesJson(nodedatas);
    // The return value is not used: damage costs a log line, and the call still succeeds.
    finish("nodes", read, "; the nodes read before it stay");
    return true;
}

bool Bundle3D::loadSkinData(const std::string& id, SkinData* skindata)
{
    if (!skindata)
        return false;
    skindata->resetData();
    _failure.clear();
    return finish("skin", _isBinary ? loadSkinDataBinary(skindata) : loadSkinDataJson(skindata));
}

bool Bundle3D::loadAnimationData(const std::string& id, Animation3DData* animationdata)
{
    if (!animationdata)
        return false;
    animationdata->resetData();
    _failure.clear();
    const bool result = _isBinary ? loadAnimationDataBinary(id, animationdata)
                                  : loadAnimationDataJson(id, animationdata);
    // Unlike nodes, a partly read animation is not kept: on failure the caller gets empty key
    // lists and a length of 0.
    if (!result)
        animationdata->resetData();
    return finish("animation", result);
}

bool Bundle3D::rebuildNodesFromSkin(NodeDatas& nodedatas)
{
    // Most models of these versions have no skin: that is no failure, so nothing is logged.
    SkinData skin;
    const bool skinned = _isBinary ? loadSkinDataBinary(&skin) : loadSkinDataJson(&skin);
    // The skin parser may have left a reason behind, which would otherwise turn up in the log line
    // of a later, unrelated failure.
    _failure.clear();
    if (!skinned)
    {
        // A model without a skin: one part that pairs the one mesh with the first material.
        auto node = std::make_unique<NodeData>();
        node->modelParts.push_back(std::make_unique<ModelData>());
        nodedatas.nodes.push_back(std::move(node));
        return true;
    }
    const int boneCount = static_cast<int>(skin.skinBoneNames.size() + skin.nodeBoneNames.size());
    // The root may come from either list: 20 skin bones and 5 node bones allow 0 to 24. Outside
    // that range the skeleton stays empty, but the mesh part below is still made.
    if (skin.rootBoneIndex >= 0 && skin.rootBoneIndex < boneCount)
    {
        std::set<int> built;
        nodedatas.skeleton.push_back(buildBone(skin, skin.rootBoneIndex, built));
    }
    auto node = std::make_unique<NodeData>();
    auto part = std::make_unique<ModelData>();
    // Only skin bones go into the part; node bones appear in the skeleton alone.
    part->bones = skin.skinBoneNames;
    part->invBindPose = skin.inverseBindPoses;
    node->modelParts.push_back(std::move(part));
    nodedatas.nodes.push_back(std::move(node));
    return true;
}

// Bounds only the vertices the indices name, so parts sharing one vertex array get separate boxes.
// The position must be the first three floats of each vertex.
AABB Bundle3D::calculateAABB(const std::vector<float>& vertices, int stride,
                             const std::vector<uint16_t>& indices)
{
    AABB box;
    // The stride comes in bytes at 4 per float: 32 bytes are 8 floats, so index 5 reads floats 40
    // to 42.
    const size_t floatStride = stride > 0 ? static_cast<size_t>(stride / 4) : 0;
    for (uint16_t index : indices)
    {
        const size_t first = index * floatStride;
        // An index past the vertex data is left out of the box instead of being read.
        if (first + 3 > vertices.size())
            continue;
        const Vec3 point(vertices[first], vertices[first + 1], vertices[first + 2]);
        box.updateMinMax(&point, 1);
    }
    return box;
}

unsigned int Bundle3D::parseGLType(const std::string& name)
{
    // An unknown name gives 0.
    return static_cast<unsigned int>(lookUp(kGLTypes, name, 0));
}

int Bundle3D::parseGLProgramAttribute(const std::string& name)
{
    // Missing names give -1 because 0 is already the position attribute.
    return lookUp(kProgramAttributes, name, -1);
}

TextureUsage Bundle3D::parseGLTextureType(const std::string& name)
{
    return static_cast<TextureUsage>(
        lookUp(kTextureUsages, name, static_cast<int>(TextureUsage::Unknown)));
}

TextureData Bundle3D::diffuseTexture(const std::string& filename)
{
    TextureData texture;
    // Taken as given, without the model's folder in front, so the caller passes a name that is
    // already complete.
    texture.filename = filename;
    texture.type = TextureUsage::Diffuse;
    texture.wrapS = GL_CLAMP_TO_EDGE;
    texture.wrapT = GL_CLAMP_TO_EDGE;
    return texture;
}

TextureData Bundle3D::namedTexture(const std::string& storedName, const std::string& usage,
                                   const std::string& wrapU, const std::string& wrapV) const
{
    TextureData texture;
    // The stored name is relative to the model's folder, which load recorded.
    texture.filename = textureFilename(storedName);
    texture.type = parseGLTextureType(usage);
    texture.wrapS = parseGLType(wrapU);
    texture.wrapT = parseGLType(wrapV);
    return texture;
}

void Bundle3D::appendPart(MeshData& mesh, const std::string& id, MeshData::IndexArray indices,
                          const float* storedBox)
{
    // A stored box is six floats, the minimum corner and then the maximum. Without one the box is
    // computed from the indices, which must happen before they are moved into the mesh below.
    const AABB box = storedBox ? AABB(Vec3(storedBox[0], storedBox[1], storedBox[2]),
                                      Vec3(storedBox[3], storedBox[4], storedBox[5]))
                               : calculateAABB(mesh.vertices, mesh.getPerVertexSize(), indices);
    mesh.subMeshIds.push_back(id);
    mesh.subMeshIndices.push_back(std::move(indices));
    mesh.subMeshAABBs.push_back(box);
    // Taken from the list itself, so the count keeps in step with the parts.
    mesh.subMeshCount = static_cast<int32_t>(mesh.subMeshIndices.size());
}

size_t Bundle3D::countVertices(const MeshData& mesh)
{
    const int floatStride = mesh.getPerVertexSize() / 4;
    // With 32 bytes per vertex, 96 floats make 12 vertices; a cut-off last vertex is not counted.
    // A mesh without attributes has stride 0 and gives 0 instead of dividing by it.
    return floatStride > 0 ? mesh.vertices.size() / static_cast<size_t>(floatStride) : 0;
}

std::string Bundle3D::textureFilename(const std::string& storedName) const
{
    // An empty name stays empty; with the folder added it would look like a real texture path.
    return storedName.empty() ? std::string() : _modelPath + storedName;
}

bool Bundle3D::fail(const std::string& reason)
{
    // The first reason is usually closest to the cause, so later calls on the way out do not
    // replace it. The fixed false result lets a parser report and return in one statement.
    if (_failure.empty())
        _failure = reason;
    return false;
}

bool Bundle3D::readModelFile(const std::string& path, Data* bytes)
{
    FileReader::Kind kind = FileReader::Kind::Missing;
    *bytes = FileUtils::getInstance()->readDataFromFile(path, &kind);
    if (!bytes->isNull())
        return true;
    // Remembered so that load can skip its own log line for this case.
    _readerRefused = kind == FileReader::Kind::Refused;
    // Some kinds may come without an explanation; finish then falls back to its general wording.
    if (const char* why = FileReader::whyNoBytes(kind))
        fail(why);
    return false;
}

bool Bundle3D::finish(const char* what, bool result, const char* outcome)
{
    if (!result)
    {
        // During a failed load _path is already empty, so the path being tried is named; later
        // section failures name the loaded file.
        const std::string& file = _path.empty() ? _loadingPath : _path;
        log("Model %s: cannot read the %s: %s%s", file.c_str(), what,
            _failure.empty() ? "the section is missing or damaged" : _failure.c_str(), outcome);
    }
    // Cleared after success too, so a reason noted along the way cannot reach the next report.
    _failure.clear();
    return result;
}

} // namespace kite
