#pragma once

#include "kite/editor-support/studio/armature/MovementData.h"
#include "kite/runtime/Map.h"

#include <sys/types.h>

#include <string>
#include <vector>

namespace studio {

// All movements of one armature.
class AnimationData : public kite::Ref
{
public:
    static AnimationData* create();

    AnimationData() = default;

    // The map keeps the last movement of a name; movementNames lists every name added, repeats
    // included, in order.
    void addMovement(MovementData* movementData);
    // Null when there is no movement of that name.
    MovementData* getMovement(const std::string& movementName);
    // Entries of the map, not of movementNames.
    ssize_t getMovementCount() const { return static_cast<ssize_t>(movementDataByName.size()); }

    std::string name;
    kite::Map<std::string, MovementData*> movementDataByName;
    // Gives the first movement and the movements by index.
    std::vector<std::string> movementNames;
};

} // namespace studio
