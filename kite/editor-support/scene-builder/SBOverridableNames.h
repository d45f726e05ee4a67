#pragma once

#include "kite/runtime/Ref.h"

#include <set>
#include <string>

namespace scenebuilder {

// The names of a document root's properties that a referring document may override; the root
// carries it as its user object while a load runs.
class SBOverridableNames : public kite::Ref
{
public:
    static SBOverridableNames* create()
    {
        auto* names = new SBOverridableNames();
        names->autorelease();
        return names;
    }

    void add(const std::string& name) { _names.insert(name); }
    bool contains(const std::string& name) const { return _names.count(name) != 0; }

private:
    SBOverridableNames() = default;

    std::set<std::string> _names;
};

} // namespace scenebuilder
