/*
 * Builds map records from a TMX document while a SAX parser reports its elements. startElement and
 * endElement keep the stack of open elements and hand over to methods that append a layer, tileset
 * or object group or fill in the newest one, so document order decides what belongs to what.
 * `_parentElement` says where a property goes, and `_dataEncoding` whether tiles come as elements
 * or as collected text. A tileset in its own file is recorded, then replayed through the same
 * handlers. The first refusal sets `_failed`; later elements are then skipped, and parseDocument
 * turns the flag into its result.
 */
#include "kite/tilemaps/TMXMapInfo.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/SAXParser.h"
#include "kite/runtime/Base64.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/Utils.h"
#include "kite/runtime/ZipUtils.h"
#include "kite/scene/ContentScale.h"
#include "kite/tilemaps/TMXLayerSupport.h"

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace kite {
namespace {

// Shared by all readers: it bounds the cells of the map and of each layer, and a new value applies
// to sizes read after the change.
long gMaxCells = TMXMapInfo::kDefaultMaxCells;

// The bytes of a file the map reads; null, logged with the name as the map gave it, when the file
// cannot be read.
Data readFile(const std::string& path, const std::string& name)
{
    FileReader::Kind kind = FileReader::Kind::Missing;
    Data data = FileUtils::getInstance()->readDataFromFile(path, &kind);
    if (data.isNull())
        FileReader::logWhyNoBytes(kind, "TMXMapInfo: cannot read \"%s\"", name.c_str());
    return data;
}

// The map's own elements have no limit on nesting, but a map never needs more than this; a
// deeper document is not a map.
constexpr size_t kMaxOpenElements = 64;

// A missing attribute and an empty one both read as empty text. Use hasAttribute where the two
// must differ, as for a layer's opacity.
std::string attributeText(const ValueMap& attributes, const char* key)
{
    const auto found = attributes.find(key);
    return found != attributes.end() ? found->second.asString() : std::string();
}

Value attributeValue(const ValueMap& attributes, const char* key)
{
    const auto found = attributes.find(key);
    return found != attributes.end() ? found->second : Value();
}

int attributeInt(const ValueMap& attributes, const char* key)
{
    // Missing or non-numeric text gives 0, and a fraction is dropped: "12.7" gives 12.
    return atoi(attributeText(attributes, key).c_str());
}

float attributeFloat(const ValueMap& attributes, const char* key)
{
    return float(utils::atof(attributeText(attributes, key).c_str()));
}

bool hasAttribute(const ValueMap& attributes, const char* key)
{
    return attributes.find(key) != attributes.end();
}

// A side or a tile size: a whole number of at least 1.
bool readWholeNumber(const std::string& text, long* out)
{
    if (text.empty())
        return false;
    char* end = nullptr;
    const double value = strtod(text.c_str(), &end);
    // The whole text must be the number: "32" passes, while "32px", "32.5", "0" and "nan" are
    // refused. The upper bound keeps the value within what a long can hold.
    if (*end != '\0' || !std::isfinite(value) || value < 1 || value > 1e9
        || value != std::floor(value))
        return false;
    *out = long(value);
    return true;
}

// Reads a width and a height in whole numbers of at least 1 into `size`.
bool readWholeSize(const ValueMap& attributes, const char* widthKey, const char* heightKey,
                   Size* size)
{
    // Both sides are parsed before `size` is written, so a refusal leaves it as it was.
    long width = 0, height = 0;
    if (!readWholeNumber(attributeText(attributes, widthKey), &width)
        || !readWholeNumber(attributeText(attributes, heightKey), &height))
        return false;
    *size = Size(float(width), float(height));
    return true;
}

bool fitsCellLimit(const Size& size)
{
    // Multiplied as doubles: two sides of 1e9 give 1e18, which a 32-bit integer product could not
    // hold.
    return double(size.width) * double(size.height) <= double(gMaxCells);
}

size_t cellCount(const Size& size)
{
    // Meant for sizes that passed fitsCellLimit. A layer that fails it sets `_failed`, so neither
    // its data nor its tiles are handled afterwards.
    return size_t(size.width) * size_t(size.height);
}

std::string folderOf(const std::string& path)
{
    // The slash stays on, so a file name can be appended directly: "maps/a.tmx" gives "maps/", and
    // "a.tmx" gives an empty folder.
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Splits a polygon's "x,y x,y ..." into point maps in the file's pixels, shifted by the group
// offset; a point without a comma gives "x" only.
ValueVector readPoints(const std::string& text, const Vec2& offset)
{
    ValueVector points;
    points.reserve(10);
    size_t start = 0;
    // With the offset (32, 0), "0,0 10,5" gives the points (32, 0) and (42, 5).
    while (start <= text.size())
    {
        size_t space = text.find(' ', start);
        if (space == std::string::npos)
            space = text.size();
        const std::string pointText = text.substr(start, space - start);
        start = space + 1;
        ValueMap point;
        const size_t comma = pointText.find(',');
        // Without a comma, substr takes the whole piece as x. The sum is made in double and held
        // to int by wholePart, so a large coordinate plus the offset cannot overflow.
        point["x"] =
            Value(tmx::wholePart(atoi(pointText.substr(0, comma).c_str()) + double(offset.x)));
        if (comma != std::string::npos)
            point["y"] =
                Value(tmx::wholePart(atoi(pointText.c_str() + comma + 1) + double(offset.y)));
        points.emplace_back(std::move(point));
    }
    return points;
}

} // namespace

void TMXMapInfo::setMaxCells(long cells)
{
    gMaxCells = cells;
}

TMXMapInfo* TMXMapInfo::create(const std::string& tmxFile)
{
    // The new object starts with one reference. Success leaves it to the autorelease pool, so a
    // caller that keeps the reader must retain it; failure releases it at once.
    auto* info = new TMXMapInfo();
    if (info->initWithTMXFile(tmxFile))
    {
        info->autorelease();
        return info;
    }
    info->release();
    return nullptr;
}

TMXMapInfo* TMXMapInfo::createWithXML(const std::string& tmxString, const std::string& resourcePath)
{
    auto* info = new TMXMapInfo();
    if (info->initWithXML(tmxString, resourcePath))
    {
        info->autorelease();
        return info;
    }
    info->release();
    return nullptr;
}

TMXMapInfo::TMXMapInfo() = default;
TMXMapInfo::~TMXMapInfo() = default;

// Runs before each parse. An empty argument leaves the stored file name or resource path alone,
// since each init method supplies only one of the two.
void TMXMapInfo::resetParseState(const std::string& fileName, const std::string& resourcePath)
{
    if (!fileName.empty())
        _TMXFileName = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (!resourcePath.empty())
        _resourcePath = resourcePath;
    _objectGroups.reserve(4);
    _currentString.clear();
    _storingCharacters = false;
    _layerAttribs = TMXLayerAttribNone;
    _parentElement = TMXPropertyNone;
    _pendingFirstGID = -1;
}

bool TMXMapInfo::initWithTMXFile(const std::string& tmxFile)
{
    resetParseState(tmxFile, std::string());
    // By the name asked for: a file that is not found has no full path to name in the log.
    return parseXMLFile(tmxFile);
}

bool TMXMapInfo::initWithXML(const std::string& tmxString, const std::string& resourcePath)
{
    resetParseState(std::string(), resourcePath);
    return parseXMLString(tmxString);
}

// Logs the reason and marks the read as failed. It does not stop the parser: the caller must
// return by itself, and startElement and endElement ignore what follows. A message longer than the
// buffer is cut.
void TMXMapInfo::fail(const char* format, ...)
{
    char message[512];
    va_list args;
    va_start(args, format);
    vsnprintf(message, sizeof message, format, args);
    va_end(args);
    log("TMXMapInfo: %s", message);
    _failed = true;
}

bool TMXMapInfo::parseXMLFile(const std::string& xmlFilename)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(xmlFilename);
    const Data data = readFile(path, xmlFilename);
    if (data.isNull())
        return false;
    // The current file is what relative paths resolve against, so it is put back once this
    // document is done.
    const std::string outerFile = _currentFile;
    _currentFile = path;
    const bool parsed =
        parseDocument(reinterpret_cast<const char*>(data.getBytes()), size_t(data.getSize()));
    _currentFile = outerFile;
    return parsed;
}

// Feeds an external tileset file through this reader's own handlers, as if its elements stood
// inside the map's tileset element. The file is parsed once per document into a recording, and a
// second reference to it replays that recording.
void TMXMapInfo::readTilesetFile(const std::string& fileName)
{
    const std::string path = FileUtils::getInstance()->fullPathForFilename(fileName);
    // A file that is not found has no full path: its name stands for it.
    const std::string& key = path.empty() ? fileName : path;
    auto found = _tilesetFiles.find(key);
    if (found == _tilesetFiles.end())
    {
        std::unique_ptr<SAXRecording> recording;
        const Data data = readFile(path, fileName);
        if (!data.isNull())
        {
            recording = std::make_unique<SAXRecording>();
            if (!recording->record(reinterpret_cast<const char*>(data.getBytes()),
                                   size_t(data.getSize()), fileName))
                recording.reset();
        }
        // A null recording is stored too: a file that could not be read or parsed is neither tried
        // nor logged again for this map. The map still loads, without that tileset.
        found = _tilesetFiles.emplace(key, std::move(recording)).first;
    }
    if (!found->second)
        return;
    // During the replay, paths resolve against the tileset file's folder, so its image is looked
    // for beside it and not beside the map.
    const std::string outerFile = _currentFile;
    _currentFile = path;
    found->second->replay(this);
    _currentFile = outerFile;
}

bool TMXMapInfo::parseXMLString(const std::string& xmlString)
{
    if (xmlString.empty())
    {
        log("TMXMapInfo: the map text is empty");
        return false;
    }
    return parseDocument(xmlString.data(), xmlString.size());
}

// Runs the parser over one document with this object as its delegate, then does the checks that
// need the whole document. Both entry points, file and text, end here.
bool TMXMapInfo::parseDocument(const char* bytes, size_t length)
{
    SAXParser parser;
    parser.init("UTF-8");
    parser.setDelegator(this);
    const bool parsed = parser.parse(bytes, length, _currentFile);
    // Recordings last for one document, so a later parse reads the tileset files again.
    _tilesetFiles.clear();
    // The parser has said why a document did not parse.
    if (parsed && !_failed)
        checkLayerCells();
    // A failed read leaves nothing half-open for a later parse with this reader.
    _openElements.clear();
    // Taken after checkLayerCells, which can still fail the read, and before the flag is cleared
    // for the next parse.
    const bool ok = parsed && !_failed;
    _failed = false;
    if (!ok)
    {
        // Text a refused layer was collecting must not start the next one.
        _storingCharacters = false;
        _currentString.clear();
    }
    return ok;
}

// Waits for the end of the document, because a layer without a data element shows no sign of it
// earlier. It stops at the first such layer; parseDocument learns of it through `_failed`, not
// through the return value.
bool TMXMapInfo::checkLayerCells()
{
    for (TMXLayerInfo* layer : _layers)
    {
        if (!layer->_tiles)
        {
            fail("layer \"%s\" has no tile data it can read (XML tiles or base64 only)",
                 layer->_name.c_str());
            return false;
        }
    }
    return true;
}

std::string TMXMapInfo::resolvePath(const std::string& source) const
{
    // The file being read comes first, then the map's own name, then the resource path. In
    // "maps/a.tmx", the source "tiles.png" becomes "maps/tiles.png"; for a map given as text with
    // the resource path "res", it becomes "res/tiles.png".
    const std::string folder = folderOf(_currentFile.empty() ? _TMXFileName : _currentFile);
    if (!folder.empty())
        return folder + source;
    return _resourcePath.empty() ? source : _resourcePath + "/" + source;
}

bool TMXMapInfo::isSkipped(const std::string& name) const
{
    // The stack is walked from the outermost element inwards, so an object group counts as the
    // tileset's only when a tileset is open around it. An object inside tileset, tile, objectgroup
    // is skipped, while one in the map's own objectgroup is read.
    bool inTileset = false;
    for (const std::string& open : _openElements)
    {
        if (open == "imagelayer")
            return true;
        if (open == "tileset")
            inTileset = true;
        else if (inTileset && open == "objectgroup")
            return true;
    }
    // A tileset's own shapes describe its tiles, not the map.
    return name == "imagelayer" || (inTileset && name == "objectgroup");
}

void TMXMapInfo::startElement(void* /*context*/, const char* name, const char** attributeList)
{
    const std::string element = name ? name : "";
    // Judged before the push, so the stack holds just the ancestors. The element is pushed even
    // when skipped, because endElement pops for each end tag.
    const bool skipped = isSkipped(element) || _failed;
    _openElements.push_back(element);
    if (skipped)
        return;
    // The element itself is already counted: the 64th level is accepted and the 65th fails.
    if (_openElements.size() > kMaxOpenElements)
    {
        fail("elements nest deeper than %zu", kMaxOpenElements);
        return;
    }

    ValueMap attributes;
    // The list alternates names and values and ends with a null. If a name came twice, emplace
    // would keep the first value.
    for (const char** pair = attributeList; pair && pair[0] && pair[1]; pair += 2)
        attributes.emplace(pair[0], Value(pair[1]));

    // An element with no branch here, such as the "properties" wrapper, does nothing itself, but
    // its children still arrive and are handled.
    if (element == "map")
        startMap(attributes);
    else if (element == "tileset")
        startTileset(attributes);
    else if (element == "tile")
        startTile(attributes);
    else if (element == "layer")
        startLayer(attributes);
    else if (element == "objectgroup")
        startObjectGroup(attributes);
    else if (element == "image")
        startImage(attributes);
    else if (element == "data")
        startData(attributes);
    else if (element == "chunk")
        fail("layer \"%s\" is chunked (an infinite map), which cannot be drawn",
             _layers.empty() ? "" : _layers.back()->_name.c_str());
    else if (element == "object")
        startObject(attributes);
    else if (element == "property")
        startProperty(attributes);
    else if (element == "polygon")
        startPoints(attributes, "points");
    else if (element == "polyline")
        startPoints(attributes, "polylinePoints");
}

void TMXMapInfo::startMap(const ValueMap& attributes)
{
    // An orientation not listed here leaves `_orientation` as it was.
    const std::string orientation = attributeText(attributes, "orientation");
    if (orientation == "orthogonal")
        _orientation = TMXOrientationOrthogonal;
    else if (orientation == "isometric")
        _orientation = TMXOrientationIsometric;
    else if (orientation == "hexagonal")
        _orientation = TMXOrientationHexagonal;
    else if (orientation == "staggered")
        _orientation = TMXOrientationStaggered;
    // Must follow the choice above, since it compares against `_orientation`.
    logLayoutIfNotTileds(attributes);

    if (!readWholeSize(attributes, "width", "height", &_mapSize) || !fitsCellLimit(_mapSize))
        fail("the map's size \"%s\" x \"%s\" is not whole numbers of at least 1 with at most %ld "
             "cells",
             attributeText(attributes, "width").c_str(),
             attributeText(attributes, "height").c_str(), gMaxCells);
    else if (!readWholeSize(attributes, "tilewidth", "tileheight", &_tileSize))
        fail("the map's tile size \"%s\" x \"%s\" is not whole numbers of at least 1",
             attributeText(attributes, "tilewidth").c_str(),
             attributeText(attributes, "tileheight").c_str());
    _parentElement = TMXPropertyMap;
}

// The layer nodes place staggered and hexagonal tiles one way each; a map laid out another way
// still loads, and says how it will look.
void TMXMapInfo::logLayoutIfNotTileds(const ValueMap& attributes) const
{
    const std::string axis = attributeText(attributes, "staggeraxis");
    const std::string index = attributeText(attributes, "staggerindex");
    if (_orientation == TMXOrientationHexagonal)
    {
        // A missing side length counts as matching. With a tile width of 64, a side of 32 draws as
        // laid out and any other is logged.
        const bool otherSide = hasAttribute(attributes, "hexsidelength")
                               && attributeFloat(attributes, "hexsidelength")
                                      != attributeFloat(attributes, "tilewidth") / 2;
        if ((!axis.empty() && axis != "x") || (!index.empty() && index != "odd") || otherSide)
            log("TMXMapInfo: this hexagonal map is drawn with stagger axis x, stagger index odd "
                "and a side of half the tile width");
    }
    else if (_orientation == TMXOrientationStaggered)
    {
        if ((!axis.empty() && axis != "y") || (!index.empty() && index != "odd"))
            log("TMXMapInfo: this staggered map is drawn with stagger axis y and stagger index "
                "odd");
    }
}

// Handles both forms of tileset. One with a source is a reference, whose file is replayed and
// comes back here without a source; the other holds the tileset itself.
void TMXMapInfo::startTileset(const ValueMap& attributes)
{
    const std::string source = attributeText(attributes, "source");
    if (!source.empty())
    {
        // A tileset file that names another (or itself) would be read without end.
        if (_externalTilesetDepth > 0)
        {
            fail("the tileset file \"%s\" refers to another tileset file \"%s\"",
                 _currentFile.c_str(), source.c_str());
            return;
        }
        // The first GID stands on the map's reference and not in the tileset file, so it is kept
        // here until the replayed tileset element picks it up. endElement switches back to reading
        // the attribute.
        _pendingFirstGID = std::max(attributeInt(attributes, "firstgid"), 0);
        _firstGIDFromAttribute = false;
        // Counted around the replay, so a source met inside a tileset file is recognised as a
        // nested reference and refused.
        ++_externalTilesetDepth;
        readTilesetFile(resolvePath(source));
        --_externalTilesetDepth;
        return;
    }
    auto* tileset = new TMXTilesetInfo();
    tileset->_name = attributeText(attributes, "name");
    if (_firstGIDFromAttribute)
        tileset->_firstGid = uint32_t(std::max(attributeInt(attributes, "firstgid"), 0));
    else
    {
        tileset->_firstGid = uint32_t(std::max(_pendingFirstGID, 0));
        _pendingFirstGID = 0;
    }
    tileset->_spacing = attributeInt(attributes, "spacing");
    tileset->_margin = attributeInt(attributes, "margin");
    if (!readWholeSize(attributes, "tilewidth", "tileheight", &tileset->_tileSize))
        fail("tileset \"%s\" has the tile size \"%s\" x \"%s\", not whole numbers of at least 1",
             tileset->_name.c_str(), attributeText(attributes, "tilewidth").c_str(),
             attributeText(attributes, "tileheight").c_str());
    // The list holds its own reference, so the one from new is dropped. Layers and object groups
    // are handed over the same way.
    _tilesets.pushBack(tileset);
    tileset->release();
}

// The same element name has two meanings: inside a layer it is the next cell, and otherwise it
// opens the properties of a tile in the newest tileset.
void TMXMapInfo::startTile(const ValueMap& attributes)
{
    if (_parentElement == TMXPropertyLayer)
    {
        TMXLayerInfo* layer = _layers.empty() ? nullptr : _layers.back();
        // A layer whose data is not XML tiles has no cells to fill.
        if (!layer || !layer->_tiles || _dataEncoding != "")
            return;
        // Surplus tiles are ignored, so the cursor never passes the array. If there are too few,
        // the rest stay 0 from the calloc in startData.
        if (size_t(_tileCursor) < cellCount(layer->_layerSize))
        {
            // GIDs are unsigned: flipped tiles have the top bit set.
            const unsigned long long gid =
                strtoull(attributeText(attributes, "gid").c_str(), nullptr, 10);
            // A GID that does not fit in 32 bits becomes 0, an empty cell. The cursor still
            // advances, so later tiles keep their places.
            layer->_tiles[_tileCursor] = gid <= UINT32_MAX ? uint32_t(gid) : 0;
            ++_tileCursor;
        }
        return;
    }
    if (_tilesets.empty())
        return;
    // Tile ids count from 0 within their tileset: a first GID of 101 and id 4 give 105, the key
    // for this tile's properties. The sum is made in double and held to int.
    _parentGID =
        tmx::wholePart(double(_tilesets.back()->_firstGid) + attributeInt(attributes, "id"));
    // Starts a fresh map for this GID, replacing an earlier one, so a tile element without
    // properties still has an empty entry.
    _tileProperties[_parentGID] = Value(ValueMap());
    _parentElement = TMXPropertyTile;
}

void TMXMapInfo::startLayer(const ValueMap& attributes)
{
    auto* layer = new TMXLayerInfo();
    layer->_name = attributeText(attributes, "name");
    if (!readWholeSize(attributes, "width", "height", &layer->_layerSize)
        || !fitsCellLimit(layer->_layerSize))
        fail("layer \"%s\" has the size \"%s\" x \"%s\", not whole numbers of at least 1 with at "
             "most %ld cells",
             layer->_name.c_str(), attributeText(attributes, "width").c_str(),
             attributeText(attributes, "height").c_str(), gMaxCells);
    // A layer is visible and fully opaque unless its attributes say otherwise.
    layer->_visible =
        !hasAttribute(attributes, "visible") || attributeValue(attributes, "visible").asBool();
    // The fraction is scaled and cut to a whole number: 0.5 gives 127.5, stored as 127.
    layer->_opacity =
        hasAttribute(attributes, "opacity")
            ? uint8_t(tmx::wholePart(double(attributeFloat(attributes, "opacity")) * 255))
            : 255;
    layer->_offset = Vec2(attributeFloat(attributes, "x"), attributeFloat(attributes, "y"));
    _layers.pushBack(layer);
    layer->release();
    _parentElement = TMXPropertyLayer;
}

void TMXMapInfo::startObjectGroup(const ValueMap& attributes)
{
    auto* group = new TMXObjectGroup();
    group->setGroupName(attributeText(attributes, "name"));
    // The offset is given in tiles and kept in pixels: x = 2 with tiles 32 wide gives 64. This
    // needs the tile size that startMap has read.
    group->setPositionOffset(Vec2(attributeFloat(attributes, "x") * _tileSize.width,
                                  attributeFloat(attributes, "y") * _tileSize.height));
    _objectGroups.pushBack(group);
    group->release();
    _parentElement = TMXPropertyObjectGroup;
}

// startElement has already pushed the image itself, so the entry before the last is its parent.
void TMXMapInfo::startImage(const ValueMap& attributes)
{
    // Only a tileset's own image: images of single tiles belong to image collections.
    if (_tilesets.empty() || _openElements.size() < 2
        || _openElements[_openElements.size() - 2] != "tileset")
        return;
    _tilesets.back()->_sourceImage = resolvePath(attributeText(attributes, "source"));
}

void TMXMapInfo::startData(const ValueMap& attributes)
{
    // Kept as members because startTile and endData decide by them long after this element's
    // attributes are gone.
    _dataEncoding = attributeText(attributes, "encoding");
    _dataCompression = attributeText(attributes, "compression");
    TMXLayerInfo* layer = _layers.empty() ? nullptr : _layers.back();
    if (!layer)
        return;
    _currentString.clear();
    if (_dataEncoding.empty())
    {
        _layerAttribs |= TMXLayerAttribNone;
        // A second data element for the same layer replaces the tiles of the first instead of
        // leaking them.
        free(layer->_tiles);
        layer->_tiles =
            static_cast<uint32_t*>(calloc(cellCount(layer->_layerSize), sizeof(uint32_t)));
        _tileCursor = 0;
    }
    else if (_dataEncoding == "base64")
    {
        _layerAttribs |= TMXLayerAttribBase64;
        // From here textHandler collects text, until endData switches it off again.
        _storingCharacters = true;
        if (_dataCompression == "gzip")
            _layerAttribs |= TMXLayerAttribGzip;
        else if (_dataCompression == "zlib")
            _layerAttribs |= TMXLayerAttribZlib;
        else if (!_dataCompression.empty())
            fail("layer \"%s\" is compressed with \"%s\"; only zlib and gzip can be read",
                 layer->_name.c_str(), _dataCompression.c_str());
    }
    else
        fail("layer \"%s\" has \"%s\" data; only XML tiles and base64 can be read",
             layer->_name.c_str(), _dataEncoding.c_str());
}

void TMXMapInfo::startObject(const ValueMap& attributes)
{
    if (_objectGroups.empty())
        return;
    TMXObjectGroup* group = _objectGroups.back();
    ValueMap object;
    // These keys exist on every object, with an empty Value where the attribute is missing. Width
    // and height are overwritten below with their size in points.
    for (const char* key : {"name", "type", "width", "height", "gid"})
        object[key] = attributeValue(attributes, key);

    const int x = attributeInt(attributes, "x");
    const int y = attributeInt(attributes, "y");
    const int height = attributeInt(attributes, "height");
    const Vec2& offset = group->getPositionOffset();
    // The file measures y down from the top, while the stored position is the lower edge measured
    // up from the bottom. With 10 rows of 32 pixels, an object at y = 64 with height 32 and no
    // offset gets 320 - 64 - 32 = 224.
    const Vec2 position(float(x) + offset.x,
                        _mapSize.height * _tileSize.height - float(y) - offset.y - float(height));
    // A map can be read where no frame loop runs (tools): one pixel is then one point.
    const float scale = contentscale::factor();
    const Vec2 points = position / scale;
    object["x"] = Value(points.x);
    object["y"] = Value(points.y);
    const Size size = Size(float(attributeInt(attributes, "width")), float(height)) / scale;
    object["width"] = Value(size.width);
    object["height"] = Value(size.height);
    // Appended before its children arrive: startProperty and startPoints write into the last
    // object of the last group.
    group->getObjects().emplace_back(std::move(object));
    _parentElement = TMXPropertyObject;
}

void TMXMapInfo::startProperty(const ValueMap& attributes)
{
    const std::string name = attributeText(attributes, "name");
    const Value value = attributeValue(attributes, "value");
    // For the map, a layer or a group, emplace keeps the first of two equal names. Objects and
    // tiles assign, so the last one wins, and an object property called "x" replaces the position
    // stored by startObject.
    switch (_parentElement)
    {
    case TMXPropertyMap:
        _properties.emplace(name, value);
        break;
    case TMXPropertyLayer:
        if (!_layers.empty())
            _layers.back()->getProperties().emplace(name, value);
        break;
    case TMXPropertyObjectGroup:
        if (!_objectGroups.empty())
            _objectGroups.back()->getProperties().emplace(name, value);
        break;
    case TMXPropertyObject:
        if (!_objectGroups.empty() && !_objectGroups.back()->getObjects().empty())
            _objectGroups.back()->getObjects().back().asValueMap()[name] = value;
        break;
    case TMXPropertyTile:
    {
        const auto tile = _tileProperties.find(_parentGID);
        if (tile != _tileProperties.end())
            tile->second.asValueMap()[name] = value;
        break;
    }
    default:
        break;
    }
}

void TMXMapInfo::startPoints(const ValueMap& attributes, const char* key)
{
    if (_objectGroups.empty() || _objectGroups.back()->getObjects().empty())
        return;
    const std::string text = attributeText(attributes, "points");
    if (text.empty())
        return;
    TMXObjectGroup* group = _objectGroups.back();
    // Unlike the object's own position, these points are neither turned upside down nor divided by
    // the content scale; they only get the group's offset.
    group->getObjects().back().asValueMap()[key] =
        Value(readPoints(text, group->getPositionOffset()));
}

void TMXMapInfo::endElement(void* /*context*/, const char* name)
{
    const std::string element = name ? name : "";
    // Popped before isSkipped is asked, so the end tag is judged against the same ancestors as its
    // start tag and gets the same answer.
    if (!_openElements.empty())
        _openElements.pop_back();
    if (isSkipped(element) || _failed)
        return;
    if (element == "data")
        endData();
    else if (element == "map" || element == "layer" || element == "objectgroup"
             || element == "object")
        _parentElement = TMXPropertyNone;
    else if (element == "tileset")
        _firstGIDFromAttribute = true;
}

// Turns the collected base64 text into the layer's cells, in the order decode, inflate, check
// length, store. Each buffer has one owner at a time, and takeLayerData takes over the last one.
// XML tiles are already in place, so only the cursor is reset.
void TMXMapInfo::endData()
{
    TMXLayerInfo* layer = _layers.empty() ? nullptr : _layers.back();
    if (layer && _dataEncoding == "base64")
    {
        _storingCharacters = false;
        unsigned char* decoded = nullptr;
        const int decodedLength =
            base64Decode(reinterpret_cast<const unsigned char*>(_currentString.data()),
                         unsigned(_currentString.size()), &decoded);
        _currentString.clear();
        if (!decoded)
        {
            fail("layer \"%s\": its base64 data does not decode", layer->_name.c_str());
            return;
        }
        if (_dataCompression.empty())
        {
            takeLayerData(decoded, size_t(decodedLength));
            return;
        }
        // Exactly the layer's bytes plus one: a stream that inflates to more is refused as soon as
        // it shows, whatever it would grow to.
        const size_t expected = cellCount(layer->_layerSize) * 4;
        // The spare byte shows an oversized stream: a 10 x 10 layer needs 400 bytes, and a result
        // of 401 means there was more.
        auto* inflated = static_cast<unsigned char*>(malloc(expected + 1));
        const ssize_t inflatedLength =
            inflated ? ZipUtils::inflateMemoryInto(decoded, decodedLength, inflated, expected + 1)
                     : -1;
        // The compressed bytes are finished with whether inflating worked or not, so freeing them
        // here covers each path below. If the malloc failed, the length is -1 and the free of null
        // does nothing.
        free(decoded);
        if (inflatedLength < 0)
        {
            free(inflated);
            fail("layer \"%s\": its %s data does not inflate", layer->_name.c_str(),
                 _dataCompression.c_str());
            return;
        }
        if (size_t(inflatedLength) > expected)
        {
            free(inflated);
            fail("layer \"%s\" holds more than %zu bytes of tiles where its size needs %zu",
                 layer->_name.c_str(), expected, expected);
            return;
        }
        takeLayerData(inflated, size_t(inflatedLength));
    }
    else if (_dataEncoding.empty())
        _tileCursor = 0;
    _currentString.clear();
}

// Takes ownership of the malloc'ed `bytes`: they are either freed here or become the layer's tile
// array, so the caller must not touch them again.
void TMXMapInfo::takeLayerData(unsigned char* bytes, size_t length)
{
    TMXLayerInfo* layer = _layers.back();
    const size_t expected = cellCount(layer->_layerSize) * 4;
    // The length must match exactly, since later code reads as many cells as the layer size says.
    if (length != expected)
    {
        free(bytes);
        fail("layer \"%s\" holds %zu bytes of tiles where its size needs %zu", layer->_name.c_str(),
             length, expected);
        return;
    }
    // The cells are little-endian 32-bit words.
    auto* tiles = reinterpret_cast<uint32_t*>(bytes);
    for (size_t cell = 0; cell < expected / 4; ++cell)
    {
        // Converted in place: all four bytes are read before the word is written over them, and
        // the result is the same on either byte order. The bytes 01 00 00 80 give 0x80000001,
        // which is tile 1 with the top flag bit set.
        const unsigned char* word = bytes + cell * 4;
        tiles[cell] = uint32_t(word[0]) | uint32_t(word[1]) << 8 | uint32_t(word[2]) << 16
                      | uint32_t(word[3]) << 24;
    }
    // The old array goes only after the new one has passed the check, so refused data leaves the
    // layer's tiles alone.
    free(layer->_tiles);
    layer->_tiles = tiles;
}

void TMXMapInfo::textHandler(void* /*context*/, const char* text, int length)
{
    // The parser may deliver one element's text in several pieces, so they are appended. Each
    // piece ends at its length or at a zero byte, whichever comes first.
    if (_storingCharacters && text && length > 0)
        _currentString.append(text, strnlen(text, size_t(length)));
}

} // namespace kite
