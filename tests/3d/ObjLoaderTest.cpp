/*
 * Checks the OBJ reader at two levels: ObjLoader turning text into shapes and materials, and
 * Bundle3D::loadObj turning a file into mesh, material and node records. The text tests mostly go
 * through parseObj, which writes the text to temporary files and loads it from there. Errors come
 * back as text, with an empty string for success, and parseObj fails the test on any error its
 * caller did not ask to see.
 */
#include "kite/3d/Bundle3D.h"
#include "kite/3d/ObjLoader.h"

#include "tests/3d/ModelFixtures.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TemporaryPath.h"

#include <gtest/gtest.h>

#include <GLES2/gl2.h>

#include <clocale>

using namespace kite;
using namespace kite::test;

namespace {

// Parses OBJ text (with MTL text under "lib.mtl" beside it when given) into shapes.
ObjLoader::ShapeSet parseObj(const std::string& obj, const std::string& mtl = "",
                             std::string* error = nullptr)
{
    const std::string objPath = writeTemporaryFile("shape.obj", obj);
    // Keeps the slash, since the loader puts this string directly before the library's name. With
    // the folder "/tmp/" and process 42, "lib.mtl" is looked up as "/tmp/42-lib.mtl".
    const std::string folder = objPath.substr(0, objPath.rfind('/') + 1);
    if (!mtl.empty())
        writeTemporaryFile("lib.mtl", mtl);
    ObjLoader::ShapeSet shapes;
    // The library's name in the text is that of the temporary file: this process's prefix.
    const std::string result =
        ObjLoader::loadObj(shapes, objPath, (folder + std::to_string(getpid()) + "-").c_str());
    // A caller that passes `error` takes over the check; for the others any error text is a
    // failure.
    if (error)
        *error = result;
    else
        EXPECT_EQ(result, "");
    return shapes;
}

std::vector<uint16_t> indicesOf(const ObjLoader::ShapeSet& shapes, size_t shape = 0)
{
    // A missing shape gives an empty list, so the comparison fails instead of reading past the
    // end.
    return shapes.shapes.size() > shape ? shapes.shapes[shape].indices : std::vector<uint16_t>{};
}

// Positions only, each line ended, so that tests can append their own statements. Faces number
// these corners 1 to 4, while the resulting indices start at 0.
const char* const kSquare = "v 0 0 0\nv 1 0 0\nv 1 1 0\nv 0 1 0\n";

TEST(ObjLoaderText, FacesBecomeFansOverVerticesSharedAcrossTheFile)
{
    // A polygon is split into triangles that share its first corner: 1 2 3 4 becomes 1 2 3 and 1 3
    // 4.
    EXPECT_EQ(indicesOf(parseObj(std::string(kSquare) + "f 1 2 3 4\n")),
              (std::vector<uint16_t>{0, 1, 2, 0, 2, 3}));
    // Negative numbers count back from the last position read: with three read, -3 -2 -1 mean 1 2
    // 3. Positions hold three floats per vertex, so element 3 is the x of vertex 1.
    const ObjLoader::ShapeSet relative = parseObj("v 0 0 0\nv 1 0 0\nv 0 1 0\nf -3 -2 -1\n");
    EXPECT_EQ(indicesOf(relative), (std::vector<uint16_t>{0, 1, 2}));
    EXPECT_EQ(relative.positions[3], 1.0f) << "-2 is the second position";

    // Equal corners share a vertex, across groups too; one position with two normals gives two.
    const ObjLoader::ShapeSet shared = parseObj(
        std::string(kSquare)
        + "vn 0 0 1\nvn 0 0 -1\ng a\nf 1//1 2//1 3//1\ng b\nf 1//1 3//1 4//1\nf 1//2 2//2 3//2\n");
    ASSERT_EQ(shared.shapes.size(), 2u);
    // Group a creates vertices 0, 1 and 2. The first face of b reuses 0 and 2 and adds 3; its
    // second face has the other normal, so it shares nothing and adds 4, 5 and 6. That makes seven
    // vertices, and element 4 * 3 + 2 is the z of the first flipped normal.
    EXPECT_EQ(indicesOf(shared, 1), (std::vector<uint16_t>{0, 2, 3, 4, 5, 6}));
    EXPECT_EQ(shared.positions.size(), 7u * 3);
    EXPECT_EQ(shared.normals.size(), 7u * 3);
    EXPECT_EQ(shared.normals[4 * 3 + 2], -1.0f);

    // Only some corners carry a normal: the others get zeros, one entry per vertex.
    const ObjLoader::ShapeSet partial = parseObj(std::string(kSquare) + "vn 0 1 0\nf 1//1 2 3\n");
    // The normals must stay in step with the positions, or a vertex would read its neighbour's. No
    // corner names a texture coordinate, so that array stays empty instead of being padded.
    EXPECT_EQ(partial.normals, (std::vector<float>{0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_TRUE(partial.texcoords.empty());
}

TEST(ObjLoaderText, GroupsNamesAndMaterialsFollowTheStatements)
{
    const std::string library = "newmtl red\nKd 1 0 0\nmap_Kd my tex.png\r\nnewmtl blue\nKd 0 0 1\n"
                                "newmtl red\nKd 0 1 0\nmap_Kd other.png\nshading smooth\n";
    const ObjLoader::ShapeSet shapes =
        parseObj(std::string("mtllib lib.mtl\n") + kSquare
                     + "g a b\nusemtl blue\nf 1 2 3\nusemtl red\nf 1 3 4\n",
                 library);
    // Changing the material between two faces does not start a new shape; both faces end up in the
    // one group.
    ASSERT_EQ(shapes.shapes.size(), 1u);
    const ObjLoader::Shape& shape = shapes.shapes[0];
    EXPECT_EQ(shape.name, "a") << "\"g a b\" takes the first name";
    EXPECT_EQ(shape.material.name, "red") << "the material at the flush counts for the whole group";
    EXPECT_EQ(shape.material.diffuse[0], 1.0f) << "the first definition of \"red\" wins";
    EXPECT_EQ(shape.material.diffuseTexture, "my tex.png") << "blank kept, carriage return lost";

    ObjLoader::MaterialMap materials;
    const std::string mtlPath = writeTemporaryFile("lib.mtl", library + "newmtl\n");
    ASSERT_EQ(ObjLoader::loadMtl(materials, mtlPath, nullptr), "");
    EXPECT_EQ(materials.count(""), 1u) << "a \"newmtl\" without a name takes the empty name";
    EXPECT_EQ(materials.at("red").extraParameters.count("shading"), 0u)
        << "the discarded definition's statement";

    const ObjLoader::ShapeSet plain = parseObj(std::string(kSquare) + "f 1 2 3\n");
    ASSERT_EQ(plain.shapes.size(), 1u);
    EXPECT_EQ(plain.shapes[0].name, "") << "no \"o\" or \"g\"";
}

TEST(ObjLoaderText, OnlyTheLastLibraryRemains)
{
    // parseObj writes only "lib.mtl", so these two are put beside the OBJ file here, where the
    // same process prefix finds them.
    writeTemporaryFile("first.mtl", "newmtl one\nKd 1 1 1\n");
    writeTemporaryFile("second.mtl", "newmtl two\nKd 0.5 0.5 0.5\n");
    const ObjLoader::ShapeSet shapes =
        parseObj(std::string("mtllib first.mtl\nmtllib second.mtl\n") + kSquare
                 + "usemtl one\nf 1 2 3\ng next\nusemtl two\nf 1 2 3\n");
    ASSERT_EQ(shapes.shapes.size(), 2u);
    EXPECT_EQ(shapes.shapes[0].material.name, "") << "\"one\" left with the first library";
    EXPECT_FLOAT_EQ(shapes.shapes[1].material.diffuse[0], 0.5f);
}

TEST(ObjLoaderText, NumbersAreReadTheSameInAnyLocale)
{
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string the earlier one
    // returned.
    const std::string saved = previous ? previous : "C";
    // A locale whose decimal separator is a comma, where one is installed.
    const bool switched =
        std::setlocale(LC_NUMERIC, "de_DE.UTF-8") || std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    const ObjLoader::ShapeSet shapes = parseObj("v 0.5 0.25 0.125\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    // Restored before the checks, so that later tests do not run under the comma locale. The
    // values are exact in binary, which allows comparing them without a tolerance.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(shapes.positions[0], 0.5f)
        << (switched ? "under a comma locale" : "no comma locale installed");
    EXPECT_EQ(shapes.positions[2], 0.125f);
}

TEST(ObjLoaderText, DamagedFilesAreRefusedWithTheirErrorText)
{
    ObjLoader::ShapeSet shapes;
    // No text was written for this name, so opening it fails, and the message is compared whole,
    // including its line end.
    EXPECT_EQ(ObjLoader::loadObj(shapes, "x.obj", nullptr), "Cannot open file [x.obj]\n");

    // The rows name an element outside what has been read. In the last one three positions exist,
    // so -3 is the furthest a relative number can reach and -4 falls before the first.
    const struct
    {
        const char* obj;
        const char* fault;
    } refused[] = {
        {"v 0 0 0\nf 1 2 3\n", "positions past those read"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1/1 2/1 3/1\n", "a texture coordinate never read"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//2 2//1 3//1\n", "a normal past those read"},
        {"v 0 0 0\nv 1 0 0\nv 0 1 0\nf -4 1 2\n", "a relative number before the first"},
    };
    for (const auto& row : refused)
    {
        std::string error;
        // The shapes are ignored; passing `error` turns off parseObj's own demand for an empty
        // result.
        parseObj(row.obj, "", &error);
        EXPECT_NE(error.find("shape.obj"), std::string::npos) << row.fault << ": " << error;
    }

    // A long comment before the faces is read whole, and the faces after it still count.
    const ObjLoader::ShapeSet afterComment =
        parseObj("#" + std::string(10000, 'c') + "\n" + kSquare + "f 1 2 3\n");
    EXPECT_EQ(indicesOf(afterComment).size(), 3u);
}

TEST(ObjLoaderModel, CubeBecomesOneMeshWithAMaterialAndNodePerShape)
{
    MeshDatas meshes;
    MaterialDatas materials;
    NodeDatas nodes;
    const std::string path = modelFixture("cube.obj");
    ASSERT_TRUE(Bundle3D::loadObj(meshes, materials, nodes, path));
    ASSERT_EQ(meshes.meshDatas.size(), 1u);
    const MeshData& mesh = *meshes.meshDatas[0];
    ASSERT_EQ(mesh.attributes.size(), 3u);
    EXPECT_EQ(mesh.attributes[0].vertexAttrib, 0);
    EXPECT_EQ(mesh.attributes[1].vertexAttrib, 6);
    EXPECT_EQ(mesh.attributes[2].vertexAttrib, 2);
    EXPECT_EQ(mesh.attributes[2].attribSizeBytes, 8);
    // A vertex has 3 + 3 + 2 = 8 floats. The 24 vertices are 6 sides of 4 corners, and the 36
    // indices below are 6 sides of 2 triangles.
    EXPECT_EQ(mesh.vertices.size(), 24u * 8) << "24 vertices";
    ASSERT_EQ(mesh.subMeshIndices.size(), 1u);
    EXPECT_EQ(mesh.subMeshIndices[0].size(), 36u);
    EXPECT_EQ(mesh.subMeshIds, std::vector<std::string>{"0"});
    EXPECT_EQ(mesh.subMeshAABBs[0]._max, Vec3(1, 1, 1));
    ASSERT_EQ(materials.materials.size(), 1u);
    const TextureData& texture = materials.materials[0].textures.at(0);
    EXPECT_EQ(materials.materials[0].id, "0");
    // The stored name has the model's folder in front, and the blank inside it survives.
    EXPECT_EQ(texture.filename, path.substr(0, path.rfind('/') + 1) + "crate face.png");
    EXPECT_EQ(texture.wrapS, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
    EXPECT_EQ(texture.wrapT, static_cast<uint32_t>(GL_CLAMP_TO_EDGE));
    ASSERT_EQ(nodes.nodes.size(), 1u);
    EXPECT_EQ(nodes.nodes[0]->id, "cube");
    EXPECT_EQ(nodes.nodes[0]->modelParts[0]->materialId, "0");
}

TEST(ObjLoaderModel, MissingLibrariesAreLoggedAndTooManyVerticesRefused)
{
    {
        LogCapture log;
        MeshDatas meshes;
        MaterialDatas materials;
        NodeDatas nodes;
        const std::string path = writeTemporaryFile("unlit.obj", std::string("mtllib nowhere.mtl\n")
                                                                     + kSquare + "f 1 2 3\n");
        // A library that cannot be opened costs only the materials: the load still succeeds and
        // the failure goes to the log.
        ASSERT_TRUE(Bundle3D::loadObj(meshes, materials, nodes, path)) << "the faces stay";
        EXPECT_EQ(meshes.meshDatas[0]->subMeshIndices[0].size(), 3u);
        EXPECT_TRUE(log.contains("Cannot open file [")) << log.text();
        EXPECT_TRUE(log.contains("nowhere.mtl"));
    }
    {
        LogCapture log;
        MeshDatas meshes;
        MaterialDatas materials;
        NodeDatas nodes;
        EXPECT_FALSE(
            Bundle3D::loadObj(meshes, materials, nodes, modelFixture("too-many-vertices.obj")));
        // A refused file leaves no mesh behind. Shape indices are 16 bits wide, so they can tell
        // apart 65536 vertices, numbered 0 to 65535.
        EXPECT_TRUE(meshes.meshDatas.empty());
        EXPECT_TRUE(log.contains("too-many-vertices.obj")) << log.text();
        EXPECT_TRUE(log.contains("65536"));
    }
}

} // namespace
