/*
 * Keeps one shared key-to-value store, created on first request and gone after destroyInstance, so
 * a later getInstance starts with an empty one.
 */
#include "kite/runtime/Configuration.h"

namespace kite {

namespace {
Configuration* s_sharedConfiguration = nullptr;
}

Configuration* Configuration::getInstance()
{
    if (!s_sharedConfiguration)
        s_sharedConfiguration = new Configuration();
    return s_sharedConfiguration;
}

void Configuration::destroyInstance()
{
    delete s_sharedConfiguration;
    s_sharedConfiguration = nullptr;
}

const Value& Configuration::getValue(const std::string& key, const Value& defaultValue) const
{
    // A lookup with find adds no entry for an unknown key. The result may refer to defaultValue
    // itself, so a temporary default must not be used past the calling expression.
    auto it = _valueDict.find(key);
    return it != _valueDict.end() ? it->second : defaultValue;
}

void Configuration::setValue(const std::string& key, const Value& value)
{
    _valueDict[key] = value;
}

void Configuration::gatherGPUInfo() {}

} // namespace kite
