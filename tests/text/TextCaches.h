#pragma once

#include "kite/text/BMFontConfigurationCache.h"
#include "kite/text/FontFreeType.h"

namespace kite::test {

// Empties what the text layer keeps between labels (font configurations by file, the FreeType
// library and its faces), as a Director's end does, so that no test reads another's fonts.
inline void purgeTextCaches()
{
    BMFontConfigurationCache::purge();
    FontFreeType::shutdownFreeType();
}

} // namespace kite::test
