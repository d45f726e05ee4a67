#pragma once

#include <string>

namespace kite {

// What a node implements to expose tweenable values by name: ActionTween hands it every
// intermediate value of the value named `key`.
class ActionTweenDelegate
{
public:
    virtual ~ActionTweenDelegate() = default;
    virtual void updateTweenAction(float value, const std::string& key) = 0;
};

} // namespace kite
