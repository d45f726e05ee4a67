/*
 * Turns OBJ text into a pool of vertices and a list of indexed shapes, one line at a time.
 * Position, normal and texture coordinate statements fill raw arrays in a ShapeBuilder, and faces
 * wait there as index triples until a group or object statement, or the end of the text, exports
 * them as one shape. Export is where indices are checked and equal corners merged. A library
 * statement runs loadMtl in the middle of the walk, so a material has to be loaded before the
 * statement that selects it. The first export error ends the walk and empties the result.
 */
#include "kite/3d/ObjLoader.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Utils.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace kite {

namespace {

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// A carriage return ends a token too, so text with CRLF line ends parses like any other; the line
// feed is already cut off by forEachLine.
bool endsToken(char c)
{
    return c == '\0' || c == ' ' || c == '\t' || c == '\r';
}

const char* skipBlanks(const char* text)
{
    while (isBlank(*text))
        ++text;
    return text;
}

// Whether the line starts with the keyword as a whole word; `rest` then follows its separator.
bool startsWith(const char* line, const char* keyword, const char*& rest,
                bool nameAllowedMissing = false)
{
    const size_t length = std::strlen(keyword);
    if (std::strncmp(line, keyword, length) != 0)
        return false;
    // The character after the keyword decides, so "v" does not take a "vn" line and callers may
    // test their keywords in any order.
    const char after = line[length];
    if (isBlank(after))
    {
        // Only one separator is skipped; further blanks stay in `rest` for the reader that
        // follows.
        rest = line + length + 1;
        return true;
    }
    // Name statements without a name take the empty name.
    if (nameAllowedMissing && (after == '\0' || after == '\r'))
    {
        rest = line + length;
        return true;
    }
    return false;
}

// The number at the front of `text`, whose token ends at a blank, a tab or a carriage return.
float readFloat(const char*& text)
{
    text = skipBlanks(text);
    const char* end = text;
    while (!endsToken(*end))
        ++end;
    // At the end of a line the token is empty and `text` stays on the terminator, so a statement
    // with too few numbers does not run past its line.
    const std::string token(text, end);
    text = end;
    return static_cast<float>(utils::atof(token.c_str()));
}

void readFloats(const char*& text, float* values, int count)
{
    for (int i = 0; i < count; ++i)
        values[i] = readFloat(text);
}

// The first run of non-space characters, "" when there is none.
std::string readName(const char* text)
{
    // The cast is needed because isspace is undefined for negative values other than EOF, which a
    // plain char can hold for non-ASCII bytes.
    while (*text && std::isspace(static_cast<unsigned char>(*text)))
        ++text;
    const char* end = text;
    while (*end && !std::isspace(static_cast<unsigned char>(*end)))
        ++end;
    return std::string(text, end);
}

// n - 1 for a positive number, 0 for 0, and counted back from the end of what was read for a
// negative one.
int32_t fixIndex(int n, size_t countSoFar)
{
    if (n > 0)
        return n - 1;
    if (n == 0)
        return 0;
    // With 8 elements read, -1 gives 7 and -8 gives 0. The sum is made in a signed type, since a
    // negative int added to a size_t would wrap.
    return static_cast<int32_t>(static_cast<long long>(countSoFar) + n);
}

int readInteger(const char*& text)
{
    // atoi stops at a slash but does not report where, so the loop below finds the end of the
    // field. Text that is no number gives 0, which fixIndex turns into the first element.
    const int value = std::atoi(text);
    while (!endsToken(*text) && *text != '/')
        ++text;
    return value;
}

// Accepts v, v/vt, v//vn and v/vt/vn: "5//2" gives v 4 and vn 1 and leaves vt at -1. The counts
// matter for negative numbers only; nothing is checked against them here.
ObjLoader::VertexIndex readCorner(const char*& text, size_t positions, size_t texcoords,
                                  size_t normals)
{
    ObjLoader::VertexIndex corner;
    corner.v = fixIndex(readInteger(text), positions);
    if (*text != '/')
        return corner;
    ++text;
    if (*text == '/')
    {
        ++text;
        corner.vn = fixIndex(readInteger(text), normals);
        return corner;
    }
    corner.vt = fixIndex(readInteger(text), texcoords);
    if (*text == '/')
    {
        ++text;
        corner.vn = fixIndex(readInteger(text), normals);
    }
    return corner;
}

// Calls `handle` with each line of the text (without its line feed), of whatever length.
template <typename Handler>
void forEachLine(const std::string& text, Handler handle)
{
    size_t start = 0;
    while (start < text.size())
    {
        size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        // The copy gives each line its own terminator, which the C string helpers rely on. The
        // pointer handed to `handle` is valid only during that call.
        const std::string line = text.substr(start, end - start);
        if (!handle(skipBlanks(line.c_str())))
            return;
        start = end + 1;
    }
}

std::string cannotOpen(const std::string& path)
{
    return "Cannot open file [" + path + "]\n";
}

// The file's text; false when there is no file. An empty file is an empty list; one the reader
// refused is no file. `kind`, when given, says which.
bool readText(const std::string& path, std::string* text, FileReader::Kind* kind)
{
    FileReader::Kind found = FileReader::Kind::Missing;
    *text = FileUtils::getInstance()->readStringFromFile(path, &found);
    if (kind)
        *kind = found;
    return found == FileReader::Kind::Regular;
}

// The texture name of a "map_" statement: the whole rest, blanks included, less trailing line ends.
std::string readTextureName(const char* rest)
{
    std::string name(rest);
    while (!name.empty() && (name.back() == '\r' || name.back() == '\n'))
        name.pop_back();
    return name;
}

// Builds the vertex pool and the shapes of one parse.
class ShapeBuilder
{
public:
    // Both arguments are kept as references and must outlive the builder.
    ShapeBuilder(ObjLoader::ShapeSet& shapes, const std::string& filename)
        : _shapes(shapes)
        , _filename(filename)
    {
    }

    std::vector<float> positions;
    std::vector<float> normals;
    std::vector<float> texcoords;
    // Faces of the current group. Their indices are not checked until export, so a positive index
    // may refer to an element that follows the face, as long as it is read before the group ends.
    std::vector<std::vector<ObjLoader::VertexIndex>> pendingFaces;

    // Turns the pending faces into a shape, as triangle fans. "" or an error text.
    std::string exportFaceGroupToShape(const std::string& name, const ObjLoader::Material& material)
    {
        // Without faces there is no shape, so an "o" line directly followed by a "g" line leaves
        // no empty entry.
        if (pendingFaces.empty())
            return std::string();
        ObjLoader::Shape shape;
        shape.name = name;
        shape.material = material;
        for (const auto& face : pendingFaces)
        {
            // A face with corners 0 1 2 3 becomes the triangles 0 1 2 and 0 2 3. One with fewer
            // than three corners adds no indices.
            for (size_t k = 2; k < face.size(); ++k)
            {
                for (const ObjLoader::VertexIndex& corner : {face[0], face[k - 1], face[k]})
                {
                    uint16_t vertex = 0;
                    const std::string error = updateVertex(corner, vertex);
                    // Vertices already added stay in the pool and the faces stay pending; loadObj
                    // discards the whole result in this case.
                    if (!error.empty())
                        return error;
                    shape.indices.push_back(vertex);
                }
            }
        }
        _shapes.shapes.push_back(std::move(shape));
        pendingFaces.clear();
        return std::string();
    }

    // Pools without a single given normal or texture coordinate stay empty.
    void finish()
    {
        // Must run after the last export, because the flags are set while vertices are being made.
        if (!_anyNormal)
            _shapes.normals.clear();
        if (!_anyTexcoord)
            _shapes.texcoords.clear();
    }

private:
    // Finds or creates the pool vertex for a corner and returns its number through `vertex`. On an
    // error nothing is added and `vertex` is left alone.
    std::string updateVertex(const ObjLoader::VertexIndex& corner, uint16_t& vertex)
    {
        // A cached corner has passed the checks below before, and the raw arrays only grow, so it
        // needs no second check.
        const auto cached = _vertices.find(corner);
        if (cached != _vertices.end())
        {
            vertex = cached->second;
            return std::string();
        }
        // With 8 positions the array holds 24 floats: index 7 needs 24 and passes, index 8 needs
        // 27 and fails.
        if (corner.v < 0 || static_cast<size_t>(corner.v) * 3 + 3 > positions.size())
            return refersPast("position", corner.v, positions.size() / 3);
        if (corner.vn >= 0 && static_cast<size_t>(corner.vn) * 3 + 3 > normals.size())
            return refersPast("normal", corner.vn, normals.size() / 3);
        if (corner.vt >= 0 && static_cast<size_t>(corner.vt) * 2 + 2 > texcoords.size())
            return refersPast("texture coordinate", corner.vt, texcoords.size() / 2);
        // Exactly -1 means absent. Lower values come from negative numbers that reach back before
        // the first element, such as -4 with 2 normals read, which gives -2.
        if (corner.vn < -1 || corner.vt < -1)
            return refersPast("normal or texture coordinate", std::min(corner.vn, corner.vt), 0);
        const size_t number = _shapes.positions.size() / 3;
        // Only a new vertex counts against the limit; a full pool can still serve corners it
        // already holds.
        if (number >= ObjLoader::kMostVertices)
            return "Model [" + _filename + "] needs more than "
                   + std::to_string(ObjLoader::kMostVertices) + " vertices\n";
        // The three pools grow together, so vertex n starts at 3n in positions and normals and at
        // 2n in texcoords. Skipping one for a corner without that value would shift every later
        // vertex.
        _shapes.positions.insert(_shapes.positions.end(), positions.begin() + corner.v * 3,
                                 positions.begin() + corner.v * 3 + 3);
        // One normal and one texture coordinate per vertex, zeros where the corner has none.
        if (corner.vn >= 0)
        {
            _shapes.normals.insert(_shapes.normals.end(), normals.begin() + corner.vn * 3,
                                   normals.begin() + corner.vn * 3 + 3);
            _anyNormal = true;
        }
        else
        {
            _shapes.normals.insert(_shapes.normals.end(), 3, 0.0f);
        }
        if (corner.vt >= 0)
        {
            _shapes.texcoords.insert(_shapes.texcoords.end(), texcoords.begin() + corner.vt * 2,
                                     texcoords.begin() + corner.vt * 2 + 2);
            _anyTexcoord = true;
        }
        else
        {
            _shapes.texcoords.insert(_shapes.texcoords.end(), 2, 0.0f);
        }
        // The limit check above keeps the number at 65535 or less, so the cast loses nothing.
        vertex = static_cast<uint16_t>(number);
        _vertices.emplace(corner, vertex);
        return std::string();
    }

    std::string refersPast(const char* kind, int32_t number, size_t count) const
    {
        // Adding one turns the 0-based index back into the numbering of the file.
        return "Face of [" + _filename + "] refers to " + kind + " " + std::to_string(number + 1L)
               + " of " + std::to_string(count) + " read\n";
    }

    ObjLoader::ShapeSet& _shapes;
    const std::string& _filename;
    // Kept for the whole parse rather than per shape, which lets different shapes share vertices.
    std::map<ObjLoader::VertexIndex, uint16_t> _vertices;
    bool _anyNormal = false;
    bool _anyTexcoord = false;
};

} // namespace

void ObjLoader::initMaterial(Material& material)
{
    material = Material();
    material.name.clear();
}

std::string ObjLoader::loadMtl(MaterialMap& materials, const std::string& filename,
                               const char* basePath, FileReader::Kind* kind)
{
    // The base path is joined as it stands, so it has to end with its own separator.
    const std::string path = basePath ? std::string(basePath) + filename : filename;
    std::string text;
    if (!readText(path, &text, kind))
        return cannotOpen(path);
    // Emptied only once the file has been read; after a failure the map still holds what it had
    // before.
    materials.clear();

    Material material;
    initMaterial(material);
    // The first definition of a name wins.
    const auto store = [&materials](const Material& finished) {
        materials.emplace(finished.name, finished);
    };
    forEachLine(text, [&](const char* line) {
        const char* rest = nullptr;
        if (*line == '\0' || *line == '#')
            return true;
        if (startsWith(line, "newmtl", rest, true))
        {
            // A material is stored when the next one begins. The first "newmtl" therefore stores
            // the initial material under an empty name, along with any values set before that
            // line.
            store(material);
            initMaterial(material);
            material.name = readName(rest);
        }
        else if (startsWith(line, "Ka", rest))
            readFloats(rest, material.ambient, 3);
        else if (startsWith(line, "Kd", rest))
            readFloats(rest, material.diffuse, 3);
        else if (startsWith(line, "Ks", rest))
            readFloats(rest, material.specular, 3);
        else if (startsWith(line, "Kt", rest))
            readFloats(rest, material.transmittance, 3);
        else if (startsWith(line, "Ke", rest))
            readFloats(rest, material.emission, 3);
        else if (startsWith(line, "Ni", rest))
            material.ior = readFloat(rest);
        else if (startsWith(line, "Ns", rest))
            material.shininess = readFloat(rest);
        else if (startsWith(line, "illum", rest))
            material.illum = std::atoi(skipBlanks(rest));
        else if (startsWith(line, "Tr", rest) || startsWith(line, "d", rest))
            material.dissolve = readFloat(rest);
        else if (startsWith(line, "map_Ka", rest))
            material.ambientTexture = readTextureName(rest);
        else if (startsWith(line, "map_Kd", rest))
            material.diffuseTexture = readTextureName(rest);
        else if (startsWith(line, "map_Ks", rest))
            material.specularTexture = readTextureName(rest);
        else if (startsWith(line, "map_Ns", rest))
            material.shininessTexture = readTextureName(rest);
        else
        {
            // The first space splits key from value, a tab only if the line has no space. A
            // statement with neither is dropped.
            const char* split = std::strchr(line, ' ');
            if (!split)
                split = std::strchr(line, '\t');
            if (split)
                material.extraParameters.emplace(std::string(line, split), std::string(split + 1));
        }
        return true;
    });
    // The last material has no following "newmtl" to store it.
    store(material);
    return std::string();
}

std::string ObjLoader::loadObj(ShapeSet& shapes, const std::string& filename,
                               const char* mtlBasePath, std::string* warnings,
                               FileReader::Kind* kind)
{
    shapes = ShapeSet();
    std::string text;
    if (!readText(filename, &text, kind))
        return cannotOpen(filename);

    ShapeBuilder builder(shapes, filename);
    MaterialMap materials;
    Material material;
    initMaterial(material);
    std::string name;
    std::string error;
    forEachLine(text, [&](const char* line) {
        const char* rest = nullptr;
        if (*line == '\0' || *line == '#')
            return true;
        float values[3];
        if (startsWith(line, "v", rest))
        {
            // Further numbers on the line are ignored.
            readFloats(rest, values, 3);
            builder.positions.insert(builder.positions.end(), values, values + 3);
        }
        else if (startsWith(line, "vn", rest))
        {
            readFloats(rest, values, 3);
            builder.normals.insert(builder.normals.end(), values, values + 3);
        }
        else if (startsWith(line, "vt", rest))
        {
            readFloats(rest, values, 2);
            builder.texcoords.insert(builder.texcoords.end(), values, values + 2);
        }
        else if (startsWith(line, "f", rest))
        {
            std::vector<VertexIndex> face;
            for (rest = skipBlanks(rest); !endsToken(*rest); rest = skipBlanks(rest))
            {
                // The counts are taken at this line, so -1 means the latest element before the
                // face, whatever is read later.
                face.push_back(readCorner(rest, builder.positions.size() / 3,
                                          builder.texcoords.size() / 2,
                                          builder.normals.size() / 3));
                // Skips what readCorner left of the token. In "1/2/3/4" the remaining "/4" would
                // otherwise be read as another corner.
                while (!endsToken(*rest))
                    ++rest;
            }
            builder.pendingFaces.push_back(std::move(face));
        }
        else if (startsWith(line, "usemtl", rest, true))
        {
            // The material current when the group ends counts for all of its faces.
            const auto found = materials.find(readName(rest));
            // `material` is a copy, so it survives a later library replacing the map. An unknown
            // name selects the defaults, not the previous material.
            if (found != materials.end())
                material = found->second;
            else
                initMaterial(material);
        }
        else if (startsWith(line, "mtllib", rest, true))
        {
            FileReader::Kind libraryKind = FileReader::Kind::Missing;
            // A library that is read replaces the materials of earlier ones; one that fails leaves
            // them in place, and parsing goes on either way.
            const std::string libraryError =
                loadMtl(materials, readName(rest), mtlBasePath, &libraryKind);
            if (!libraryError.empty() && warnings && libraryKind != FileReader::Kind::Refused)
                *warnings += libraryError;
        }
        else if (startsWith(line, "o", rest, true))
        {
            // The pending faces belong to the group that ends here, so they are exported before
            // `name` changes.
            error = builder.exportFaceGroupToShape(name, material);
            name = readName(rest);
        }
        else if (startsWith(line, "g", rest, true))
        {
            error = builder.exportFaceGroupToShape(name, material);
            const char* word = skipBlanks(rest);
            const char* end = word;
            while (!endsToken(*end))
                ++end;
            // Only the first word counts: "g wheel left" names the shape "wheel".
            name.assign(word, end);
        }
        return error.empty();
    });
    // The last group is closed by the end of the text. After an error its faces are still pending,
    // and exporting again would repeat the failed work.
    if (error.empty())
        error = builder.exportFaceGroupToShape(name, material);
    if (!error.empty())
    {
        // The caller gets an empty set rather than the shapes finished before the error.
        shapes = ShapeSet();
        return error;
    }
    builder.finish();
    return std::string();
}

} // namespace kite
