// Bundle3D's OBJ entry: an OBJ file's shapes become one mesh, and one material and one node per shape.
#include "kite/3d/Bundle3D.h"

#include "kite/3d/ObjLoader.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"

#include <GLES2/gl2.h>

namespace kite {

namespace {

void logError(std::string text)
{
    // Strips trailing newlines only; those between several messages in one text stay.
    while (!text.empty() && text.back() == '\n')
        text.pop_back();
    // The text goes in as an argument, not as the format, so a percent sign in a file name or
    // message is printed as it is.
    log("%s", text.c_str());
}

} // namespace

bool Bundle3D::loadObj(MeshDatas& meshdatas, MaterialDatas& materialdatas, NodeDatas& nodedatas,
                       const std::string& fullPath, const char* mtlBasePath)
{
    // The outputs are emptied first and filled only after the file has loaded, so a false result
    // leaves no data from an earlier call.
    meshdatas.resetData();
    materialdatas.resetData();
    nodedatas.resetData();

    // A given `mtlBasePath` is used unchanged. Otherwise the folder of the OBJ file is taken with
    // its separator: "models/car.obj" gives "models/", and a bare "car.obj" gives "".
    std::string basePath;
    if (mtlBasePath)
        basePath = mtlBasePath;
    else
    {
        const size_t separator = fullPath.find_last_of("\\/");
        basePath =
            separator == std::string::npos ? std::string() : fullPath.substr(0, separator + 1);
    }

    ObjLoader::ShapeSet shapes;
    std::string warnings;
    FileReader::Kind kind = FileReader::Kind::Missing;
    const std::string error =
        ObjLoader::loadObj(shapes, fullPath, basePath.c_str(), &warnings, &kind);
    if (!warnings.empty())
        logError(warnings);
    if (!error.empty())
    {
        // A refused file has the reader's line.
        if (kind != FileReader::Kind::Refused)
            logError(error);
        return false;
    }

    auto mesh = std::make_unique<MeshData>();
    // The attributes must be listed in the order in which the loop below writes the floats:
    // position, normal, texture coordinate. With all three, a vertex has 3 + 3 + 2 = 8 floats, or
    // 32 bytes.
    if (!shapes.positions.empty())
        mesh->attributes.push_back({3, GL_FLOAT, 0, 12});
    if (!shapes.normals.empty())
        mesh->attributes.push_back({3, GL_FLOAT, 6, 12});
    if (!shapes.texcoords.empty())
        mesh->attributes.push_back({2, GL_FLOAT, 2, 8});
    const size_t vertexCount = shapes.positions.size() / 3;
    mesh->vertices.reserve(vertexCount * 8);
    // The position count drives the loop, so normals, if there are any, must supply 3 floats for
    // each position, and texture coordinates 2.
    for (size_t i = 0; i < vertexCount; ++i)
    {
        mesh->vertices.insert(mesh->vertices.end(), &shapes.positions[i * 3],
                              &shapes.positions[i * 3] + 3);
        if (!shapes.normals.empty())
            mesh->vertices.insert(mesh->vertices.end(), &shapes.normals[i * 3],
                                  &shapes.normals[i * 3] + 3);
        if (!shapes.texcoords.empty())
            mesh->vertices.insert(mesh->vertices.end(), &shapes.texcoords[i * 2],
                                  &shapes.texcoords[i * 2] + 2);
    }

    // Texture names are resolved against the OBJ file's own folder, even when `mtlBasePath` points
    // elsewhere.
    const size_t slash = fullPath.rfind('/');
    const std::string textureFolder =
        slash == std::string::npos ? std::string() : fullPath.substr(0, slash + 1);
    for (size_t k = 0; k < shapes.shapes.size(); ++k)
    {
        ObjLoader::Shape& shape = shapes.shapes[k];
        // The shape's index ties submesh, material and node part together, so shapes with equal
        // names cannot be mixed up. Shape 2 yields the id "2" in all three places.
        const std::string id = std::to_string(k);

        MaterialData material;
        material.id = id;
        // A library's material colours the shape; a shape without one keeps no colour of its own.
        if (!shape.material.name.empty())
            material.color = Vec4(shape.material.diffuse[0], shape.material.diffuse[1],
                                  shape.material.diffuse[2], 1.0f);
        // One texture entry is added in either case; without a diffuse texture its name is empty.
        material.textures.push_back(diffuseTexture(
            shape.material.diffuseTexture.empty() ? std::string()
                                                  : textureFolder + shape.material.diffuseTexture));
        materialdatas.materials.push_back(std::move(material));

        // Must precede the move of `shape.indices` on the next line, as the box is computed from
        // them.
        mesh->subMeshAABBs.push_back(
            calculateAABB(mesh->vertices, mesh->getPerVertexSize(), shape.indices));
        mesh->subMeshIndices.push_back(std::move(shape.indices));
        mesh->subMeshIds.push_back(id);

        auto node = std::make_unique<NodeData>();
        node->id = shape.name;
        auto part = std::make_unique<ModelData>();
        part->subMeshId = id;
        part->materialId = id;
        node->modelParts.push_back(std::move(part));
        nodedatas.nodes.push_back(std::move(node));
    }
    meshdatas.meshDatas.push_back(std::move(mesh));
    return true;
}

} // namespace kite
