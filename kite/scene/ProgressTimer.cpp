#include "kite/scene/ProgressTimer.h"

#include "kite/platform/GL.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"
#include "kite/scene/Sprite.h"

#include <algorithm>
#include <cfloat>
#include <utility>

namespace kite {

namespace {

// Radial sweeps test the four sides, the top one split at 12 o'clock into its two halves.
constexpr int kCornerCount = 4;
constexpr float kTwoPi = 6.2831855f;
// A bar is one strip of 4 vertices; reversed, two strips of 4.
constexpr int kBarVertexCount = 4;
constexpr int kReversedBarVertexCount = 8;

// Bit pair i of this pattern is corner i in alpha space, clockwise from the top right:
// (1, 1), (1, 0), (0, 0), (0, 1). Read from the other end it runs counter-clockwise from the top left.
constexpr unsigned kCornerBits = 0x4B;

constexpr std::uint32_t kPositionColorTexCoordAttribs =
    (1u << GLProgram::VERTEX_ATTRIB_POSITION) | (1u << GLProgram::VERTEX_ATTRIB_COLOR)
    | (1u << GLProgram::VERTEX_ATTRIB_TEX_COORD);

float bit(int index)
{
    return static_cast<float>((kCornerBits >> index) & 1u);
}

Vec2 lerp(const Vec2& from, const Vec2& to, float alpha)
{
    return from * (1.0f - alpha) + to * alpha;
}

// Per axis: each coordinate moves by its own share.
Vec2 lerp(const Vec2& from, const Vec2& to, const Vec2& alpha)
{
    return Vec2(from.x * (1.0f - alpha.x) + to.x * alpha.x,
                from.y * (1.0f - alpha.y) + to.y * alpha.y);
}

} // namespace

ProgressTimer::ProgressTimer()
{
    _customCommand.func = [this](Renderer* renderer) { onDraw(*renderer); };
}

ProgressTimer::~ProgressTimer()
{
    if (_sprite != nullptr)
        _sprite->release();
}

ProgressTimer* ProgressTimer::create(Sprite* sprite)
{
    if (sprite == nullptr)
    {
        log("ProgressTimer: a progress timer needs a sprite");
        return nullptr;
    }
    auto* timer = new ProgressTimer();
    timer->initWithSprite(sprite);
    timer->autorelease();
    return timer;
}

bool ProgressTimer::initWithSprite(Sprite* sprite)
{
    _percentage = 0.0f;
    discardGeometry();
    setAnchorPoint(Vec2(0.5f, 0.5f));
    _type = Type::RADIAL;
    _reverseDirection = false;
    setMidpoint(Vec2(0.5f, 0.5f));
    setBarChangeRate(Vec2(1.0f, 1.0f));
    setSprite(sprite);
    setGLProgramState(GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor"));
    return true;
}

void ProgressTimer::setType(Type type)
{
    if (type == _type)
        return;
    discardGeometry();
    _type = type;
}

void ProgressTimer::setPercentage(float percentage)
{
    if (percentage == _percentage)
        return;
    _percentage = std::clamp(percentage, 0.0f, 100.0f);
    updateProgress();
}

void ProgressTimer::setSprite(Sprite* sprite)
{
    if (sprite == nullptr)
    {
        log("ProgressTimer: a progress timer needs a sprite; the sprite is kept");
        return;
    }
    if (sprite == _sprite)
        return;
    assignRetained(_sprite, sprite);
    setContentSize(_sprite->getContentSize());
    discardGeometry();
}

void ProgressTimer::setReverseDirection(bool reverse)
{
    _reverseDirection = reverse;
}

void ProgressTimer::setReverseProgress(bool reverse)
{
    if (reverse == _reverseDirection)
        return;
    _reverseDirection = reverse;
    discardGeometry();
}

void ProgressTimer::setMidpoint(const Vec2& midpoint)
{
    _midpoint = Vec2(std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f));
}

uint8_t ProgressTimer::getOpacity() const
{
    return _sprite != nullptr ? _sprite->getOpacity() : Node::getOpacity();
}

void ProgressTimer::setOpacity(uint8_t opacity)
{
    if (_sprite == nullptr)
        return;
    _sprite->setOpacity(opacity);
    updateColor();
}

const Color3B& ProgressTimer::getColor() const
{
    return _sprite != nullptr ? _sprite->getColor() : Node::getColor();
}

void ProgressTimer::setColor(const Color3B& color)
{
    if (_sprite == nullptr)
        return;
    _sprite->setColor(color);
    updateColor();
}

// The sprite computed its vertex colour from its colour and opacity; the timer's own are not used.
void ProgressTimer::updateColor()
{
    if (_sprite == nullptr || _vertices.empty())
        return;
    const Color4B color = _sprite->getQuad().tl.colors;
    for (V2F_C4B_T2F& vertex : _vertices)
        vertex.colors = color;
}

Vec2 ProgressTimer::boundaryCorner(int index) const
{
    if (index < 0 || index >= kCornerCount)
        return Vec2::ZERO;
    if (_reverseDirection)
        return Vec2(bit(7 - 2 * index), bit(6 - 2 * index));
    return Vec2(bit(2 * index + 1), bit(2 * index));
}

// The sprite's quad is read every time, so its frame, flip and rotation follow without notice.
void ProgressTimer::placeVertex(V2F_C4B_T2F& vertex, const Vec2& alpha) const
{
    if (_sprite == nullptr)
    {
        vertex.vertices = Vec2::ZERO;
        vertex.texCoords = Tex2F();
        return;
    }
    const V3F_C4B_T2F_Quad& quad = _sprite->getQuad();
    vertex.vertices = lerp(Vec2(quad.bl.vertices.x, quad.bl.vertices.y),
                           Vec2(quad.tr.vertices.x, quad.tr.vertices.y), alpha);
    // A rectangle stored rotated in its texture runs along the other texture axis.
    Vec2 textureAlpha = alpha;
    if (_sprite->isTextureRectRotated())
        std::swap(textureAlpha.x, textureAlpha.y);
    const Vec2 texCoord = lerp(Vec2(quad.bl.texCoords.u, quad.bl.texCoords.v),
                               Vec2(quad.tr.texCoords.u, quad.tr.texCoords.v), textureAlpha);
    vertex.texCoords = Tex2F(texCoord.x, texCoord.y);
}

void ProgressTimer::updateProgress()
{
    switch (_type)
    {
    case Type::RADIAL:
        updateRadial();
        break;
    case Type::BAR:
        updateBar();
        break;
    }
}

// A triangle fan: the midpoint, 12 o'clock, the corners the hand has passed, and the hand's end.
// While the hand stays on one side only its end moves; the rest is rebuilt when the count changes.
void ProgressTimer::updateRadial()
{
    if (_sprite == nullptr)
        return;
    const float alpha = _percentage / 100.0f;
    const float angle = kTwoPi * (_reverseDirection ? alpha : 1.0f - alpha);
    const Vec2 top(_midpoint.x, 1.0f);
    const Vec2 hand = top.rotateByAngle(_midpoint, angle);

    int index = 0;
    Vec2 hit = top;
    if (alpha == 1.0f)
    {
        index = kCornerCount;
    }
    else if (alpha != 0.0f)
    {
        float bestT = FLT_MAX;
        for (int i = 0; i <= kCornerCount; ++i)
        {
            Vec2 edgeA = boundaryCorner(i % kCornerCount);
            Vec2 edgeB = boundaryCorner((i + kCornerCount - 1) % kCornerCount);
            // The top side is split at 12 o'clock: its right half comes first, its left half last.
            if (i == 0)
                edgeB = lerp(edgeA, edgeB, 1.0f - _midpoint.x);
            else if (i == kCornerCount)
                edgeA = lerp(edgeA, edgeB, 1.0f - _midpoint.x);
            float s = 0.0f;
            float t = 0.0f;
            if (!Vec2::isLineIntersect(edgeA, edgeB, _midpoint, hand, &s, &t))
                continue;
            if ((i == 0 || i == kCornerCount) && (s < 0.0f || s > 1.0f))
                continue;
            if (t >= 0.0f && t < bestT)
            {
                bestT = t;
                index = i;
            }
        }
        hit = _midpoint + (hand - _midpoint) * bestT;
    }

    const std::size_t count = static_cast<std::size_t>(index + 3);
    if (_vertices.size() != count)
        discardGeometry();
    const bool rebuildAll = _vertices.empty();
    if (rebuildAll)
    {
        _vertices.resize(count);
        placeVertex(_vertices[0], _midpoint);
        placeVertex(_vertices[1], top);
        for (int i = 0; i < index; ++i)
            placeVertex(_vertices[i + 2], boundaryCorner(i));
    }
    placeVertex(_vertices[count - 1], hit);
    updateColor();
}

// A rectangle from min to max in alpha space, drawn as one strip; reversed, the two strips left
// and right of it.
void ProgressTimer::updateBar()
{
    if (_sprite == nullptr)
        return;
    const float alpha = _percentage / 100.0f;
    const Vec2 offset = Vec2((1.0f - _barChangeRate.x) + alpha * _barChangeRate.x,
                             (1.0f - _barChangeRate.y) + alpha * _barChangeRate.y)
                        * 0.5f;
    Vec2 min = _midpoint - offset;
    Vec2 max = _midpoint + offset;
    // A bar that would reach past an edge slides back inside.
    for (float Vec2::*axis : {&Vec2::x, &Vec2::y})
    {
        if (min.*axis < 0.0f)
        {
            max.*axis += -(min.*axis);
            min.*axis = 0.0f;
        }
        if (max.*axis > 1.0f)
        {
            min.*axis -= max.*axis - 1.0f;
            max.*axis = 1.0f;
        }
    }

    if (!_reverseDirection)
    {
        if (_vertices.size() != kBarVertexCount)
            _vertices.assign(kBarVertexCount, V2F_C4B_T2F());
        placeVertex(_vertices[0], Vec2(min.x, max.y));
        placeVertex(_vertices[1], Vec2(min.x, min.y));
        placeVertex(_vertices[2], Vec2(max.x, max.y));
        placeVertex(_vertices[3], Vec2(max.x, min.y));
    }
    else
    {
        if (_vertices.size() != kReversedBarVertexCount)
        {
            _vertices.assign(kReversedBarVertexCount, V2F_C4B_T2F());
            placeVertex(_vertices[0], Vec2(0.0f, 1.0f));
            placeVertex(_vertices[1], Vec2(0.0f, 0.0f));
            placeVertex(_vertices[6], Vec2(1.0f, 1.0f));
            placeVertex(_vertices[7], Vec2(1.0f, 0.0f));
        }
        placeVertex(_vertices[2], Vec2(min.x, max.y));
        placeVertex(_vertices[3], Vec2(min.x, min.y));
        placeVertex(_vertices[4], Vec2(max.x, max.y));
        placeVertex(_vertices[5], Vec2(max.x, min.y));
    }
    updateColor();
}

void ProgressTimer::draw(Renderer* renderer, const Mat4& transform, uint32_t flags)
{
    if (_vertices.empty() || _sprite == nullptr)
        return;
    _customCommand.init(_globalZOrder, transform, flags);
    _drawTransform = transform;
    renderer->addCommand(&_customCommand);
}

void ProgressTimer::onDraw(Renderer& renderer)
{
    GLProgram* program = getGLProgram();
    program->use();
    program->setUniformsForBuiltins(_drawTransform);
    const BlendFunc& blend = _sprite->getBlendFunc();
    GLStateCache::blendFunc(blend.src, blend.dst);
    GLStateCache::enableVertexAttribs(kPositionColorTexCoordAttribs);
    Texture2D* texture = _sprite->getTexture();
    GLStateCache::bindTexture2D(texture != nullptr ? texture->getName() : 0);

    constexpr GLsizei stride = sizeof(V2F_C4B_T2F);
    const V2F_C4B_T2F* first = _vertices.data();
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride,
                            &first->vertices);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride,
                            &first->texCoords);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                            &first->colors);

    const auto count = static_cast<GLsizei>(_vertices.size());
    if (_type == Type::RADIAL)
    {
        gl::DrawArrays(GL_TRIANGLE_FAN, 0, count);
        renderer.addDrawnBatches(1);
    }
    else if (count == kReversedBarVertexCount)
    {
        // Drawn as built: a direction switched without a rebuild shows from the next one.
        gl::DrawArrays(GL_TRIANGLE_STRIP, 0, count / 2);
        gl::DrawArrays(GL_TRIANGLE_STRIP, count / 2, count / 2);
        renderer.addDrawnBatches(2);
    }
    else
    {
        gl::DrawArrays(GL_TRIANGLE_STRIP, 0, count);
        renderer.addDrawnBatches(1);
    }
    renderer.addDrawnVertices(count);
}

} // namespace kite
