#pragma once

#include "kite/runtime/Value.h"

#include <string>

namespace kite {

// Engine facts and GL capabilities by key; the Director takes its defaults from here.
class Configuration
{
public:
    static Configuration* getInstance();
    static void destroyInstance();

    const Value& getValue(const std::string& key, const Value& defaultValue = Value::Null) const;
    void setValue(const std::string& key, const Value& value);
    void gatherGPUInfo();

private:
    ValueMap _valueDict;
};

} // namespace kite
