#pragma once

#include <string>

namespace kite {

class PUObserver;
class PUScriptTranslator;

// Creates observers by their script type name. No observer type exists yet: every name gives null.
class PUObserverManager
{
public:
    static PUObserverManager* Instance();

    PUScriptTranslator* getTranslator(const std::string& type);
    PUObserver* createObserver(const std::string& type);
};

} // namespace kite
