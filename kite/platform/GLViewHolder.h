#pragma once

namespace kite {

class GLView;

// Where code below the frame layer finds the GL view the window draws into, for what only the view
// knows: its scissor box (clipping), its scale and frame (native overlays such as video and text
// fields), its keyboard. The frame loop holds the view and hands itself down as this interface.
class GLViewHolder
{
public:
    // Null while no view is attached.
    virtual GLView* getOpenGLView() const = 0;

protected:
    virtual ~GLViewHolder() = default;
};

} // namespace kite
