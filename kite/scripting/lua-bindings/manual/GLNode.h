#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/scene/Node.h"

// A node whose drawing is a script's: in its place in the draw order, the renderer calls the draw
// handler that a script registered for it, with the node's model-view transform (16 numbers,
// column by column) and the draw flags. Between them the handler may make raw GL calls.
class GLNode : public kite::Node
{
public:
    GLNode() = default;

    void draw(kite::Renderer* renderer, const kite::Mat4& transform, uint32_t flags) override;

    // The body of the node's render command: runs the draw handler, if there is one.
    void onDraw(const kite::Mat4& transform, uint32_t flags);

private:
    kite::CustomCommand _customCommand;
};
