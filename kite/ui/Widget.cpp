/*
 * Keeps a widget's size and position in step with its parent, and carries its look, focus, layout
 * parameters and cloning. Size changes funnel through setContentSize, which settles the effective
 * size, refreshes the percent while the widget runs and then re-measures the child widgets, so a
 * resize travels down the tree. Percents set before the widget runs are just recorded; onEnter
 * applies them against the parent. With the layout-component flag on, the percents are held by the
 * component instead. Focus is static state shared by all widgets: one focused widget and one
 * navigation controller.
 */
#include "kite/ui/Widget.h"
#include "kite/ui/LayoutComponent.h"
#include "kite/render/GLProgramState.h"
#include "kite/runtime/Log.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventFocus.h"
#include "kite/scene/NodeServices.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/FocusNavigationController.h"
#include "kite/ui/FocusSearch.h"
#include "kite/ui/Layout.h"
#include "kite/ui/GrayscaleProgram.h"

#include <new>

namespace kite::ui {

// Losing focus does not clear this: it changes when another widget is focused or when the widget
// it points to is destroyed.
Widget* Widget::s_focusedWidget = nullptr;
// Owned here: created by enableDpadNavigation and given up through destroyNavigationController.
Widget::FocusNavigationController* Widget::s_navigationController = nullptr;

Widget* Widget::create()
{
    return autoreleasedOrNull(new (std::nothrow) Widget(), [](Widget* w) { return w->init(); });
}

Widget::~Widget()
{
    // The focused widget is not retained: forget it rather than leave a dangling pointer, and end
    // the navigation that moved from it.
    if (s_focusedWidget == this)
    {
        s_focusedWidget = nullptr;
        destroyNavigationController();
    }
    // Inside a destructor this runs Widget's own version, even if a subclass overrides
    // setTouchEnabled.
    setTouchEnabled(false);
}

bool Widget::init()
{
    if (!ProtectedNode::init())
        return false;
    // The renderers must exist before showNormalState and before the size is taken from them at
    // the end of init.
    createRenderers();
    _bright = true;
    _brightStyle = BrightStyle::NORMAL;
    showNormalState();
    // Focus flags move through this callback alone. A replacement that does not call setFocused
    // leaves both flags and the current focused widget as they were.
    focusChangedCallback = [this](Widget* losing, Widget* gaining) {
        handleFocusChange(losing, gaining);
    };
    nextFocusedWidgetCallback = nullptr;
    setAnchorPoint(Vec2(0.5f, 0.5f));
    ignoreContentAdaptWithSize(true);
    return true;
}

std::string Widget::getDescription() const
{
    return "Widget";
}

// ---- sizes -----------------------------------------------------------------------------------

Vec2 Widget::fractionOf(float x, float y, const Size& parentSize)
{
    // A size of 50 by 30 in a parent of 200 by 0 gives (0.25, 0); the test avoids dividing by
    // zero.
    return Vec2(parentSize.width > 0 ? x / parentSize.width : 0,
                parentSize.height > 0 ? y / parentSize.height : 0);
}

Size Widget::parentContentSize() const
{
    if (Widget* parent = getParentWidget())
        return parent->getContentSize();
    // Without a parent the zero size turns every fraction taken from it into 0.
    return _parent ? _parent->getContentSize() : Size::ZERO;
}

void Widget::setContentSize(const Size& contentSize)
{
    // Stored first because the default getVirtualRendererSize returns the content size: a plain
    // widget with ignore size on then keeps the size it was given.
    ProtectedNode::setContentSize(contentSize);
    // Remembers the request even when the renderer decides the size. With ignore size on and a 64
    // by 64 renderer, asking for 100 by 50 gives a content size of 64 by 64 and a custom size of
    // 100 by 50.
    _customSize = contentSize;
    if (!_unifySize && _ignoreSize)
        _contentSize = getVirtualRendererSize();
    // Skipped before the widget runs, so that a percent set earlier survives until onEnter applies
    // it.
    if (_running && !_usingLayoutComponent)
        _sizePercent = fractionOf(_customSize.width, _customSize.height, parentContentSize());
    handleSizeChanged();
}

void Widget::setSize(const Size& size)
{
    setContentSize(size);
}

void Widget::ignoreContentAdaptWithSize(bool ignore)
{
    if (_unifySize)
    {
        // With unify size on, the ignore flag is left unchanged and the custom size is applied
        // again.
        setContentSize(_customSize);
        return;
    }
    if (_ignoreSize == ignore)
        return;
    _ignoreSize = ignore;
    // Turning the flag on sends the renderer's size through setContentSize, which also makes it
    // the custom size. Turning it off later therefore keeps that size unless another was set in
    // between.
    setContentSize(ignore ? getVirtualRendererSize() : _customSize);
}

void Widget::setSizePercent(const Vec2& percent)
{
    if (_usingLayoutComponent)
    {
        LayoutComponent* component = obtainLayoutComponent();
        component->setUsingPercentContentSize(true);
        component->setPercentContentSize(percent);
        component->refreshLayout();
        return;
    }
    _sizePercent = percent;
    // Before the widget runs there may be no parent to measure, so the custom size stands in for
    // now.
    Size computed = _customSize;
    if (_running)
    {
        const Size parentSize = parentContentSize();
        // A percent of (0.5, 0.25) in a 400 by 200 parent gives 200 by 50.
        computed = Size(parentSize.width * percent.x, parentSize.height * percent.y);
    }
    setContentSize(_ignoreSize ? getVirtualRendererSize() : computed);
    // setContentSize has just stored its argument as the custom size, which is the renderer's size
    // when ignore size is on; this puts the computed size back.
    _customSize = computed;
}

const Vec2& Widget::getSizePercent()
{
    if (_usingLayoutComponent)
        _sizePercent = obtainLayoutComponent()->getPercentContentSize();
    return _sizePercent;
}

void Widget::setSizeType(SizeType type)
{
    _sizeType = type;
    if (_usingLayoutComponent)
        obtainLayoutComponent()->setUsingPercentContentSize(type == SizeType::PERCENT);
}

LayoutComponent* Widget::obtainLayoutComponent()
{
    return LayoutComponent::bindLayoutComponent(this);
}

void Widget::handleSizeChanged()
{
    if (_usingLayoutComponent)
        return;
    // Each child widget's setContentSize calls handleSizeChanged in turn, so the change cascades.
    // Children that are not widgets are passed over, and widgets below them are not reached from
    // here.
    for (Node* child : _children)
    {
        if (auto* widget = dynamic_cast<Widget*>(child))
            widget->updateSizeAndPosition(_contentSize);
    }
}

void Widget::updateSizeAndPosition()
{
    // Scripts may call this on a widget that has no parent yet; there is nothing to measure against.
    if (_parent)
        updateSizeAndPosition(_parent->getContentSize());
}

void Widget::updateSizeAndPosition(const Size& parentSize)
{
    switch (_sizeType)
    {
    case SizeType::ABSOLUTE:
        setContentSize(_ignoreSize ? getVirtualRendererSize() : _customSize);
        // Computed here as well because setContentSize skips the percent while the widget is not
        // running, as on the way into onEnter.
        _sizePercent = fractionOf(_customSize.width, _customSize.height, parentSize);
        break;
    case SizeType::PERCENT:
    {
        const Size computed(parentSize.width * _sizePercent.x, parentSize.height * _sizePercent.y);
        setContentSize(_ignoreSize ? getVirtualRendererSize() : computed);
        _customSize = computed;
        break;
    }
    }

    Vec2 position = getPosition();
    switch (_positionType)
    {
    case PositionType::ABSOLUTE:
        // The point stays and the fraction follows: (50, 20) in a 200 by 100 parent gives (0.25,
        // 0.2). In the percent case below, the fraction stays and the point moves.
        _positionPercent = fractionOf(position.x, position.y, parentSize);
        break;
    case PositionType::PERCENT:
        position =
            Vec2(parentSize.width * _positionPercent.x, parentSize.height * _positionPercent.y);
        break;
    }
    setPosition(position);
}

void Widget::updateContentSizeFromRenderer(const Size& rendererSize)
{
    // The test covers both flags together. With unify size on, setContentSize keeps the size
    // passed here instead of asking the renderer again.
    setContentSize(_unifySize || _ignoreSize ? rendererSize : _customSize);
}

// ---- positions -------------------------------------------------------------------------------

void Widget::setPosition(const Vec2& position)
{
    // Under a parent that is not a widget, or before running, the stored fraction is left alone.
    if (_running && !_usingLayoutComponent)
    {
        if (Widget* parent = getParentWidget())
            _positionPercent = fractionOf(position.x, position.y, parent->getContentSize());
    }
    ProtectedNode::setPosition(position);
}

void Widget::setPositionPercent(const Vec2& percent)
{
    if (_usingLayoutComponent)
    {
        LayoutComponent* component = obtainLayoutComponent();
        component->setPositionPercentX(percent.x);
        component->setPositionPercentY(percent.y);
        component->refreshLayout();
        return;
    }
    _positionPercent = percent;
    // Until then the fraction is just kept; onEnter turns it into a point if the position type is
    // PERCENT.
    if (!_running)
        return;
    if (Widget* parent = getParentWidget())
    {
        const Size& parentSize = parent->getContentSize();
        // Moves the widget at once, whatever its position type. Under ABSOLUTE, a later parent
        // resize keeps this point and recomputes the fraction.
        setPosition(Vec2(parentSize.width * percent.x, parentSize.height * percent.y));
    }
}

const Vec2& Widget::getPositionPercent()
{
    if (_usingLayoutComponent)
    {
        LayoutComponent* component = obtainLayoutComponent();
        _positionPercent = Vec2(component->getPositionPercentX(), component->getPositionPercentY());
    }
    return _positionPercent;
}

void Widget::setPositionType(PositionType type)
{
    _positionType = type;
    if (!_usingLayoutComponent)
        return;
    LayoutComponent* component = obtainLayoutComponent();
    // One position type governs both axes.
    const bool percent = type != PositionType::ABSOLUTE;
    component->setPositionPercentXEnabled(percent);
    component->setPositionPercentYEnabled(percent);
}

Vec2 Widget::getWorldPosition() const
{
    // This is the world position of the anchor point, not of the corner: a 100 by 40 widget
    // anchored at (0.5, 0.5) converts its local point (50, 20).
    return convertToWorldSpace(
        Vec2(_anchorPoint.x * _contentSize.width, _anchorPoint.y * _contentSize.height));
}

float Widget::getLeftBoundary() const
{
    // At x 100 with anchor 0.5 and width 40, the left edge is 80 and the right edge 120.
    return _position.x - _anchorPoint.x * _contentSize.width;
}

float Widget::getBottomBoundary() const
{
    return _position.y - _anchorPoint.y * _contentSize.height;
}

float Widget::getRightBoundary() const
{
    return getLeftBoundary() + _contentSize.width;
}

float Widget::getTopBoundary() const
{
    return getBottomBoundary() + _contentSize.height;
}

// ---- life cycle and drawing ------------------------------------------------------------------

void Widget::onEnter()
{
    // Runs before the base class enters, so the recorded sizes and positions are applied first,
    // now that there is a parent to measure.
    if (!_usingLayoutComponent)
        updateSizeAndPosition();
    ProtectedNode::onEnter();
}

void Widget::onExit()
{
    unscheduleUpdate();
    ProtectedNode::onExit();
}

void Widget::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // A hidden widget's renderers are not refitted; they catch up on the first visit after it is
    // shown.
    if (!_visible)
        return;
    adaptRenderers();
    ProtectedNode::visit(renderer, parentTransform, parentFlags);
}

// ---- display state ---------------------------------------------------------------------------

void Widget::setEnabled(bool enabled)
{
    _enabled = enabled;
}

void Widget::addWidgetEventListener(const WidgetEventCallback& callback)
{
    _widgetEventCallback = callback;
}

void Widget::setBright(bool bright)
{
    _bright = bright;
    if (bright)
    {
        // Set directly, not through setBrightStyle: that returns early when the style is already
        // NORMAL, which would leave the disabled look on screen.
        _brightStyle = BrightStyle::NORMAL;
        showNormalState();
    }
    else
    {
        showDisabledState();
    }
}

void Widget::setBrightStyle(BrightStyle style)
{
    if (_brightStyle == style)
        return;
    _brightStyle = style;
    switch (style)
    {
    case BrightStyle::NORMAL:
        showNormalState();
        break;
    case BrightStyle::HIGHLIGHT:
        showPressedState();
        break;
    case BrightStyle::NONE:
        // The style is recorded but the look on screen stays as it was.
        break;
    }
}

void Widget::setHighlighted(bool highlighted)
{
    if (_highlight == highlighted)
        return;
    _highlight = highlighted;
    // A widget that is not bright keeps its disabled look, and its bright style is not touched.
    if (!_bright)
        showDisabledState();
    else
        setBrightStyle(highlighted ? BrightStyle::HIGHLIGHT : BrightStyle::NORMAL);
}

// ---- focus -----------------------------------------------------------------------------------

void Widget::setFocused(bool focused)
{
    _focused = focused;
    // The static pointer still names this widget, so a later requestFocus elsewhere can report it
    // as the losing one.
    if (!focused)
        return;
    s_focusedWidget = this;
    if (s_navigationController)
        s_navigationController->setFirstFocusedWidget(this);
}

void Widget::requestFocus()
{
    if (this != s_focusedWidget)
        dispatchFocusChange(s_focusedWidget, this);
}

void Widget::handleFocusChange(Widget* losing, Widget* gaining)
{
    // With the default callback on both widgets this runs twice per change, and the second run
    // sets the same flags again.
    if (losing)
        losing->setFocused(false);
    if (gaining)
        gaining->setFocused(true);
}

void Widget::dispatchFocusChange(Widget* losing, Widget* gaining)
{
    // A null losing widget stays null; nothing is substituted for it.
    if (losing && !losing->isFocused())
        losing = s_focusedWidget;
    if (losing == gaining)
        return;
    for (Widget* widget : {losing, gaining, this})
    {
        if (widget)
        {
            // The extra reference is dropped when the autorelease pool drains. A widget that
            // appears twice in the list gets two matched pairs.
            widget->retain();
            widget->autorelease();
        }
    }
    if (gaining && gaining->focusChangedCallback)
        gaining->focusChangedCallback(losing, gaining);
    if (losing && losing->focusChangedCallback)
        losing->focusChangedCallback(losing, gaining);
    // The event lives on the stack, so a listener must not keep a pointer to it. It goes out after
    // the callbacks, when the default ones have already moved the focus.
    EventFocus event(losing, gaining);
    _eventDispatcher->dispatchEvent(&event);
}

Widget* Widget::findNextFocusedWidget(FocusDirection direction, Widget* current)
{
    FocusSearch search;
    if (!search.canGoOn())
        return current;
    // The callback runs twice, first as a test and then for the widget, so it must give the same
    // answer both times.
    if (nextFocusedWidgetCallback && nextFocusedWidgetCallback(direction))
    {
        Widget* next = nextFocusedWidgetCallback(direction);
        dispatchFocusChange(this, next);
        return next;
    }
    auto* currentLayout = dynamic_cast<Layout*>(current);
    if (!_focused && !currentLayout)
        return current;
    // The nearest layout above takes over the search; without one, the search goes to `current` if
    // that is itself a layout.
    if (auto* parent = dynamic_cast<Layout*>(_parent))
        return parent->findNextFocusedWidget(direction, current);
    return currentLayout ? currentLayout->findNextFocusedWidget(direction, current) : current;
}

void Widget::enableDpadNavigation(bool enabled)
{
    if (!enabled)
    {
        destroyNavigationController();
        return;
    }
    // A controller left from a Director that has ended listens to that Director's dispatcher.
    EventDispatcher* dispatcher = NodeServices::get().eventDispatcher;
    if (s_navigationController && s_navigationController->getDispatcher() != dispatcher)
        destroyNavigationController();
    if (!s_navigationController)
        s_navigationController = new FocusNavigationController(dispatcher);
    s_navigationController->setNavigationEnabled(true);
}

void Widget::destroyNavigationController()
{
    FocusNavigationController* controller = s_navigationController;
    // Cleared before the controller is retired or deleted, so code running meanwhile finds no
    // navigation in place.
    s_navigationController = nullptr;
    // A true result means the controller is still handling a key; deleting it now would destroy
    // the object under its own running handler.
    if (controller && !controller->retireAfterKey())
        delete controller;
}

// ---- layout parameters -----------------------------------------------------------------------

void Widget::setLayoutParameter(LayoutParameter* parameter)
{
    if (!parameter)
    {
        log("Widget: setLayoutParameter: the parameter is null");
        return;
    }
    _layoutParameters.insert(static_cast<int>(parameter->getLayoutType()), parameter);
    _layoutParameterType = parameter->getLayoutType();
}

LayoutParameter* Widget::getLayoutParameter() const
{
    return _layoutParameters.at(static_cast<int>(_layoutParameterType));
}

// ---- helpers for subclasses ------------------------------------------------------------------

Widget* Widget::getParentWidget() const
{
    // Also null when there is no parent, since dynamic_cast of a null pointer gives null.
    return dynamic_cast<Widget*>(_parent);
}

void Widget::followNineSliceSwitch(bool nineSliceEnabled, bool& previousIgnoreSize)
{
    if (!nineSliceEnabled)
    {
        ignoreContentAdaptWithSize(previousIgnoreSize);
        return;
    }
    // Read before the next call clears it. Switching nine-slicing on twice in a row would remember
    // false the second time, so call this on real changes only.
    const bool ignoreBefore = _ignoreSize;
    ignoreContentAdaptWithSize(false);
    previousIgnoreSize = ignoreBefore;
}

void Widget::reapplyColorAndOpacity()
{
    setColor(getColor());
    setOpacity(getOpacity());
}

GLProgramState* Widget::getNormalProgramState() const
{
    return GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColor_noMVP");
}

GLProgramState* Widget::getGrayscaleProgramState() const
{
    return GrayscaleProgram::getProgramState();
}

// ---- cloning ---------------------------------------------------------------------------------

Widget* Widget::clone()
{
    // Virtual, so each subclass creates its own type; a null result ends the clone.
    Widget* copy = createCloneInstance();
    if (!copy)
        return nullptr;
    copy->copyProperties(this);
    copy->cloneChildWidgets(this);
    return copy;
}

Widget* Widget::createCloneInstance()
{
    return Widget::create();
}

void Widget::cloneChildWidgets(Widget* model)
{
    for (Node* child : model->getChildren())
    {
        auto* widgetChild = dynamic_cast<Widget*>(child);
        if (!widgetChild)
            continue;
        Widget* copy = widgetChild->createCloneInstance();
        // Dropping a child here drops its whole subtree from the copy.
        if (!copy)
            continue;
        copy->copyProperties(widgetChild);
        copy->cloneChildWidgets(widgetChild);
        addChild(copy);
    }
}

// Not copied: the widget event callback, the callback name and type, unify size, the
// layout-component flag and the highlight.
void Widget::copyProperties(Widget* model)
{
    setEnabled(model->isEnabled());
    setVisible(model->isVisible());
    setBright(model->isBright());
    // The copy gets a touch listener of its own; the model's swallow setting is not carried over.
    setTouchEnabled(model->isTouchEnabled());
    setLocalZOrder(model->getLocalZOrder());
    setTag(model->getTag());
    setName(model->getName());
    setActionTag(model->getActionTag());
    // Written directly, since ignoreContentAdaptWithSize would resize the copy.
    _ignoreSize = model->_ignoreSize;
    setContentSize(model->_contentSize);
    // Must follow setContentSize, which has just stored the model's content size as the custom
    // size.
    _customSize = model->_customSize;
    // The fields themselves: their setters would recompute the size and position against a parent
    // the copy does not have yet.
    _sizeType = model->_sizeType;
    _sizePercent = model->_sizePercent;
    _positionType = model->_positionType;
    _positionPercent = model->_positionPercent;
    // The copy is not running yet, so this leaves the fraction copied above intact.
    setPosition(model->getPosition());
    setAnchorPoint(model->getAnchorPoint());
    setScaleX(model->getScaleX());
    setScaleY(model->getScaleY());
    setRotation(model->getRotation());
    setRotationSkewX(model->getRotationSkewX());
    setRotationSkewY(model->getRotationSkewY());
    setFlippedX(model->isFlippedX());
    setFlippedY(model->isFlippedY());
    setColor(model->getColor());
    setOpacity(model->getOpacity());
    // The function objects are copied with their captures, so a pointer captured by the model's
    // callback is used by the copy's too. The focus-changed callback stays the copy's own, bound
    // to it by init.
    _touchEventCallback = model->_touchEventCallback;
    _clickEventCallback = model->_clickEventCallback;
    // Written directly, so the copy of a focused widget carries the flag without becoming the
    // current focused widget.
    _focused = model->_focused;
    _focusEnabled = model->_focusEnabled;
    _propagateTouchEvents = model->_propagateTouchEvents;
    // Subclass overrides run here, with the common size, colour and callbacks already in place.
    copyOwnProperties(model);
    // Each parameter is cloned so that the two widgets do not share one. Every setLayoutParameter
    // call also changes the current type, which is why that is set again after the loop.
    for (const auto& entry : model->_layoutParameters)
        setLayoutParameter(entry.second->clone());
    // The map's order is arbitrary; the copy uses the parameter the model uses.
    _layoutParameterType = model->_layoutParameterType;
}

} // namespace kite::ui
