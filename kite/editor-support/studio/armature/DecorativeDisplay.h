#pragma once

#include "kite/editor-support/studio/armature/ArmatureDataUtils.h"
#include "kite/editor-support/studio/armature/ColliderDetector.h"
#include "kite/editor-support/studio/armature/DisplayData.h"
#include "kite/runtime/Ref.h"
#include "kite/scene/Node.h"

namespace studio {

// One display of a bone: what it is, the node that shows it and, for a sprite with contours, its
// collider detector. Holds one reference on each.
class DecorativeDisplay : public kite::Ref
{
public:
    static DecorativeDisplay* create();

    DecorativeDisplay() = default;
    ~DecorativeDisplay() override;

    virtual bool init() { return true; }
    // A particle system it lets go of no longer points at the armature it followed.
    virtual void setDisplay(kite::Node* display);
    virtual kite::Node* getDisplay() const { return _display; }
    virtual void setDisplayData(DisplayData* displayData)
    {
        replaceRetained(_displayData, displayData);
    }
    virtual DisplayData* getDisplayData() const { return _displayData; }
    virtual void setColliderDetector(ColliderDetector* detector)
    {
        replaceRetained(_colliderDetector, detector);
    }
    virtual ColliderDetector* getColliderDetector() const { return _colliderDetector; }

private:
    kite::Node* _display = nullptr;
    DisplayData* _displayData = nullptr;
    ColliderDetector* _colliderDetector = nullptr;
};

} // namespace studio
