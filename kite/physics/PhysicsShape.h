#pragma once

#include "kite/physics/PhysicsMaterial.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Vec2.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

struct cpBody;
struct cpShape;

namespace kite {

class PhysicsBody;

// The collision geometry of a body and its share of the body's area, mass and moment. Each shape
// owns one or more library shapes and keeps them in step with its material, group and scale. The
// geometry is kept unscaled and every scale rebuilds the library's copy from it, so scaling never
// drifts and a shape can come back from any usable scale exactly.
class PhysicsShape : public Ref
{
public:
    enum class Type : int32_t
    {
        NONE,
        CIRCLE,
        BOX,
        POLYGON,
        EDGESEGMENT,
        EDGEBOX,
        EDGEPOLYGON,
        EDGECHAIN,
    };

    // The library body under every library shape whose engine shape belongs to no body.
    static cpBody* sharedStaticBody();
    // Finds the engine shape that owns a library shape.
    static std::unordered_map<cpShape*, PhysicsShape*>& chipmunkShapeMap();

    // How many points a polygon or an edge outline takes at most (one library segment per edge
    // point); a longer list is refused with a log line. For every shape made from then on. The
    // library tests each segment near a polygon against all of the polygon's points, so a step
    // grows with the square of the points: three shapes of 500 overlapping take about 2 ms a step,
    // where 10,000 took seconds.
    static constexpr int kDefaultVertexLimit = 500;
    static void setVertexLimit(int limit);
    static int getVertexLimit();

    static Vec2 getPolyonCenter(const Vec2* points, int count);
    // Moves the points so that their centroid lands on `center`.
    static void recenterPoints(Vec2* points, int count, const Vec2& center = Vec2::ZERO);

    PhysicsBody* getBody() const { return _body; }
    Type getType() const { return _type; }
    float getArea() const { return _area; }
    float getMass() const { return _mass; }
    float getMoment() const { return _moment; }
    // A negative value is ignored; one that is not a number is refused with a log line.
    void setMass(float mass);
    void setMoment(float moment);

    const PhysicsMaterial& getMaterial() const { return _material; }
    void setMaterial(const PhysicsMaterial& material);
    float getDensity() const { return _material.density; }
    // Also sets the mass from the area; edge shapes keep their infinite mass.
    void setDensity(float density);
    float getRestitution() const { return _material.restitution; }
    void setRestitution(float restitution);
    float getFriction() const { return _material.friction; }
    void setFriction(float friction);

    int getTag() const { return _tag; }
    void setTag(int tag) { _tag = tag; }
    int getCategoryBitmask() const { return _categoryBitmask; }
    void setCategoryBitmask(int bitmask) { _categoryBitmask = bitmask; }
    int getCollisionBitmask() const { return _collisionBitmask; }
    void setCollisionBitmask(int bitmask) { _collisionBitmask = bitmask; }
    int getContactTestBitmask() const { return _contactTestBitmask; }
    void setContactTestBitmask(int bitmask) { _contactTestBitmask = bitmask; }
    int getGroup() const { return _group; }
    // A negative group also keeps the library from colliding shapes that share it; a group of 0 or
    // more is left to the world's collision filter.
    void setGroup(int group);

    // Whether the point, in world space, lies inside one of the shape's library shapes.
    bool containsPoint(const Vec2& point) const;

    virtual float calculateDefaultMoment() { return 0.0f; }
    virtual Vec2 getOffset() { return Vec2::ZERO; }
    virtual Vec2 getCenter() { return getOffset(); }
    virtual float calculateArea() { return 0.0f; }
    // The scale the body's node gives the shape. Equal scales change nothing; a scale of 0 or one
    // that is not finite keeps the last usable one, with a log line.
    virtual void setScale(float scaleX, float scaleY);
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }

    const std::vector<cpShape*>& getChipmunkShapes() const { return _chipmunkShapes; }

    // For the body: joins `body` (leaving the current one) or, for null, leaves for no body.
    void setBody(PhysicsBody* body);
    // For the body that is letting the shape go: back onto the shared static body, no body set.
    void leaveBody();

protected:
    PhysicsShape() = default;
    ~PhysicsShape() override;

    // Autoreleases a shape whose init succeeded; deletes one whose init failed.
    template <class Shape>
    static Shape* adopt(Shape* shape, bool initialised)
    {
        if (!shape)
            return nullptr;
        if (!initialised)
        {
            delete shape;
            return nullptr;
        }
        shape->autorelease();
        return shape;
    }

    // The list checks of every polygon and outline: enough points, all finite, and no more than the
    // vertex limit, with one log line naming the refusal.
    static bool usablePoints(const Vec2* points, int count, int minimum, const char* who);
    // Takes ownership of a library shape; false for the null the library gives when it fails.
    bool addChipmunkShape(cpShape* shape);
    // The last steps of every init: solids weigh their area, edges are immovable.
    bool finishSolid(const PhysicsMaterial& material);
    bool finishEdge(const PhysicsMaterial& material);
    // Sets the mass or the moment, moving the body's by the difference.
    void changeAmount(float& amount, float value, const char* what,
                      void (PhysicsBody::*addToBody)(float));
    // Rebuilds the library geometry for the current scale; the base rebuilds an edge outline.
    virtual void applyScale();

    // Edge kinds: one library segment per pair of neighbouring points, closing back to the first
    // point when `closed`.
    bool initOutline(const Vec2* points, int count, bool closed, float border,
                     const PhysicsMaterial& material);
    // The first end point of every segment, and the last end point when the outline is open.
    std::vector<Vec2> outlinePoints() const;
    void copyOutlinePoints(Vec2* out) const;
    Vec2 outlineCenter() const;

    PhysicsBody* _body = nullptr;
    std::vector<cpShape*> _chipmunkShapes;
    Type _type = Type::NONE;
    float _area = 0.0f;
    float _mass = 0.0f;
    float _moment = 0.0f;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    PhysicsMaterial _material;
    int _tag = 0;
    int _categoryBitmask = -1;
    int _collisionBitmask = -1;
    int _contactTestBitmask = 0;
    int _group = 0;
    // Edge kinds: the unscaled outline their segments are built from.
    std::vector<Vec2> _outline;
    bool _outlineClosed = false;
};

} // namespace kite
