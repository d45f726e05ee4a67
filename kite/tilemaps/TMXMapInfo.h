#pragma once

#include "kite/platform/SAXDelegator.h"
#include "kite/platform/SAXRecording.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Value.h"
#include "kite/runtime/Vector.h"
#include "kite/tilemaps/TMXLayerInfo.h"
#include "kite/tilemaps/TMXObjectGroup.h"
#include "kite/tilemaps/TMXTilesetInfo.h"
#include "kite/tilemaps/TMXTypes.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace kite {

// Reads a TMX map (a file, or XML held in a string) into plain records: its tilesets, tile layers,
// object groups and properties. Input that would give a layer the wrong number of cells, or that
// cannot be drawn as written (an unknown encoding or compression, a bad size, a tileset that
// includes another), fails the whole read with a log line naming the cause.
class TMXMapInfo : public Ref, public SAXDelegator
{
public:
    // Maps and layers hold at most this many cells unless the game allows more.
    static constexpr long kDefaultMaxCells = 1024 * 1024;
    static void setMaxCells(long cells);

    static TMXMapInfo* create(const std::string& tmxFile);
    static TMXMapInfo* createWithXML(const std::string& tmxString, const std::string& resourcePath);

    TMXMapInfo();
    ~TMXMapInfo() override;

    bool initWithTMXFile(const std::string& tmxFile);
    bool initWithXML(const std::string& tmxString, const std::string& resourcePath);
    bool parseXMLFile(const std::string& xmlFilename);
    bool parseXMLString(const std::string& xmlString);

    void startElement(void* context, const char* name, const char** attributes) override;
    void endElement(void* context, const char* name) override;
    void textHandler(void* context, const char* text, int length) override;

    int getOrientation() const { return _orientation; }
    void setOrientation(int orientation) { _orientation = orientation; }
    const Size& getMapSize() const { return _mapSize; }
    void setMapSize(const Size& size) { _mapSize = size; }
    const Size& getTileSize() const { return _tileSize; }
    void setTileSize(const Size& size) { _tileSize = size; }
    const Vector<TMXLayerInfo*>& getLayers() const { return _layers; }
    Vector<TMXLayerInfo*>& getLayers() { return _layers; }
    void setLayers(const Vector<TMXLayerInfo*>& layers) { _layers = layers; }
    const Vector<TMXTilesetInfo*>& getTilesets() const { return _tilesets; }
    Vector<TMXTilesetInfo*>& getTilesets() { return _tilesets; }
    void setTilesets(const Vector<TMXTilesetInfo*>& tilesets) { _tilesets = tilesets; }
    const Vector<TMXObjectGroup*>& getObjectGroups() const { return _objectGroups; }
    Vector<TMXObjectGroup*>& getObjectGroups() { return _objectGroups; }
    void setObjectGroups(const Vector<TMXObjectGroup*>& groups) { _objectGroups = groups; }
    int getParentElement() const { return _parentElement; }
    void setParentElement(int element) { _parentElement = element; }
    int getParentGID() const { return _parentGID; }
    void setParentGID(int gid) { _parentGID = gid; }
    // Every encoding met in the map, OR-ed together.
    int getLayerAttribs() const { return _layerAttribs; }
    void setLayerAttribs(int attribs) { _layerAttribs = attribs; }
    bool isStoringCharacters() const { return _storingCharacters; }
    void setStoringCharacters(bool storing) { _storingCharacters = storing; }
    const ValueMap& getProperties() const { return _properties; }
    void setProperties(const ValueMap& properties) { _properties = properties; }
    const std::string& getCurrentString() const { return _currentString; }
    void setCurrentString(const std::string& text) { _currentString = text; }
    const std::string& getTMXFileName() const { return _TMXFileName; }
    void setTMXFileName(const std::string& fileName) { _TMXFileName = fileName; }
    const ValueMapIntKey& getTileProperties() const { return _tileProperties; }
    ValueMapIntKey& getTileProperties() { return _tileProperties; }
    void setTileProperties(const ValueMapIntKey& properties) { _tileProperties = properties; }

private:
    void resetParseState(const std::string& fileName, const std::string& resourcePath);
    // Parses a whole document with this reader as delegate; false when it does not parse or a
    // read failed on the way.
    bool parseDocument(const char* bytes, size_t length);
    // Reads an external tileset file's records into the map, parsing the file only the first time
    // this map names it.
    void readTilesetFile(const std::string& fileName);
    void fail(const char* format, ...);

    void startMap(const ValueMap& attributes);
    void startTileset(const ValueMap& attributes);
    void startTile(const ValueMap& attributes);
    void startLayer(const ValueMap& attributes);
    void startObjectGroup(const ValueMap& attributes);
    void startImage(const ValueMap& attributes);
    void startData(const ValueMap& attributes);
    void startObject(const ValueMap& attributes);
    void startProperty(const ValueMap& attributes);
    void startPoints(const ValueMap& attributes, const char* key);
    void endData();
    // Gives the last layer the decoded cells, or fails the read.
    void takeLayerData(unsigned char* bytes, size_t length);
    // Whether the element stands where the map's own records are read: not inside an image layer,
    // nor inside a tileset's per-tile collision shapes.
    bool isSkipped(const std::string& name) const;
    // A path written in the document, taken from the folder of the file being read.
    std::string resolvePath(const std::string& source) const;
    bool checkLayerCells();
    void logLayoutIfNotTileds(const ValueMap& attributes) const;

    int _orientation = TMXOrientationOrthogonal;
    Size _mapSize;
    Size _tileSize;
    Vector<TMXLayerInfo*> _layers;
    Vector<TMXTilesetInfo*> _tilesets;
    Vector<TMXObjectGroup*> _objectGroups;
    int _parentElement = TMXPropertyNone;
    int _parentGID = 0;
    int _layerAttribs = 0;
    bool _storingCharacters = false;
    ValueMap _properties;
    int _tileCursor = 0;
    std::string _TMXFileName;
    std::string _resourcePath;
    std::string _currentString;
    ValueMapIntKey _tileProperties;
    int _pendingFirstGID = -1;
    bool _firstGIDFromAttribute = true;

    // Open elements, outermost first, across nested tileset files.
    std::vector<std::string> _openElements;
    // The file being read: the map's, or an external tileset's while it is read.
    std::string _currentFile;
    int _externalTilesetDepth = 0;
    // The external tileset files read for the map being read, by full path (by name when not
    // found); null for a file that could not be read or parsed. A map may name one file thousands
    // of times.
    std::map<std::string, std::unique_ptr<SAXRecording>> _tilesetFiles;
    // The encoding and compression of the "data" element being read.
    std::string _dataEncoding;
    std::string _dataCompression;
    bool _failed = false;
};

} // namespace kite
