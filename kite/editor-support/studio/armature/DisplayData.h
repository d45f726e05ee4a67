#pragma once

#include "kite/runtime/Ref.h"

#include <cstdint>
#include <string>

namespace studio {

// The numbers of displayType. A decoder stores the number read from the file, so the class of a
// display and its number can differ.
enum class DisplayType : int32_t
{
    SPRITE = 0,
    ARMATURE = 1,
    PARTICLE = 2,
    NONE = 3,
};

// One thing a bone can show. A plain display shows nothing.
class DisplayData : public kite::Ref
{
public:
    static DisplayData* create();
    // The name without its last '.' and what follows; a name without '.' whole.
    static std::string changeDisplayToTexture(const std::string& displayName);

    DisplayData() = default;

    // The name and the type number of other.
    virtual void copy(DisplayData* other);

    int32_t displayType = static_cast<int32_t>(DisplayType::NONE);
    std::string displayName;

protected:
    explicit DisplayData(DisplayType type)
        : displayType(static_cast<int32_t>(type))
    {
    }
};

} // namespace studio
