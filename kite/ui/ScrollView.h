#pragma once

#include "kite/ui/Layout.h"

#include <functional>
#include <string>

namespace kite::ui {

// A window onto a larger content area, the inner container, that the player drags, flings and
// pulls past its edges to see it spring back. Every child operation goes to the inner container;
// scrolling moves it. Scripts scroll it to an edge, a corner or a percentage, animated or at once.
class ScrollView : public Layout
{
public:
    // Plain integers on the script side.
    enum Direction
    {
        NONE = 0,
        VERTICAL = 1,
        HORIZONTAL = 2,
        BOTH = 3,
    };
    enum class EventType
    {
        SCROLL_TO_TOP = 0,
        SCROLL_TO_BOTTOM = 1,
        SCROLL_TO_LEFT = 2,
        SCROLL_TO_RIGHT = 3,
        SCROLLING = 4,
        BOUNCE_TOP = 5,
        BOUNCE_BOTTOM = 6,
        BOUNCE_LEFT = 7,
        BOUNCE_RIGHT = 8,
    };
    using ScrollViewCallback = std::function<void(Ref*, EventType)>;

    // Without init, as scripts construct it: no inner container, so child and scroll operations
    // do nothing until init.
    ScrollView();
    static ScrollView* create();
    static Ref* createInstance();
    ~ScrollView() override;

    std::string getDescription() const override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    // ---- children, all in the inner container ----
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    Node* getChildByTag(int tag) const override;
    Node* getChildByName(const std::string& name) const override;
    Vector<Node*>& getChildren() override;
    const Vector<Node*>& getChildren() const override;
    ssize_t getChildrenCount() const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void setLayoutType(LayoutType type) override;
    LayoutType getLayoutType() const override;
    // The scroll view lays nothing out itself; its inner container does.
    void doLayout() override;

    // ---- touches ----
    bool handleTouchBegan(Touch* touch, Event* event) override;
    void handleTouchMoved(Touch* touch, Event* event) override;
    void handleTouchEnded(Touch* touch, Event* event) override;
    void handleTouchCancelled(Touch* touch, Event* event) override;
    // A child's drag beyond the cancel distance takes the touch over: the child loses its
    // highlight and the content scrolls.
    void interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch) override;
    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;

    virtual void setDirection(int direction);
    int getDirection() const { return _direction; }
    virtual void addEventListener(const ScrollViewCallback& callback);
    // Moves the content by a delta within the limits; false when a limit cut the move.
    virtual bool scrollInnerContainer(float dx, float dy);
    // On release: a spring-back when the content is past an edge, else a fling.
    virtual void startInertiaScroll();
    virtual void handlePress(Touch* touch);
    virtual void handleMove(Touch* touch);
    virtual void handleRelease(Touch* touch);

    Layout* getInnerContainer() const { return _innerContainer; }
    Size getInnerContainerSize() const;
    // Never smaller than the view; keeps the visible part steady.
    void setInnerContainerSize(const Size& size);

    void setBounceEnabled(bool enabled) { _bounceEnabled = enabled; }
    bool isBounceEnabled() const { return _bounceEnabled; }
    void setInertiaScrollEnabled(bool enabled) { _inertiaScrollEnabled = enabled; }
    bool isInertiaScrollEnabled() const { return _inertiaScrollEnabled; }

    // ---- animated scrolls; a time of 0 or less places the content at once ----
    void scrollToBottom(float time, bool attenuated);
    void scrollToTop(float time, bool attenuated);
    void scrollToLeft(float time, bool attenuated);
    void scrollToRight(float time, bool attenuated);
    // The corner and both-direction forms act only in direction BOTH.
    void scrollToTopLeft(float time, bool attenuated);
    void scrollToTopRight(float time, bool attenuated);
    void scrollToBottomLeft(float time, bool attenuated);
    void scrollToBottomRight(float time, bool attenuated);
    // 0 shows the top (left) end, 100 the bottom (right) end.
    void scrollToPercentVertical(float percent, float time, bool attenuated);
    void scrollToPercentHorizontal(float percent, float time, bool attenuated);
    void scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated);

    // ---- immediate placement, without events ----
    void jumpToBottom();
    void jumpToTop();
    void jumpToLeft();
    void jumpToRight();
    void jumpToTopLeft();
    void jumpToTopRight();
    void jumpToBottomLeft();
    void jumpToBottomRight();
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    void jumpToPercentBothDirection(const Vec2& percent);

    bool isAutoScrolling() const { return _autoScrolling; }
    bool isBouncing() const { return _bouncing; }

protected:
    void handleSizeChanged() override;
    void createRenderers() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;

    void sendScrollEvent(EventType event);

    Layout* _innerContainer = nullptr;
    int _direction = VERTICAL;
    float _childFocusCancelOffset = 5.0f;

private:
    // The destinations of the scroll-to and jump-to forms.
    Vec2 bottomDestination() const;
    Vec2 topDestination() const;
    Vec2 leftDestination() const;
    Vec2 rightDestination() const;
    Vec2 topLeftDestination() const;
    Vec2 topRightDestination() const;
    Vec2 bottomLeftDestination() const;
    Vec2 bottomRightDestination() const;
    Vec2 percentDestination(float horizontal, float vertical) const;
    void scrollTowards(Vec2 (ScrollView::*destination)() const, bool needsBoth, float time,
                       bool attenuated);
    void jumpTowards(Vec2 (ScrollView::*destination)() const, bool needsBoth);
    float percentVerticalY(float percent) const;
    float percentHorizontalX(float percent) const;

    void startAutoScrollTo(const Vec2& destination, float time, bool attenuated);
    void autoScrollStep(float dt);
    void stopAutoScroll();
    // Cuts a step of a scroll to a destination at the destination; true when it cut.
    bool clampToDestination(float& dx, float& dy) const;
    bool checkNeedBounce();
    void bounceStep(float dt);
    void stopBounce();
    bool bounceScroll(float dx, float dy);
    void moveInnerContainer(float dx, float dy);
    void jumpTo(const Vec2& destination);

    Vec2 _autoScrollDir;
    float _topBoundary = 0, _bottomBoundary = 0, _leftBoundary = 0, _rightBoundary = 0;
    float _bounceTopBoundary = 0, _bounceBottomBoundary = 0, _bounceLeftBoundary = 0,
          _bounceRightBoundary = 0;
    bool _autoScrolling = false;
    float _autoScrollElapsed = 0;
    float _autoScrollSpeed = 0;
    float _autoScrollAcceleration = -1000;
    bool _attenuated = false;
    bool _destinationCheck = false;
    Vec2 _autoScrollDestination;
    bool _pressed = false;
    float _slideTime = 0;
    bool _leftBounceNeeded = false, _topBounceNeeded = false, _rightBounceNeeded = false,
         _bottomBounceNeeded = false;
    bool _bounceEnabled = false;
    bool _bouncing = false;
    Vec2 _bounceDir;
    float _bounceSpeed = 0;
    bool _inertiaScrollEnabled = true;
    ScrollViewCallback _eventCallback;
};

} // namespace kite::ui
