#pragma once

namespace kite {

class Node;
class RenderTexture;

// A still, window-sized picture of a scene, taken into a render texture when a transition starts.
class TransitionPicture
{
public:
    enum class Background
    {
        // Whatever the render texture holds when it is made.
        KEEP,
        OPAQUE_BLACK,
    };

    // The render texture, centred in the window with its sprite; null (logged by the render texture)
    // when it cannot be made. The drawing is queued: the texture is filled when the frame renders.
    static RenderTexture* take(Node* scene, Background background);
};

} // namespace kite
