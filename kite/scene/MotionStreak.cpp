/*
 * Draws a fading ribbon from a short history of head positions. The position setters only record
 * the head; update, scheduled by initWithFade, ages the points, drops the expired ones, may add
 * one at the head and refreshes the vertex arrays. draw queues a command, and onDraw later sends
 * those arrays to GL as one strip. The arrays are sized once from the fade time and indexed by
 * point, oldest first, with two vertices, eight colour bytes and four texture floats per point.
 */
#include "kite/scene/MotionStreak.h"

#include "kite/platform/GL.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/VertexLine.h"
#include "kite/scene/NodeServices.h"
#include "kite/scene/Sprite.h"

#include <cmath>
#include <new>

namespace kite {

namespace {

constexpr std::uint32_t kPositionColorTexCoordAttribs =
    (1u << GLProgram::VERTEX_ATTRIB_POSITION) | (1u << GLProgram::VERTEX_ATTRIB_COLOR)
    | (1u << GLProgram::VERTEX_ATTRIB_TEX_COORD);

// Stays squared to spare the root; _minSeg is stored squared to match.
float squaredDistance(const Vec2& a, const Vec2& b)
{
    const Vec2 d = a - b;
    return d.dot(d);
}

MotionStreak* finishCreation(MotionStreak* streak, bool initialised)
{
    if (!initialised)
    {
        delete streak;
        return nullptr;
    }
    streak->autorelease();
    return streak;
}

} // namespace

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   const std::string& path)
{
    // A failed load has the texture cache's line.
    return create(fade, minSeg, stroke, color, NodeServices::get().textureCache->addImage(path));
}

MotionStreak* MotionStreak::create(float fade, float minSeg, float stroke, const Color3B& color,
                                   Texture2D* texture)
{
    auto* streak = new MotionStreak();
    return finishCreation(streak, streak->initWithFade(fade, minSeg, stroke, color, texture));
}

MotionStreak::~MotionStreak()
{
    if (_texture)
        _texture->release();
}

bool MotionStreak::initWithFade(float fade, float minSeg, float stroke, const Color3B& color,
                                Texture2D* texture)
{
    // Worked out in double and checked before the cast to unsigned, so a huge fade cannot
    // overflow. A fade of 0.5 seconds gives floor(30) + 2 = 32 points.
    const double points = std::isfinite(fade) ? std::floor(double(fade) * 60) + 2 : 0;
    // Written as !(fade > 0) so that NaN is refused too, since every comparison with NaN is false.
    if (!(fade > 0) || !std::isfinite(fade) || points > kMaxPoints)
    {
        log("MotionStreak: refused a fade of %g seconds (it must be above 0 and need at most %u "
            "points)",
            double(fade), kMaxPoints);
        return false;
    }
    const unsigned int maxPoints = unsigned(points);
    try
    {
        _pointVertexes.assign(maxPoints, Vec2::ZERO);
        _pointState.assign(maxPoints, 0.0f);
        _vertices.assign(size_t(maxPoints) * 2, Vec2::ZERO);
        _colorPointer.assign(size_t(maxPoints) * 2 * 4, 0);
        _texCoords.assign(size_t(maxPoints) * 2 * 2, 0.0f);
    }
    catch (const std::bad_alloc&)
    {
        log("MotionStreak: no memory for %u points", maxPoints);
        return false;
    }

    // The class's own setPosition would move the head and mark it as set; the Node version puts
    // the node itself at the origin.
    Node::setPosition(Vec2::ZERO);
    setAnchorPoint(Vec2::ZERO);
    ignoreAnchorPointForPosition(true);
    _startingPositionInitialized = false;
    _positionR = Vec2::ZERO;
    _fastMode = true;
    const float segment = minSeg == -1.0f ? stroke / 5.0f : minSeg;
    // Squared for the distance tests in update: a stroke of 20 with minSeg -1 gives a segment of
    // 4, stored as 16. getMinSegment returns this squared value.
    _minSeg = segment * segment;
    _stroke = stroke;
    _fadeDelta = 1.0f / fade;
    _maxPoints = maxPoints;
    _pointCount = 0;
    _previousPointCount = 0;
    _blendFunc = BlendFunc::ALPHA_NON_PREMULTIPLIED;
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    setTexture(texture);
    setColor(color);
    scheduleUpdate();
    return true;
}

void MotionStreak::setTexture(Texture2D* texture)
{
    if (!texture)
        texture = Sprite::whiteTexture();
    // The new texture is retained before the old one is released, so setting the texture already
    // held cannot drop its last reference.
    if (texture)
        texture->retain();
    if (_texture)
        _texture->release();
    _texture = texture;
}

void MotionStreak::setHead(float x, float y)
{
    // update does nothing until a head has been set, so the ribbon does not start with a point at
    // the origin.
    _startingPositionInitialized = true;
    _positionR = Vec2(x, y);
}

void MotionStreak::setPosition(const Vec2& position)
{
    setHead(position.x, position.y);
}

void MotionStreak::setPosition(float x, float y)
{
    setHead(x, y);
}

void MotionStreak::getPosition(float* x, float* y) const
{
    *x = _positionR.x;
    *y = _positionR.y;
}

void MotionStreak::setPositionX(float x)
{
    setHead(x, _positionR.y);
}

void MotionStreak::setPositionY(float y)
{
    setHead(_positionR.x, y);
}

Vec3 MotionStreak::getPosition3D() const
{
    return Vec3(_positionR.x, _positionR.y, getPositionZ());
}

void MotionStreak::tintWithColor(const Color3B& colors)
{
    // Points added later take their colour from the node, so it changes along with the stored
    // vertices.
    setColor(colors);
    // Four bytes per vertex and two vertices per point; the fourth byte is the alpha and is left
    // alone.
    for (unsigned int i = 0; i < _pointCount * 2; ++i)
    {
        _colorPointer[i * 4] = colors.r;
        _colorPointer[i * 4 + 1] = colors.g;
        _colorPointer[i * 4 + 2] = colors.b;
    }
}

void MotionStreak::reset()
{
    // The arrays keep their size and old contents; entries beyond the count are not drawn and are
    // overwritten as points are added.
    _pointCount = 0;
}

void MotionStreak::update(float delta)
{
    if (!_startingPositionInitialized)
        return;
    // Turns seconds into a share of a point's life, which runs from 1 down to 0: with a fade of 2
    // seconds, a frame of 0.1 takes away 0.05.
    delta *= _fadeDelta;

    // Age the points, moving the living ones down over the expired.
    unsigned int removed = 0;
    for (unsigned int i = 0; i < _pointCount; ++i)
    {
        _pointState[i] -= delta;
        if (_pointState[i] <= 0)
        {
            ++removed;
            continue;
        }
        // The target index is never above i, so the points can be moved in place. If the first two
        // of five have expired, point 2 moves to 0, 3 to 1 and 4 to 2.
        const unsigned int to = i - removed;
        if (removed > 0)
        {
            _pointState[to] = _pointState[i];
            _pointVertexes[to] = _pointVertexes[i];
            _vertices[to * 2] = _vertices[i * 2];
            _vertices[to * 2 + 1] = _vertices[i * 2 + 1];
            for (unsigned int c = 0; c < 3; ++c)
            {
                _colorPointer[to * 8 + c] = _colorPointer[i * 8 + c];
                _colorPointer[to * 8 + 4 + c] = _colorPointer[i * 8 + 4 + c];
            }
        }
        // Alpha is rewritten even for points that did not move, because their life has shrunk: a
        // state of 0.5 gives 127.
        const auto alpha = static_cast<unsigned char>(_pointState[to] * 255);
        _colorPointer[to * 8 + 3] = alpha;
        _colorPointer[to * 8 + 7] = alpha;
    }
    _pointCount -= removed;

    // A full ribbon takes no new point until an old one expires. An empty one takes the head
    // without a distance test.
    bool append = _pointCount < _maxPoints;
    if (append && _pointCount > 0)
    {
        const bool farFromLast =
            squaredDistance(_pointVertexes[_pointCount - 1], _positionR) >= _minSeg;
        // The second test stops a head that doubles back from adding a point close to the one
        // before last. Squared distances are compared, so the factor 2 means about 1.41 segments:
        // with _minSeg 16 the limits are 4 and about 5.66 units.
        const bool farFromBeforeLast =
            _pointCount == 1
            || squaredDistance(_pointVertexes[_pointCount - 2], _positionR) >= _minSeg * 2;
        append = farFromLast && farFromBeforeLast;
    }
    if (append)
    {
        const unsigned int n = _pointCount;
        _pointVertexes[n] = _positionR;
        _pointState[n] = 1.0f;
        const Color3B& color = getDisplayedColor();
        for (unsigned int side = 0; side < 2; ++side)
        {
            unsigned char* entry = &_colorPointer[n * 8 + side * 4];
            entry[0] = color.r;
            entry[1] = color.g;
            entry[2] = color.b;
            entry[3] = 255;
        }
        // Fast mode computes vertices only for the point just added. A lone first point gets none,
        // as it has no direction yet, so the second point's pass covers both.
        if (n > 0 && _fastMode)
        {
            if (n > 1)
                vertexLineToPolygon(_pointVertexes.data(), _stroke, _vertices.data(), n, 1);
            else
                vertexLineToPolygon(_pointVertexes.data(), _stroke, _vertices.data(), 0, 2);
        }
        ++_pointCount;
    }
    // Otherwise the whole outline is rebuilt from the points on each update, so earlier vertices
    // can follow the new shape.
    if (!_fastMode)
        vertexLineToPolygon(_pointVertexes.data(), _stroke, _vertices.data(), 0, _pointCount);

    // The coordinates depend only on the number of points, so they stay valid when one point
    // expires and another is added in the same update. The zero test also guards the division
    // below.
    if (_pointCount != 0 && _pointCount != _previousPointCount)
    {
        const float step = 1.0f / _pointCount;
        for (unsigned int i = 0; i < _pointCount; ++i)
        {
            _texCoords[i * 4] = 0;
            // Runs along the ribbon from the oldest point: four points get 0, 0.25, 0.5 and 0.75.
            // The other coordinate is 0 on one side and 1 on the other.
            _texCoords[i * 4 + 1] = step * i;
            _texCoords[i * 4 + 2] = 1;
            _texCoords[i * 4 + 3] = step * i;
        }
        _previousPointCount = _pointCount;
    }
}

void MotionStreak::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    // A single point has no length to draw, and in fast mode its vertices may not have been
    // computed.
    if (_pointCount < 2)
        return;
    _customCommand.init(_globalZOrder, transform, flags);
    // Kept in a member because the queued function captures only this and runs after draw has
    // returned.
    _drawTransform = transform;
    _customCommand.func = [this](Renderer* renderer) {
        onDraw(*renderer, _drawTransform);
        renderer->addDrawnBatches(1);
        renderer->addDrawnVertices(_pointCount * 2);
    };
    renderer->addCommand(&_customCommand);
}

void MotionStreak::onDraw(const Renderer& renderer, const Mat4& transform)
{
    GLProgram* program = getGLProgram();
    if (!program)
        return;
    program->use();
    program->setUniformsForBuiltins(renderer, transform);
    GLStateCache::enableVertexAttribs(kPositionColorTexCoordAttribs);
    GLStateCache::blendFunc(_blendFunc.src, _blendFunc.dst);
    GLStateCache::bindTexture2D(_texture ? _texture->getName() : 0);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0,
                            _vertices.data());
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, 0,
                            _texCoords.data());
    // GL_TRUE has GL scale the colour bytes from 0..255 to 0..1.
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, 0,
                            _colorPointer.data());
    gl::DrawArrays(GL_TRIANGLE_STRIP, 0, GLsizei(_pointCount) * 2);
}

} // namespace kite
