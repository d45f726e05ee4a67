#pragma once

#include <string>

namespace kite {

class PUAffector;
class PUScriptTranslator;

// Creates affectors, and finds their type translators, by the type name of the scripts. Every type
// name has a row; a row whose affector type is not built gives null from both lookups.
class PUAffectorManager
{
public:
    static PUAffectorManager* Instance();

    PUScriptTranslator* getTranslator(const std::string& type);
    // A new, autoreleased affector; null for a name no affector type has.
    PUAffector* createAffector(const std::string& type);

private:
    // One type name with the way to make its affector and its translator, each null until built.
    struct Row
    {
        const char* type;
        PUAffector* (*create)();
        PUScriptTranslator* translator;
    };

    PUAffectorManager() = default;
    const Row* find(const std::string& type) const;
};

} // namespace kite
