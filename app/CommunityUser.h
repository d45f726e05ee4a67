#pragma once

#include "kite/runtime/Ref.h"

#include <string>

// The community service's logged-in player. Scripts only see whether there is one.
class CommunityUser : public kite::Ref
{
public:
    explicit CommunityUser(std::string name)
        : _name(std::move(name))
    {
    }
    const std::string& getName() const { return _name; }

private:
    std::string _name;
};
