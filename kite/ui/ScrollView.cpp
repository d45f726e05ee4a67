/*
 * Scrolls children by moving one inner container behind the clipped frame of the view. Child and
 * layout calls are forwarded to that container, so it must exist before they have any effect.
 * Drags, flings and timed scrolls all pass through scrollInnerContainer, which cuts each step at
 * the limits and reports events. Letting go of a drag starts either a spring-back or a fling, and
 * update then advances it frame by frame. When an automatic scroll ends, checkNeedBounce decides
 * whether the content must spring back to the view's edges.
 */
#include "kite/ui/ScrollView.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/RetainedScope.h"
#include "kite/events/Touch.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/ContentDragging.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo scrollViewType("ScrollView", &ScrollView::createInstance);

// Flings start no faster than this and slow down by this much per second.
constexpr double kMaxFlingSpeed = 1000.0;
constexpr float kFlingDeceleration = -1000.0f;
// A spring-back takes this long, at constant speed.
constexpr float kBounceTime = 0.2f;
// A touch this short is a tap: it starts no fling.
constexpr float kMinSlideTime = 0.016f;
// Where the inner container sits among the scroll view's own renderers.
constexpr int kInnerContainerTag = 1;
} // namespace

ScrollView::ScrollView()
{
    setTouchEnabled(true);
}

ScrollView* ScrollView::create()
{
    return autoreleasedOrNull(new (std::nothrow) ScrollView(),
                              [](ScrollView* v) { return v->init(); });
}

Ref* ScrollView::createInstance()
{
    return create();
}

ScrollView::~ScrollView() = default;

std::string ScrollView::getDescription() const
{
    return "ScrollView";
}

bool ScrollView::init()
{
    if (!Layout::init())
        return false;
    setClippingEnabled(true);
    // The container is used unchecked here, so Layout::init must have run createRenderers by this
    // point.
    _innerContainer->setTouchEnabled(false);
    return true;
}

void ScrollView::createRenderers()
{
    Layout::createRenderers();
    _innerContainer = Layout::create();
    _innerContainer->setColor(Color3B(255, 255, 255));
    _innerContainer->setOpacity(255);
    _innerContainer->setCascadeColorEnabled(true);
    _innerContainer->setCascadeOpacityEnabled(true);
    // The container has to be a protected child: this class's addChild forwards to the container,
    // which would then be added to itself.
    addProtectedChild(_innerContainer, 1, kInnerContainerTag);
}

void ScrollView::onEnter()
{
    Layout::onEnter();
    // Flings, timed scrolls, spring-backs and the timing of a drag all advance in update, so
    // nothing moves by itself without this.
    scheduleUpdate();
}

// ---- children ---------------------------------------------------------------------------------

void ScrollView::addChild(Node* child)
{
    // The z order and tag are read from the child, so a null child must be dropped before the
    // call.
    if (child)
        addChild(child, child->getLocalZOrder(), child->getTag());
}

void ScrollView::addChild(Node* child, int localZOrder)
{
    if (child)
        addChild(child, localZOrder, child->getTag());
}

void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    // Before the container exists the child is silently dropped, not kept for later.
    if (_innerContainer)
        _innerContainer->addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (_innerContainer)
        _innerContainer->addChild(child, localZOrder, name);
}

Node* ScrollView::getChildByTag(int tag) const
{
    return _innerContainer ? _innerContainer->getChildByTag(tag) : nullptr;
}

Node* ScrollView::getChildByName(const std::string& name) const
{
    return _innerContainer ? _innerContainer->getChildByName(name) : nullptr;
}

// Before init the view's own (empty) list stands in for the container's.
Vector<Node*>& ScrollView::getChildren()
{
    // Callers get the container's live list, so changing it changes the content itself.
    return _innerContainer ? _innerContainer->getChildren() : _children;
}

const Vector<Node*>& ScrollView::getChildren() const
{
    return _innerContainer ? _innerContainer->getChildren() : _children;
}

ssize_t ScrollView::getChildrenCount() const
{
    return _innerContainer ? _innerContainer->getChildrenCount() : 0;
}

void ScrollView::removeChild(Node* child, bool cleanup)
{
    if (_innerContainer)
        _innerContainer->removeChild(child, cleanup);
}

void ScrollView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ScrollView::removeAllChildrenWithCleanup(bool cleanup)
{
    if (_innerContainer)
        _innerContainer->removeAllChildrenWithCleanup(cleanup);
}

void ScrollView::setLayoutType(LayoutType type)
{
    if (_innerContainer)
        _innerContainer->setLayoutType(type);
}

Layout::LayoutType ScrollView::getLayoutType() const
{
    return _innerContainer ? _innerContainer->getLayoutType() : LayoutType::ABSOLUTE;
}

void ScrollView::doLayout()
{
    // The view arranges nothing itself. Its layout type is handed to the container, which holds
    // the children, so only the dirty flag needs clearing here.
    clearLayoutDirty();
}

// ---- sizes ------------------------------------------------------------------------------------

void ScrollView::handleSizeChanged()
{
    Layout::handleSizeChanged();
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    // The plain boundaries are the view's edges; the bounce ones lie a third of the size further
    // in. In a view 300 high the content's top edge can be pulled down to 200 and its bottom edge
    // up to 100 before a step is cut.
    _topBoundary = h;
    _rightBoundary = w;
    _bounceTopBoundary = h - h / 3.0f;
    _bounceBottomBoundary = h / 3.0f;
    _bounceLeftBoundary = w / 3.0f;
    _bounceRightBoundary = w - w / 3.0f;
    if (!_innerContainer)
        return;
    const Size inner = _innerContainer->getContentSize();
    // The container is never smaller than the view, so the content can always cover it.
    const Size grown(std::max(inner.width, w), std::max(inner.height, h));
    _innerContainer->setContentSize(grown);
    // Lines the content's top up with the view's top, which drops any earlier scroll position.
    // With a view 300 high and content 800 high, y becomes -500.
    _innerContainer->setPosition(Vec2(0, h - grown.height));
}

Size ScrollView::getInnerContainerSize() const
{
    return _innerContainer ? _innerContainer->getContentSize() : Size::ZERO;
}

void ScrollView::setInnerContainerSize(const Size& size)
{
    if (!_innerContainer)
        return;
    const float w = _contentSize.width;
    const float h = _contentSize.height;
    const Size old = _innerContainer->getContentSize();
    // Each side is raised to at least the view's, which the edge corrections at the end rely on.
    const Size fitted(size.width < w ? w : size.width, size.height < h ? h : size.height);
    _innerContainer->setContentSize(fitted);

    // Measured after the resize, so this asks whether the new right edge has come inside the view.
    // Shrinking from 800 to 600 wide at x = -500 in a view 300 wide puts it at 100; the shift of
    // 200 below brings it back to 300.
    const bool rightInView = _innerContainer->getRightBoundary() <= w;
    switch (_direction)
    {
    case VERTICAL:
        // The container grows upwards from its position, so it is moved by the height difference
        // to keep its top edge in place. Growing from 500 to 800 at y = -200 moves it by -300 to y
        // = -500, and the top edge stays at 300.
        scrollInnerContainer(0, old.height - fitted.height);
        break;
    case HORIZONTAL:
        if (rightInView)
            scrollInnerContainer(old.width - fitted.width, 0);
        break;
    case BOTH:
        scrollInnerContainer(rightInView ? old.width - fitted.width : 0,
                             old.height - fitted.height);
        break;
    default:
        break;
    }

    // Closes any gap left between the content and the view's edges. Because the content is at
    // least as large as the view, pulling one edge back to the view cannot open a gap on the
    // opposite side. The position is read again after each correction, as the one before may have
    // changed it.
    const Vec2 anchor = _innerContainer->getAnchorPoint();
    const float iw = fitted.width;
    const float ih = fitted.height;
    Vec2 pos = _innerContainer->getPosition();
    if (_innerContainer->getLeftBoundary() > 0)
        _innerContainer->setPosition(Vec2(anchor.x * iw, pos.y));
    if (_innerContainer->getRightBoundary() < w)
        _innerContainer->setPosition(
            Vec2(w - (1 - anchor.x) * iw, _innerContainer->getPositionY()));
    pos = _innerContainer->getPosition();
    if (pos.y > 0)
        _innerContainer->setPosition(Vec2(pos.x, anchor.y * ih));
    if (_innerContainer->getTopBoundary() < h)
        _innerContainer->setPosition(
            Vec2(_innerContainer->getPositionX(), h - (1 - anchor.y) * ih));
}

void ScrollView::setDirection(int direction)
{
    // The content stays where it is. With a value other than VERTICAL, HORIZONTAL or BOTH,
    // scrollInnerContainer still reports SCROLLING but moves nothing.
    _direction = direction;
}

void ScrollView::addEventListener(const ScrollViewCallback& callback)
{
    _eventCallback = callback;
}

void ScrollView::sendScrollEvent(EventType event)
{
    // A callback may drop the last outside reference to the view; this keeps it alive until both
    // callbacks have run.
    RetainedScope keepAlive(this);
    if (_eventCallback)
        _eventCallback(this, event);
    if (_widgetEventCallback)
        _widgetEventCallback(this, static_cast<int>(event));
}

// ---- moving the content -----------------------------------------------------------------------

void ScrollView::moveInnerContainer(float dx, float dy)
{
    // Applies no limits and no null check: the callers have already cut the step and made sure of
    // the container.
    const Vec2 pos = _innerContainer->getPosition();
    _innerContainer->setPosition(Vec2(pos.x + dx, pos.y + dy));
}

bool ScrollView::scrollInnerContainer(float dx, float dy)
{
    // Sent before anything moves, so a listener still reads the old position, and it is sent even
    // if the step turns out to be zero. The return value is false only when a limit cut the step,
    // which is how autoScrollStep knows to stop.
    sendScrollEvent(EventType::SCROLLING);
    if (!_innerContainer)
        return true;
    const bool vertical = _direction == VERTICAL || _direction == BOTH;
    const bool horizontal = _direction == HORIZONTAL || _direction == BOTH;
    if (!vertical && !horizontal)
        return true;
    const bool both = _direction == BOTH;
    // With bouncing on, the content may be pulled a third of the view past its edge; otherwise it
    // stops at the edge.
    const float top = _bounceEnabled ? _bounceTopBoundary : _topBoundary;
    const float bottom = _bounceEnabled ? _bounceBottomBoundary : _bottomBoundary;
    const float left = _bounceEnabled ? _bounceLeftBoundary : _leftBoundary;
    const float right = _bounceEnabled ? _bounceRightBoundary : _rightBoundary;
    bool uncut = true;
    float moveX = horizontal ? dx : 0;
    float moveY = vertical ? dy : 0;

    if (horizontal)
    {
        const float r = _innerContainer->getRightBoundary();
        const float l = _innerContainer->getLeftBoundary();
        // In BOTH mode an edge is tested only when the step moves towards its limit. Without that,
        // content resting against its top limit would count as cut on a purely sideways scroll,
        // and the scroll would end at once. Landing exactly on a limit counts as cut too.
        if ((!both || dx < 0) && r + dx <= right)
        {
            moveX = right - r;
            sendScrollEvent(EventType::SCROLL_TO_RIGHT);
            uncut = false;
        }
        if ((!both || dx > 0) && l + dx >= left)
        {
            moveX = left - l;
            sendScrollEvent(EventType::SCROLL_TO_LEFT);
            uncut = false;
        }
    }
    if (vertical)
    {
        const float b = _innerContainer->getBottomBoundary();
        const float t = _innerContainer->getTopBoundary();
        if ((!both || dy > 0) && b + dy >= bottom)
        {
            // The step is shortened to end on the limit: with the bottom edge at 90, a limit of
            // 100 and a step of 30, the content moves 10.
            moveY = bottom - b;
            sendScrollEvent(EventType::SCROLL_TO_BOTTOM);
            uncut = false;
        }
        if ((!both || dy < 0) && t + dy <= top)
        {
            moveY = top - t;
            sendScrollEvent(EventType::SCROLL_TO_TOP);
            uncut = false;
        }
    }
    moveInnerContainer(moveX, moveY);
    return uncut;
}

// ---- automatic scrolls ------------------------------------------------------------------------

void ScrollView::startAutoScrollTo(const Vec2& destination, float time, bool attenuated)
{
    if (!_innerContainer)
        return;
    // A scroll of no duration (or a negative one) would move at an infinite speed: it lands at once.
    if (!(time > 0))
    {
        stopAutoScroll();
        _innerContainer->setPosition(destination);
        return;
    }
    _destinationCheck = false;
    _autoScrollDestination = destination;
    const Vec2 delta = destination - _innerContainer->getPosition();
    const float distance = delta.length();
    _autoScrollDir = delta.getNormalized();
    if (attenuated)
    {
        // Starting at twice the average speed and slowing evenly brings the speed to zero just as
        // the time runs out. For 400 units in 2 seconds the speed is 400 and the acceleration
        // -200, and 400 * 2 - 100 * 4 gives 400.
        _autoScrollSpeed = 2 * distance / time;
        _autoScrollAcceleration = -(2 * distance) / (time * time);
    }
    else
    {
        _autoScrollSpeed = distance / time;
        // The constant-speed branch of autoScrollStep never reads the acceleration; it is the
        // destination check that ends such a scroll.
        _autoScrollAcceleration = kFlingDeceleration;
        _destinationCheck = true;
    }
    _autoScrollElapsed = 0;
    _attenuated = attenuated;
    _autoScrolling = true;
}

void ScrollView::autoScrollStep(float dt)
{
    const float t0 = _autoScrollElapsed;
    _autoScrollElapsed = t0 + dt;
    if (_attenuated)
    {
        // A step that would end at zero speed or below is not made, because past that point the
        // formula would carry the content backwards.
        if (_autoScrollSpeed + _autoScrollAcceleration * _autoScrollElapsed <= 0)
        {
            stopAutoScroll();
            checkNeedBounce();
            return;
        }
        // The speed at the middle of the step times its length, which is exact for even slowing.
        // From a speed of 400 and an acceleration of -200, steps of half a second move 175, then
        // 125, then 75.
        const float distance =
            (_autoScrollSpeed + _autoScrollAcceleration * (2 * t0 + dt) * 0.5f) * dt;
        if (!scrollInnerContainer(distance * _autoScrollDir.x, distance * _autoScrollDir.y))
        {
            stopAutoScroll();
            checkNeedBounce();
        }
        return;
    }
    float dx = _autoScrollDir.x * dt * _autoScrollSpeed;
    float dy = _autoScrollDir.y * dt * _autoScrollSpeed;
    // The step is first cut at the destination, in place, and then at the scroll limits, so the
    // limits have the last word. Either cut ends the scroll.
    const bool reached = _destinationCheck && clampToDestination(dx, dy);
    const bool moved = scrollInnerContainer(dx, dy);
    if (reached || !moved)
    {
        stopAutoScroll();
        checkNeedBounce();
    }
}

bool ScrollView::clampToDestination(float& dx, float& dy) const
{
    // The container's left and bottom edges are compared with the destination. With the bottom
    // edge at -20, a target of 0 and a step of 30, the step becomes 20 and the method returns
    // true.
    const float l = _innerContainer->getLeftBoundary();
    const float b = _innerContainer->getBottomBoundary();
    const Vec2& d = _autoScrollDestination;
    bool cut = false;
    auto clamp = [&cut](float& step, float edge, float target, bool forward) {
        if (forward ? edge + step >= target : edge + step <= target)
        {
            step = target - edge;
            cut = true;
        }
    };
    switch (_direction)
    {
    case VERTICAL:
        clamp(dy, b, d.y, _autoScrollDir.y > 0);
        break;
    case HORIZONTAL:
        clamp(dx, l, d.x, _autoScrollDir.x > 0);
        break;
    case BOTH:
        // An axis that does not move is left out; it already sits on its target and would report
        // the scroll as finished on the first step.
        if (dx != 0)
            clamp(dx, l, d.x, dx > 0);
        if (dy != 0)
            clamp(dy, b, d.y, dy > 0);
        break;
    default:
        break;
    }
    return cut;
}

void ScrollView::stopAutoScroll()
{
    _autoScrolling = false;
    _autoScrollElapsed = 0;
    _autoScrollSpeed = 0;
}

// ---- bouncing ---------------------------------------------------------------------------------

bool ScrollView::checkNeedBounce()
{
    // Returns true when a spring-back has been started, which tells startInertiaScroll not to
    // start a fling as well.
    if (!_bounceEnabled || !_innerContainer)
        return false;
    const float l = _innerContainer->getLeftBoundary();
    const float r = _innerContainer->getRightBoundary();
    const float b = _innerContainer->getBottomBoundary();
    const float t = _innerContainer->getTopBoundary();
    // An edge needs a spring-back when it lies inside the view, leaving a gap beside the content.
    // Each such edge is reported before the movement starts.
    _bottomBounceNeeded = b > _bottomBoundary;
    if (_bottomBounceNeeded)
        sendScrollEvent(EventType::SCROLL_TO_BOTTOM);
    _topBounceNeeded = t < _topBoundary;
    if (_topBounceNeeded)
        sendScrollEvent(EventType::SCROLL_TO_TOP);
    _rightBounceNeeded = r < _rightBoundary;
    if (_rightBounceNeeded)
        sendScrollEvent(EventType::SCROLL_TO_RIGHT);
    _leftBounceNeeded = l > _leftBoundary;
    if (_leftBounceNeeded)
        sendScrollEvent(EventType::SCROLL_TO_LEFT);

    const float w = _contentSize.width;
    const float h = _contentSize.height;
    Vec2 v;
    // The vector runs from the content's corner or edge to the matching one of the view. Corners
    // are tested first; a single-edge case taken earlier would pull back one axis and leave the
    // gap on the other.
    if (_topBounceNeeded && _leftBounceNeeded)
        v = Vec2(0, h) - Vec2(l, t);
    else if (_topBounceNeeded && _rightBounceNeeded)
        v = Vec2(w, h) - Vec2(r, t);
    else if (_bottomBounceNeeded && _leftBounceNeeded)
        v = Vec2(0, 0) - Vec2(l, b);
    else if (_bottomBounceNeeded && _rightBounceNeeded)
        v = Vec2(w, 0) - Vec2(r, b);
    else if (_topBounceNeeded)
        v = Vec2(0, h) - Vec2(0, t);
    else if (_bottomBounceNeeded)
        v = Vec2(0, 0) - Vec2(0, b);
    else if (_leftBounceNeeded)
        v = Vec2(0, 0) - Vec2(l, 0);
    else if (_rightBounceNeeded)
        v = Vec2(w, 0) - Vec2(r, 0);
    else
        return false;
    _bounceDir = v.getNormalized();
    // The speed follows from the gap, so every spring-back lasts equally long. A top edge at 240
    // in a view 300 high has 60 to go, at 300 units per second.
    _bounceSpeed = v.length() / kBounceTime;
    _bouncing = true;
    return true;
}

void ScrollView::bounceStep(float dt)
{
    if (_bounceSpeed <= 0)
    {
        stopBounce();
        return;
    }
    // A false result means that an edge has arrived, which ends the spring-back.
    if (!bounceScroll(_bounceDir.x * dt * _bounceSpeed, _bounceDir.y * dt * _bounceSpeed))
        stopBounce();
}

void ScrollView::stopBounce()
{
    _bouncing = false;
    _bounceSpeed = 0;
    _leftBounceNeeded = _topBounceNeeded = _rightBounceNeeded = _bottomBounceNeeded = false;
}

bool ScrollView::bounceScroll(float dx, float dy)
{
    // A frame without movement must not look like an arrival, so it returns true and the
    // spring-back goes on.
    if (dx == 0 && dy == 0)
        return true;
    bool uncut = true;
    if (dx > 0)
    {
        // A spring-back to the right closes a gap on the right, so the right edge is the one to
        // watch; the other three cases mirror this. The targets are the view's own edges, not the
        // bounce limits. With the top edge at 290, a target of 300 and a step of 30, the content
        // moves 10.
        const float r = _innerContainer->getRightBoundary();
        if (r + dx >= _rightBoundary)
        {
            dx = _rightBoundary - r;
            sendScrollEvent(EventType::BOUNCE_RIGHT);
            uncut = false;
        }
    }
    else if (dx < 0)
    {
        const float l = _innerContainer->getLeftBoundary();
        if (l + dx <= _leftBoundary)
        {
            dx = _leftBoundary - l;
            sendScrollEvent(EventType::BOUNCE_LEFT);
            uncut = false;
        }
    }
    if (dy > 0)
    {
        const float t = _innerContainer->getTopBoundary();
        if (t + dy >= _topBoundary)
        {
            dy = _topBoundary - t;
            sendScrollEvent(EventType::BOUNCE_TOP);
            uncut = false;
        }
    }
    else if (dy < 0)
    {
        const float b = _innerContainer->getBottomBoundary();
        if (b + dy <= _bottomBoundary)
        {
            dy = _bottomBoundary - b;
            sendScrollEvent(EventType::BOUNCE_BOTTOM);
            uncut = false;
        }
    }
    moveInnerContainer(dx, dy);
    return uncut;
}

void ScrollView::update(float dt)
{
    // The automatic scroll goes first, so a spring-back it triggers on ending takes its first step
    // in the same frame.
    if (_autoScrolling)
        autoScrollStep(dt);
    if (_bouncing)
        bounceStep(dt);
    // Adds up how long the finger has been down; startInertiaScroll divides the drag distance by
    // it.
    if (_pressed)
        _slideTime += dt;
}

// ---- touches ----------------------------------------------------------------------------------

bool ScrollView::handleTouchBegan(Touch* touch, Event* event)
{
    // Handling the touch may run callbacks that release the view, and its members are still read
    // afterwards.
    RetainedScope keepAlive(this);
    const bool taken = Layout::handleTouchBegan(touch, event);
    // While a child's touch is being intercepted, interceptChildTouch has already done the press.
    if (!isInterceptingTouch() && _hit)
        handlePress(touch);
    return taken;
}

void ScrollView::handleTouchMoved(Touch* touch, Event* event)
{
    contentdragging::touchMoved(this, touch, event);
}

void ScrollView::handleTouchEnded(Touch* touch, Event* event)
{
    contentdragging::touchEnded(this, touch, event, false);
}

void ScrollView::handleTouchCancelled(Touch* touch, Event* event)
{
    contentdragging::touchEnded(this, touch, event, true);
}

void ScrollView::handlePress(Touch*)
{
    // A finger catches moving content. If that interrupts a spring-back, the gap remains until the
    // release, when checkNeedBounce starts it again.
    if (_autoScrolling)
        stopAutoScroll();
    if (_bouncing)
        stopBounce();
    _slideTime = 0;
    _pressed = true;
}

void ScrollView::handleMove(Touch* touch)
{
    if (!touch)
        return;
    // Both points are converted before subtracting, so the content follows the finger in a scaled
    // or rotated view too. In a view scaled by 2, a finger movement of 20 scrolls by 10.
    const Vec2 delta =
        convertToNodeSpace(touch->getLocation()) - convertToNodeSpace(touch->getPreviousLocation());
    switch (_direction)
    {
    case VERTICAL:
        scrollInnerContainer(0, delta.y);
        break;
    case HORIZONTAL:
        scrollInnerContainer(delta.x, 0);
        break;
    case BOTH:
        scrollInnerContainer(delta.x, delta.y);
        break;
    default:
        break;
    }
}

void ScrollView::handleRelease(Touch*)
{
    startInertiaScroll();
    _pressed = false;
}

void ScrollView::startInertiaScroll()
{
    // Content pulled past an edge springs back, whatever the speed of the drag.
    if (checkNeedBounce())
        return;
    // The time test also keeps a zero slide time out of the division below.
    if (!_inertiaScrollEnabled || _slideTime <= kMinSlideTime)
        return;
    const Vec2 b = convertToNodeSpace(_touchBeganPosition);
    const Vec2 e = convertToNodeSpace(_touchEndPosition);
    float distance = 0;
    Vec2 dir;
    switch (_direction)
    {
    case VERTICAL:
        distance = e.y - b.y;
        // The distance keeps its sign only to choose the direction; the speed below uses its
        // absolute value.
        dir = Vec2(0, distance < 0 ? -1.0f : 1.0f);
        break;
    case HORIZONTAL:
        distance = e.x - b.x;
        dir = Vec2(distance < 0 ? -1.0f : 1.0f, 0);
        break;
    case BOTH:
        distance = (e - b).length();
        dir = (e - b).getNormalized();
        break;
    default:
        break;
    }
    // The average speed over the whole press, with a cap. A drag of 300 in 0.25 seconds gives
    // 1200, cut to 1000; slowing by 1000 per second, that fling lasts about a second and covers
    // about 500 units.
    const double speed = std::min(std::abs(double(distance)) / _slideTime, kMaxFlingSpeed);
    _autoScrollDir = dir;
    _autoScrollSpeed = static_cast<float>(speed);
    _autoScrollAcceleration = kFlingDeceleration;
    _autoScrollElapsed = 0;
    _attenuated = true;
    _autoScrolling = true;
    _slideTime = 0;
}

void ScrollView::interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!sender || !touch)
        return;
    RetainedScope keepAlive(this);
    const Vec2 location = touch->getLocation();
    switch (event)
    {
    case TouchEventType::BEGAN:
        setInterceptingTouch(true);
        _touchBeganPosition = location;
        handlePress(touch);
        break;
    case TouchEventType::MOVED:
        _touchMovePosition = location;
        // Small movements leave the child highlighted and the content still, so a slightly
        // unsteady tap stays a tap. The distance is taken from where the child was pressed, not
        // from the last position.
        if ((sender->getTouchBeganPosition() - location).length() > _childFocusCancelOffset)
        {
            sender->setHighlighted(false);
            handleMove(touch);
        }
        break;
    case TouchEventType::ENDED:
    case TouchEventType::CANCELED:
        _touchEndPosition = location;
        handleRelease(touch);
        if (sender->isSwallowTouches())
            setInterceptingTouch(false);
        break;
    }
}

Widget* ScrollView::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    // This is the container's layout type. In a linear layout the container searches among its
    // children; otherwise Widget's search is called directly, stepping over Layout's own.
    const LayoutType type = getLayoutType();
    if (_innerContainer && (type == LayoutType::VERTICAL || type == LayoutType::HORIZONTAL))
        return _innerContainer->findNextFocusedWidget(direction, current);
    return Widget::findNextFocusedWidget(direction, current);
}

// ---- scroll-to and jump-to ----------------------------------------------------------------------

Vec2 ScrollView::bottomDestination() const
{
    return Vec2(_innerContainer->getPositionX(), 0);
}

Vec2 ScrollView::topDestination() const
{
    // Destinations are container positions. For a view 300 high and content 800 high, the top is
    // at y = -500 and the bottom at y = 0. The container is read unchecked here and in the other
    // destination methods.
    return Vec2(_innerContainer->getPositionX(),
                _contentSize.height - _innerContainer->getContentSize().height);
}

Vec2 ScrollView::leftDestination() const
{
    return Vec2(0, _innerContainer->getPositionY());
}

Vec2 ScrollView::rightDestination() const
{
    return Vec2(_contentSize.width - _innerContainer->getContentSize().width,
                _innerContainer->getPositionY());
}

float ScrollView::percentVerticalY(float percent) const
{
    const float m = _contentSize.height - _innerContainer->getContentSize().height;
    // Zero percent is the top and 100 the bottom. With a view 300 high and content 800 high, m is
    // -500 and 25 percent gives -375.
    return m + (-m) * percent / 100.0f;
}

float ScrollView::percentHorizontalX(float percent) const
{
    // Zero percent is the left end and 100 the right. With a view 300 wide and content 700 wide,
    // 25 percent gives -100.
    return -(percent * (_innerContainer->getContentSize().width - _contentSize.width) / 100.0f);
}

Vec2 ScrollView::percentDestination(float horizontal, float vertical) const
{
    return Vec2(percentHorizontalX(horizontal), percentVerticalY(vertical));
}

void ScrollView::scrollTowards(Vec2 (ScrollView::*destination)() const, bool needsBoth, float time,
                               bool attenuated)
{
    // The destination is worked out only after the null check, because the destination methods
    // read the container. Corner scrolls need both axes and are ignored in any other direction.
    if (_innerContainer && (!needsBoth || _direction == BOTH))
        startAutoScrollTo((this->*destination)(), time, attenuated);
}

void ScrollView::jumpTowards(Vec2 (ScrollView::*destination)() const, bool needsBoth)
{
    if (_innerContainer && (!needsBoth || _direction == BOTH))
        jumpTo((this->*destination)());
}

Vec2 ScrollView::topLeftDestination() const
{
    return Vec2(0, topDestination().y);
}

Vec2 ScrollView::topRightDestination() const
{
    return Vec2(rightDestination().x, topDestination().y);
}

Vec2 ScrollView::bottomLeftDestination() const
{
    return Vec2::ZERO;
}

Vec2 ScrollView::bottomRightDestination() const
{
    return Vec2(rightDestination().x, 0);
}

void ScrollView::scrollToBottom(float time, bool attenuated)
{
    scrollTowards(&ScrollView::bottomDestination, false, time, attenuated);
}

void ScrollView::scrollToTop(float time, bool attenuated)
{
    scrollTowards(&ScrollView::topDestination, false, time, attenuated);
}

void ScrollView::scrollToLeft(float time, bool attenuated)
{
    scrollTowards(&ScrollView::leftDestination, false, time, attenuated);
}

void ScrollView::scrollToRight(float time, bool attenuated)
{
    scrollTowards(&ScrollView::rightDestination, false, time, attenuated);
}

void ScrollView::scrollToTopLeft(float time, bool attenuated)
{
    scrollTowards(&ScrollView::topLeftDestination, true, time, attenuated);
}

void ScrollView::scrollToTopRight(float time, bool attenuated)
{
    scrollTowards(&ScrollView::topRightDestination, true, time, attenuated);
}

void ScrollView::scrollToBottomLeft(float time, bool attenuated)
{
    scrollTowards(&ScrollView::bottomLeftDestination, true, time, attenuated);
}

void ScrollView::scrollToBottomRight(float time, bool attenuated)
{
    scrollTowards(&ScrollView::bottomRightDestination, true, time, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float time, bool attenuated)
{
    // The current x is passed along, so only the vertical position changes.
    if (_innerContainer)
        startAutoScrollTo(Vec2(_innerContainer->getPositionX(), percentVerticalY(percent)), time,
                          attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float time, bool attenuated)
{
    if (_innerContainer)
        startAutoScrollTo(Vec2(percentHorizontalX(percent), _innerContainer->getPositionY()), time,
                          attenuated);
}

void ScrollView::scrollToPercentBothDirection(const Vec2& percent, float time, bool attenuated)
{
    if (_innerContainer && _direction == BOTH)
        startAutoScrollTo(percentDestination(percent.x, percent.y), time, attenuated);
}

void ScrollView::jumpToBottom()
{
    jumpTowards(&ScrollView::bottomDestination, false);
}

void ScrollView::jumpToTop()
{
    jumpTowards(&ScrollView::topDestination, false);
}

void ScrollView::jumpToLeft()
{
    jumpTowards(&ScrollView::leftDestination, false);
}

void ScrollView::jumpToRight()
{
    jumpTowards(&ScrollView::rightDestination, false);
}

void ScrollView::jumpToTopLeft()
{
    jumpTowards(&ScrollView::topLeftDestination, true);
}

void ScrollView::jumpToTopRight()
{
    jumpTowards(&ScrollView::topRightDestination, true);
}

void ScrollView::jumpToBottomLeft()
{
    jumpTowards(&ScrollView::bottomLeftDestination, true);
}

void ScrollView::jumpToBottomRight()
{
    jumpTowards(&ScrollView::bottomRightDestination, true);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    if (_innerContainer)
        jumpTo(Vec2(_innerContainer->getPositionX(), percentVerticalY(percent)));
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    if (_innerContainer)
        jumpTo(Vec2(percentHorizontalX(percent), _innerContainer->getPositionY()));
}

void ScrollView::jumpToPercentBothDirection(const Vec2& percent)
{
    if (_innerContainer && _direction == BOTH)
        jumpTo(percentDestination(percent.x, percent.y));
}

void ScrollView::jumpTo(const Vec2& destination)
{
    // Moves in one go and sends no events; the callers have checked the container. On a scrolling
    // axis a destination too far down or left is raised to the last position that still covers the
    // view: with a view 300 high and content 800 high, y = -900 becomes -500.
    const float h = _contentSize.height;
    const float w = _contentSize.width;
    const Size inner = _innerContainer->getContentSize();
    Vec2 pos = destination;
    if (_direction == VERTICAL || _direction == BOTH)
        pos.y = destination.y <= 0 ? std::max(destination.y, h - inner.height) : destination.y;
    if (_direction == HORIZONTAL || _direction == BOTH)
        pos.x = destination.x <= 0 ? std::max(destination.x, w - inner.width) : destination.x;
    _innerContainer->setPosition(pos);
}

// ---- copying ----------------------------------------------------------------------------------

Widget* ScrollView::createCloneInstance()
{
    return create();
}

void ScrollView::copyOwnProperties(Widget* widget)
{
    // A widget of another type copies nothing, not even the properties that Layout would take.
    auto* model = dynamic_cast<ScrollView*>(widget);
    if (!model)
        return;
    Layout::copyOwnProperties(model);
    // Going through the setter fits the size to this view, so the copied container is at least as
    // large as the view it sits in.
    setInnerContainerSize(model->getInnerContainerSize());
    setDirection(model->_direction);
    _bounceEnabled = model->_bounceEnabled;
    _inertiaScrollEnabled = model->_inertiaScrollEnabled;
    // The copy reports to the same listeners as the model but passes itself as the sender.
    _eventCallback = model->_eventCallback;
    _widgetEventCallback = model->_widgetEventCallback;
}

} // namespace kite::ui
