#pragma once

#include "kite/editor-support/studio/FileNodeReader.h"

namespace studio {

// Tile maps of a studio node file, made from a TMX file. A map is made only when each of its
// visible layers uses a tile of one of its tilesets; otherwise, and when the file does not parse,
// a plain node comes with a label naming the first layer at fault. A file that is not there gives
// a plain node with a label naming it. Registered as "GameMapReader".
class GameMapReader : public FileNodeReader<flatbuffers::GameMapOptions>
{
public:
    static GameMapReader* getInstance();
    static kite::Ref* createInstance();

protected:
    // Null when the file passes the check but does not make a map.
    kite::Node* createNodeOfFile(const std::string& path,
                                 const flatbuffers::Table* options) override;

private:
    GameMapReader() = default;
};

} // namespace studio
