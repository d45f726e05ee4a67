#pragma once

namespace kite {

class GLView;

// The frame layer as the layers below it know it. They never hold it: what a node calls up to
// comes through narrow interfaces the Director installs (see NodeServices), and what one camera's
// pass draws for (renderer, camera, projection) is handed down the visit.
//
// What is left here: the starter, the frame event names, and the frame loop the platform's frame
// driver fires. Code below the frame layer that is handed nothing (a node made before any Director,
// a script's no-argument draw call) calls ensureStarted(), which makes the Director when the
// program links the frame layer and does nothing when it does not.
class FrameLoop
{
public:
    // Names of the custom events the frame loop dispatches.
    static const char* EVENT_PROJECTION_CHANGED;
    static const char* EVENT_AFTER_DRAW;
    static const char* EVENT_AFTER_VISIT;
    static const char* EVENT_AFTER_UPDATE;

    // Starts the frame layer, once, when a program has one: see above.
    static void ensureStarted();
    static void installStarter(void (*starter)());

    // One frame: what the platform's frame driver fires, with the view's context made current.
    virtual void mainLoop() = 0;
    virtual GLView* getOpenGLView() const = 0;

protected:
    virtual ~FrameLoop() = default;
};

} // namespace kite
