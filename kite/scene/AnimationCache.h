#pragma once

#include "kite/runtime/Map.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Value.h"

#include <string>

namespace kite {

class Animation;

// The process-wide table of named frame animations. Animation property lists (formats 1 and 2) name
// frames of the sprite-frame cache, and may list the sprite sheets to load first. They are outside
// input: entries of the wrong type are skipped with a log line naming the file and the key.
class AnimationCache : public Ref
{
public:
    static AnimationCache* getInstance();
    static void destroyInstance();

    // A separate, empty cache; sprites play the animations of the shared one.
    AnimationCache() = default;
    ~AnimationCache() override = default;
    bool init() { return true; }

    // Replaces (releases) an animation already under that name. Null is refused with a log line.
    void addAnimation(Animation* animation, const std::string& name);
    void removeAnimation(const std::string& name);
    // Null when there is none.
    Animation* getAnimation(const std::string& name) const { return _animations.at(name); }

    void addAnimationsWithFile(const std::string& plist);
    // `plist` locates the sprite sheets the dictionary lists, which are named relative to it.
    void addAnimationsWithDictionary(const ValueMap& dictionary, const std::string& plist);

private:
    // Format 1: frame names and one delay; an animation none of whose frames is known is skipped.
    void addFormat1Animation(const std::string& name, const ValueMap& fields,
                             const std::string& plist);
    // Format 2: frame dictionaries with their own delay units and user info, loops and the restore
    // flag; stored even when none of its frames is known.
    void addFormat2Animation(const std::string& name, const ValueMap& fields,
                             const std::string& plist);

    Map<std::string, Animation*> _animations;
};

} // namespace kite
