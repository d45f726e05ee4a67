#pragma once

#include "kite/platform/GL.h"
#include "kite/events/EventKeyboard.h"
#include "kite/events/EventMouse.h"
#include "kite/events/EventTouch.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Ref.h"
#include "kite/runtime/Size.h"
#include "kite/runtime/Vec2.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace kite {

class KTEAGLView;
class EventDispatcher;
class Touch;

// Bit counts the app asks of a new GL surface.
struct GLContextAttrs
{
    int redBits;
    int greenBits;
    int blueBits;
    int alphaBits;
    int depthBits;
    int stencilBits;
};

// How the design resolution is fitted onto the frame.
enum class ResolutionPolicy : std::int32_t
{
    EXACT_FIT = 0,
    NO_BORDER = 1,
    SHOW_ALL = 2,
    FIXED_HEIGHT = 3,
    FIXED_WIDTH = 4,
    UNKNOWN = 5,
};

// The engine's platform-neutral view. It relates the frame size (the drawable surface in pixels) to the
// design resolution (the space scenes are laid out in) under a resolution policy, and maps rectangles
// given in design points onto the GL viewport and scissor box. GLViewImpl supplies the surface.
class GLView : public Ref
{
public:
    static void setGLContextAttrs(const GLContextAttrs& attrs);
    static GLContextAttrs getGLContextAttrs();

    virtual void end() = 0;
    virtual bool isOpenGLReady() = 0;
    virtual void swapBuffers() = 0;
    virtual void setIMEKeyboardState(bool open) = 0;

    virtual bool windowShouldClose() { return false; }
    virtual void pollInputEvents() { pollEvents(); }
    // Called by the Director every frame.
    virtual void pollEvents() {}

    virtual const Size& getFrameSize() const { return _screenSize; }
    // Sets the frame size and the design resolution size both; scales and viewport are not recomputed.
    virtual void setFrameSize(float width, float height);
    virtual void setFrameZoomFactor(float zoomFactor) {}
    virtual float getFrameZoomFactor() const { return 1.0f; }
    virtual void setCursorVisible(bool visible) {}
    virtual int getRetinaFactor() const { return 1; }

    virtual bool setContentScaleFactor(float scale) { return false; }
    virtual float getContentScaleFactor() const { return 1.0f; }
    virtual bool isRetinaDisplay() const { return false; }
    virtual KTEAGLView* getEAGLView() const { return nullptr; }
    // The framebuffer frames are drawn into: the window's (0) or the offscreen one of a headless view.
    virtual GLuint getDefaultFramebuffer() const { return 0; }
    // Read-backs call this before reading: it makes the frame drawn so far readable (resolving a
    // multisampled frame) and returns the framebuffer to read it from. Drawing's framebuffer stays
    // bound.
    virtual GLuint resolveFrame() { return getDefaultFramebuffer(); }

    virtual Size getVisibleSize() const;
    virtual Vec2 getVisibleOrigin() const;
    virtual Rect getVisibleRect() const;

    // A side of exactly 0 changes nothing, the policy included.
    virtual void setDesignResolutionSize(float width, float height,
                                         ResolutionPolicy resolutionPolicy);
    virtual const Size& getDesignResolutionSize() const { return _designResolutionSize; }

    // Rectangles in design points, mapped to pixels through the scales and the viewport origin.
    virtual void setViewPortInPoints(float x, float y, float w, float h);
    virtual void setScissorInPoints(float x, float y, float w, float h);
    virtual bool isScissorEnabled();
    virtual Rect getScissorRect() const;

    virtual void setViewName(const std::string& viewname) { _viewName = viewname; }
    const std::string& getViewName() const { return _viewName; }

    const Rect& getViewPortRect() const { return _viewPortRect; }
    float getScaleX() const { return _scaleX; }
    float getScaleY() const { return _scaleY; }
    ResolutionPolicy getResolutionPolicy() const { return _resolutionPolicy; }

    // Where this view's touches go: the dispatcher of the Director that took the view, or null
    // (touches are then tracked but reach no listener). Held while set.
    void setEventDispatcher(EventDispatcher* dispatcher);
    EventDispatcher* getEventDispatcher() const { return _eventDispatcher; }
    // Called with the view after any view's design resolution changed. The frame loop above installs
    // it to follow the new size.
    static void installDesignResolutionListener(void (*listener)(GLView* view));

    // Raw platform touches: `num` platform ids with their pixel positions (y down). Each live touch
    // takes one of the view's slots 0 to 14, which becomes its id; a touch beyond the fifteenth is
    // ignored until a slot frees. Touches reach listeners through the view's event dispatcher.
    virtual void handleTouchesBegin(int num, const intptr_t ids[], const float xs[],
                                    const float ys[]);
    virtual void handleTouchesMove(int num, const intptr_t ids[], const float xs[],
                                   const float ys[]);
    virtual void handleTouchesEnd(int num, const intptr_t ids[], const float xs[],
                                  const float ys[]);
    virtual void handleTouchesCancel(int num, const intptr_t ids[], const float xs[],
                                     const float ys[]);

    // Ends every live touch with one CANCELLED event (touches in slot order) and frees all the slots:
    // used when the touches' own ends can no longer arrive (focus or surface lost, view ended).
    void cancelAllTouches();

    // The live touches in slot order, not retained.
    std::vector<Touch*> getAllTouches() const;

    // A desktop window's keyboard and mouse, through the view's event dispatcher like touches. A
    // key goes down (again with each repeat of a held key) or comes up.
    void handleKey(EventKeyboard::KeyCode keyCode, bool pressed);
    // A mouse event at a pixel position (y down), which listeners get in view coordinates as a
    // touch's; `button` is one of EventMouse's button numbers, -1 for none.
    void handleMouse(EventMouse::MouseEventType type, int button, float x, float y,
                     float scrollX = 0, float scrollY = 0);

protected:
    GLView() = default;
    ~GLView() override;

    void updateDesignResolutionSize();
    // Sets the scale from design points to pixels on each axis.
    void setScale(double scaleX, double scaleY);

    Size _screenSize;
    Size _designResolutionSize;
    Rect _viewPortRect;
    std::string _viewName;
    float _scaleX = 1.0f;
    float _scaleY = 1.0f;
    ResolutionPolicy _resolutionPolicy = ResolutionPolicy::UNKNOWN;

private:
    struct PixelBox
    {
        GLint x;
        GLint y;
        GLsizei width;
        GLsizei height;
    };
    PixelBox pointsToPixels(float x, float y, float w, float h) const;

    // The lowest free touch slot, now marked used; -1 when all are taken.
    int takeFreeTouchSlot();
    void freeTouchSlot(int slot);
    void dispatchTouches(EventTouch& event, EventTouch::EventCode eventCode);
    // The last event of its touches: after it, the table's reference to each goes.
    void dispatchFinalTouches(EventTouch& event, EventTouch::EventCode eventCode);
    void handleTouchesOfEndOrCancel(EventTouch::EventCode eventCode, int num, const intptr_t ids[],
                                    const float xs[], const float ys[]);
    // A platform pixel position in design points, y still down.
    Vec2 pixelsToDesignPoint(float x, float y) const;

    // The scales as the quotients of the sizes, before a float rounds them, and the pixel they
    // place the design's origin on: the way back from pixels to design points goes through these.
    double _exactScaleX = 1.0;
    double _exactScaleY = 1.0;
    double _exactOriginX = 0.0;
    double _exactOriginY = 0.0;

    EventDispatcher* _eventDispatcher = nullptr;
    // The touch table: one slot per live touch, holding a reference to it.
    Touch* _touchSlots[EventTouch::MAX_TOUCHES] = {};
    std::uint32_t _usedTouchSlots = 0;
    std::map<intptr_t, int> _touchSlotOfPlatformId;
};

} // namespace kite
