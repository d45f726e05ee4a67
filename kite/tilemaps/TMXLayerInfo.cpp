/*
 * Destroys a layer record, freeing its tiles only while it still owns them.
 */
#include "kite/tilemaps/TMXLayerInfo.h"

#include <cstdlib>

namespace kite {

TMXLayerInfo::~TMXLayerInfo()
{
    if (_ownsTiles)
        free(_tiles);
}

} // namespace kite
