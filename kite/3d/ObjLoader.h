#pragma once

#include "kite/runtime/FileReader.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kite {

// Parses Wavefront OBJ files and their MTL material libraries into one vertex pool shared by a list
// of shapes (one per group or object). Corners that are equal across the whole file share a vertex.
// Failures come back as an error text, never logged here; numbers are read the same whatever the
// process locale.
class ObjLoader
{
public:
    // One corner of a face, 0-based; -1 for an absent texture coordinate or normal.
    struct VertexIndex
    {
        int32_t v = 0;
        int32_t vt = -1;
        int32_t vn = -1;

        bool operator<(const VertexIndex& other) const
        {
            if (v != other.v)
                return v < other.v;
            if (vt != other.vt)
                return vt < other.vt;
            return vn < other.vn;
        }
    };

    struct Material
    {
        std::string name;
        float ambient[3] = {0, 0, 0};
        float diffuse[3] = {0, 0, 0};
        float specular[3] = {0, 0, 0};
        float transmittance[3] = {0, 0, 0};
        float emission[3] = {0, 0, 0};
        float shininess = 1.0f;
        float ior = 1.0f;
        float dissolve = 1.0f;
        int32_t illum = 0;
        std::string ambientTexture;
        std::string diffuseTexture;
        std::string specularTexture;
        std::string shininessTexture;
        // Statements of the library that have no field, key to value; the first of a key counts.
        std::map<std::string, std::string> extraParameters;
    };

    struct Shape
    {
        std::string name;
        Material material;
        // Three vertex numbers per triangle.
        std::vector<uint16_t> indices;
    };

    struct ShapeSet
    {
        // Three floats per vertex.
        std::vector<float> positions;
        // Three floats per vertex when any corner of the file carries a normal, else empty; a vertex
        // without one gets zeros.
        std::vector<float> normals;
        // Two floats per vertex when any corner carries a texture coordinate, else empty.
        std::vector<float> texcoords;
        std::vector<Shape> shapes;
    };

    using MaterialMap = std::map<std::string, Material>;

    // Parses an OBJ file; its material libraries are looked up under mtlBasePath when given. ""
    // on success. A material library that cannot be read is no failure: its error text is added to
    // `warnings` when given (unless the file reader refused it, which its own line says), and its
    // faces keep the current material. `kind`, when given, says what the reader found at the OBJ
    // file: a refused one has the reader's line, and its error text would say it again.
    static std::string loadObj(ShapeSet& shapes, const std::string& filename,
                               const char* mtlBasePath, std::string* warnings = nullptr,
                               FileReader::Kind* kind = nullptr);
    // Parses an MTL file into the map, emptied first. "" on success; `kind` as for loadObj.
    static std::string loadMtl(MaterialMap& materials, const std::string& filename,
                               const char* basePath, FileReader::Kind* kind = nullptr);
    static void initMaterial(Material& material);

    // The largest number of vertices a model can use: its indices hold 16 bits.
    static constexpr size_t kMostVertices = 65536;
};

} // namespace kite
