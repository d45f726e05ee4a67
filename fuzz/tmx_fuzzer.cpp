// Reads a TMX tile map from memory: its tilesets, layers in every encoding, objects and properties.
#include "kite/runtime/AutoreleasePool.h"
#include "kite/runtime/PoolManager.h"
#include "kite/tilemaps/TMXMapInfo.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Small maps only: a large valid layer is slow, not interesting.
    kite::TMXMapInfo::setMaxCells(4096);
    const std::string text(reinterpret_cast<const char*>(data), size);
    kite::TMXMapInfo::createWithXML(text, "");
    kite::PoolManager::getInstance()->getCurrentPool()->clear();
    return 0;
}
