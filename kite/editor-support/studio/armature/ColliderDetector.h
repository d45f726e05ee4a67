#pragma once

#include "kite/editor-support/studio/armature/ColliderBody.h"
#include "kite/editor-support/studio/armature/ContourData.h"
#include "kite/runtime/Mat4.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vector.h"

namespace studio {

class Bone;

// The collision contours of a sprite display, transformed into the armature's parent space while
// the display is current. Pure geometry: nothing collides here; contour drawing reads the vertices.
class ColliderDetector : public kite::Ref
{
public:
    static ColliderDetector* create(Bone* bone);

    ColliderDetector() = default;
    ~ColliderDetector() override = default;

    // Empties the body list; the active flag stays.
    virtual bool init();
    virtual bool init(Bone* bone);
    // Not retained: the bone owns the detector.
    virtual void setBone(Bone* bone) { _bone = bone; }
    virtual Bone* getBone() const { return _bone; }

    // A body for the contour, with one zero vertex per contour vertex.
    void addContourData(ContourData* contourData);
    void addContourDataList(const kite::Vector<ContourData*>& contourDataList);
    void removeAll() { _colliderBodyList.clear(); }

    // While inactive, updateTransform keeps the last vertices computed.
    void setActive(bool active) { _active = active; }
    bool getActive() const { return _active; }

    const kite::Vector<ColliderBody*>& getColliderBodyList() const { return _colliderBodyList; }

    // Every body's vertices become its contour's transformed by the matrix.
    void updateTransform(kite::Mat4& transform);

private:
    kite::Vector<ColliderBody*> _colliderBodyList;
    Bone* _bone = nullptr;
    bool _active = false;
};

} // namespace studio
