// The effects that move the points of a continuous mesh. Each update starts again from the rest
// pose, so nothing accumulates from frame to frame.

#include "kite/actions/FlipX3D.h"
#include "kite/actions/FlipY3D.h"
#include "kite/actions/GridRandom.h"
#include "kite/actions/Lens3D.h"
#include "kite/actions/Liquid.h"
#include "kite/actions/PageTurn3D.h"
#include "kite/actions/Ripple3D.h"
#include "kite/actions/Shaky3D.h"
#include "kite/actions/Twirl.h"
#include "kite/actions/Waves.h"
#include "kite/actions/Waves3D.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace kite {

namespace {

// At time 1 PageTurn3D subtracts this value from itself and gets exactly 0, which its closed-cone
// branch tests for.
constexpr float kHalfPi = 1.5707964f;

// The phase of a wave effect with `waves` whole waves over the action.
float wavePhase(float time, unsigned int waves)
{
    // One wave adds 2 pi, so at time 1 the phase has made whole turns and a sine of it is back, up
    // to rounding, where it was at time 0. With 3 waves, time 0.5 gives 3 pi.
    return time * GridAction::kPi * float(waves) * 2.0f;
}

// Turns a grid of one cell over around its middle, along x (axis 0) or y (axis 1). The side at
// the lower rest coordinate swings over to the far edge while the other comes back to 0; both
// move a whole unit in depth, in opposite directions, as the picture turns.
void flipCell(Grid3D* grid, float time, int axis)
{
    // At time 0.5 the angle is pi/2, so depth is 1 and closing is cos(pi/4), about 0.707. On a
    // cell 480 wide edge is 480, diff about 140.6 and diffZ 120. The corners from x 0 then stand
    // at 140.6, moved by +120 in z, and those from 480 stand at 339.4, moved by -120.
    const float angle = GridAction::kPi * time;
    const float depth = std::sin(angle);
    const float closing = std::cos(angle / 2);

    const Vec3 farCorner = grid->restVertexAt(Vec2(1, 1));
    const Vec3 nearCorner = grid->restVertexAt(Vec2(0, 0));
    const float far = axis == 0 ? farCorner.x : farCorner.y;
    const float near = axis == 0 ? nearCorner.x : nearCorner.y;
    // Rest coordinates may run against the grid indices. In that case the near corner supplies the
    // edge, and the side at index 1 is the one that swings.
    const bool forwards = far > near;
    const float edge = forwards ? far : near;
    // As closing falls from 1 to about 0, diff grows from 0 to the whole edge, by which time the
    // two sides have changed places.
    const float diff = edge - edge * closing;
    const float diffZ = std::fabs(std::floor(edge * depth / 4.0f));
    const int swinging = forwards ? 0 : 1;

    for (int corner = 0; corner < 4; ++corner)
    {
        // Corners 0 to 3 become (0,0), (0,1), (1,0) and (1,1).
        const Vec2 position{float(corner / 2), float(corner % 2)};
        Vec3 v = grid->restVertexAt(position);
        // A reference into v: writing it moves the point on the chosen axis and leaves the other
        // coordinate at rest.
        float& along = axis == 0 ? v.x : v.y;
        if (int(axis == 0 ? position.x : position.y) == swinging)
        {
            along = diff;
            v.z += diffZ;
        }
        else
        {
            along -= diff;
            v.z -= diffZ;
        }
        grid->setVertexAt(position, v);
    }
}

} // namespace

// ---- Waves3D -------------------------------------------------------------------------------

Waves3D* Waves3D::create(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    auto* action = new Waves3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    // The fields are set even after a failed initialisation, and before the last call, because
    // that call releases a failed action and the pointer must not be used afterwards.
    action->_waves = waves;
    action->_amplitude = amplitude;
    return finishGridActionCreate(action, initialised);
}

Waves3D* Waves3D::clone() const
{
    return create(_duration, _gridSize, _waves, _amplitude);
}

void Waves3D::update(float time)
{
    const float phase = wavePhase(time, _waves);
    const float amplitude = scaledAmplitude();
    // The sine's argument depends on x + y, so the crests run diagonally across the picture. A
    // full wave spans about 628 units of that sum, which is 2 pi / 0.01.
    forEachPoint(
        [&](int, int, Vec3& v) { v.z += std::sin(phase + (v.y + v.x) * 0.01f) * amplitude; });
}

// ---- FlipX3D and FlipY3D -------------------------------------------------------------------

FlipX3D* FlipX3D::create(float duration)
{
    auto* action = new FlipX3D();
    return finishGridActionCreate(action, action->initWithSize(Size(1, 1), duration));
}

bool FlipX3D::initWithSize(const Size& gridSize, float duration)
{
    // flipCell handles just the four points at indices 0 and 1; in a finer grid the remaining
    // points would stay behind.
    if (gridSize.width != 1 || gridSize.height != 1)
    {
        log("FlipX3D: flips a grid of one cell only, not %g x %g", gridSize.width, gridSize.height);
        return false;
    }
    return initWithDuration(duration, gridSize);
}

FlipX3D* FlipX3D::clone() const
{
    auto* action = new FlipX3D();
    return finishGridActionCreate(action, action->initWithSize(_gridSize, _duration));
}

void FlipX3D::update(float time)
{
    if (Grid3D* grid = targetGrid())
        flipCell(grid, time, 0);
}

FlipY3D* FlipY3D::create(float duration)
{
    auto* action = new FlipY3D();
    return finishGridActionCreate(action, action->initWithSize(Size(1, 1), duration));
}

// GridAction::reverse plays a clone backwards, so with the inherited clone the reverse of this
// action would turn around the other axis.
FlipY3D* FlipY3D::clone() const
{
    auto* action = new FlipY3D();
    return finishGridActionCreate(action, action->initWithSize(_gridSize, _duration));
}

void FlipY3D::update(float time)
{
    if (Grid3D* grid = targetGrid())
        flipCell(grid, time, 1);
}

// ---- Lens3D --------------------------------------------------------------------------------

Lens3D* Lens3D::create(float duration, const Size& gridSize, const Vec2& position, float radius)
{
    auto* action = new Lens3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    // setPosition compares with the stored position, so a known value goes in first; a position
    // that differs from it marks the lens dirty.
    action->_position.set(-1, -1);
    action->setPosition(position);
    action->_radius = radius;
    return finishGridActionCreate(action, initialised);
}

void Lens3D::setPosition(const Vec2& position)
{
    if (position.equals(_position))
        return;
    _position = position;
    _dirty = true;
}

Lens3D* Lens3D::clone() const
{
    return create(_duration, _gridSize, _position, _radius);
}

void Lens3D::update(float)
{
    // The lens shape does not depend on time, so the points are written after a change and then
    // left in the grid. Without a grid the flag stays set, and the change waits for a later
    // update.
    if (!_dirty || !targetGrid())
        return;
    forEachPoint([&](int, int, Vec3& v) {
        Vec2 towardsCentre = _position - Vec2(v.x, v.y);
        const float distance = towardsCentre.length();
        // Points on or outside the rim keep their rest pose. This return also keeps a zero radius
        // away from the division below, since no distance is less than 0.
        if (distance >= _radius)
            return;
        float pre = (_radius - distance) / _radius;
        // The logarithm below needs a value above 0.
        if (pre == 0.0f)
            pre = 0.001f;
        // This is pre raised to the power _lensEffect, scaled by the radius. With radius 100,
        // distance 75 and _lensEffect 0.5, pre is 0.25, newDistance 50 and the change in z 25.
        const float newDistance = _radius * std::exp(std::log(pre) * _lensEffect);
        if (distance > 0)
        {
            // A vector of length 0 has no direction, hence the test above. After normalising, lift
            // equals newDistance up to rounding.
            towardsCentre.normalize();
            const float lift = (towardsCentre * newDistance).length();
            v.z += (_concave ? -1.0f : 1.0f) * lift * _lensEffect;
        }
    });
    _dirty = false;
}

// ---- Ripple3D ------------------------------------------------------------------------------

Ripple3D* Ripple3D::create(float duration, const Size& gridSize, const Vec2& position, float radius,
                           unsigned int waves, float amplitude)
{
    auto* action = new Ripple3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_position = position;
    action->_radius = radius;
    action->_waves = waves;
    action->_amplitude = amplitude;
    return finishGridActionCreate(action, initialised);
}

Ripple3D* Ripple3D::clone() const
{
    return create(_duration, _gridSize, _position, _radius, _waves, _amplitude);
}

void Ripple3D::update(float time)
{
    const float phase = wavePhase(time, _waves);
    const float amplitude = scaledAmplitude();
    forEachPoint([&](int, int, Vec3& v) {
        const float distance = (_position - Vec2(v.x, v.y)).length();
        // Returning early leaves the point at rest, and also avoids dividing by a zero radius.
        if (distance >= _radius)
            return;
        const float inside = _radius - distance;
        // The square makes the ripple die out smoothly at the rim: with radius 100, a point at
        // distance 50 gets a quarter of the amplitude.
        const float fade = std::pow(inside / _radius, 2.0f);
        // The phase grows with time and with closeness to the centre, so the rings travel
        // outwards.
        v.z += std::sin(phase + inside * 0.1f) * amplitude * fade;
    });
}

// ---- Shaky3D -------------------------------------------------------------------------------

Shaky3D* Shaky3D::create(float duration, const Size& gridSize, int range, bool shakeZ)
{
    auto* action = new Shaky3D();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_randrange = range;
    action->_shakeZ = shakeZ;
    return finishGridActionCreate(action, initialised);
}

Shaky3D* Shaky3D::clone() const
{
    return create(_duration, _gridSize, _randrange, _shakeZ);
}

void Shaky3D::update(float)
{
    forEachPoint([&](int, int, Vec3& v) {
        // A range of 5 shifts a coordinate by -5 to 4. Each point takes two draws, or three with
        // _shakeZ, so that flag also changes which numbers later users of the shared generator
        // get.
        v.x += randomShake(_randrange);
        v.y += randomShake(_randrange);
        if (_shakeZ)
            v.z += randomShake(_randrange);
    });
}

// ---- Liquid --------------------------------------------------------------------------------

Liquid* Liquid::create(float duration, const Size& gridSize, unsigned int waves, float amplitude)
{
    auto* action = new Liquid();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_waves = waves;
    action->_amplitude = amplitude;
    return finishGridActionCreate(action, initialised);
}

Liquid* Liquid::clone() const
{
    return create(_duration, _gridSize, _waves, _amplitude);
}

void Liquid::update(float time)
{
    // The loop is written out here because forEachPoint would visit the border too. A grid one
    // cell wide or high has no inner points, so nothing in it moves.
    Grid3D* grid = targetGrid();
    if (!grid)
        return;
    const float phase = wavePhase(time, _waves);
    const float amplitude = scaledAmplitude();
    // The border stays where it is, so the picture keeps its outline.
    for (int i = 1; i < int(_gridSize.width); ++i)
    {
        for (int j = 1; j < int(_gridSize.height); ++j)
        {
            const Vec2 position{float(i), float(j)};
            const Vec3 rest = grid->restVertexAt(position);
            Vec3 v = rest;
            // Each coordinate is shifted by a wave along its own axis, which squeezes and
            // stretches the picture instead of bending its lines.
            v.x += std::sin(phase + rest.x * 0.01f) * amplitude;
            v.y += std::sin(phase + rest.y * 0.01f) * amplitude;
            grid->setVertexAt(position, v);
        }
    }
}

// ---- Waves ---------------------------------------------------------------------------------

Waves* Waves::create(float duration, const Size& gridSize, unsigned int waves, float amplitude,
                     bool horizontal, bool vertical)
{
    auto* action = new Waves();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_waves = waves;
    action->_amplitude = amplitude;
    action->_horizontal = horizontal;
    action->_vertical = vertical;
    return finishGridActionCreate(action, initialised);
}

Waves* Waves::clone() const
{
    return create(_duration, _gridSize, _waves, _amplitude, _horizontal, _vertical);
}

void Waves::update(float time)
{
    const float phase = wavePhase(time, _waves);
    const float amplitude = scaledAmplitude();
    forEachPoint([&](int, int, Vec3& v) {
        // Rows slide sideways by an amount that depends on their height.
        if (_vertical)
            v.x += std::sin(phase + v.y * 0.01f) * amplitude;
        // With both flags set, v.x is already shifted here and feeds this sine, so swapping the
        // two steps would change the shape.
        if (_horizontal)
            v.y += std::sin(phase + v.x * 0.01f) * amplitude;
    });
}

// ---- Twirl ---------------------------------------------------------------------------------

Twirl* Twirl::create(float duration, const Size& gridSize, const Vec2& position,
                     unsigned int twirls, float amplitude)
{
    auto* action = new Twirl();
    const bool initialised = action->initWithDuration(duration, gridSize);
    action->_position = position;
    action->_twirls = twirls;
    action->_amplitude = amplitude;
    return finishGridActionCreate(action, initialised);
}

Twirl* Twirl::clone() const
{
    return create(_duration, _gridSize, _position, _twirls, _amplitude);
}

void Twirl::update(float time)
{
    const Vec2 centre = _position;
    // cos(phase + pi/2) equals -sin(phase), so the twist starts at about 0 and swings to both
    // sides. With one twirl, _amplitude 1 and _amplitudeRate 1, time 0.25 gives -0.1 radians per
    // cell; a corner of a 10 x 10 grid, 7.07 cells from the middle, turns by about -0.71.
    const float turn =
        std::cos(wavePhase(time, _twirls) + kHalfPi) * (_amplitude * 0.1f * _amplitudeRate);
    forEachPoint([&](int i, int j, Vec3& v) {
        // The twist grows with the distance from the grid's middle in cells, not in points.
        const Vec2 fromMiddle{float(i) - _gridSize.width * 0.5f,
                              float(j) - _gridSize.height * 0.5f};
        const float angle = fromMiddle.length() * turn;
        const float s = std::sin(angle);
        const float k = std::cos(angle);
        // Both offsets are taken before v is written, since the new y needs the old x. The point
        // turns around _position and keeps its distance from it.
        const float dx = v.x - centre.x;
        const float dy = v.y - centre.y;
        v.x = centre.x + s * dy + k * dx;
        v.y = centre.y + k * dy - s * dx;
    });
}

// ---- PageTurn3D ----------------------------------------------------------------------------

PageTurn3D* PageTurn3D::create(float duration, const Size& gridSize)
{
    auto* action = new PageTurn3D();
    return finishGridActionCreate(action, action->initWithDuration(duration, gridSize));
}

GridBase* PageTurn3D::getGrid()
{
    // The turning page overlaps itself, so drawing the grid needs a depth test to keep the nearer
    // part in front.
    Grid3D* grid = Grid3D::create(_gridSize);
    if (grid)
        grid->setNeedDepthTestForBlit(true);
    return grid;
}

PageTurn3D* PageTurn3D::clone() const
{
    return create(_duration, _gridSize);
}

void PageTurn3D::update(float time)
{
    // theta is the cone's half-angle, going from pi/2, a flat sheet, to 0. The square root makes
    // the page curl fast at first: at time 0.25 theta is already down to pi/4.
    const float theta = kHalfPi - std::sqrt(time) * kHalfPi;
    const float sinTheta = std::sin(theta);
    const float cosTheta = std::cos(theta);
    const float late = std::max(time - 0.25f, 0.0f);
    // The apex stays at -100 for the first quarter, then sinks ever faster, reaching -100 - 500 *
    // 0.5625 = -381.25 at time 1.
    const float apexY = -100.0f - 500.0f * late * late;

    forEachPoint([&](int, int, Vec3& p) {
        // Distance from the apex, which rolling the sheet into a cone preserves. It must be read
        // before p is overwritten below.
        const float distance = std::sqrt(p.x * p.x + (p.y - apexY) * (p.y - apexY));
        // Once the cone has closed, every point lies on its axis, the page turned away: this is
        // the limit of the formulas below as sin theta falls to 0, which they cannot reach.
        if (sinTheta == 0.0f || distance == 0.0f)
        {
            p.x = 0.0f;
            p.y = apexY + distance;
            p.z = 0.5f;
            return;
        }
        // r is the radius of the circle around the cone at this distance. Dividing the flat angle
        // by sinTheta keeps the arc length, because r * beta equals distance times that angle. At
        // time 0, sinTheta is 1 and the x and y formulas return the rest point.
        const float r = distance * sinTheta;
        const float beta = std::asin(p.x / distance) / sinTheta;
        const float cosBeta = std::cos(beta);
        // A point that would wrap past the back of the cone stays on its axis.
        p.x = double(beta) <= M_PI ? r * std::sin(beta) : 0.0f;
        p.y = (apexY + distance) - sinTheta * (r * (1.0f - cosBeta));
        // The height is flattened to a seventh and kept at 0.5 or more, so the page does not sink
        // below that depth.
        p.z = std::max(cosTheta * (r * (1.0f - cosBeta)) / 7.0f, 0.5f);
    });
}

} // namespace kite
