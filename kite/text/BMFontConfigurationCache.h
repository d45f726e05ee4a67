#pragma once

#include <string>

namespace kite {

class BMFontConfiguration;

// Parsed .fnt files by the name the caller gave, so each file is read once.
class BMFontConfigurationCache
{
public:
    BMFontConfigurationCache() = delete;

    // The cached configuration, or the file parsed and cached; null when it cannot be parsed.
    static BMFontConfiguration* get(const std::string& fntFile);
    // Releases every cached configuration (fonts still holding one keep it alive).
    static void purge();
};

} // namespace kite
