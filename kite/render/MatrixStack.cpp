/*
 * Keeps three stacks whose last element is the current matrix; the projection one holds whole
 * frame states. Methods read back() unchecked, which works because the constructor seeds each
 * stack and pop never removes the last entry.
 */
#include "kite/render/MatrixStack.h"

#include "kite/runtime/Log.h"

#include <cstddef>

namespace kite {

MatrixStack::MatrixStack()
{
    _modelView.push_back(Mat4::IDENTITY);
    _texture.push_back(Mat4::IDENTITY);
    _passes.emplace_back();
}

std::vector<Mat4>& MatrixStack::stackFor(MatrixStackType type)
{
    return type == MatrixStackType::TEXTURE ? _texture : _modelView;
}

void MatrixStack::push(MatrixStackType type)
{
    if (type == MatrixStackType::PROJECTION)
    {
        // Copies the whole pass, so lights and camera carry over along with the projection.
        _passes.push_back(_passes.back());
        return;
    }
    std::vector<Mat4>& stack = stackFor(type);
    stack.push_back(stack.back());
}

void MatrixStack::pop(MatrixStackType type)
{
    const std::size_t depth =
        type == MatrixStackType::PROJECTION ? _passes.size() : stackFor(type).size();
    if (depth <= 1)
    {
        log("MatrixStack::pop: the matrix stack %d holds one matrix; nothing popped",
            static_cast<int>(type));
        return;
    }
    if (type == MatrixStackType::PROJECTION)
        _passes.pop_back();
    else
        stackFor(type).pop_back();
}

void MatrixStack::load(MatrixStackType type, const Mat4& matrix)
{
    if (type == MatrixStackType::PROJECTION)
        _passes.back().viewProjection = matrix;
    else
        stackFor(type).back() = matrix;
}

void MatrixStack::loadIdentity(MatrixStackType type)
{
    load(type, Mat4::IDENTITY);
}

void MatrixStack::multiply(MatrixStackType type, const Mat4& matrix)
{
    // The product is a temporary, complete before load overwrites the top it was read from.
    load(type, get(type) * matrix);
}

const Mat4& MatrixStack::get(MatrixStackType type) const
{
    switch (type)
    {
    case MatrixStackType::PROJECTION:
        return _passes.back().viewProjection;
    case MatrixStackType::TEXTURE:
        return _texture.back();
    default:
        return _modelView.back();
    }
}

void MatrixStack::reset()
{
    _modelView.assign(1, Mat4::IDENTITY);
    _texture.assign(1, Mat4::IDENTITY);
    // Copied out first, because assign must not be given a reference into the vector it is
    // replacing. Only the projection and the camera are cleared; the other fields survive.
    FrameState window = _passes.front();
    window.viewProjection = Mat4::IDENTITY;
    window.camera = nullptr;
    _passes.assign(1, window);
}

void MatrixStack::pushPass(const FrameState& pass)
{
    _passes.push_back(pass);
}

} // namespace kite
