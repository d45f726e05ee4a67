/*
 * Builds a skeleton from named data, poses it each frame and draws it. init fetches the data from
 * the ArmatureDataManager, makes each bone after its parent, seeds the poses and runs one
 * zero-length update so that the bones can be measured. After that, update advances the animation
 * and then the bones, and draw walks the child list and picks a path by display type. A bone can
 * be held in the name map, the top-bone list and the node's children at once, so code that adds,
 * moves or removes bones has to keep these in step.
 */
#include "kite/editor-support/studio/armature/Armature.h"

#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/BoneDisplayFactory.h"
#include "kite/editor-support/studio/armature/ColliderDetector.h"
#include "kite/editor-support/studio/armature/DisplayManager.h"
#include "kite/editor-support/studio/armature/Skin.h"
#include "kite/editor-support/studio/armature/Tween.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/AffineTransform.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/ScriptEngineProtocol.h"
#include "kite/scene/DrawPrimitives.h"

#include <algorithm>
#include <cfloat>

namespace studio {

namespace {

// Takes over the reference from `new`: a failed init gives it up at once, a successful one hands
// it to the autorelease pool, so callers retain what they want to keep.
Armature* createdOrNull(Armature* armature, bool initialised)
{
    if (!initialised)
    {
        armature->release();
        return nullptr;
    }
    armature->autorelease();
    return armature;
}

} // namespace

Armature* Armature::create()
{
    auto* armature = new Armature();
    return createdOrNull(armature, armature->init());
}

Armature* Armature::create(const std::string& name)
{
    auto* armature = new Armature();
    return createdOrNull(armature, armature->init(name));
}

Armature* Armature::create(const std::string& name, Bone* parentBone)
{
    auto* armature = new Armature();
    return createdOrNull(armature, armature->init(name, parentBone));
}

Armature::~Armature()
{
    // The animation goes first, while the map still holds the bones that its tweens write into.
    releaseAnimation();
    // The bones and their particle displays may outlive the armature (a script holds one); they
    // must not reach back here.
    for (const auto& entry : _boneDic)
    {
        for (DecorativeDisplay* display :
             entry.second->getDisplayManager()->getDecorativeDisplayList())
            BoneDisplayFactory::forgetArmatureParent(display->getDisplay(), this);
        entry.second->setArmature(nullptr);
    }
    _boneDic.clear();
    _topBoneList.clear();
}

void Armature::releaseAnimation()
{
    if (!_animation)
        return;
    // Released, not deleted: a listener may re-initialise the armature while the old animation
    // is still delivering its events, and its update keeps it alive until it is done.
    _animation->stop();
    _animation->release();
    _animation = nullptr;
}

void Armature::setAnimation(ArmatureAnimation* animation)
{
    if (animation == _animation)
        return;
    // Retained before the old animation is released, in case that release would drop the last
    // other reference to the new one.
    if (animation)
        animation->retain();
    releaseAnimation();
    _animation = animation;
}

bool Armature::init()
{
    return init("");
}

bool Armature::init(const std::string& name, Bone* parentBone)
{
    // Stored before init(name) builds the bones, because addBone calls setArmature, through which
    // a bone learns of the enclosing bone.
    _parentBone = parentBone;
    return init(name);
}

bool Armature::init(const std::string& name)
{
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    ArmatureData* armatureData = nullptr;
    AnimationData* animationData = nullptr;
    // Both lookups come before anything is torn down, so an unknown name leaves an armature that
    // was already initialised with its bones and animation.
    if (!name.empty())
    {
        armatureData = manager->getArmatureData(name);
        animationData = manager->getAnimationData(name);
        if (!armatureData || !animationData)
        {
            kite::log("Armature: no armature or animation data named \"%s\"", name.c_str());
            return false;
        }
    }

    // From here on the earlier state is gone. If a bone cannot be built below, init returns false
    // with the armature only partly filled.
    removeAllChildren();
    releaseAnimation();
    _animation = new ArmatureAnimation();
    _animation->init(this);
    _boneDic.clear();
    _topBoneList.clear();
    _blendFunc = kite::BlendFunc::ALPHA_PREMULTIPLIED;
    setName(name);

    if (name.empty())
    {
        initEmpty();
    }
    else
    {
        _animation->setAnimationData(animationData);
        _armatureData = armatureData;
        // The names on the path from the requested bone up to the ancestor now being built;
        // buildBone uses it to notice a cycle.
        std::vector<std::string> building;
        for (const auto& entry : armatureData->boneDataByName)
        {
            // The map need not list parents before children, so this bone may already exist as an
            // ancestor of an earlier one; buildBone then just returns it.
            Bone* bone = buildBone(entry.first, building);
            if (!bone)
                return false;
            seedPoseFromFirstMovement(bone, animationData);
        }
        // The zero step applies the seeded poses without advancing time; updateOffsetPoint then
        // measures the posed displays.
        update(0.0f);
        updateOffsetPoint();
    }

    setGLProgramState(
        kite::GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    return true;
}

void Armature::initEmpty()
{
    setName(DEFAULT_NAME);
    ArmatureData* armatureData = ArmatureData::create();
    armatureData->name = DEFAULT_NAME;
    AnimationData* animationData = AnimationData::create();
    animationData->name = DEFAULT_NAME;
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    manager->addArmatureData(DEFAULT_NAME, armatureData, "");
    manager->addAnimationData(DEFAULT_NAME, animationData, "");
    // Kept as a plain pointer: the armature takes no reference on its data, which is registered
    // with the manager above.
    _armatureData = armatureData;
    _animation->setAnimationData(animationData);
}

// Gives a bone the first key frame of the first movement, so the armature has a pose before
// anything is played. "First" goes by movementNames, the order of adding. A bone without frames in
// that movement keeps the display index set by buildBone.
void Armature::seedPoseFromFirstMovement(Bone* bone, AnimationData* animationData)
{
    if (animationData->movementNames.empty())
        return;
    MovementData* movement = animationData->getMovement(animationData->movementNames.front());
    MovementBoneData* track = movement ? movement->getMovementBoneData(bone->getName()) : nullptr;
    if (!track || track->frameList.empty())
        return;
    FrameData* first = track->frameList.at(0);
    bone->getTweenData()->copy(first);
    bone->changeDisplayWithIndex(first->displayIndex, false);
}

// Recurses up the parent names, because addBone looks the parent up in _boneDic and would make a
// top bone if it were not there yet. For hand under arm under body, asking for hand adds body, arm
// and hand in that order; later requests for arm or body return the existing bones. _armatureData
// must be set first.
Bone* Armature::buildBone(const std::string& name, std::vector<std::string>& building)
{
    if (Bone* existing = getBone(name))
        return existing;
    BoneData* boneData = _armatureData->getBoneData(name);
    if (!boneData)
        return nullptr;
    // If leg names hip as parent and hip names leg, a request for leg reaches leg again with both
    // names in the list. Without this test the recursion would not end.
    if (std::find(building.begin(), building.end(), name) != building.end())
    {
        kite::log("Armature \"%s\": bone \"%s\" is its own ancestor", getName().c_str(),
                  name.c_str());
        return nullptr;
    }

    std::string parentName = boneData->parentName;
    if (!parentName.empty())
    {
        if (!_armatureData->getBoneData(parentName))
        {
            kite::log("Armature \"%s\": bone \"%s\" names no bone \"%s\" as parent; it becomes a "
                      "top bone",
                      getName().c_str(), name.c_str(), parentName.c_str());
            parentName.clear();
        }
        else
        {
            building.push_back(name);
            const bool built = buildBone(parentName, building) != nullptr;
            building.pop_back();
            if (!built)
                return nullptr;
        }
    }

    Bone* bone = Bone::create(name);
    addBone(bone, parentName);
    bone->setBoneData(boneData);
    // This index stands unless seedPoseFromFirstMovement finds a frame for the bone.
    bone->getDisplayManager()->changeDisplayWithIndex(-1, false);
    return bone;
}

void Armature::addBone(Bone* bone, const std::string& parentName)
{
    if (!bone)
    {
        kite::log("Armature::addBone: no bone");
        return;
    }
    if (!bone->isInitialised())
    {
        kite::log("Armature::addBone: the bone \"%s\" was never initialised",
                  bone->getName().c_str());
        return;
    }
    // A name that is not in the map gives null, so an unknown parent has the same effect as an
    // empty name: the bone becomes a top bone.
    Bone* parent = parentName.empty() ? nullptr : _boneDic.at(parentName);
    if (parent)
        parent->addChildBone(bone);
    else
        _topBoneList.pushBack(bone);
    bone->setArmature(this);
    _boneDic.insert(bone->getName(), bone);
    addChild(bone);
}

Bone* Armature::getBone(const std::string& name) const
{
    return _boneDic.at(name);
}

// Only the bone hierarchy changes here. Bones at any depth are direct child nodes of the armature,
// so the child list and the name map stay as they are. A name that is not empty but unknown makes
// the bone a top bone.
void Armature::changeBoneParent(Bone* bone, const std::string& parentName)
{
    if (!bone)
    {
        kite::log("Armature::changeBoneParent: no bone");
        return;
    }
    Bone* parent = parentName.empty() ? nullptr : _boneDic.at(parentName);
    // A bone under itself would update itself for ever.
    for (Bone* ancestor = parent; ancestor; ancestor = ancestor->getParentBone())
    {
        if (ancestor == bone)
        {
            kite::log("Armature::changeBoneParent: \"%s\" is inside \"%s\"", parentName.c_str(),
                      bone->getName().c_str());
            return;
        }
    }
    if (Bone* oldParent = bone->getParentBone())
        oldParent->detachChildBone(bone);
    if (parentName.empty())
        return;
    if (parent)
    {
        parent->addChildBone(bone);
        _topBoneList.eraseObject(bone);
    }
    else if (!_topBoneList.contains(bone))
    {
        // Reached only when the bone is not listed yet; a second entry would update it twice per
        // frame.
        _topBoneList.pushBack(bone);
    }
}

void Armature::removeBone(Bone* bone, bool recursion)
{
    if (!bone)
    {
        kite::log("Armature::removeBone: no bone");
        return;
    }
    // The steps below drop the armature's references, so this one keeps the bone valid until the
    // release at the end, which may free it.
    bone->retain();
    // Its tween writes into the bone, which may be freed below.
    if (_animation)
        _animation->removeTween(bone->getTween());
    bone->setArmature(nullptr);
    bone->removeFromParent(recursion);
    bone->detachChildBones();
    _topBoneList.eraseObject(bone);
    // The entry may belong to another bone of the same name, which must stay findable.
    if (_boneDic.at(bone->getName()) == bone)
        _boneDic.erase(bone->getName());
    removeChild(bone, true);
    bone->release();
}

Bone* Armature::getBoneAtPoint(float x, float y) const
{
    // Runs backwards because draw runs forwards, so the bone drawn last is tested first. The index
    // is signed so that an empty list starts at -1 and ends the loop.
    for (ssize_t i = _children.size() - 1; i >= 0; --i)
    {
        auto* bone = dynamic_cast<Bone*>(_children.at(i));
        if (bone && bone->getDisplayManager()->containPoint(x, y))
            return bone;
    }
    return nullptr;
}

void Armature::update(float dt)
{
    // An armature made by `new` has no animation and no bones until it is initialised.
    if (!_animation)
        return;
    // The animation comes before the bones, so that they update from this frame's tween values and
    // not from the previous ones.
    _animation->update(dt);
    // Child bones are not called here; they are reached through their parents.
    for (ssize_t i = 0; i < _topBoneList.size(); ++i)
        _topBoneList.at(i)->update(dt);
    // Lowered last, so that bones can still see during their update, through
    // getArmatureTransformDirty, that the armature moved.
    _armatureTransformDirty = false;
}

const kite::Mat4& Armature::getNodeToParentTransform() const
{
    // Noted before the base class rebuilds the matrix, and kept raised until the end of the next
    // update, even if the matrix is asked for several times in between.
    if (_transformDirty)
        _armatureTransformDirty = true;
    return Node::getNodeToParentTransform();
}

// Draws the children in list order, later ones on top. A bone is not visited itself: its current
// display is drawn in its place, and a bone without one draws nothing. Children that are not bones
// are visited like ordinary nodes.
void Armature::draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags)
{
    for (ssize_t i = 0; i < _children.size(); ++i)
    {
        kite::Node* child = _children.at(i);
        auto* bone = dynamic_cast<Bone*>(child);
        if (!bone)
        {
            child->visit(renderer, transform, flags);
            continue;
        }
        kite::Node* display = bone->getDisplayRenderNode();
        if (!display)
            continue;
        switch (static_cast<DisplayType>(bone->getDisplayRenderNodeType()))
        {
        case DisplayType::SPRITE:
            // A sprite display need not be a Skin; a plain node takes the ordinary visit.
            if (auto* skin = dynamic_cast<Skin*>(display))
                drawSkin(bone, skin, renderer, transform, flags);
            else
                display->visit(renderer, transform, flags);
            break;
        case DisplayType::ARMATURE:
            // Its bones' world transforms already include the enclosing bone.
            static_cast<Armature*>(display)->draw(renderer, transform, flags);
            break;
        default:
            display->visit(renderer, transform, flags);
            break;
        }
    }
}

void Armature::drawSkin(Bone* bone, Skin* skin, kite::Renderer* renderer,
                        const kite::Mat4& transform, uint32_t flags)
{
    // The skin is drawn directly and not visited, so its transform has to be brought up to date
    // here.
    skin->updateTransform();
    const kite::BlendFunc boneBlend = bone->getBlendFunc();
    kite::Texture2D* texture = skin->getTexture();
    // ALPHA_PREMULTIPLIED on a bone counts as "not set". An additive bone stays additive in any
    // armature, and a default bone in an additive armature becomes additive. Only when both have
    // the default does a texture without premultiplied alpha switch the skin to
    // ALPHA_NON_PREMULTIPLIED.
    if (boneBlend != kite::BlendFunc::ALPHA_PREMULTIPLIED)
        skin->setBlendFunc(boneBlend);
    else if (_blendFunc == boneBlend && texture && !texture->hasPremultipliedAlpha())
        skin->setBlendFunc(kite::BlendFunc::ALPHA_NON_PREMULTIPLIED);
    else
        skin->setBlendFunc(_blendFunc);
    skin->draw(renderer, transform, flags);
}

void Armature::onEnter()
{
    // An object-bound script engine that takes the enter event over leaves nothing to do here.
    if (_scriptType == static_cast<int>(kite::ScriptType::OBJECT_BOUND)
        && kite::ScriptEngineManager::sendNodeEventToLuaIfFree(this, kite::NodeEventData::ENTER))
        return;
    Node::onEnter();
    // Per-frame updates run between entering and leaving the stage; onExit ends them.
    scheduleUpdate();
}

void Armature::onExit()
{
    Node::onExit();
    unscheduleUpdate();
}

// Joins the boxes of the bones' current displays and converts the result to the parent's space.
// Boxes spanning (-10, 0) to (10, 30) and (5, 10) to (30, 50) give origin (-10, 0) and size 40 x
// 50. With no usable box, an empty rectangle at the origin is converted.
kite::Rect Armature::getBoundingBox() const
{
    bool first = true;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    for (kite::Node* child : _children)
    {
        auto* bone = dynamic_cast<Bone*>(child);
        if (!bone)
            continue;
        const kite::Rect r = bone->getDisplayManager()->getBoundingBox();
        // An all-zero box has no area to add and would only stretch the result to the origin.
        if (r.equals(kite::Rect::ZERO))
            continue;
        // The first box sets the limits; comparing it with the starting zeros would always include
        // the origin.
        if (first)
        {
            minX = r.getMinX();
            minY = r.getMinY();
            maxX = r.getMaxX();
            maxY = r.getMaxY();
            first = false;
        }
        else
        {
            minX = std::min(minX, r.getMinX());
            minY = std::min(minY, r.getMinY());
            maxX = std::max(maxX, r.getMaxX());
            maxY = std::max(maxY, r.getMaxY());
        }
    }
    const kite::Rect box(minX, minY, maxX - minX, maxY - minY);
    return kite::RectApplyTransform(box, getNodeToParentTransform());
}

// Places the anchor on the armature's own origin. A box with origin (-10, 0) and size 40 x 50
// gives the offset (10, 0) and the anchor (0.25, 0). Size and offset are stored first because
// setAnchorPoint reads both.
void Armature::updateOffsetPoint()
{
    const kite::Rect rect = getBoundingBox();
    setContentSize(rect.size);
    _offsetPoint = kite::Vec2(-rect.origin.x, -rect.origin.y);
    // An armature with no width or height keeps its anchor, since the division below needs both.
    if (rect.size.width != 0 && rect.size.height != 0)
        setAnchorPoint(
            kite::Vec2(_offsetPoint.x / rect.size.width, _offsetPoint.y / rect.size.height));
}

void Armature::setAnchorPoint(const kite::Vec2& point)
{
    if (point.equals(_anchorPoint))
        return;
    _anchorPoint = point;
    // The armature's origin stays at its position; the real anchor is what callers are told.
    _anchorPointInPoints = kite::Vec2(_contentSize.width * point.x - _offsetPoint.x,
                                      _contentSize.height * point.y - _offsetPoint.y);
    _realAnchorPointInPoints =
        kite::Vec2(_contentSize.width * point.x, _contentSize.height * point.y);
    markTransformDirty();
}

void Armature::setParentBone(Bone* parentBone)
{
    _parentBone = parentBone;
    // Handing each bone the same armature again makes it take up the new enclosing bone.
    for (const auto& entry : _boneDic)
        entry.second->setArmature(this);
}

void Armature::drawColliderOutlines()
{
    for (const auto& entry : _boneDic)
    {
        ColliderDetector* detector = entry.second->getColliderDetector();
        if (!detector)
            continue;
        for (ColliderBody* body : detector->getColliderBodyList())
        {
            // One closed outline per body; a body with no calculated vertices is skipped, as are
            // bones without a detector.
            const std::vector<kite::Vec2>& vertices = body->getCalculatedVertexList();
            if (!vertices.empty())
                kite::DrawPrimitives::drawPoly(vertices.data(),
                                               static_cast<unsigned int>(vertices.size()), true);
        }
    }
}

} // namespace studio
