// The ".k3b" readers of Bundle3D.
#include "kite/3d/Bundle3D.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>

namespace kite {

namespace {

// These numbers are what the file stores in Reference::type, and seekToFirstType compares them for
// equality, so they are part of the file format and cannot be renumbered.
enum SectionType : uint32_t
{
    kNodesSection = 2,
    kAnimationsSection = 3,
    kMaterialsSection = 16,
    kMeshesSection = 34,
    kMeshSkinSection = 36,
};

// The smallest size each kind of record can take in a file, which bounds the count a file may
// state for it by the bytes that are left.
constexpr size_t kSmallestReference = 4 + 1 + 4 + 4;
constexpr size_t kSmallestOldAttribute = 4 + 4;
// A component count and two strings, each counted here as nothing but its 4-byte length, because
// either name may be empty. The sizes must stay true lower bounds: one set too high would make
// canHold refuse a valid file.
constexpr size_t kSmallestAttribute = 4 + 4 + 4;
// The attribute count, one attribute, the vertex float count and the part count make 4 + 12 + 4 +
// 4 = 24 bytes, so with 240 bytes left a file can state at most 10 meshes.
constexpr size_t kSmallestMesh = 4 + kSmallestAttribute + 4 + 4;
constexpr size_t kSmallestPart = 4 + 4;
constexpr size_t kSmallestMaterial = 4 + 14 * 4 + 4;
// The id and the file name count one character each, since loadMaterialsBinary refuses an empty
// one. Usage and the two wrap modes may be empty and count as bare lengths, which gives 5 + 5 + 16
// + 12 = 38 bytes.
constexpr size_t kSmallestTexture = (4 + 1) + (4 + 1) + 4 * 4 + 4 + 4 + 4;
constexpr size_t kSmallestModelPart = 4 + 4 + 4 + 4;
constexpr size_t kSmallestBone = 4 + 16 * 4;
constexpr size_t kSmallestLink = 4 + 4 + 16 * 4;
constexpr size_t kSmallestAnimation = 4 + 4 + 4;
constexpr size_t kSmallestAnimationBone = 4 + 4;
// Time and flag byte only: a key whose flags are 0 carries no values at all.
constexpr size_t kSmallestFlaggedKey = 4 + 1;
// Time, rotation, scale and translation: 4 + 16 + 12 + 12 = 44 bytes.
constexpr size_t kSmallestFullKey = 4 + 4 * 4 + 3 * 4 + 3 * 4;

std::string countTooLarge(const char* what, uint32_t count)
{
    return std::string("a count of ") + std::to_string(count) + " " + what
           + " cannot fit in the file";
}

// The old layouts number attributes by usage; most usages are the slot itself.
int32_t slotOfOldUsage(uint32_t usage)
{
    // Usage 2 stays 2, while 3, 4 and 5 become 6, 7 and 8.
    switch (usage)
    {
    case 3:
        return 6;
    case 4:
        return 7;
    case 5:
        return 8;
    default:
        return static_cast<int32_t>(usage);
    }
}

enum class RecordRead
{
    Whole,
    // Read to its end, but left out (a part without its ids).
    Rejected,
    Cut,
};

} // namespace

// Reads just the header and the reference table: 4 identifier bytes, 2 version bytes, a 32-bit
// count, then the entries. Section contents are read later, when a load operation moves the cursor
// with seekToFirstType. Each failure clears the object first, so a half-read table is not left
// behind.
bool Bundle3D::loadBinary(const std::string& path)
{
    // No fail() here: readModelFile has already recorded the reason, or has set _readerRefused
    // because the file reader logged its own line.
    if (!readModelFile(path, &_binaryBuffer))
    {
        clear();
        return false;
    }
    _binaryReader.init(_binaryBuffer.getBytes(),
                       static_cast<std::ptrdiff_t>(_binaryBuffer.getSize()));

    static const unsigned char kIdentifier[4] = {0x43, 0x33, 0x42, 0x00};
    unsigned char identifier[4];
    if (_binaryReader.read(identifier, 1, 4) != 4 || std::memcmp(identifier, kIdentifier, 4) != 0)
    {
        clear();
        return fail("not a .k3b file");
    }
    unsigned char versionBytes[2];
    uint32_t count = 0;
    if (_binaryReader.read(versionBytes, 1, 2) != 2 || !_binaryReader.read(&count))
    {
        clear();
        return fail("the header is cut");
    }
    // Bytes 0 and 3 give "0.3". The section readers choose their layout by comparing this string
    // for equality, so its form must not change; no zero padding is added, and bytes 0 and 10 give
    // "0.10".
    _version = std::to_string(versionBytes[0]) + "." + std::to_string(versionBytes[1]);
    if (!_binaryReader.canHold(count, kSmallestReference))
    {
        clear();
        return fail(countTooLarge("references", count));
    }
    _references.clear();
    for (uint32_t i = 0; i < count; ++i)
    {
        Reference reference;
        if (!_binaryReader.readString(reference.id) || reference.id.empty()
            || !_binaryReader.read(&reference.type) || !_binaryReader.read(&reference.offset))
        {
            clear();
            return fail("reference " + std::to_string(i) + " is cut or has no id");
        }
        _references.push_back(std::move(reference));
    }
    return true;
}

// Searches in file order and stops at the first match. If the offset of that match cannot be
// reached the result is null and later entries are not tried, so callers report a bad offset and
// an absent section with the same message. The pointer refers into _references and does not
// outlive the next change of that table.
Bundle3D::Reference* Bundle3D::seekToFirstType(unsigned int type, const std::string& id)
{
    for (Reference& reference : _references)
    {
        if (reference.type == type && (id.empty() || reference.id == id))
            return _binaryReader.seek(reference.offset, 0) ? &reference : nullptr;
    }
    return nullptr;
}

// Fills the attribute list that countVertices later needs, so it runs before the vertices and
// indices of the mesh are read. The old layout stores usage then size and implies floats; the
// newer one stores size, then the type and slot by name.
bool Bundle3D::readBinaryAttributes(MeshData& mesh, bool oldLayout)
{
    uint32_t count = 0;
    if (!_binaryReader.read(&count) || count == 0)
        return fail("a mesh has no attributes");
    if (!_binaryReader.canHold(count, oldLayout ? kSmallestOldAttribute : kSmallestAttribute))
        return fail(countTooLarge("attributes", count));
    for (uint32_t i = 0; i < count; ++i)
    {
        MeshVertexAttrib attribute;
        uint32_t size = 0;
        if (oldLayout)
        {
            uint32_t usage = 0;
            if (!_binaryReader.read(&usage) || !_binaryReader.read(&size))
                return fail("an attribute is cut");
            attribute.vertexAttrib = slotOfOldUsage(usage);
            attribute.type = GL_FLOAT;
        }
        else
        {
            std::string typeName, attributeName;
            if (!_binaryReader.read(&size) || !_binaryReader.readString(typeName)
                || !_binaryReader.readString(attributeName))
                return fail("an attribute is cut");
            attribute.type = parseGLType(typeName);
            attribute.vertexAttrib = parseGLProgramAttribute(attributeName);
        }
        // A float holds each component: more than a few per attribute is no vertex layout.
        if (size > 64)
            return fail("an attribute of " + std::to_string(size) + " components");
        // The limit above is tested on the unsigned value, before this cast could turn a huge size
        // negative. Each component takes 4 bytes, so a size of 3 gives 12 bytes and the largest
        // accepted size, 64, gives 256.
        attribute.size = static_cast<int32_t>(size);
        attribute.attribSizeBytes = attribute.size * 4;
        mesh.attributes.push_back(attribute);
    }
    if (!oldLayout)
        mesh.attributeCount = static_cast<int32_t>(count);
    return true;
}

// The stored count is in floats, not vertices: 4 vertices of 8 floats are stored as 32. It is
// checked against the bytes left before the resize, so a false count fails without a large
// allocation.
bool Bundle3D::readBinaryVertices(MeshData& mesh)
{
    uint32_t count = 0;
    if (!_binaryReader.read(&count) || count == 0)
        return fail("a mesh has no vertices");
    if (!_binaryReader.canHold(count, sizeof(float)))
        return fail(countTooLarge("vertex floats", count));
    mesh.vertices.resize(count);
    if (_binaryReader.read(mesh.vertices.data(), sizeof(float), count)
        != static_cast<std::ptrdiff_t>(count))
        return fail("the vertices are cut");
    mesh.vertexFloatCount = static_cast<int32_t>(count);
    return true;
}

// Needs the attributes and vertices of the mesh to be in place already, because they set the bound
// for the indices. A count of zero is accepted and gives an empty list.
bool Bundle3D::readBinaryIndices(MeshData& mesh, MeshData::IndexArray& indices)
{
    uint32_t count = 0;
    if (!_binaryReader.read(&count))
        return fail("an index count is cut");
    if (!_binaryReader.canHold(count, sizeof(uint16_t)))
        return fail(countTooLarge("indices", count));
    indices.resize(count);
    // An empty vector may have a null data pointer, so nothing is read for a count of zero.
    if (count
        && _binaryReader.read(indices.data(), sizeof(uint16_t), count)
               != static_cast<std::ptrdiff_t>(count))
        return fail("the indices are cut");
    // With 32 floats at 8 per vertex there are 4 vertices: index 3 passes and index 4 fails.
    // Left-over floats that do not fill a vertex do not raise the bound.
    const size_t vertexCount = countVertices(mesh);
    for (uint16_t index : indices)
    {
        if (index >= vertexCount)
            return fail("index " + std::to_string(index) + " points past the "
                        + std::to_string(vertexCount) + " vertices");
    }
    return true;
}

// This layout holds one mesh with one index list, and no id or box for it. The mesh joins the
// output only once it has been read whole, so a failure leaves meshdatas as it was.
bool Bundle3D::loadMeshDatasBinaryOld(MeshDatas& meshdatas)
{
    if (!seekToFirstType(kMeshesSection))
        return fail("there is no mesh section");
    auto mesh = std::make_unique<MeshData>();
    MeshData::IndexArray indices;
    if (!readBinaryAttributes(*mesh, true) || !readBinaryVertices(*mesh)
        || !readBinaryIndices(*mesh, indices))
        return false;
    // The box has to be computed before the next line moves the indices away.
    mesh->subMeshAABBs.push_back(calculateAABB(mesh->vertices, mesh->getPerVertexSize(), indices));
    mesh->subMeshIndices.push_back(std::move(indices));
    meshdatas.meshDatas.push_back(std::move(mesh));
    return true;
}

// Reads every mesh with its parts in one pass. The records have no stored length, so each field
// must be consumed exactly for the next one to be found, and the first damage ends the whole
// operation.
bool Bundle3D::loadMeshDatasBinary(MeshDatas& meshdatas)
{
    if (!seekToFirstType(kMeshesSection))
        return fail("there is no mesh section");
    uint32_t meshCount = 0;
    if (!_binaryReader.read(&meshCount))
        return fail("the mesh count is cut");
    if (!_binaryReader.canHold(meshCount, kSmallestMesh))
        return fail(countTooLarge("meshes", meshCount));
    // Versions up to "0.5" store no part boxes.
    const bool storedBoxes = _version != "0.3" && _version != "0.4" && _version != "0.5";
    for (uint32_t m = 0; m < meshCount; ++m)
    {
        auto mesh = std::make_unique<MeshData>();
        bool whole = readBinaryAttributes(*mesh, false) && readBinaryVertices(*mesh);
        uint32_t partCount = 1;
        // A part count that cannot be read means fewer than 4 bytes are left. Taking it as 1 lets
        // the check below fail, since a part needs 8 bytes, and selects the message about cut
        // parts instead of one about a count.
        if (whole && !_binaryReader.read(&partCount))
            partCount = 1;
        if (whole && !_binaryReader.canHold(partCount, kSmallestPart))
            whole =
                fail(partCount == 1 ? "a mesh's parts are cut" : countTooLarge("parts", partCount));
        for (uint32_t p = 0; whole && p < partCount; ++p)
        {
            std::string partId;
            MeshData::IndexArray indices;
            if (!_binaryReader.readString(partId))
            {
                whole = fail("a part id is cut");
                break;
            }
            if (!readBinaryIndices(*mesh, indices))
            {
                whole = false;
                break;
            }
            // Versions "0.3" to "0.5" go from the indices straight to the next part. Reading six
            // floats there would swallow 24 bytes of that part, so the read is skipped and
            // appendPart gets a null box.
            float corners[6];
            if (storedBoxes && _binaryReader.read(corners, sizeof(float), 6) != 6)
            {
                whole = fail("a part's box is cut");
                break;
            }
            appendPart(*mesh, partId, std::move(indices), storedBoxes ? corners : nullptr);
        }
        if (!whole)
        {
            // Also drops the meshes completed in earlier rounds, so the caller gets all meshes or
            // none.
            meshdatas.resetData();
            return false;
        }
        meshdatas.meshDatas.push_back(std::move(mesh));
    }
    return true;
}

bool Bundle3D::loadMaterialsBinaryOld(MaterialDatas& materialdatas)
{
    if (!seekToFirstType(kMaterialsSection))
        return fail("there is no material section");
    uint32_t count = 1;
    // Only "0.2" stores a count. In other versions the first name follows at once, and reading a
    // count would consume its length.
    if (_version == "0.2" && !_binaryReader.read(&count))
        count = 1;
    // An empty or cut name ends the list, so the count is never allocated for.
    for (uint32_t i = 0; i < count; ++i)
    {
        const std::string name = _binaryReader.readString();
        if (name.empty())
        {
            // In "0.1" the single name is required, so an empty one is an error. Otherwise it just
            // ends the list, and the result is true even with no material added.
            if (_version == "0.1")
                return fail("the texture name is empty");
            break;
        }
        MaterialData material;
        material.textures.push_back(diffuseTexture(_modelPath + name));
        materialdatas.materials.push_back(std::move(material));
    }
    return true;
}

bool Bundle3D::loadMaterialsBinary(MaterialDatas& materialdatas)
{
    if (!seekToFirstType(kMaterialsSection))
        return fail("there is no material section");
    uint32_t count = 1;
    // As with mesh parts, an unreadable count becomes 1 and is then refused, because one material
    // needs at least 4 + 56 + 4 = 64 bytes.
    if (!_binaryReader.read(&count))
        count = 1;
    if (!_binaryReader.canHold(count, kSmallestMaterial))
        return fail(count == 1 ? "the materials are cut" : countTooLarge("materials", count));
    for (uint32_t m = 0; m < count; ++m)
    {
        MaterialData material;
        // Ambient, diffuse and emissive colours, opacity, specular colour and shininess.
        float colors[14];
        if (!_binaryReader.readString(material.id)
            || _binaryReader.read(colors, sizeof(float), 14) != 14)
            return fail("a material is cut");
        // Floats 3 to 5 are the diffuse colour and float 9 is the opacity, which becomes alpha.
        // The other ten are read only to bring the cursor to the texture count.
        material.color = Vec4(colors[3], colors[4], colors[5], colors[9]);
        float unused[4];
        uint32_t textureCount = 1;
        if (!_binaryReader.read(&textureCount))
            textureCount = 1;
        if (!_binaryReader.canHold(textureCount, kSmallestTexture))
            return fail(textureCount == 1 ? "a material's textures are cut"
                                          : countTooLarge("textures", textureCount));
        for (uint32_t t = 0; t < textureCount; ++t)
        {
            std::string id, name, usage, wrapU, wrapV;
            if (!_binaryReader.readString(id) || id.empty() || !_binaryReader.readString(name)
                || name.empty())
                return fail("a texture of material \"" + material.id
                            + "\" has no id or no file name");
            // The four floats between the file name and the usage are not kept, but they must be
            // consumed to reach the three strings after them.
            if (_binaryReader.read(unused, sizeof(float), 4) != 4
                || !_binaryReader.readString(usage) || !_binaryReader.readString(wrapU)
                || !_binaryReader.readString(wrapV))
                return fail("a texture of material \"" + material.id + "\" is cut");
            material.textures.push_back(namedTexture(name, usage, wrapU, wrapV));
            material.textures.back().id = id;
        }
        materialdatas.materials.push_back(std::move(material));
    }
    return true;
}

// Needs _failure to be empty on entry: it is both the loop's stop signal and the result. A root
// left out for a part without ids comes back null without a failure, so the loop goes on to the
// next root.
bool Bundle3D::loadNodesBinary(NodeDatas& nodedatas)
{
    if (!seekToFirstType(kNodesSection))
        return fail("there is no node section");
    uint32_t rootCount = 0;
    if (!_binaryReader.read(&rootCount))
        return fail("the node count is cut");
    // Every record takes bytes of its own, so a count larger than the file holds ends at the
    // first record that cannot be read whole; the records read whole before it stay.
    for (uint32_t i = 0; i < rootCount && _failure.empty(); ++i)
    {
        bool skeleton = false;
        if (std::unique_ptr<NodeData> root = readBinaryNode(skeleton, 0))
            (skeleton ? nodedatas.skeleton : nodedatas.nodes).push_back(std::move(root));
    }
    return _failure.empty();
}

// Reads one node record and, by recursion, its children. Null has two meanings: with a failure
// recorded the section ends here; without one, only this node is dropped and the cursor stands at
// its next sibling. The caller passes `skeleton` as false and gets true when the node, or a
// descendant that was kept, carries the flag. Such a root goes to the skeleton list instead of the
// plain one.
std::unique_ptr<NodeData> Bundle3D::readBinaryNode(bool& skeleton, int depth)
{
    // The root has depth 0, so depth 256 is still read and 257 fails.
    if (depth > kDeepestNode)
    {
        fail("the node tree is deeper than " + std::to_string(kDeepestNode));
        return nullptr;
    }
    auto node = std::make_unique<NodeData>();
    // A record that cannot be read whole (the file ends in it, or a count in it runs past the
    // end) ends the node section: it is left out, and what follows is not read.
    const auto cut = [&node, this](const char* where) {
        fail("node \"" + node->id + "\" is cut " + where);
        return nullptr;
    };
    uint8_t skeletonFlag = 0;
    uint32_t partCount = 0;
    if (!_binaryReader.readString(node->id) || !_binaryReader.read(&skeletonFlag)
        || !_binaryReader.readMatrix(node->transform) || !_binaryReader.read(&partCount))
        return cut("before its parts");
    if (!_binaryReader.canHold(partCount, kSmallestModelPart))
        return cut(("at its " + std::to_string(partCount) + " parts").c_str());
    bool rejected = false;
    for (uint32_t p = 0; p < partCount; ++p)
    {
        auto part = std::make_unique<ModelData>();
        uint32_t boneCount = 0;
        if (!_binaryReader.readString(part->subMeshId)
            || !_binaryReader.readString(part->materialId) || !_binaryReader.read(&boneCount))
            return cut("in a part");
        if (part->subMeshId.empty() || part->materialId.empty())
        {
            log("Node %s part is missing meshPartId or materialId", node->id.c_str());
            // The rest of the record is still read, so that its siblings are found.
            rejected = true;
        }
        if (!_binaryReader.canHold(boneCount, kSmallestBone))
            return cut(("at a part's " + std::to_string(boneCount) + " bones").c_str());
        for (uint32_t b = 0; b < boneCount; ++b)
        {
            std::string bone;
            Mat4 inverseBindPose;
            if (!_binaryReader.readString(bone) || !_binaryReader.readMatrix(inverseBindPose))
                return cut("in a bone");
            part->bones.push_back(std::move(bone));
            part->invBindPose.push_back(inverseBindPose);
        }
        uint32_t listCount = 0;
        if (!_binaryReader.read(&listCount))
            return cut("in a part");
        if (!_binaryReader.canHold(listCount, sizeof(uint32_t)))
            return cut(("at a part's " + std::to_string(listCount) + " index lists").c_str());
        for (uint32_t l = 0; l < listCount; ++l)
        {
            uint32_t valueCount = 0;
            if (!_binaryReader.read(&valueCount))
                return cut("in an index list");
            if (!_binaryReader.canHold(valueCount, sizeof(uint32_t)))
                return cut(
                    ("at an index list of " + std::to_string(valueCount) + " values").c_str());
            // The values of an index list are not kept, only stepped over relative to the cursor.
            // The check above ensures that the jump ends inside the file: 10 values move it 40
            // bytes.
            _binaryReader.seek(static_cast<std::ptrdiff_t>(valueCount) * 4, 1);
        }
        node->modelParts.push_back(std::move(part));
    }
    uint32_t childCount = 0;
    if (!_binaryReader.read(&childCount))
        return cut("before its children");
    skeleton = skeleton || skeletonFlag != 0;
    // A child cut keeps this node with the children read whole before it.
    for (uint32_t c = 0; c < childCount && _failure.empty(); ++c)
    {
        bool childSkeleton = false;
        if (std::unique_ptr<NodeData> child = readBinaryNode(childSkeleton, depth + 1))
        {
            node->children.push_back(std::move(child));
            skeleton = skeleton || childSkeleton;
        }
    }
    // Tested only after the children have been read, since the cursor must pass them to reach the
    // next sibling. They are dropped together with this node.
    if (rejected)
        return nullptr;
    return node;
}

// Reads the bones with their inverse bind poses, then the root bone, then links that each name a
// child, its parent and the child's transform. placeBone turns names into the indices that the
// hierarchy is stored by.
bool Bundle3D::loadSkinDataBinary(SkinData* skindata)
{
    if (!seekToFirstType(kMeshSkinSection))
        return fail("there is no skin section");
    Mat4 bindShape;
    // This string and the matrix after it are read only to reach the bone count.
    _binaryReader.readString();
    uint32_t boneCount = 0;
    if (!_binaryReader.readMatrix(bindShape) || !_binaryReader.read(&boneCount) || boneCount == 0)
        return fail("the skin has no bones");
    if (!_binaryReader.canHold(boneCount, kSmallestBone))
        return fail(countTooLarge("bones", boneCount));
    for (uint32_t b = 0; b < boneCount; ++b)
    {
        std::string name = _binaryReader.readString();
        Mat4 inverseBindPose;
        if (!_binaryReader.readMatrix(inverseBindPose))
            return fail("a bone is cut");
        skindata->skinBoneNames.push_back(std::move(name));
        skindata->inverseBindPoses.push_back(inverseBindPose);
    }
    // Gives every skin bone a starting origin before the first placeBone call, so the list is as
    // long as skinBoneNames.
    skindata->skinBoneOrigins.assign(boneCount, Mat4());

    const std::string rootName = _binaryReader.readString();
    // The matrix is read into a second variable so that a failed read cannot leave this one partly
    // filled.
    Mat4 rootTransform;
    Mat4 readTransform;
    // A cut root transform leaves the identity.
    if (_binaryReader.readMatrix(readTransform))
        rootTransform = readTransform;
    skindata->rootBoneIndex = skindata->placeBone(rootName, &rootTransform);

    uint32_t linkCount = 0;
    // A file that ends after the root is accepted as a skin without links.
    if (!_binaryReader.read(&linkCount))
        linkCount = 0;
    if (!_binaryReader.canHold(linkCount, kSmallestLink))
        return fail(countTooLarge("links", linkCount));
    std::vector<bool> hasParent;
    for (uint32_t l = 0; l < linkCount; ++l)
    {
        const std::string childName = _binaryReader.readString();
        const std::string parentName = _binaryReader.readString();
        Mat4 transform;
        if (!_binaryReader.readMatrix(transform))
            return fail("a bone link is cut");
        const int child = skindata->placeBone(childName, &transform);
        // A link holds the transform of the child alone, so the parent is placed without one.
        const int parent = skindata->placeBone(parentName, nullptr);
        // Grown on demand to cover the index placeBone returned: with 2 entries, child 5 makes it
        // 6 long, the new ones false.
        if (hasParent.size() <= static_cast<size_t>(child))
            hasParent.resize(child + 1, false);
        // Checked before boneChildren is changed, so a bone enters at most one child list. If b is
        // linked under a and later under c, the second link fails.
        if (child == parent || hasParent[child])
            return fail("bone \"" + childName + "\" is its own parent or has two parents");
        hasParent[child] = true;
        skindata->boneChildren[parent].push_back(child);
    }
    return true;
}

bool Bundle3D::loadAnimationDataBinary(const std::string& id, Animation3DData* animationdata)
{
    const bool counted = _version == "0.3" || _version == "0.4";
    const bool firstSection = _version == "0.1" || _version == "0.2" || counted;
    // From the versions after "0.4" on, each animation has its own section, found by the id with
    // "animation" appended: "run" looks for "runanimation". Older versions, and an empty id, take
    // the first animation section.
    const Reference* section = firstSection || id.empty()
                                   ? seekToFirstType(kAnimationsSection)
                                   : seekToFirstType(kAnimationsSection, id + "animation");
    if (!section)
        return fail("there is no animation section for \"" + id + "\"");
    // Only "0.3" and "0.4" store a count; elsewhere the section holds one animation and its record
    // starts at once.
    uint32_t count = 1;
    if (counted && !_binaryReader.read(&count))
        return fail("the animation count is cut");
    if (!_binaryReader.canHold(count, kSmallestAnimation))
        return fail(countTooLarge("animations", count));
    for (uint32_t a = 0; a < count; ++a)
    {
        // Animations before the wanted one must be read in full to find where the next begins. The
        // reset keeps their keys from mixing with those of the one returned.
        animationdata->resetData();
        std::string animationId;
        if (!readBinaryAnimation(animationdata, animationId))
            return false;
        if (id.empty() || id == animationId)
            return true;
    }
    return fail("there is no animation \"" + id + "\"");
}

bool Bundle3D::readBinaryAnimation(Animation3DData* animationdata, std::string& animationId)
{
    const bool flagged = _version != "0.1" && _version != "0.2" && _version != "0.3";
    uint32_t boneCount = 0;
    if (!_binaryReader.readString(animationId) || !_binaryReader.read(&animationdata->totalTime)
        || !_binaryReader.read(&boneCount))
        return fail("an animation is cut");
    if (!_binaryReader.canHold(boneCount, kSmallestAnimationBone))
        return fail(countTooLarge("animated bones", boneCount));
    for (uint32_t b = 0; b < boneCount; ++b)
    {
        std::string bone;
        uint32_t keyCount = 0;
        if (!_binaryReader.readString(bone) || !_binaryReader.read(&keyCount))
            return fail("an animated bone is cut");
        if (!_binaryReader.canHold(keyCount, flagged ? kSmallestFlaggedKey : kSmallestFullKey))
            return fail(countTooLarge("keys", keyCount));
        // Every animated bone has all three lists, possibly empty. They are reserved only as far as
        // the bytes left could fill them.
        const size_t reserved =
            std::min<size_t>(keyCount, _binaryReader.bytesLeft() / kSmallestFullKey);
        auto& translations = animationdata->translationKeys[bone];
        auto& rotations = animationdata->rotationKeys[bone];
        auto& scales = animationdata->scaleKeys[bone];
        translations.reserve(reserved);
        rotations.reserve(reserved);
        scales.reserve(reserved);
        for (uint32_t k = 0; k < keyCount; ++k)
        {
            float time = 0;
            // Without a stored flag byte all three bits stay set, so the key has a rotation, a
            // scale and a translation.
            uint8_t flags = 0x7;
            if (!_binaryReader.read(&time) || (flagged && !_binaryReader.read(&flags)))
                return fail("a key is cut");
            float values[4];
            // The values follow in the order rotation, scale, translation, so these three tests
            // cannot be reordered. Flags 0x5 mean a rotation and a translation: 5 + 16 + 12 = 33
            // bytes, with no scale key added at this time. The three lists of a bone can therefore
            // differ in length.
            if (flags & 0x1)
            {
                if (_binaryReader.read(values, sizeof(float), 4) != 4)
                    return fail("a key is cut");
                rotations.push_back({time, Quaternion(values[0], values[1], values[2], values[3])});
            }
            if (flags & 0x2)
            {
                if (_binaryReader.read(values, sizeof(float), 3) != 3)
                    return fail("a key is cut");
                scales.push_back({time, Vec3(values[0], values[1], values[2])});
            }
            if (flags & 0x4)
            {
                if (_binaryReader.read(values, sizeof(float), 3) != 3)
                    return fail("a key is cut");
                translations.push_back({time, Vec3(values[0], values[1], values[2])});
            }
        }
    }
    return true;
}

} // namespace kite
