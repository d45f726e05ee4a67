#pragma once

#include "kite/render/FrameState.h"
#include "kite/runtime/Mat4.h"

#include <vector>

namespace kite {

enum class MatrixStackType
{
    MODELVIEW = 0,
    PROJECTION = 1,
    TEXTURE = 2,
};

// The model-view, projection and texture stacks that drawing code pushes and pops. Each stack
// always holds at least one matrix; its top is the current one.
//
// The projection stack is the stack of passes: each entry is the frame state of one pass (a
// camera's, a render texture's, a grid's), whose projection is the entry's matrix. Loading a
// projection changes the current pass's; pushing one starts a pass that draws like the one below
// until it is given its own. So the projection a draw uploads and the pass it draws in cannot
// disagree.
class MatrixStack
{
public:
    MatrixStack();

    void push(MatrixStackType type);
    // Never pops a stack's last matrix (scripts can reach this): logs and leaves it.
    void pop(MatrixStackType type);
    void load(MatrixStackType type, const Mat4& matrix);
    void loadIdentity(MatrixStackType type);
    // top = top × matrix.
    void multiply(MatrixStackType type, const Mat4& matrix);
    // Type PROJECTION reads the projection stack, TEXTURE the texture stack, anything else the
    // model-view stack. Valid until that stack next changes.
    const Mat4& get(MatrixStackType type) const;
    // One identity on each stack; the bottom pass keeps what it knows of the window.
    void reset();

    // A pass of its own on top of the projection stack, until popPass.
    void pushPass(const FrameState& pass);
    void popPass() { pop(MatrixStackType::PROJECTION); }
    // Replaces the current pass, projection and all.
    void setPass(const FrameState& pass) { _passes.back() = pass; }
    const FrameState& getPass() const { return _passes.back(); }

private:
    std::vector<Mat4>& stackFor(MatrixStackType type);

    std::vector<Mat4> _modelView;
    std::vector<Mat4> _texture;
    std::vector<FrameState> _passes;
};

} // namespace kite
