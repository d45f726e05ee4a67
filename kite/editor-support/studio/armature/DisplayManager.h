#pragma once

#include "kite/editor-support/studio/armature/BoneData.h"
#include "kite/editor-support/studio/armature/DecorativeDisplay.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/Node.h"

#include <string>

namespace studio {

class Bone;
class SpriteDisplayData;

// The displays of one bone and which of them is current: switches by index or by name, and
// answers size, anchor, bounding box and visibility from the current render node.
class DisplayManager : public kite::Ref
{
public:
    static constexpr int NO_DISPLAY_TYPE = 3;

    static DisplayManager* create(Bone* bone);

    DisplayManager() = default;
    ~DisplayManager() override;

    bool init(Bone* bone);

    // One entry per display description, sharing it; none becomes current. A display shown
    // before is dropped first.
    virtual void initDisplayList(BoneData* boneData);

    // Replaces the entry at index, or appends for an index outside the list; a replaced current
    // display is shown again at once.
    void addDisplay(DisplayData* displayData, int index);
    void addDisplay(kite::Node* display, int index);
    void removeDisplay(int index);
    const kite::Vector<DecorativeDisplay*>& getDecorativeDisplayList() const
    {
        return _decorativeDisplays;
    }

    // The force flag is stored even when nothing else changes; while it is set, key frames leave
    // the display alone.
    void changeDisplayWithIndex(int index, bool force);
    // The first entry of that name; nothing at all for an unknown name.
    void changeDisplayWithName(const std::string& name, bool force);

    kite::Node* getDisplayRenderNode() const { return _displayNode; }
    int getDisplayRenderNodeType() const { return _displayType; }
    int getCurrentDisplayIndex() const { return _displayIndex; }

    virtual void setCurrentDecorativeDisplay(DecorativeDisplay* decorativeDisplay);
    virtual DecorativeDisplay* getCurrentDecorativeDisplay() const
    {
        return _currentDecorativeDisplay;
    }
    virtual DecorativeDisplay* getDecorativeDisplayByIndex(int index) const;

    // Forgotten while no render node is shown.
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return _visible; }

    kite::Size getContentSize() const;
    kite::Rect getBoundingBox() const;
    kite::Vec2 getAnchorPoint() const;
    kite::Vec2 getAnchorPointInPoints() const;

    // Only sprite displays answer; the others never contain a point.
    virtual bool containPoint(kite::Vec2& point);
    virtual bool containPoint(float x, float y);

    virtual void setForceChangeDisplay(bool force) { _forceChangeDisplay = force; }
    virtual bool isForceChangeDisplay() const { return _forceChangeDisplay; }

private:
    // The entry at index, reused, or a new one appended.
    DecorativeDisplay* entryForAdding(int index);
    // Shows the entry at index again when it is the current one.
    void refreshIfCurrent(int index);
    void dropDisplayNode();
    // The skin data a skin added at the entry takes: the entry's own sprite data, else that of the
    // nearest earlier sprite entry; null when there is none.
    const SpriteDisplayData* spriteDataForAdding(DecorativeDisplay* entry) const;

    kite::Vector<DecorativeDisplay*> _decorativeDisplays;
    kite::Node* _displayNode = nullptr;
    int _displayType = NO_DISPLAY_TYPE;
    DecorativeDisplay* _currentDecorativeDisplay = nullptr;
    int _displayIndex = -1;
    bool _forceChangeDisplay = false;
    bool _visible = true;
    Bone* _bone = nullptr;
};

} // namespace studio
