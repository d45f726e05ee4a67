/*
 * Keeps the list of display entries of one bone and shows at most one of them. Switches by index,
 * by name, after a removal or after a replacement all end in setCurrentDecorativeDisplay, which
 * swaps the render node, the active collider detector and the bone's child armature together. The
 * current entry is a plain pointer into the list, whereas the render node has a reference of its
 * own. The current entry must therefore be dropped before it leaves the list, while the node can
 * outlast its entry.
 */
#include "kite/editor-support/studio/armature/DisplayManager.h"

#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/Bone.h"
#include "kite/editor-support/studio/armature/BoneDisplayFactory.h"
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"
#include "kite/editor-support/studio/armature/Skin.h"
#include "kite/editor-support/studio/armature/SpriteContainPoint.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/scene/Sprite.h"

namespace studio {

DisplayManager* DisplayManager::create(Bone* bone)
{
    auto* manager = new DisplayManager();
    manager->init(bone);
    manager->autorelease();
    return manager;
}

DisplayManager::~DisplayManager()
{
    // Skins a script still holds must not reach back to the bone.
    for (DecorativeDisplay* entry : _decorativeDisplays)
        if (auto* skin = dynamic_cast<Skin*>(entry->getDisplay()))
            if (skin->getBone() == _bone)
                skin->forgetBone();
    // Clearing the entries first is fine for the shown node: the reference taken in
    // setCurrentDecorativeDisplay keeps it alive until dropDisplayNode detaches and releases it.
    _decorativeDisplays.clear();
    dropDisplayNode();
}

bool DisplayManager::init(Bone* bone)
{
    _bone = bone;
    initDisplayList(bone ? bone->getBoneData() : nullptr);
    return true;
}

void DisplayManager::dropDisplayNode()
{
    if (!_displayNode)
        return;
    _displayNode->removeFromParentAndCleanup(true);
    _displayNode->release();
    _displayNode = nullptr;
}

void DisplayManager::initDisplayList(BoneData* boneData)
{
    // The entries are about to go: the current one must not outlive them on screen.
    if (_currentDecorativeDisplay || _displayNode)
        setCurrentDecorativeDisplay(nullptr);
    // Set directly, since the call above changes the current entry but not the index. With -1
    // here, a later switch to index 0 is not mistaken for a repeat.
    _displayIndex = -1;
    _decorativeDisplays.clear();
    if (!boneData)
        return;
    for (DisplayData* displayData : boneData->displayDataList)
    {
        DecorativeDisplay* entry = DecorativeDisplay::create();
        entry->setDisplayData(displayData);
        BoneDisplayFactory::createDisplay(_bone, entry);
        _decorativeDisplays.pushBack(entry);
    }
}

// Any index outside the list appends, so with two entries both -1 and 7 create entry 2. The
// caller's index is not adjusted to the new position.
DecorativeDisplay* DisplayManager::entryForAdding(int index)
{
    if (index >= 0 && index < _decorativeDisplays.size())
        return _decorativeDisplays.at(index);
    DecorativeDisplay* entry = DecorativeDisplay::create();
    _decorativeDisplays.pushBack(entry);
    return entry;
}

void DisplayManager::refreshIfCurrent(int index)
{
    if (index != _displayIndex)
        return;
    // changeDisplayWithIndex returns early for the index already current, so the index is reset to
    // make the same number count as a change. Passing false also ends an earlier forced display.
    _displayIndex = -1;
    changeDisplayWithIndex(index, false);
}

void DisplayManager::addDisplay(DisplayData* displayData, int index)
{
    DecorativeDisplay* entry = entryForAdding(index);
    // With null data an existing entry stays as it is, and an index outside the list still appends
    // an empty entry.
    if (displayData)
        BoneDisplayFactory::addDisplay(_bone, entry, displayData);
    refreshIfCurrent(index);
}

const SpriteDisplayData* DisplayManager::spriteDataForAdding(DecorativeDisplay* entry) const
{
    auto spriteData = [](DecorativeDisplay* candidate) -> const SpriteDisplayData* {
        DisplayData* data = candidate->getDisplayData();
        if (!data || data->displayType != static_cast<int>(DisplayType::SPRITE))
            return nullptr;
        // The type number alone does not prove the class, because it can come from a file, so the
        // cast has the last word and a mismatch counts as no sprite data.
        return dynamic_cast<const SpriteDisplayData*>(data);
    };
    if (const SpriteDisplayData* own = spriteData(entry))
        return own;
    // The nearest earlier sprite entry; the last entry is the one being added to.
    for (ssize_t i = _decorativeDisplays.size() - 2; i >= 0; --i)
        if (const SpriteDisplayData* earlier = spriteData(_decorativeDisplays.at(i)))
            return earlier;
    return nullptr;
}

// The kind of node decides which description is created for it. A node that is no skin, particle
// system or armature gets a plain description, and so does null, for which every cast fails.
void DisplayManager::addDisplay(kite::Node* display, int index)
{
    DecorativeDisplay* entry = entryForAdding(index);
    DisplayData* displayData = nullptr;
    if (auto* skin = dynamic_cast<Skin*>(display))
    {
        skin->setBone(_bone);
        auto* spriteDisplayData = SpriteDisplayData::create();
        BoneDisplayFactory::initSpriteDisplay(_bone, entry, skin->getDisplayName().c_str(), skin);
        // The source may be the entry's own data, which setDisplayData replaces further down, so
        // its skin data is taken over while the entry still holds it.
        if (const SpriteDisplayData* source = spriteDataForAdding(entry))
        {
            skin->setSkinData(source->skinData);
            spriteDisplayData->skinData.copy(&source->skinData);
        }
        else
        {
            skin->setSkinData(BaseData());
        }
        displayData = spriteDisplayData;
    }
    else if (dynamic_cast<kite::ParticleSystemQuad*>(display))
    {
        BoneDisplayFactory::followArmature(_bone, display);
        displayData = ParticleDisplayData::create();
    }
    else if (auto* armature = dynamic_cast<Armature*>(display))
    {
        auto* armatureDisplayData = ArmatureDisplayData::create();
        armatureDisplayData->displayName = armature->getName();
        armature->setParentBone(_bone);
        displayData = armatureDisplayData;
    }
    else
    {
        displayData = DisplayData::create();
    }
    entry->setDisplay(display);
    entry->setDisplayData(displayData);
    // Comes last because showing the entry again reads both its node and its description.
    refreshIfCurrent(index);
}

void DisplayManager::removeDisplay(int index)
{
    if (index < 0 || index >= _decorativeDisplays.size())
        return;
    if (index == _displayIndex)
    {
        // The current entry is only a plain pointer, so it is given up while the list still holds
        // the entry; its collider detector is switched off on the way.
        setCurrentDecorativeDisplay(nullptr);
        _displayIndex = -1;
    }
    // If entry 2 is current and entry 0 is removed, the index becomes 1 and the same entry stays
    // on screen without a switch.
    _decorativeDisplays.erase(index);
    // The current entry moved down with the list.
    if (index < _displayIndex)
        --_displayIndex;
}

void DisplayManager::changeDisplayWithIndex(int index, bool force)
{
    _forceChangeDisplay = force;
    // Only indices past the end are refused here. With three entries, 3 changes nothing but the
    // force flag, while -1 goes on and hides the display.
    if (index == _displayIndex || index >= _decorativeDisplays.size())
        return;
    _displayIndex = index;
    if (index < 0)
    {
        if (_displayNode)
            setCurrentDecorativeDisplay(nullptr);
        return;
    }
    setCurrentDecorativeDisplay(_decorativeDisplays.at(index));
}

void DisplayManager::changeDisplayWithName(const std::string& name, bool force)
{
    for (ssize_t i = 0; i < _decorativeDisplays.size(); ++i)
    {
        DisplayData* displayData = _decorativeDisplays.at(i)->getDisplayData();
        if (displayData && displayData->displayName == name)
        {
            // Stops at the first match, so a later entry with the same name can only be reached by
            // index.
            changeDisplayWithIndex(static_cast<int>(i), force);
            return;
        }
    }
}

void DisplayManager::setCurrentDecorativeDisplay(DecorativeDisplay* decorativeDisplay)
{
    // Reads the outgoing entry, which must therefore still be alive when this is called.
    if (_currentDecorativeDisplay && _currentDecorativeDisplay->getColliderDetector())
        _currentDecorativeDisplay->getColliderDetector()->setActive(false);
    _currentDecorativeDisplay = decorativeDisplay;
    if (decorativeDisplay && decorativeDisplay->getColliderDetector())
        decorativeDisplay->getColliderDetector()->setActive(true);
    kite::Node* displayNode = decorativeDisplay ? decorativeDisplay->getDisplay() : nullptr;

    // The bone lets go of the old child armature while the node is still held. If the same
    // armature is shown again, it is set anew below.
    if (_displayNode && dynamic_cast<Armature*>(_displayNode) && _bone)
        _bone->setChildArmature(nullptr);
    // Retained before the old one goes: the entry may show the node it already showed.
    if (displayNode)
        displayNode->retain();
    dropDisplayNode();
    // The node is only stored here, not added to a parent; dropDisplayNode has detached the
    // previous one, even when both are the same node.
    _displayNode = displayNode;

    if (!displayNode)
    {
        _displayType = NO_DISPLAY_TYPE;
        return;
    }
    if (auto* armature = dynamic_cast<Armature*>(displayNode))
    {
        if (_bone)
            _bone->setChildArmature(armature);
        armature->setParentBone(_bone);
    }
    if (_bone)
    {
        // A node coming on screen takes the bone's present colour and opacity and the visibility
        // last stored, whatever it had while another entry was shown.
        displayNode->setColor(_bone->getDisplayedColor());
        displayNode->setOpacity(_bone->getDisplayedOpacity());
    }
    displayNode->setVisible(_visible);
    DisplayData* displayData = decorativeDisplay->getDisplayData();
    _displayType = displayData ? displayData->displayType : NO_DISPLAY_TYPE;
}

DecorativeDisplay* DisplayManager::getDecorativeDisplayByIndex(int index) const
{
    if (index < 0 || index >= _decorativeDisplays.size())
        return nullptr;
    return _decorativeDisplays.at(index);
}

void DisplayManager::setVisible(bool visible)
{
    if (!_displayNode)
        return;
    // Stored so that the next node shown by setCurrentDecorativeDisplay starts with the same
    // visibility.
    _visible = visible;
    _displayNode->setVisible(visible);
}

kite::Size DisplayManager::getContentSize() const
{
    return _displayNode ? _displayNode->getContentSize() : kite::Size::ZERO;
}

kite::Rect DisplayManager::getBoundingBox() const
{
    return _displayNode ? _displayNode->getBoundingBox() : kite::Rect::ZERO;
}

kite::Vec2 DisplayManager::getAnchorPoint() const
{
    return _displayNode ? _displayNode->getAnchorPoint() : kite::Vec2::ZERO;
}

kite::Vec2 DisplayManager::getAnchorPointInPoints() const
{
    return _displayNode ? _displayNode->getAnchorPointInPoints() : kite::Vec2::ZERO;
}

bool DisplayManager::containPoint(kite::Vec2& point)
{
    if (!_visible || _displayIndex < 0 || !_currentDecorativeDisplay || !_displayNode)
        return false;
    DisplayData* displayData = _currentDecorativeDisplay->getDisplayData();
    if (!displayData || displayData->displayType != static_cast<int>(DisplayType::SPRITE))
        return false;
    // A skin is the sprite itself; its world transform already includes the armature's.
    auto* sprite = dynamic_cast<Skin*>(_displayNode)
                       ? static_cast<kite::Sprite*>(_displayNode)
                       : dynamic_cast<kite::Sprite*>(_displayNode->getChildByTag(0));
    kite::Vec2 pointInSprite;
    // A display that is not a skin is tested through its child with tag 0; without such a sprite
    // the answer is false. The position within the sprite is not passed on.
    return sprite && isSpriteContainPoint(sprite, point, pointInSprite);
}

bool DisplayManager::containPoint(float x, float y)
{
    // The other overload takes a non-const reference, so it needs a named variable.
    kite::Vec2 point(x, y);
    return containPoint(point);
}

} // namespace studio
