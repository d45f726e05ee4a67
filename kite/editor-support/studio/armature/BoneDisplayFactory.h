#pragma once

namespace kite {
class Node;
}

namespace studio {

class Armature;
class Bone;
class DecorativeDisplay;
class DisplayData;
class Skin;

// Turns display descriptions into render nodes (skins, nested armatures, particle systems) and
// keeps the current render node of a bone in step with the bone.
class BoneDisplayFactory
{
public:
    BoneDisplayFactory() = delete;

    // A private copy of the data, of its own kind, then its render node.
    static void addDisplay(Bone* bone, DecorativeDisplay* decoDisplay, DisplayData* displayData);
    static void addSpriteDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                 DisplayData* displayData);
    static void addArmatureDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                   DisplayData* displayData);
    static void addParticleDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                   DisplayData* displayData);
    // The render node of the entry's data.
    static void createDisplay(Bone* bone, DecorativeDisplay* decoDisplay);
    // A skin of the frame named after the display with ".png" in place of its extension; an
    // empty skin for an empty name, none for a frame the cache lacks.
    static void createSpriteDisplay(Bone* bone, DecorativeDisplay* decoDisplay);
    // Refused, with a log line, for an armature that would contain itself.
    static void createArmatureDisplay(Bone* bone, DecorativeDisplay* decoDisplay);
    // None for a plist that does not load.
    static void createParticleDisplay(Bone* bone, DecorativeDisplay* decoDisplay);
    // Anchor and collider detector from the texture data of the display's name.
    static void initSpriteDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                  const char* displayName, Skin* skin);
    // A particle system leaves its parent and follows the bone's armature without being its child.
    static void followArmature(Bone* bone, kite::Node* particleSystem);
    // A particle system that follows an armature (that one, or any for null) without being its
    // child stops pointing at it.
    static void forgetArmatureParent(kite::Node* display, const Armature* armature);
    // Per frame; dirty says whether the bone or its armature moved.
    static void updateDisplay(Bone* bone, float dt, bool dirty);
    // Position and scale of the bone, never its rotation.
    static void updateParticleDisplay(Bone* bone, kite::Node* particleSystem, float dt);
};

} // namespace studio
