/*
 * Shows a window onto one container node and moves or scales that container in answer to touches
 * and to offset and zoom calls. One finger drags through setContentOffset; on release
 * deaccelerateScrolling repeats the last step, shrinking it each tick, until relocateContainer
 * brings the container back within its limits. Two fingers zoom through setZoomScale. The touch
 * list, _dragging, _touchMoved and _touchLength tell these phases apart, so they must change
 * together. Drawing is wrapped in two render commands that set the clip and undo it.
 */
#include "kite/ui/controls/ScrollView.h"

#include "kite/actions/ActionTween.h"
#include "kite/actions/CallFuncN.h"
#include "kite/actions/MoveTo.h"
#include "kite/actions/Sequence.h"
#include "kite/platform/Device.h"
#include "kite/platform/GL.h"
#include "kite/platform/GLView.h"
#include "kite/render/Renderer.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/platform/GLViewHolder.h"
#include "kite/events/Touch.h"
#include "kite/runtime/WeakRef.h"
#include "kite/scene/VisitModelView.h"

#include <algorithm>
#include <cmath>

namespace kite::extension {

namespace {

// How fast the content follows a finger that pulls it past its limits.
constexpr float kBounceResistance = 0.35f;
// How far past its limits a bounceable container may be pulled, as a part of the view size.
constexpr float kInsetRatio = 0.2f;
// A finger must move this far, in inches, before the content follows it.
constexpr float kMoveInches = 7.0f / 160.0f;
// What each fling tick keeps of the step before: 20 becomes 19, then 18.05.
constexpr float kFlingDecay = 0.95f;
constexpr float kAnimationDuration = 0.15f;
// Reserved space only; onTouchBegan takes no more touches once three are held.
constexpr size_t kTouchCapacity = 15;

bool within(float value, float low, float high)
{
    return value >= low && value <= high;
}

} // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container)
{
    auto* view = new ScrollView();
    if (view->initWithViewSize(viewSize, container))
    {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView* ScrollView::create()
{
    auto* view = new ScrollView();
    if (view->init())
    {
        view->autorelease();
        return view;
    }
    delete view;
    return nullptr;
}

ScrollView::ScrollView() = default;

ScrollView::~ScrollView()
{
    for (auto& kept : _keptAlive)
        kept.second->release();
}

void ScrollView::keepAlive(const std::string& key, Ref* object)
{
    // Retained before the old object is released, so storing the object already in the slot cannot
    // destroy it.
    if (object)
        object->retain();
    Ref*& slot = _keptAlive[key];
    if (slot)
        slot->release();
    slot = object;
    // The lookup above creates a slot for an unknown key, so a null object has to erase it again.
    // This also keeps nulls out of the destructor's loop.
    if (!object)
        _keptAlive.erase(key);
}

bool ScrollView::init()
{
    return initWithViewSize(Size(200, 200), nullptr);
}

bool ScrollView::initWithViewSize(Size size, Node* container)
{
    if (!Layer::init())
        return false;
    if (_container)
        _container->removeFromParentAndCleanup(true);
    _container = container;
    if (!_container)
    {
        _container = Layer::create();
        _container->ignoreAnchorPointForPosition(false);
        // With a zero anchor the container's position is its lower left corner, which is what the
        // offset limits are worked out for.
        _container->setAnchorPoint(Vec2::ZERO);
    }
    setViewSize(size);
    setTouchEnabled(true);
    _touches.reserve(kTouchCapacity);
    _delegate = nullptr;
    _bounceable = true;
    _clippingToBounds = true;
    _direction = BOTH;
    _container->setPosition(Vec2::ZERO);
    _touchLength = 0;
    addChild(_container);
    // Equal limits hold the zoom at 1 until a wider range is set.
    _minScale = _maxScale = 1;
    return true;
}

void ScrollView::setViewSize(Size size)
{
    _viewSize = size;
    // Calls the Node version by name because this class's setContentSize resizes the container,
    // not the view.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size)
{
    if (!_container)
        return;
    _container->setContentSize(size);
    // The limits depend on the content size, so the stored insets would be stale without this.
    updateInset();
}

const Size& ScrollView::getContentSize() const
{
    return _container ? _container->getContentSize() : Size::ZERO;
}

void ScrollView::setContainer(Node* container)
{
    if (!container)
        return;
    removeAllChildrenWithCleanup(true);
    // Set before addChild, which sends a node other than the current container into that
    // container.
    _container = container;
    _container->ignoreAnchorPointForPosition(false);
    _container->setAnchorPoint(Vec2::ZERO);
    addChild(_container);
    setViewSize(_viewSize);
}

// Children land in the container so that they scroll and scale with it; the container itself is
// attached to the view.
void ScrollView::addChild(Node* child, int localZOrder, int tag)
{
    if (_container && child != _container)
        _container->addChild(child, localZOrder, tag);
    else
        Layer::addChild(child, localZOrder, tag);
}

void ScrollView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (_container && child != _container)
        _container->addChild(child, localZOrder, name);
    else
        Layer::addChild(child, localZOrder, name);
}

void ScrollView::setTouchEnabled(bool enabled)
{
    // Removing the old listener first keeps a second enabling call from handling each touch twice.
    if (_viewTouchListener)
        _eventDispatcher->removeEventListener(_viewTouchListener);
    _viewTouchListener = nullptr;
    if (!enabled)
    {
        // With the listener gone, no end event will come to clear the touches still held.
        forgetTouches();
        return;
    }
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _viewTouchListener = listener;
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
}

void ScrollView::forgetTouches()
{
    _dragging = false;
    _touchMoved = false;
    _touches.clear();
}

// A touch cut off by leaving the scene must not linger: _touchMoved left true would make
// onTouchBegan refuse later touches.
void ScrollView::onExit()
{
    forgetTouches();
    Layer::onExit();
}

// ---- offsets and zoom ---------------------------------------------------------------------------

Vec2 ScrollView::getContentOffset() const
{
    return _container ? _container->getPosition() : Vec2::ZERO;
}

void ScrollView::setContentOffset(Vec2 offset, bool animated)
{
    if (!_container)
        return;
    if (animated)
    {
        // An animated move heads for the offset as given; the clamp below is for immediate moves.
        setContentOffsetInDuration(offset, kAnimationDuration);
        return;
    }
    // A bounceable view may be placed past its limits and is brought back later by
    // relocateContainer. Otherwise the offset is clamped here, and the outer max lets the low
    // limit win should it exceed the high one.
    if (!_bounceable)
    {
        const Vec2 low = minContainerOffset();
        const Vec2 high = maxContainerOffset();
        offset.x = std::max(low.x, std::min(high.x, offset.x));
        offset.y = std::max(low.y, std::min(high.y, offset.y));
    }
    _container->setPosition(offset);
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

void ScrollView::setContentOffsetInDuration(Vec2 offset, float dt)
{
    if (!_container)
        return;
    // The container may outlive the view; the ending step then has nothing to tell.
    auto view = std::make_shared<WeakRef<ScrollView>>(this);
    auto* ending = CallFuncN::create([view](Node*) {
        if (ScrollView* alive = view->get())
            alive->stoppedAnimatedScroll();
    });
    _container->runAction(Sequence::create(MoveTo::create(dt, offset), ending, nullptr));
    // The MoveTo action moves the container without passing through setContentOffset, so this tick
    // tells the delegate about the movement.
    schedule(static_cast<SchedulerSelector>(&ScrollView::performedAnimatedScroll));
}

void ScrollView::performedAnimatedScroll(float)
{
    // A drag reports its own moves through setContentOffset, so these ticks end.
    if (_dragging)
    {
        unschedule(static_cast<SchedulerSelector>(&ScrollView::performedAnimatedScroll));
        return;
    }
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

// Runs as the last step of the sequence and gives the delegate one more report, with the final
// offset.
void ScrollView::stoppedAnimatedScroll()
{
    unschedule(static_cast<SchedulerSelector>(&ScrollView::performedAnimatedScroll));
    if (_delegate)
        _delegate->scrollViewDidScroll(this);
}

Vec2 ScrollView::minContainerOffset() const
{
    if (!_container)
        return Vec2::ZERO;
    const Size& size = _container->getContentSize();
    // A view 200 wide over content 500 wide gives -300 at scale 1 and -800 at scale 2. Content
    // narrower than the view gives a positive number: 100 wide gives 100.
    return Vec2(_viewSize.width - size.width * _container->getScaleX(),
                _viewSize.height - size.height * _container->getScaleY());
}

float ScrollView::getZoomScale() const
{
    return _container ? _container->getScale() : 1.0f;
}

void ScrollView::setZoomScale(float scale)
{
    if (!_container || _container->getScale() == scale)
        return;
    // The point that should stay still on screen: the view's middle, or the stored touch point
    // when _touchLength is not 0.
    const Vec2 centre =
        _touchLength == 0
            ? convertToWorldSpace(Vec2(_viewSize.width * 0.5f, _viewSize.height * 0.5f))
            : convertToWorldSpace(_touchPoint);
    // The same container point is measured before and after scaling, and its drift is taken back.
    // With the container at 0, going from scale 1 to 2 around 100 moves that point to 200, so the
    // shift is -100.
    const Vec2 inContainer = _container->convertToNodeSpace(centre);
    _container->setScale(std::max(_minScale, std::min(_maxScale, scale)));
    const Vec2 shift = centre - _container->convertToWorldSpace(inContainer);
    // The delegate hears of the zoom before the position is corrected, then of the scroll that
    // corrects it.
    if (_delegate)
        _delegate->scrollViewDidZoom(this);
    setContentOffset(_container->getPosition() + shift, false);
}

void ScrollView::setZoomScale(float scale, bool animated)
{
    if (animated)
        setZoomScaleInDuration(scale, kAnimationDuration);
    else
        setZoomScale(scale);
}

void ScrollView::setZoomScaleInDuration(float scale, float dt)
{
    if (dt <= 0)
    {
        setZoomScale(scale);
        return;
    }
    const float current = getZoomScale();
    // Each step of the tween arrives in updateTweenAction and is clamped by setZoomScale, so a
    // target outside the scale limits stops at the limit.
    if (_container && current != scale)
        runAction(ActionTween::create(dt, "zoomScale", current, scale));
}

void ScrollView::updateTweenAction(float value, const std::string&)
{
    setZoomScale(value);
}

// Stores the wider limits that a fling in a bounceable view may reach. They reflect the view size,
// content size and scale at the time of the call. A view 200 wide adds 40 on each side, so a low
// limit of -300 becomes -340.
void ScrollView::updateInset()
{
    if (!_container)
        return;
    const Vec2 slack(_viewSize.width * kInsetRatio, _viewSize.height * kInsetRatio);
    _maxInset = maxContainerOffset() + slack;
    _minInset = minContainerOffset() - slack;
}

bool ScrollView::isNodeVisible(Node* node) const
{
    if (!node)
        return false;
    const Vec2 offset = getContentOffset();
    const float scale = getZoomScale();
    // The visible window in the container's own coordinates: offset -100 at scale 2 in a view 200
    // wide starts at 50 and is 100 wide. The node's box is in its parent's space, so the test fits
    // direct children of the container.
    const Rect window(-offset.x / scale, -offset.y / scale, _viewSize.width / scale,
                      _viewSize.height / scale);
    return window.intersectsRect(node->getBoundingBox());
}

// Reaches the container and its direct children, not nodes deeper down; resume covers the same
// set.
void ScrollView::pause(Ref*)
{
    if (!_container)
        return;
    _container->pause();
    for (Node* child : _container->getChildren())
        child->pause();
}

void ScrollView::resume(Ref*)
{
    if (!_container)
        return;
    for (Node* child : _container->getChildren())
        child->resume();
    _container->resume();
}

// A hidden ancestor leaves this node's own visible flag true, so touch handling has to walk up the
// chain.
bool ScrollView::hasVisibleParents() const
{
    for (const Node* parent = getParent(); parent; parent = parent->getParent())
    {
        if (!parent->isVisible())
            return false;
    }
    return true;
}

void ScrollView::relocateContainer(bool animated)
{
    if (!_container)
        return;
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    const Vec2 old = _container->getPosition();
    Vec2 target = old;
    // Just the axes the view scrolls along are corrected. Should low exceed high, as small content
    // can cause, the different nesting makes x settle on high and y on low.
    if (_direction == HORIZONTAL || _direction == BOTH)
        target.x = std::min(std::max(target.x, low.x), high.x);
    if (_direction == VERTICAL || _direction == BOTH)
        target.y = std::max(std::min(target.y, high.y), low.y);
    // Already within limits, there is no animation to start and nothing to tell the delegate.
    if (target != old)
        setContentOffset(target, animated);
}

void ScrollView::deaccelerateScrolling(float)
{
    const auto selector = static_cast<SchedulerSelector>(&ScrollView::deaccelerateScrolling);
    // A new first touch sets _dragging, which stops a running fling at its next tick.
    if (_dragging || !_container)
    {
        unschedule(selector);
        return;
    }
    _container->setPosition(_container->getPosition() + _scrollDistance);
    const Vec2 high = _bounceable ? _maxInset : maxContainerOffset();
    const Vec2 low = _bounceable ? _minInset : minContainerOffset();
    const Vec2 position = _container->getPosition();
    _scrollDistance = _scrollDistance * kFlingDecay;
    // Sets the position a second time on purpose: this call clamps it for a view that does not
    // bounce, and informs the delegate.
    setContentOffset(position, false);
    // Ends once both steps are down to 1 or a limit is met on either axis. A step of 20 far from
    // the limits takes 59 ticks to get there.
    if ((std::fabs(_scrollDistance.x) <= 1 && std::fabs(_scrollDistance.y) <= 1)
        || position.y >= high.y || position.y <= low.y || position.x >= high.x
        || position.x <= low.x)
    {
        unschedule(selector);
        relocateContainer(true);
    }
}

// ---- touches ------------------------------------------------------------------------------------

Rect ScrollView::getViewRect() const
{
    // Works in world space by multiplying the scales up the parent chain; rotation is not taken
    // into account.
    Vec2 origin = convertToWorldSpace(Vec2::ZERO);
    float scaleX = getScaleX();
    float scaleY = getScaleY();
    for (const Node* parent = getParent(); parent; parent = parent->getParent())
    {
        scaleX *= parent->getScaleX();
        scaleY *= parent->getScaleY();
    }
    // A negative scale puts the origin on the right edge. Origin 300, width 200 and scale -1
    // become origin 100 with scale 1, since hit tests and the scissor box need positive sizes.
    if (scaleX < 0)
    {
        origin.x += _viewSize.width * scaleX;
        scaleX = -scaleX;
    }
    if (scaleY < 0)
    {
        origin.y += _viewSize.height * scaleY;
        scaleY = -scaleY;
    }
    return Rect(origin.x, origin.y, _viewSize.width * scaleX, _viewSize.height * scaleY);
}

Vec2 ScrollView::touchInNode(Touch* touch) const
{
    return convertTouchToNodeSpace(touch);
}

// Needs at least two tracked touches and a container. The distance is in container space, so it
// shrinks as the container is scaled up.
float ScrollView::pinchLength() const
{
    return _container->convertTouchToNodeSpace(_touches[0])
        .distance(_container->convertTouchToNodeSpace(_touches[1]));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*)
{
    if (!touch || !_container || !isVisible() || !hasVisibleParents())
        return false;
    // Once a drag has passed its threshold, _touchMoved keeps further fingers out, so a drag
    // cannot turn into a pinch.
    if (_touches.size() >= 3 || _touchMoved || !getViewRect().containsPoint(touch->getLocation()))
        return false;
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        _touches.push_back(touch);
    if (_touches.size() == 1)
    {
        _touchPoint = touchInNode(touch);
        _touchMoved = false;
        _dragging = true;
        _scrollDistance = Vec2::ZERO;
        // Zero marks that no pinch is under way; setZoomScale then works around the view's middle.
        _touchLength = 0;
    }
    else if (_touches.size() == 2)
    {
        // The midpoint becomes the still point of the zoom. With _dragging off, the finger left
        // after a pinch does not drag either.
        _touchPoint = (touchInNode(_touches[0]) + touchInNode(_touches[1])) * 0.5f;
        _touchLength = pinchLength();
        _dragging = false;
    }
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*)
{
    if (!isVisible() || std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        return;
    if (_touches.size() == 1 && _dragging)
    {
        const Vec2 point = touchInNode(touch);
        Vec2 move = point - _touchPoint;
        const Vec2 position = _container->getPosition();
        const Vec2 low = minContainerOffset();
        const Vec2 high = maxContainerOffset();
        // Each axis is judged on its own. Past a limit, a pull of 10 moves the content by 3.5.
        const bool insideY = within(position.y, low.y, high.y);
        const bool insideX = within(position.x, low.x, high.x);
        float distance;
        // The distance is taken before damping, so the threshold measures the finger itself, and
        // along one axis when the view scrolls along one.
        if (_direction == VERTICAL)
        {
            distance = move.y;
            if (!insideY)
                move.y *= kBounceResistance;
        }
        else if (_direction == HORIZONTAL)
        {
            distance = move.x;
            if (!insideX)
                move.x *= kBounceResistance;
        }
        else
        {
            distance = move.length();
            if (!insideY)
                move.y *= kBounceResistance;
            if (!insideX)
                move.x *= kBounceResistance;
        }
        if (!_touchMoved)
        {
            const GLView* glView = _glViewHolder ? _glViewHolder->getOpenGLView() : nullptr;
            const float pixels = glView ? (glView->getScaleX() + glView->getScaleY()) / 2 : 1.0f;
            // At view scale 1 and 160 dpi, a move of 6 is ignored and 7 starts the drag. The early
            // return leaves _touchPoint alone, so slow movement adds up until it counts.
            const float inches = distance * pixels / static_cast<float>(Device::getDPI());
            if (std::fabs(inches) < kMoveInches)
                return;
            // The content starts following from here, without jumping by the threshold.
            move = Vec2::ZERO;
        }
        // Moved along with the finger, so the next move is measured from here and not from the
        // start of the touch.
        _touchPoint = point;
        _touchMoved = true;
        if (_direction == VERTICAL)
            move.x = 0;
        else if (_direction == HORIZONTAL)
            move.y = 0;
        // The last step before release is the one the fling starts with.
        _scrollDistance = move;
        setContentOffset(_container->getPosition() + move, false);
    }
    else if (_touches.size() == 2 && !_dragging && _touchLength != 0)
    {
        // Fingers 100 apart at scale 1 and spread to 150 give scale 1.5. Measured again at that
        // scale they are 100 apart, so fingers that rest keep the scale at 1.5.
        setZoomScale(getZoomScale() * pinchLength() / _touchLength);
    }
}

void ScrollView::removeTouch(Touch* touch)
{
    const auto found = std::find(_touches.begin(), _touches.end(), touch);
    if (found != _touches.end())
        _touches.erase(found);
    // The flags are cleared only with the last finger, so lifting one of several does not open the
    // view to new drags halfway.
    if (_touches.empty())
    {
        _dragging = false;
        _touchMoved = false;
    }
}

void ScrollView::onTouchEnded(Touch* touch, Event*)
{
    if (!isVisible())
        return;
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        return;
    // Checked before removeTouch, which clears _touchMoved. It clears _dragging as well, without
    // which the first fling tick would stop at once.
    if (_touches.size() == 1 && _touchMoved)
        schedule(static_cast<SchedulerSelector>(&ScrollView::deaccelerateScrolling));
    removeTouch(touch);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*)
{
    if (!isVisible())
        return;
    if (std::find(_touches.begin(), _touches.end(), touch) == _touches.end())
        return;
    // No fling is started, so the content stays where the last move left it.
    removeTouch(touch);
}

// ---- drawing ------------------------------------------------------------------------------------

void ScrollView::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    if (!isVisible() || !isVisitableByVisitingCamera(renderer))
        return;
    const uint32_t flags = processParentFlags(parentTransform, parentFlags);
    const VisitModelView modelView(renderer, _modelViewTransform);
    // The functions run later, when the renderer works through its queue. The commands are
    // therefore members: the renderer is given their addresses, which must outlive this call.
    _beforeDrawCommand.init(_globalZOrder);
    _beforeDrawCommand.func = [this] { onBeforeDraw(); };
    renderer->addCommand(&_beforeDrawCommand);
    visitChildrenAndSelf(renderer, flags);
    _afterDrawCommand.init(_globalZOrder);
    _afterDrawCommand.func = [this] { onAfterDraw(); };
    renderer->addCommand(&_afterDrawCommand);
}

// Clips to the view, inside any scissor box an enclosing node set.
void ScrollView::onBeforeDraw()
{
    if (!_clippingToBounds || !_glViewHolder)
        return;
    GLView* glView = _glViewHolder->getOpenGLView();
    if (!glView)
        return;
    // Reset on each draw; onAfterDraw reads it to choose between restoring the enclosing box and
    // turning the scissor test off.
    _scissorRestored = false;
    const Rect frame = getViewRect();
    if (glView->isScissorEnabled())
    {
        _scissorRestored = true;
        _parentScissorRect = glView->getScissorRect();
        // Narrowed to the overlap so that a nested view cannot draw outside the one around it.
        // With no overlap the enclosing box stays in force.
        if (frame.intersectsRect(_parentScissorRect))
        {
            const Rect box = frame.intersection(_parentScissorRect);
            glView->setScissorInPoints(box.origin.x, box.origin.y, box.size.width, box.size.height);
        }
        return;
    }
    gl::Enable(GL_SCISSOR_TEST);
    glView->setScissorInPoints(frame.origin.x, frame.origin.y, frame.size.width, frame.size.height);
}

void ScrollView::onAfterDraw()
{
    // The same early exits as in onBeforeDraw, so a clip is undone under the conditions that set
    // it.
    if (!_clippingToBounds || !_glViewHolder)
        return;
    GLView* glView = _glViewHolder->getOpenGLView();
    if (!glView)
        return;
    if (_scissorRestored)
        glView->setScissorInPoints(_parentScissorRect.origin.x, _parentScissorRect.origin.y,
                                   _parentScissorRect.size.width, _parentScissorRect.size.height);
    else
        gl::Disable(GL_SCISSOR_TEST);
}

} // namespace kite::extension
