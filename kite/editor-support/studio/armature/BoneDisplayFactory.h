#pragma once

namespace kite {
class Node;
}

namespace studio {

class Bone;
class DecorativeDisplay;
class DisplayData;

// Turns display descriptions into render nodes and keeps the current render node of a bone in
// step with the bone. Nested armatures are built here; sprite and particle descriptions give an
// entry without a render node for now.
class BoneDisplayFactory
{
public:
    BoneDisplayFactory() = delete;

    // A private copy of the data, of its own kind, then its render node.
    static void addDisplay(Bone* bone, DecorativeDisplay* decoDisplay, DisplayData* displayData);
    static void addArmatureDisplay(Bone* bone, DecorativeDisplay* decoDisplay,
                                   DisplayData* displayData);
    // The render node of the entry's data.
    static void createDisplay(Bone* bone, DecorativeDisplay* decoDisplay);
    // Refused, with a log line, for an armature that would contain itself.
    static void createArmatureDisplay(Bone* bone, DecorativeDisplay* decoDisplay);
    // Per frame; dirty says whether the bone or its armature moved.
    static void updateDisplay(Bone* bone, float dt, bool dirty);
};

} // namespace studio
