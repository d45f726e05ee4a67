/*
 * Keeps one parsed configuration per exact file name string and hands out pointers that callers
 * must retain if they need them beyond a purge, which drops the map's references.
 */
#include "kite/text/BMFontConfigurationCache.h"

#include "kite/text/BMFontConfiguration.h"

#include <memory>
#include <unordered_map>

namespace kite {

namespace {

using ConfigurationMap = std::unordered_map<std::string, BMFontConfiguration*>;
std::unique_ptr<ConfigurationMap> s_configurations;

} // namespace

BMFontConfiguration* BMFontConfigurationCache::get(const std::string& fntFile)
{
    if (!s_configurations)
        s_configurations = std::make_unique<ConfigurationMap>();
    auto cached = s_configurations->find(fntFile);
    if (cached != s_configurations->end())
        return cached->second;
    BMFontConfiguration* configuration = BMFontConfiguration::create(fntFile);
    if (configuration)
    {
        // The map holds its own reference, so the object outlives the autorelease set up by
        // create. A failed load is not stored, so the next request tries the file again.
        configuration->retain();
        s_configurations->emplace(fntFile, configuration);
    }
    return configuration;
}

void BMFontConfigurationCache::purge()
{
    if (!s_configurations)
        return;
    for (auto& entry : *s_configurations)
        entry.second->release();
    s_configurations.reset();
}

} // namespace kite
