#pragma once

#include "kite/particle3d/pu/PUSlaveBehaviourTranslator.h"

#include <string>

namespace kite {

class PUBehaviour;

// Creates behaviours, and finds their type translators, by the type name of the scripts.
class PUBehaviourManager
{
public:
    static PUBehaviourManager* Instance();

    PUScriptTranslator* getTranslator(const std::string& type);
    // A new, autoreleased behaviour; null for a name no behaviour type has.
    PUBehaviour* createBehaviour(const std::string& type);

private:
    PUBehaviourManager() = default;

    PUSlaveBehaviourTranslator _slaveBehaviourTranslator;
};

} // namespace kite
