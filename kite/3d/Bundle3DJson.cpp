// The ".k3t" readers of Bundle3D. rapidjson's getters assert on a type mismatch, so every member
// is tested for its type and every array for its length before it is read.
#include "kite/3d/Bundle3D.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <set>

namespace kite {

namespace {

using JsonValue = rapidjson::Value;

// Gives null both for a value that is not an object and for an absent member, so lookups can be
// chained on values whose type is still unknown. The pointer leads into the document itself and
// holds only while that document is unchanged.
const JsonValue* memberOf(const JsonValue& object, const char* name)
{
    if (!object.IsObject())
        return nullptr;
    const auto found = object.FindMember(name);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

const JsonValue* arrayMember(const JsonValue& object, const char* name)
{
    const JsonValue* value = memberOf(object, name);
    return value && value->IsArray() ? value : nullptr;
}

// Copies by the stored length, so a string with an embedded null character arrives whole. `text`
// keeps its old content when the member is absent or not a string.
bool readString(const JsonValue& object, const char* name, std::string& text)
{
    const JsonValue* value = memberOf(object, name);
    if (!value || !value->IsString())
        return false;
    text.assign(value->GetString(), value->GetStringLength());
    return true;
}

// Leaves `number` untouched on failure, so a caller can set a default first, as
// loadMaterialsJson() does with an opacity of 1.
bool readNumber(const JsonValue& object, const char* name, float& number)
{
    const JsonValue* value = memberOf(object, name);
    if (!value || !value->IsNumber())
        return false;
    number = static_cast<float>(value->GetDouble());
    return true;
}

// At least `count` numbers at the start of an array member.
bool readNumbers(const JsonValue& object, const char* name, float* numbers,
                 rapidjson::SizeType count)
{
    const JsonValue* array = arrayMember(object, name);
    // Extra elements are ignored: with `count` 3, an array of 4 numbers passes and one of 2 fails.
    if (!array || array->Size() < count)
        return false;
    for (rapidjson::SizeType i = 0; i < count; ++i)
    {
        // The numbers before a bad element have already been written by now, so `numbers` may be
        // used only after a true result. For [1, "x", 3] and `count` 3, numbers[0] is 1 and the
        // other two are unwritten.
        if (!(*array)[i].IsNumber())
            return false;
        numbers[i] = static_cast<float>((*array)[i].GetDouble());
    }
    return true;
}

// Demands exactly 16 elements, where readNumbers() alone would take a longer array. A non-number
// among them fails after part of `matrix` may have been overwritten.
bool readMatrix(const JsonValue& object, const char* name, Mat4& matrix)
{
    const JsonValue* array = arrayMember(object, name);
    return array && array->Size() == 16 && readNumbers(object, name, matrix.m, 16);
}

} // namespace

// Must succeed before the other JSON loaders run: they all read `_jsonReader`, and
// loadMeshDatasJsonOld() also relies on `_jsonLength`. Each failing path calls clear() before it
// returns.
bool Bundle3D::loadJson(const std::string& path)
{
    Data data;
    if (!readModelFile(path, &data))
    {
        clear();
        return false;
    }
    _jsonLength = static_cast<size_t>(data.getSize());
    // In-situ parsing decodes strings in place, stops at a null terminator and leaves the
    // document's strings pointing into this buffer. Hence the writable copy, the extra byte, and
    // the need to keep `_jsonBuffer` alive for as long as `_jsonReader` is read.
    _jsonBuffer.reset(new char[_jsonLength + 1]);
    std::memcpy(_jsonBuffer.get(), data.getBytes(), _jsonLength);
    _jsonBuffer[_jsonLength] = '\0';

    // Iterative parsing: a deeply nested document cannot exhaust the stack.
    _jsonReader.ParseInsitu<rapidjson::kParseIterativeFlag>(_jsonBuffer.get());
    if (_jsonReader.HasParseError())
    {
        // The text is put together before clear() because it is taken from the reader's own error
        // state.
        const std::string reason = std::string("not valid JSON (")
                                   + rapidjson::GetParseError_En(_jsonReader.GetParseError())
                                   + " at offset " + std::to_string(_jsonReader.GetErrorOffset())
                                   + ")";
        clear();
        return fail(reason);
    }
    const JsonValue* version = memberOf(_jsonReader, "version");
    // An array is recorded as "1.2" whatever it holds, and a string is taken as it stands. A bare
    // number is neither and is refused. A root that is not an object also ends in the refusal,
    // since memberOf() gives null for it.
    if (version && version->IsArray())
        _version = "1.2";
    else if (version && version->IsString())
        _version = version->GetString();
    else
    {
        clear();
        return fail("the document has no version");
    }
    return true;
}

// Keeps the attributes in document order. On failure those already read stay in `meshData`; both
// callers then drop that mesh.
bool Bundle3D::readJsonAttributes(const JsonValue& mesh, MeshData& meshData)
{
    const JsonValue* attributes = arrayMember(mesh, "attributes");
    if (!attributes)
        return fail("a mesh has no \"attributes\" array");
    for (const JsonValue& element : attributes->GetArray())
    {
        const JsonValue* size = memberOf(element, "size");
        std::string type, name;
        if (!size || !size->IsInt() || size->GetInt() < 0 || size->GetInt() > 64
            || !readString(element, "type", type) || !readString(element, "attribute", name))
            return fail("an attribute lacks its \"size\", \"type\" or \"attribute\"");
        MeshVertexAttrib attribute;
        attribute.size = size->GetInt();
        attribute.type = parseGLType(type);
        attribute.vertexAttrib = parseGLProgramAttribute(name);
        // Computed from the component count alone, at 4 bytes each: a "size" of 3 gives 12. The
        // limit of 64 tested above keeps the result at 256 or less.
        attribute.attribSizeBytes = attribute.size * 4;
        meshData.attributes.push_back(attribute);
    }
    meshData.attributeCount = static_cast<int32_t>(attributes->Size());
    return true;
}

// Needs the mesh's attributes and vertices in place, because countVertices() supplies the bound
// for each index. On failure `indices` may be partly written.
bool Bundle3D::readJsonIndices(const JsonValue& array, const MeshData& mesh,
                               MeshData::IndexArray& indices)
{
    const size_t vertexCount = countVertices(mesh);
    // The list grows but never shrinks. loadMeshDatasJsonOld() passes one already sized by
    // "indexnum": with 6 stated and 3 given, entries 3 to 5 keep their 0. loadMeshDatasJson()
    // passes an empty list, which ends up exactly as long as the array.
    if (indices.size() < array.Size())
        indices.resize(array.Size());
    for (rapidjson::SizeType i = 0; i < array.Size(); ++i)
    {
        const JsonValue& index = array[i];
        // IsUint() also turns away negative and fractional numbers. Together with the upper limit
        // it makes the cast to uint16_t below lossless.
        if (!index.IsUint() || index.GetUint() > 0xFFFF)
            return fail("an index is not a number from 0 to 65535");
        // With 4 vertices the highest index accepted is 3; with no vertices every index fails.
        if (index.GetUint() >= vertexCount)
            return fail("index " + std::to_string(index.GetUint()) + " points past the "
                        + std::to_string(vertexCount) + " vertices");
        indices[i] = static_cast<uint16_t>(index.GetUint());
    }
    return true;
}

// Reads the first element of "mesh" and the first of its "body"; later elements are ignored. The
// mesh is built apart and handed over as the last step, so a failure leaves `meshdatas` as it was.
bool Bundle3D::loadMeshDatasJsonOld(MeshDatas& meshdatas)
{
    const JsonValue* meshes = arrayMember(_jsonReader, "mesh");
    if (!meshes || meshes->Empty())
        return fail("there is no \"mesh\" array");
    const JsonValue& meshValue = (*meshes)[0];
    auto mesh = std::make_unique<MeshData>();
    if (!readJsonAttributes(meshValue, *mesh))
        return false;
    const JsonValue* bodies = arrayMember(meshValue, "body");
    if (!bodies || bodies->Empty())
        return fail("the mesh has no \"body\"");
    const JsonValue& body = (*bodies)[0];
    const JsonValue* vertexSize = memberOf(body, "vertexsize");
    const JsonValue* vertices = arrayMember(body, "vertices");
    const JsonValue* indexNum = memberOf(body, "indexnum");
    const JsonValue* indices = arrayMember(body, "indices");
    if (!vertexSize || !vertexSize->IsUint() || !vertices || !indexNum || !indexNum->IsUint()
        || !indices)
        return fail(
            "the mesh body lacks \"vertexsize\", \"vertices\", \"indexnum\" or \"indices\"");
    // The stated sizes are allocated before the arrays are read: a document cannot hold more
    // numbers than it has characters.
    if (vertexSize->GetUint() > _jsonLength || indexNum->GetUint() > _jsonLength)
        return fail("\"vertexsize\" or \"indexnum\" cannot fit in the file");
    // The arrays may be shorter than the stated sizes but not longer, which keeps the writes into
    // `mesh->vertices` below in bounds.
    if (vertices->Size() > vertexSize->GetUint() || indices->Size() > indexNum->GetUint())
        return fail("more vertices or indices than \"vertexsize\" or \"indexnum\" state");
    mesh->vertexFloatCount = static_cast<int32_t>(vertexSize->GetUint());
    // resize() fills with 0, so a "vertexsize" of 12 with 9 values given leaves the last 3 floats
    // at 0.
    mesh->vertices.resize(vertexSize->GetUint());
    for (rapidjson::SizeType i = 0; i < vertices->Size(); ++i)
    {
        if (!(*vertices)[i].IsNumber())
            return fail("a vertex value is not a number");
        mesh->vertices[i] = static_cast<float>((*vertices)[i].GetDouble());
    }
    MeshData::IndexArray indexList(indexNum->GetUint());
    if (!readJsonIndices(*indices, *mesh, indexList))
        return false;
    // Entries beyond the given indices are 0 and so refer to vertex 0, which readJsonIndices() did
    // not check. Without vertices even that is out of range: an empty "indices" with an "indexnum"
    // of 3 is refused here.
    if (indexList.size() > indices->Size() && countVertices(*mesh) == 0)
        return fail("unstated indices point past the vertices");
    // The box has to be computed before the list is moved into the mesh, since `indexList` can no
    // longer be relied on to hold the indices afterwards.
    mesh->subMeshAABBs.push_back(
        calculateAABB(mesh->vertices, mesh->getPerVertexSize(), indexList));
    mesh->subMeshIndices.push_back(std::move(indexList));
    meshdatas.meshDatas.push_back(std::move(mesh));
    return true;
}

// Every failure inside the loop resets `meshdatas`, so meshes completed in earlier rounds are
// dropped too and the caller gets either all meshes or none.
bool Bundle3D::loadMeshDatasJson(MeshDatas& meshdatas)
{
    const JsonValue* meshes = arrayMember(_jsonReader, "meshes");
    if (!meshes)
        return fail("there is no \"meshes\" array");
    for (const JsonValue& meshValue : meshes->GetArray())
    {
        auto mesh = std::make_unique<MeshData>();
        const JsonValue* vertices = arrayMember(meshValue, "vertices");
        const JsonValue* parts = arrayMember(meshValue, "parts");
        if (!readJsonAttributes(meshValue, *mesh) || !vertices || !parts)
        {
            meshdatas.resetData();
            return fail("a mesh lacks \"attributes\", \"vertices\" or \"parts\"");
        }
        // The vertices are stored before the parts are read, because readJsonIndices() checks each
        // index against them.
        mesh->vertices.reserve(vertices->Size());
        for (const JsonValue& number : vertices->GetArray())
        {
            if (!number.IsNumber())
            {
                meshdatas.resetData();
                return fail("a vertex value is not a number");
            }
            mesh->vertices.push_back(static_cast<float>(number.GetDouble()));
        }
        mesh->vertexFloatCount = static_cast<int32_t>(vertices->Size());
        for (const JsonValue& part : parts->GetArray())
        {
            std::string id;
            const JsonValue* indices = arrayMember(part, "indices");
            MeshData::IndexArray indexList;
            if (!readString(part, "id", id) || !indices)
            {
                meshdatas.resetData();
                return fail("a mesh part lacks its \"id\" or \"indices\"");
            }
            // The reason has already been reported by readJsonIndices(), so only the cleanup
            // remains to be done.
            if (!readJsonIndices(*indices, *mesh, indexList))
            {
                meshdatas.resetData();
                return false;
            }
            // A box of other than 6 numbers is computed.
            const JsonValue* corners = arrayMember(part, "aabb");
            // Filled only when the part stores a box of 6 numbers. In the other case appendPart()
            // gets null, so these unwritten floats are never read.
            float values[6];
            const bool storedBox = corners && corners->Size() == 6;
            if (storedBox && !readNumbers(part, "aabb", values, 6))
            {
                meshdatas.resetData();
                return fail("a part's \"aabb\" holds something other than numbers");
            }
            appendPart(*mesh, id, std::move(indexList), storedBox ? values : nullptr);
        }
        meshdatas.meshDatas.push_back(std::move(mesh));
    }
    return true;
}

bool Bundle3D::loadMaterialsJsonOld(MaterialDatas& materialdatas)
{
    const JsonValue* materials = arrayMember(_jsonReader, "material");
    if (!materials)
        return fail("there is no \"material\" array");
    // An empty "material" array or a first material without "base" counts as success and adds
    // nothing, while a "base" that is present but unusable fails below. Only the first entry of
    // "base" is used.
    if (materials->Empty() || !memberOf((*materials)[0], "base"))
        return true;
    const JsonValue* base = arrayMember((*materials)[0], "base");
    std::string name;
    if (!base || base->Empty() || !readString((*base)[0], "filename", name))
        return fail("the material's \"base\" has no \"filename\"");
    MaterialData material;
    material.textures.push_back(diffuseTexture(textureFilename(name)));
    materialdatas.materials.push_back(std::move(material));
    return true;
}

bool Bundle3D::loadMaterialsJsonTextureList(MaterialDatas& materialdatas)
{
    const JsonValue* materials = arrayMember(_jsonReader, "material");
    if (!materials)
        return fail("there is no \"material\" array");
    // All elements feed this one material: three elements give one material with three textures in
    // array order, and an empty array gives a material with none. Here "textures" is a single
    // string in each element, whereas loadMaterialsJson() expects an array under that name.
    MaterialData material;
    for (const JsonValue& element : materials->GetArray())
    {
        std::string name;
        if (!readString(element, "textures", name))
            return fail("a material element has no \"textures\" name");
        material.textures.push_back(diffuseTexture(textureFilename(name)));
    }
    materialdatas.materials.push_back(std::move(material));
    return true;
}

bool Bundle3D::loadMaterialsJson(MaterialDatas& materialdatas)
{
    const JsonValue* materials = arrayMember(_jsonReader, "materials");
    if (!materials)
        return fail("there is no \"materials\" array");
    for (const JsonValue& element : materials->GetArray())
    {
        MaterialData material;
        if (!readString(element, "id", material.id))
            return fail("a material has no \"id\"");
        // Read only after readNumbers() has returned true. A missing or malformed "diffuse" is not
        // an error; it just leaves `material.color` without a value. With [1, 0, 0] and no
        // "opacity" the colour becomes (1, 0, 0, 1).
        float diffuse[3];
        if (readNumbers(element, "diffuse", diffuse, 3))
        {
            float opacity = 1.0f;
            readNumber(element, "opacity", opacity);
            material.color = Vec4(diffuse[0], diffuse[1], diffuse[2], opacity);
        }
        // A material may leave out "textures", but if the member is present it must be an array,
        // and each entry needs all four strings.
        if (const JsonValue* textures = memberOf(element, "textures"))
        {
            if (!textures->IsArray())
                return fail("the \"textures\" of material \"" + material.id
                            + "\" are not an array");
            for (const JsonValue& textureValue : textures->GetArray())
            {
                std::string name, usage, wrapU, wrapV;
                if (!readString(textureValue, "filename", name)
                    || !readString(textureValue, "type", usage)
                    || !readString(textureValue, "wrapModeU", wrapU)
                    || !readString(textureValue, "wrapModeV", wrapV))
                    return fail("a texture of material \"" + material.id + "\" lacks a member");
                material.textures.push_back(namedTexture(name, usage, wrapU, wrapV));
            }
        }
        materialdatas.materials.push_back(std::move(material));
    }
    return true;
}

bool Bundle3D::loadNodesJson(NodeDatas& nodedatas)
{
    const JsonValue* nodes = arrayMember(_jsonReader, "nodes");
    if (!nodes)
        return fail("there is no \"nodes\" array");
    for (const JsonValue& rootValue : nodes->GetArray())
    {
        std::unique_ptr<NodeData> root = readJsonNode(rootValue, 0);
        // A null root has two meanings: the document is malformed, or this node was rejected.
        // `_failure` tells them apart, so it must be empty when the loop starts. A rejected root
        // is skipped and the rest are still read.
        if (!_failure.empty())
            return false;
        if (!root)
            continue;
        // Only the JSON literal true selects the skeleton list; a missing member, a number or a
        // string sends the root to the ordinary nodes.
        const JsonValue* skeleton = memberOf(rootValue, "skeleton");
        (skeleton && skeleton->IsTrue() ? nodedatas.skeleton : nodedatas.nodes)
            .push_back(std::move(root));
    }
    return true;
}

// Returns null for a malformed node, with the reason passed to fail(), and also for a rejected
// one, without a reason. Callers must check `_failure` before they treat null as "skip this node".
std::unique_ptr<NodeData> Bundle3D::readJsonNode(const JsonValue& value, int depth)
{
    auto node = std::make_unique<NodeData>();
    // The iterative parser accepts any nesting, but this method calls itself for each level, so
    // the depth is limited here. Roots are at depth 0.
    if (depth > kDeepestNode)
    {
        fail("the node tree is deeper than " + std::to_string(kDeepestNode));
        return nullptr;
    }
    if (!readString(value, "id", node->id) || !readMatrix(value, "transform", node->transform))
    {
        fail("a node lacks its \"id\" or a 16-number \"transform\"");
        return nullptr;
    }
    // Rejection is only noted here and acted on at the end. The remaining parts, bones and
    // children are still read, so malformed data below a rejected node fails the whole load.
    bool rejected = false;
    if (const JsonValue* parts = memberOf(value, "parts"))
    {
        if (!parts->IsArray())
        {
            fail("the \"parts\" of node \"" + node->id + "\" are not an array");
            return nullptr;
        }
        for (const JsonValue& partValue : parts->GetArray())
        {
            auto part = std::make_unique<ModelData>();
            if (!readString(partValue, "meshpartid", part->subMeshId)
                || !readString(partValue, "materialid", part->materialId))
            {
                fail("a part of node \"" + node->id + "\" lacks \"meshpartid\" or \"materialid\"");
                return nullptr;
            }
            // The members exist as strings at this point but may be empty. That rejects the node,
            // while an absent member fails the load above.
            if (part->subMeshId.empty() || part->materialId.empty())
            {
                log("Node %s part is missing meshPartId or materialId", node->id.c_str());
                rejected = true;
            }
            if (const JsonValue* bones = memberOf(partValue, "bones"))
            {
                if (!bones->IsArray())
                {
                    fail("the \"bones\" of node \"" + node->id + "\" are not an array");
                    return nullptr;
                }
                for (const JsonValue& bone : bones->GetArray())
                {
                    std::string name;
                    Mat4 inverseBindPose;
                    // A bone without "node" only rejects the node that owns it; one whose "node"
                    // is not a string is malformed and fails below.
                    if (!memberOf(bone, "node"))
                    {
                        rejected = true;
                        continue;
                    }
                    if (!readString(bone, "node", name)
                        || !readMatrix(bone, "transform", inverseBindPose))
                    {
                        fail("a bone of node \"" + node->id + "\" lacks a 16-number \"transform\"");
                        return nullptr;
                    }
                    // The name and its matrix are pushed together, so entry i of `bones` belongs
                    // to entry i of `invBindPose`.
                    part->bones.push_back(std::move(name));
                    part->invBindPose.push_back(inverseBindPose);
                }
            }
            node->modelParts.push_back(std::move(part));
        }
    }
    if (const JsonValue* children = memberOf(value, "children"))
    {
        if (!children->IsArray())
        {
            fail("the \"children\" of node \"" + node->id + "\" are not an array");
            return nullptr;
        }
        for (const JsonValue& childValue : children->GetArray())
        {
            std::unique_ptr<NodeData> child = readJsonNode(childValue, depth + 1);
            // Checked after each child so that a failure deep in the tree stops every level above
            // it. A null child without a failure is left out, and its parent is kept.
            if (!_failure.empty())
                return nullptr;
            if (child)
                node->children.push_back(std::move(child));
        }
    }
    // Drops the node together with the children already attached to it.
    if (rejected)
        return nullptr;
    return node;
}

// Expects two elements in "skin": the first lists the skin bones with their matrices, the second
// is the root of the bone tree. The list is read first, so the names are registered before the
// walk places any bone.
bool Bundle3D::loadSkinDataJson(SkinData* skindata)
{
    const JsonValue* skin = arrayMember(_jsonReader, "skin");
    if (!skin || skin->Empty())
        return fail("there is no \"skin\" array");
    const JsonValue* bones = arrayMember((*skin)[0], "bones");
    if (!bones)
        return fail("the skin has no \"bones\"");
    if (skin->Size() < 2)
        return fail("the skin has no bone tree");
    for (const JsonValue& bone : bones->GetArray())
    {
        std::string name;
        Mat4 bindShape;
        if (!readString(bone, "node", name) || !readMatrix(bone, "bindshape", bindShape))
            return fail("a skin bone lacks its \"node\" or a 16-number \"bindshape\"");
        skindata->addSkinBoneName(name);
        skindata->inverseBindPoses.push_back(bindShape);
    }
    // Takes its size from the finished name list, so it has to come after the loop and before the
    // walk.
    skindata->skinBoneOrigins.assign(skindata->skinBoneNames.size(), Mat4());
    // One set serves the entire walk, which is how a bone that turns up in two distant branches is
    // noticed.
    std::set<int> placed;
    return walkJsonBoneTree((*skin)[1], skindata, placed, 0);
}

bool Bundle3D::walkJsonBoneTree(const JsonValue& value, SkinData* skindata, std::set<int>& placed,
                                int depth)
{
    std::string id;
    Mat4 transform;
    if (depth > kDeepestNode)
        return fail("the bone tree is deeper than " + std::to_string(kDeepestNode));
    // The key must be spelled exactly "tansform" in the document; a bone that carries its matrix
    // under another name is refused.
    if (!readString(value, "id", id) || !readMatrix(value, "tansform", transform))
        return fail("a bone lacks its \"id\" or a 16-number \"tansform\"");
    const int number = skindata->placeBone(id, &transform);
    // Set before the children are visited, because the check on each child compares against it.
    if (depth == 0)
        skindata->rootBoneIndex = number;
    const JsonValue* children = memberOf(value, "children");
    if (!children)
        return true;
    if (!children->IsArray())
        return fail("the \"children\" of bone \"" + id + "\" are not an array");
    for (const JsonValue& childValue : children->GetArray())
    {
        std::string childId;
        if (!readString(childValue, "id", childId))
            return fail("a bone lacks its \"id\"");
        // The child is placed without a matrix here, to get the number for the parent's list; the
        // recursive call places it again with its own. The root is never put in `placed`, hence
        // the separate comparison: if A is the root and B lists A as a child, that comparison
        // refuses it. If B and C both list D, the second insert fails.
        const int child = skindata->placeBone(childId, nullptr);
        // A bone met twice is the child of two parents, of itself or of its own subtree.
        if (child == skindata->rootBoneIndex || !placed.insert(child).second)
            return fail("bone \"" + childId + "\" is its own parent or has two parents");
        skindata->boneChildren[number].push_back(child);
        if (!walkJsonBoneTree(childValue, skindata, placed, depth + 1))
            return false;
    }
    return true;
}

bool Bundle3D::loadAnimationDataJson(const std::string& id, Animation3DData* animationdata)
{
    // The name of the array depends on the version that loadJson() stored.
    const char* memberName = isOldJsonVersion() ? "animation" : "animations";
    const JsonValue* animations = arrayMember(_jsonReader, memberName);
    if (!animations || animations->Empty())
        return fail(std::string("there is no \"") + memberName + "\" array");
    // An empty id asks for the first animation. Otherwise the loop runs to the end without
    // stopping at a match, so the last of several animations with the same id is chosen.
    const JsonValue* chosen = id.empty() ? &(*animations)[0] : nullptr;
    for (const JsonValue& element : animations->GetArray())
    {
        std::string elementId;
        if (!id.empty() && readString(element, "id", elementId) && elementId == id)
            chosen = &element;
    }
    if (!chosen)
        return fail("there is no animation \"" + id + "\"");
    const JsonValue* bones = arrayMember(*chosen, "bones");
    if (!readNumber(*chosen, "length", animationdata->totalTime) || !bones)
        return fail("the animation lacks its \"length\" or \"bones\"");
    for (const JsonValue& bone : bones->GetArray())
    {
        std::string name;
        if (!readString(bone, "boneId", name))
            return fail("an animated bone has no \"boneId\"");
        const JsonValue* keyframes = memberOf(bone, "keyframes");
        // A bone without "keyframes" is skipped before the lookups below, so it gets no entry in
        // the three maps.
        if (!keyframes)
            continue;
        if (!keyframes->IsArray())
            return fail("the \"keyframes\" of bone \"" + name + "\" are not an array");
        // operator[] creates the entry, so a bone with an empty "keyframes" array still appears in
        // all three maps. A bone listed twice has its later keys appended to the earlier ones.
        auto& translations = animationdata->translationKeys[name];
        auto& rotations = animationdata->rotationKeys[name];
        auto& scales = animationdata->scaleKeys[name];
        translations.reserve(keyframes->Size());
        rotations.reserve(keyframes->Size());
        scales.reserve(keyframes->Size());
        for (const JsonValue& key : keyframes->GetArray())
        {
            float time = 0;
            float values[4];
            if (!readNumber(key, "keytime", time))
                return fail("a key of bone \"" + name + "\" has no \"keytime\"");
            // Presence is tested apart from content: an absent channel is skipped, a malformed one
            // fails the load. The three lists may therefore differ in length, and each key carries
            // its own time. Three keys of which two have "rotation" give two rotation entries.
            const bool hasTranslation = memberOf(key, "translation") != nullptr;
            const bool hasRotation = memberOf(key, "rotation") != nullptr;
            const bool hasScale = memberOf(key, "scale") != nullptr;
            if ((hasTranslation && !readNumbers(key, "translation", values, 3)))
                return fail("a \"translation\" of bone \"" + name + "\" is not 3 numbers");
            if (hasTranslation)
                translations.push_back({time, Vec3(values[0], values[1], values[2])});
            if (hasRotation && !readNumbers(key, "rotation", values, 4))
                return fail("a \"rotation\" of bone \"" + name + "\" is not 4 numbers");
            if (hasRotation)
                rotations.push_back({time, Quaternion(values[0], values[1], values[2], values[3])});
            if (hasScale && !readNumbers(key, "scale", values, 3))
                return fail("a \"scale\" of bone \"" + name + "\" is not 3 numbers");
            if (hasScale)
                scales.push_back({time, Vec3(values[0], values[1], values[2])});
        }
    }
    return true;
}

} // namespace kite
