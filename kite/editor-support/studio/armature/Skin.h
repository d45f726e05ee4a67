#pragma once

#include "kite/editor-support/studio/armature/BaseData.h"
#include "kite/runtime/Mat4.h"
#include "kite/scene/Sprite.h"

#include <string>

namespace studio {

class Armature;
class Bone;

// The sprite showing a sprite display of a bone. Its local transform is the display's own offset
// (the skin data) followed by the bone's transform into armature space, so its parent space is
// the armature's whichever node it hangs under. The armature draws it directly.
class Skin : public kite::Sprite
{
public:
    static Skin* create();
    // Null when the image cannot be loaded.
    static Skin* create(const std::string& fileName);
    // Null when the sprite-frame cache has no frame of that name.
    static Skin* createWithSpriteFrameName(const std::string& spriteFrameName);

    Skin() = default;

    bool initWithSpriteFrameName(const std::string& spriteFrameName) override;
    using kite::Sprite::initWithFile;
    bool initWithFile(const std::string& fileName) override;

    // Poses the node from the data (skews in radians), then follows the bone again.
    virtual void setSkinData(const BaseData& skinData);
    virtual const BaseData& getSkinData() const { return _skinData; }
    // Null keeps the armature learnt before.
    virtual void setBone(Bone* bone);
    virtual Bone* getBone() const { return _bone; }
    virtual const std::string& getDisplayName() const { return _displayName; }
    // The bone's display manager is going away: bone and armature are forgotten, so a skin a script
    // still holds never reaches them.
    void forgetBone()
    {
        _bone = nullptr;
        _armature = nullptr;
    }

    // Local transform := bone-to-armature after the skin transform.
    void updateArmatureTransform();
    // The quad's corners in armature space; all at the origin while invisible.
    void updateTransform() override;
    kite::Mat4 getNodeToWorldTransform() const override;
    // As getNodeToWorldTransform, with the translation moved to the anchor point.
    kite::Mat4 getNodeToWorldTransformAR() const;
    // Queues the quad with the transform handed down, which is the armature's.
    void draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags) override;

private:
    // The bone's armature while the skin has a bone (it leaves the bone when destroyed), else the
    // one learnt last.
    Armature* armature() const;

    BaseData _skinData;
    Bone* _bone = nullptr;
    Armature* _armature = nullptr;
    kite::Mat4 _skinTransform;
    std::string _displayName;
    bool _atlasFullLogged = false;
};

} // namespace studio
