/*
 * Places a sprite by two transforms: setSkinData captures the skin's own offset, and
 * updateArmatureTransform puts the bone's transform on top of it. updateTransform turns the result
 * into quad corners for a texture atlas, while draw queues the quad for the renderer. World
 * transforms go through the armature found by armature(), not through the node's parent.
 */
#include "kite/editor-support/studio/armature/Skin.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureAtlas.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Log.h"
#include "kite/scene/SpriteFrameCache.h"

namespace studio {

namespace {

// 180 divided by pi: a skew of 1.5708 radians becomes 90 degrees.
constexpr float kDegreesPerRadian = 57.29578f;

// The init call is an argument, so it has run before this body. A failed skin was not yet
// autoreleased and is deleted directly; a good one goes to the autorelease pool, and a caller that
// keeps it must retain it.
Skin* createdOrNull(Skin* skin, bool initialised)
{
    if (!initialised)
    {
        delete skin;
        return nullptr;
    }
    skin->autorelease();
    return skin;
}

} // namespace

Skin* Skin::create()
{
    auto* skin = new Skin();
    return createdOrNull(skin, skin->init());
}

Skin* Skin::create(const std::string& fileName)
{
    auto* skin = new Skin();
    return createdOrNull(skin, skin->initWithFile(fileName));
}

Skin* Skin::createWithSpriteFrameName(const std::string& spriteFrameName)
{
    auto* skin = new Skin();
    return createdOrNull(skin, skin->initWithSpriteFrameName(spriteFrameName));
}

bool Skin::initWithSpriteFrameName(const std::string& spriteFrameName)
{
    // Set before the lookup, so the name is kept even when the frame is missing.
    _displayName = spriteFrameName;
    kite::SpriteFrame* frame =
        kite::SpriteFrameCache::getInstance()->getSpriteFrameByName(spriteFrameName);
    return frame && initWithSpriteFrame(frame);
}

bool Skin::initWithFile(const std::string& fileName)
{
    _displayName = fileName;
    return kite::Sprite::initWithFile(fileName);
}

void Skin::setSkinData(const BaseData& skinData)
{
    _skinData.copy(&skinData);
    setScaleX(skinData.scaleX);
    setScaleY(skinData.scaleY);
    // Radians to degrees; the y skew turns the other way in node space.
    setRotationSkewX(skinData.skewX * kDegreesPerRadian);
    setRotationSkewY(skinData.skewY * -kDegreesPerRadian);
    setPosition(skinData.x, skinData.y);
    // Must be read between the setters above and the call below: that call replaces the node's
    // transform with the combined one, and reading it afterwards would count the bone twice.
    _skinTransform = getNodeToParentTransform();
    updateArmatureTransform();
}

void Skin::setBone(Bone* bone)
{
    _bone = bone;
    // A bone that is not in an armature also leaves the older armature in place.
    if (bone && bone->getArmature())
        _armature = bone->getArmature();
}

void Skin::updateArmatureTransform()
{
    // A skin without a bone shows its skin data alone.
    const kite::Mat4 boneTransform = _bone ? _bone->getNodeToArmatureTransform() : kite::Mat4();
    setNodeToParentTransform(kite::TransformConcat(boneTransform, _skinTransform));
}

void Skin::updateTransform()
{
    if (!isVisible())
    {
        _quad.bl.vertices = _quad.br.vertices = _quad.tl.vertices = _quad.tr.vertices =
            kite::Vec3::ZERO;
    }
    else
    {
        // The corners start from the trimmed frame's offset. With scale 2 and a translation of 10,
        // a corner at x 5 lands at 5 * 2 + 10 = 20.
        const kite::Mat4& m = getNodeToParentTransform();
        const float x1 = _offsetPosition.x;
        const float y1 = _offsetPosition.y;
        const float x2 = x1 + _rect.size.width;
        const float y2 = y1 + _rect.size.height;
        const float z = _positionZ;
        auto corner = [&m, z](float px, float py) {
            return kite::Vec3(px * m.m[0] + py * m.m[4] + m.m[12],
                              px * m.m[1] + py * m.m[5] + m.m[13], z);
        };
        _quad.bl.vertices = corner(x1, y1);
        _quad.br.vertices = corner(x2, y1);
        _quad.tl.vertices = corner(x1, y2);
        _quad.tr.vertices = corner(x2, y2);
    }

    if (!_textureAtlas)
        return;
    // Appended at the atlas's count: a full atlas has no slot for it.
    const ssize_t index = _textureAtlas->getTotalQuads();
    if (index >= _textureAtlas->getCapacity())
    {
        // Logged once per skin, as this can be reached again on each update.
        if (!_atlasFullLogged)
            kite::log("Skin \"%s\": its texture atlas is full; the skin is not drawn there",
                      _displayName.c_str());
        _atlasFullLogged = true;
        return;
    }
    _textureAtlas->updateQuad(_quad, index);
}

Armature* Skin::armature() const
{
    return _bone ? _bone->getArmature() : _armature;
}

kite::Mat4 Skin::getNodeToWorldTransform() const
{
    Armature* owner = armature();
    if (!owner)
        return kite::Sprite::getNodeToWorldTransform();
    // The local transform is already in armature space, so the parent's transform must not be
    // applied as well.
    return kite::TransformConcat(owner->getNodeToWorldTransform(), getNodeToParentTransform());
}

kite::Mat4 Skin::getNodeToWorldTransformAR() const
{
    kite::Mat4 local = getNodeToParentTransform();
    // The anchor is transformed before the translation is overwritten, since the transform needs
    // the old translation.
    const kite::Vec2 anchor = kite::PointApplyTransform(_anchorPointInPoints, local);
    local.m[12] = anchor.x;
    local.m[13] = anchor.y;
    Armature* owner = armature();
    if (!owner)
        return local;
    return kite::TransformConcat(owner->getNodeToWorldTransform(), local);
}

void Skin::draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags)
{
    const GLuint textureName = _texture ? _texture->getName() : 0;
    // Command and quad are members, not locals: the renderer is handed their addresses.
    _quadCommand.init(_globalZOrder, textureName, getGLProgramState(), _blendFunc, &_quad, 1,
                      transform, flags);
    renderer->addCommand(&_quadCommand);
}

} // namespace studio
