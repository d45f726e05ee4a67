#include "kite/ui/PageView.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/RetainedScope.h"
#include "kite/events/Touch.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/ContentDragging.h"

#include <cmath>
#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo pageViewType("PageView", &PageView::createInstance);

// A snap takes this long, at constant speed.
constexpr float kSnapTime = 0.2f;
enum MoveDirection
{
    MOVE_LEFT = 0,
    MOVE_RIGHT = 1,
};
} // namespace

PageView::PageView()
{
    setTouchEnabled(true);
}

PageView* PageView::create()
{
    return autoreleasedOrNull(new (std::nothrow) PageView(), [](PageView* p) { return p->init(); });
}

Ref* PageView::createInstance()
{
    return create();
}

PageView::~PageView() = default;

std::string PageView::getDescription() const
{
    return "PageView";
}

bool PageView::init()
{
    if (!Layout::init())
        return false;
    setClippingEnabled(true);
    return true;
}

void PageView::onEnter()
{
    Layout::onEnter();
    scheduleUpdate();
}

// ---- pages ------------------------------------------------------------------------------------

void PageView::pagesChanged()
{
    _leftBoundaryChild = _pages.empty() ? nullptr : _pages.front();
    _rightBoundaryChild = _pages.empty() ? nullptr : _pages.back();
    requestDoLayout();
}

void PageView::addPage(Layout* page)
{
    if (!page || _pages.contains(page))
        return;
    addChild(page);
    _pages.pushBack(page);
    pagesChanged();
}

void PageView::insertPage(Layout* page, int index)
{
    if (!page || index < 0 || _pages.contains(page))
        return;
    if (index >= _pages.size())
    {
        addPage(page);
        return;
    }
    _pages.insert(index, page);
    addChild(page);
    pagesChanged();
}

void PageView::removePage(Layout* page)
{
    if (!page)
        return;
    RetainedScope keepAlive(page);
    removeChild(page, true);
    _pages.eraseObject(page);
    pagesChanged();
}

void PageView::removePageAtIndex(ssize_t index)
{
    if (Layout* page = getPage(index))
        removePage(page);
}

void PageView::removeAllPages()
{
    for (Layout* page : _pages)
        removeChild(page, true);
    _pages.clear();
    _leftBoundaryChild = _rightBoundaryChild = nullptr;
}

void PageView::addWidgetToPage(Widget* widget, ssize_t index, bool forceCreate)
{
    if (!widget || index < 0)
        return;
    if (Layout* page = getPage(index))
    {
        page->addChild(widget);
        return;
    }
    if (!forceCreate)
        return;
    Layout* page = Layout::create();
    page->setContentSize(_contentSize);
    page->addChild(widget);
    addPage(page);
}

Layout* PageView::getPage(ssize_t index) const
{
    if (index < 0 || index >= _pages.size())
        return nullptr;
    return _pages.at(index);
}

void PageView::setCustomScrollThreshold(float threshold)
{
    _customScrollThreshold = threshold;
    _usingCustomScrollThreshold = true;
}

// ---- layout -----------------------------------------------------------------------------------

void PageView::doLayout()
{
    if (!isLayoutDirty())
        return;
    if (_pages.empty())
        _curPageIdx = 0;
    else if (_curPageIdx >= _pages.size())
        _curPageIdx = _pages.size() - 1;
    const float width = _contentSize.width;
    for (ssize_t i = 0; i < _pages.size(); ++i)
    {
        Layout* page = _pages.at(i);
        page->setPosition(Vec2(static_cast<float>(i - _curPageIdx) * width, 0));
        page->setContentSize(_contentSize);
    }
    _leftBoundaryChild = _pages.empty() ? nullptr : _pages.front();
    _rightBoundaryChild = _pages.empty() ? nullptr : _pages.back();
    clearLayoutDirty();
}

void PageView::handleSizeChanged()
{
    Layout::handleSizeChanged();
    _rightBoundary = _contentSize.width;
    requestDoLayout();
}

// ---- moving -----------------------------------------------------------------------------------

bool PageView::movePagesBy(float offset)
{
    if (_pages.empty() || !_leftBoundaryChild || !_rightBoundaryChild)
        return false;
    float move = offset;
    bool free = true;
    if (_touchMoveDirection == MOVE_RIGHT
        && _leftBoundaryChild->getLeftBoundary() + offset >= _leftBoundary)
    {
        move = _leftBoundary - _leftBoundaryChild->getLeftBoundary();
        free = false;
    }
    else if (_touchMoveDirection == MOVE_LEFT
             && _rightBoundaryChild->getRightBoundary() + offset <= _rightBoundary)
    {
        move = _rightBoundary - _rightBoundaryChild->getRightBoundary();
        free = false;
    }
    for (Layout* page : _pages)
        page->setPosition(Vec2(page->getPositionX() + move, page->getPositionY()));
    return free;
}

void PageView::scrollToPage(ssize_t index)
{
    Layout* page = getPage(index);
    if (!page)
        return;
    _curPageIdx = index;
    const float x = page->getPositionX();
    _autoScrollDistance = -x;
    _autoScrollSpeed = std::abs(x) / kSnapTime;
    _autoScrollDirection = x < 0 ? MOVE_RIGHT : MOVE_LEFT;
    _autoScrolling = true;
}

void PageView::update(float dt)
{
    if (!_autoScrolling)
        return;
    const float step = _autoScrollSpeed * dt;
    float move = 0;
    if (_autoScrollDirection == MOVE_LEFT)
    {
        if (_autoScrollDistance + step >= 0)
        {
            move = _autoScrollDistance;
            _autoScrollDistance = 0;
            _autoScrolling = false;
        }
        else
        {
            _autoScrollDistance += step;
            move = -step;
        }
    }
    else
    {
        if (_autoScrollDistance - step <= 0)
        {
            move = _autoScrollDistance;
            _autoScrollDistance = 0;
            _autoScrolling = false;
        }
        else
        {
            _autoScrollDistance -= step;
            move = step;
        }
    }
    movePagesBy(move);
    if (!_autoScrolling)
        sendPageEvent();
}

void PageView::sendPageEvent()
{
    RetainedScope keepAlive(this);
    if (_eventCallback)
        _eventCallback(this, EventType::TURNING);
    if (_widgetEventCallback)
        _widgetEventCallback(this, static_cast<int>(EventType::TURNING));
}

// ---- touches ----------------------------------------------------------------------------------

void PageView::handleMove(Touch* touch)
{
    if (!touch)
        return;
    const float offset = touch->getLocation().x - touch->getPreviousLocation().x;
    if (offset < 0)
        _touchMoveDirection = MOVE_LEFT;
    else if (offset > 0)
        _touchMoveDirection = MOVE_RIGHT;
    movePagesBy(offset);
}

void PageView::handleRelease(Touch*)
{
    if (_pages.empty())
        return;
    Layout* page = getPage(_curPageIdx);
    if (!page)
        return;
    const float p = page->getPositionX();
    if (!_usingCustomScrollThreshold)
        _customScrollThreshold = _contentSize.width * 0.5f;
    const float threshold = _customScrollThreshold;
    const ssize_t count = _pages.size();
    if (p <= -threshold)
    {
        if (_curPageIdx >= count - 1)
            movePagesBy(-p);
        else
            scrollToPage(_curPageIdx + 1);
    }
    else if (p >= threshold)
    {
        if (_curPageIdx <= 0)
            movePagesBy(-p);
        else
            scrollToPage(_curPageIdx - 1);
    }
    else
        scrollToPage(_curPageIdx);
}

void PageView::handleTouchMoved(Touch* touch, Event* event)
{
    contentdragging::touchMoved(this, touch, event);
}

void PageView::handleTouchEnded(Touch* touch, Event* event)
{
    contentdragging::touchEnded(this, touch, event, false);
}

void PageView::handleTouchCancelled(Touch* touch, Event* event)
{
    contentdragging::touchEnded(this, touch, event, true);
}

void PageView::interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!sender || !touch)
        return;
    RetainedScope keepAlive(this);
    const Vec2 location = touch->getLocation();
    switch (event)
    {
    case TouchEventType::BEGAN:
        _touchBeganPosition = location;
        setInterceptingTouch(true);
        break;
    case TouchEventType::MOVED:
        _touchMovePosition = location;
        if (std::abs(sender->getTouchBeganPosition().x - location.x) > _childFocusCancelOffset)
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

// ---- copying ----------------------------------------------------------------------------------

Widget* PageView::createCloneInstance()
{
    return create();
}

void PageView::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<PageView*>(widget);
    if (!model)
        return;
    Layout::copyOwnProperties(model);
    _eventCallback = model->_eventCallback;
    _widgetEventCallback = model->_widgetEventCallback;
    _usingCustomScrollThreshold = model->_usingCustomScrollThreshold;
    _customScrollThreshold = model->_customScrollThreshold;
}

void PageView::cloneChildWidgets(Widget* widget)
{
    auto* model = dynamic_cast<PageView*>(widget);
    if (!model)
        return;
    for (Layout* page : model->_pages)
        if (auto* copy = dynamic_cast<Layout*>(page->clone()))
            addPage(copy);
}

} // namespace kite::ui
