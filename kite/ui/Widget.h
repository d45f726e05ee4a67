#pragma once

#include "kite/runtime/Map.h"
#include "kite/scene/ProtectedNode.h"
#include "kite/ui/FlippedByScale.h"
#include "kite/ui/LayoutParameter.h"
#include "kite/ui/LayoutParameterProtocol.h"

#include <functional>
#include <string>

namespace kite {
class Event;
class EventListenerTouchOneByOne;
class GLProgramState;
class Touch;
} // namespace kite

namespace kite::ui {

class LayoutComponent;

// The base of every UI widget. Subclasses keep the nodes that draw them (their renderers) among the
// protected children, out of reach of scripts. On top of the node a widget has a size and a position
// in points or as fractions of its parent, recomputed on entering the scene and when the parent's
// size changes; a size that can follow its renderer's natural size; enabled, bright and highlighted
// looks shown through three hooks; flipping through the sign of the scale; one layout parameter per
// parameter type; and cloning of a widget tree.
class Widget : public FlippedByScale<ProtectedNode>, public LayoutParameterProtocol
{
public:
    enum class TouchEventType
    {
        BEGAN = 0,
        MOVED = 1,
        ENDED = 2,
        CANCELED = 3,
    };
    enum class FocusDirection
    {
        LEFT = 0,
        RIGHT = 1,
        UP = 2,
        DOWN = 3,
    };
    // Turns the direction-pad keys into focus moves; exists while d-pad navigation is on.
    class FocusNavigationController;

    enum class BrightStyle
    {
        NONE = -1,
        NORMAL = 0,
        HIGHLIGHT = 1,
    };
    enum class SizeType
    {
        ABSOLUTE = 0,
        PERCENT = 1,
    };
    enum class PositionType
    {
        ABSOLUTE = 0,
        PERCENT = 1,
    };
    // Where a widget's image comes from.
    enum class TextureSource
    {
        FILE = 0,
        SPRITE_FRAME = 1,
    };

    using TouchCallback = std::function<void(Ref*, TouchEventType)>;
    using ClickCallback = std::function<void(Ref*)>;
    using WidgetEventCallback = std::function<void(Ref*, int)>;

    // Scripts construct widgets without init; such a widget has no renderers until it gets one.
    Widget() = default;
    static Widget* create();
    ~Widget() override;

    std::string getDescription() const override;

    // ---- focus ----
    std::function<void(Widget* losing, Widget* gaining)> focusChangedCallback;
    std::function<Widget*(FocusDirection)> nextFocusedWidgetCallback;

    // Updates the position percent against a parent widget while running.
    void setPosition(const Vec2& position) override;
    using Node::setPosition;
    void setContentSize(const Size& contentSize) override;

    void onEnter() override;
    void onExit() override;
    // Refits the renderers first.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    bool init() override;

    // ---- the widget's own virtual operations ----
    virtual void setEnabled(bool enabled);
    // Enabling registers a swallowing one-by-one touch listener at this node's scene-graph
    // priority; disabling removes it.
    virtual void setTouchEnabled(bool enabled);
    virtual void addWidgetEventListener(const WidgetEventCallback& callback);
    virtual void setSize(const Size& size);
    virtual void setSizePercent(const Vec2& percent);
    virtual Size getLayoutSize() { return _contentSize; }
    LayoutParameter* getLayoutParameter() const override;
    virtual void ignoreContentAdaptWithSize(bool ignore);
    virtual Node* getVirtualRenderer() { return this; }
    virtual Size getVirtualRendererSize() const { return _contentSize; }
    // The widget a move in `direction` from `current` focuses, found through the layouts up and
    // down the tree; the move itself (callbacks and the focus event) happens on the way. A search
    // that finds nowhere to go gives back `current`.
    virtual Widget* findNextFocusedWidget(FocusDirection direction, Widget* current);

    // ---- sizes and positions ----
    // With the layout-component flag on, the percent size and position belong to the widget's
    // layout component: these hand them over and read them back from it.
    void setSizeType(SizeType type);
    SizeType getSizeType() const { return _sizeType; }
    const Vec2& getSizePercent();
    const Size& getCustomSize() const { return _customSize; }
    bool isIgnoreContentAdaptWithSize() const { return _ignoreSize; }
    void setPositionType(PositionType type);
    PositionType getPositionType() const { return _positionType; }
    void setPositionPercent(const Vec2& percent);
    const Vec2& getPositionPercent();
    // Against the parent's content size; nothing without a parent.
    void updateSizeAndPosition();
    void updateSizeAndPosition(const Size& parentSize);
    Vec2 getWorldPosition() const;
    // The content rectangle in the parent's space; scale and rotation are ignored.
    float getLeftBoundary() const;
    float getRightBoundary() const;
    float getTopBoundary() const;
    float getBottomBoundary() const;
    void setUnifySizeEnabled(bool enabled) { _unifySize = enabled; }
    bool isUnifySizeEnabled() const { return _unifySize; }
    void setLayoutComponentEnabled(bool enabled) { _usingLayoutComponent = enabled; }
    bool isLayoutComponentEnabled() const { return _usingLayoutComponent; }

    // ---- display state ----
    void setBright(bool bright);
    bool isBright() const { return _bright; }
    void setBrightStyle(BrightStyle style);
    BrightStyle getBrightStyle() const { return _brightStyle; }
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return _highlight; }
    bool isEnabled() const { return _enabled; }
    bool isTouchEnabled() const { return _touchEnabled; }

    // ---- touch settings and callbacks ----
    // Off, a widget reports no moves, to its parent or to its own callbacks.
    void setPropagateTouchEvents(bool propagate) { _propagateTouchEvents = propagate; }
    bool isPropagateTouchEvents() const { return _propagateTouchEvents; }
    // Acts on the listener, so only while touch is enabled: a fresh listener always swallows.
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const;
    void addTouchEventListener(const TouchCallback& callback) { _touchEventCallback = callback; }
    void addClickEventListener(const ClickCallback& callback) { _clickEventCallback = callback; }
    // World positions (GL coordinates) of the last touch's steps.
    const Vec2& getTouchBeganPosition() const { return _touchBeganPosition; }
    const Vec2& getTouchMovePosition() const { return _touchMovePosition; }
    const Vec2& getTouchEndPosition() const { return _touchEndPosition; }

    // Whether the world point lies on the content rectangle, edges included.
    virtual bool hitTest(const Vec2& worldPoint);
    // Whether every clipping layout up the widget chain contains the world point.
    bool isClippingParentContainsPoint(const Vec2& worldPoint);

    // The touch listener's handlers. Each keeps the widget alive for its whole run, whatever the
    // parent or a callback does with it.
    virtual bool handleTouchBegan(Touch* touch, Event* event);
    virtual void handleTouchMoved(Touch* touch, Event* event);
    virtual void handleTouchEnded(Touch* touch, Event* event);
    virtual void handleTouchCancelled(Touch* touch, Event* event);
    // A child's touch step, passed up the widget chain; scroll containers watch drags here.
    virtual void interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch);

    // ---- focus ----
    // Focusing makes this the current focused widget.
    void setFocused(bool focused);
    bool isFocused() const { return _focused; }
    void setFocusEnabled(bool enabled) { _focusEnabled = enabled; }
    bool isFocusEnabled() const { return _focusEnabled; }
    // Moves the focus here from the current focused widget, unless this is it already.
    void requestFocus();
    static Widget* getCurrentFocusedWidget() { return s_focusedWidget; }
    // On, a release of a direction-pad key (codes 159-162) moves the focus; off forgets the
    // navigation. Turning it on twice keeps one keyboard listener.
    static void enableDpadNavigation(bool enabled);

    // Stores the parameter under its type (null is ignored) and makes that type the current one.
    void setLayoutParameter(LayoutParameter* parameter);

    // ---- tags for the studio readers and scripts ----
    void setActionTag(int tag) { _actionTag = tag; }
    int getActionTag() const { return _actionTag; }
    void setCallbackName(const std::string& name) { _callbackName = name; }
    const std::string& getCallbackName() const { return _callbackName; }
    void setCallbackType(const std::string& type) { _callbackType = type; }
    const std::string& getCallbackType() const { return _callbackType; }

    // A copy of this widget and its widget children, autoreleased.
    Widget* clone();

protected:
    virtual void handleSizeChanged();
    virtual void createRenderers() {}
    virtual void showNormalState() {}
    virtual void showPressedState() {}
    virtual void showDisabledState() {}
    // Refits the renderers to the content size; runs before every draw.
    virtual void adaptRenderers() {}
    virtual Widget* createCloneInstance();
    virtual void copyOwnProperties(Widget* model) {}
    // The callbacks of each touch step; subclasses extend them (a check box toggles on the end).
    void sendTouchBeganEvents();
    void sendTouchMovedEvents();
    virtual void sendTouchEndedEvents();
    virtual void sendTouchCanceledEvents();
    virtual void cloneChildWidgets(Widget* model);
    // Runs the focus-changed callbacks of both widgets (the gaining one's first) and dispatches one
    // focus event. A losing widget that is not focused stands for the current focused widget;
    // nothing happens when the two are the same. Both widgets and this one outlive the frame, so
    // a callback may remove them while a search is still on its way back through them.
    void dispatchFocusChange(Widget* losing, Widget* gaining);
    // The focus-changed callback `init` binds: the losing widget loses its focus, the gaining
    // one becomes the current focused widget.
    void handleFocusChange(Widget* losing, Widget* gaining);

    // The parent node when it is a widget.
    Widget* getParentWidget() const;
    // The widget's "__ui_layout" component, added when it has none.
    LayoutComponent* obtainLayoutComponent();
    // With unify size or ignore size on the content size follows the renderer's natural size,
    // otherwise the custom size.
    void updateContentSizeFromRenderer(const Size& rendererSize);
    // A nine-slice image keeps the widget's custom size: switching nine-slicing on turns ignore
    // size off and remembers the flag in `previousIgnoreSize`, switching it off restores it.
    void followNineSliceSwitch(bool nineSliceEnabled, bool& previousIgnoreSize);
    // Hands the widget's colour and opacity to freshly created renderers.
    void reapplyColorAndOpacity();
    GLProgramState* getNormalProgramState() const;
    GLProgramState* getGrayscaleProgramState() const;

    void copyProperties(Widget* model);

    bool _usingLayoutComponent = false;
    bool _unifySize = false;
    bool _enabled = true;
    bool _bright = true;
    bool _touchEnabled = false;
    bool _highlight = false;
    bool _ignoreSize = false;
    bool _propagateTouchEvents = true;
    BrightStyle _brightStyle = BrightStyle::NONE;
    SizeType _sizeType = SizeType::ABSOLUTE;
    PositionType _positionType = PositionType::ABSOLUTE;
    int _actionTag = 0;
    Size _customSize;
    Vec2 _sizePercent;
    Vec2 _positionPercent;
    Map<int, LayoutParameter*> _layoutParameters;
    LayoutParameter::Type _layoutParameterType = LayoutParameter::Type::NONE;
    bool _focused = false;
    bool _focusEnabled = true;
    bool _hit = false;
    EventListenerTouchOneByOne* _touchListener = nullptr;
    Vec2 _touchBeganPosition;
    Vec2 _touchMovePosition;
    Vec2 _touchEndPosition;
    TouchCallback _touchEventCallback;
    ClickCallback _clickEventCallback;
    WidgetEventCallback _widgetEventCallback;
    std::string _callbackType;
    std::string _callbackName;

private:
    // Touches are taken only by a visible, enabled widget under enabled widgets and visible nodes.
    bool canTakeTouches() const;
    // Hands a touch step to the parent widget, when propagation is on and there is one.
    void passTouchToParent(TouchEventType event, Touch* touch);

    // The parent's content size when it is a widget, else the parent node's; zero without one.
    Size parentContentSize() const;
    // `value` as fractions of `parentSize`, 0 on an axis the parent has no extent on.
    static Vec2 fractionOf(float x, float y, const Size& parentSize);

    // Ends the navigation, also while the controller is handling a key.
    static void destroyNavigationController();

    static Widget* s_focusedWidget;
    static FocusNavigationController* s_navigationController;
};

} // namespace kite::ui
