/*
 * Runs a container's life cycle: it takes children in, places them with a layout manager and draws
 * them, clipped or not. Changes to the children, the layout type or the size only raise the dirty
 * flag; visit then runs one pass before drawing, so several changes between two draws cost one
 * pass. The layout type decides both the parameter a widget child is given and the manager that
 * places it, so the two switches on it must agree.
 */
#include "kite/ui/Layout.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/DrawNode.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/LinearHorizontalLayoutManager.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/LinearVerticalLayoutManager.h"
#include "kite/ui/RelativeLayoutManager.h"
#include "kite/ui/RelativeLayoutParameter.h"

#include <new>

namespace kite::ui {

namespace {
// Studio readers create layouts by name.
const ObjectFactory::TypeInfo layoutType("Layout", &Layout::createInstance);
} // namespace

unsigned long long Layout::s_layoutPasses = 0;

Layout* Layout::create()
{
    return autoreleasedOrNull(new (std::nothrow) Layout(), [](Layout* l) { return l->init(); });
}

Ref* Layout::createInstance()
{
    return create();
}

Layout::~Layout()
{
    // This layout holds a reference of its own to the stencil shape, and onEnter and onExit pass
    // those calls on to it by hand.
    if (_clippingStencil)
        _clippingStencil->release();
}

bool Layout::init()
{
    if (!Widget::init())
        return false;
    ignoreContentAdaptWithSize(false);
    setContentSize(Size::ZERO);
    setAnchorPoint(Vec2::ZERO);
    // The callback captures this layout, so it must not be copied into another one; a clone gets
    // its own from init.
    onPassFocusToChild = [this](FocusDirection direction, Widget* current) {
        return nearestChildIndex(direction, current);
    };
    return true;
}

std::string Layout::getDescription() const
{
    return "Layout";
}

// ---- children ---------------------------------------------------------------------------------

void Layout::addChild(Node* child)
{
    // Null has no z order or tag to read, so it goes to the base class as it is.
    if (!child)
    {
        Widget::addChild(child);
        return;
    }
    addChild(child, child->getLocalZOrder(), child->getTag());
}

void Layout::addChild(Node* child, int localZOrder)
{
    if (!child)
    {
        Widget::addChild(child, localZOrder);
        return;
    }
    addChild(child, localZOrder, child->getTag());
}

void Layout::addChild(Node* child, int localZOrder, int tag)
{
    // A plain node, or null, fails the cast and gets no parameter.
    if (auto* widget = dynamic_cast<Widget*>(child))
        supplyLayoutParameter(widget);
    Widget::addChild(child, localZOrder, tag);
    _doLayoutDirty = true;
}

void Layout::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (auto* widget = dynamic_cast<Widget*>(child))
        supplyLayoutParameter(widget);
    Widget::addChild(child, localZOrder, name);
    _doLayoutDirty = true;
}

void Layout::removeChild(Node* child, bool cleanup)
{
    Widget::removeChild(child, cleanup);
    _doLayoutDirty = true;
}

void Layout::removeAllChildren()
{
    Widget::removeAllChildren();
    _doLayoutDirty = true;
}

void Layout::removeAllChildrenWithCleanup(bool cleanup)
{
    Widget::removeAllChildrenWithCleanup(cleanup);
    _doLayoutDirty = true;
}

void Layout::supplyLayoutParameter(Widget* child)
{
    switch (_layoutType)
    {
    case LayoutType::VERTICAL:
    case LayoutType::HORIZONTAL:
        // A parameter of the right kind is kept with its settings; one of another kind is
        // replaced. A child with a relative parameter that joins a vertical layout therefore gets
        // a new linear one and loses its relative settings.
        if (!dynamic_cast<LinearLayoutParameter*>(child->getLayoutParameter()))
            child->setLayoutParameter(LinearLayoutParameter::create());
        break;
    case LayoutType::RELATIVE:
        if (!dynamic_cast<RelativeLayoutParameter*>(child->getLayoutParameter()))
            child->setLayoutParameter(RelativeLayoutParameter::create());
        break;
    case LayoutType::ABSOLUTE:
        break;
    }
}

// ---- layout passes ----------------------------------------------------------------------------

void Layout::setLayoutType(LayoutType type)
{
    // Stored before the loop, because supplyLayoutParameter switches on it.
    _layoutType = type;
    for (Node* child : _children)
    {
        if (auto* widget = dynamic_cast<Widget*>(child))
            supplyLayoutParameter(widget);
    }
    _doLayoutDirty = true;
}

void Layout::forceDoLayout()
{
    requestDoLayout();
    doLayout();
}

void Layout::doLayout()
{
    if (!_doLayoutDirty)
        return;
    ++s_layoutPasses;
    // The manager is given _children through getLayoutElements, so they are sorted before it runs.
    sortAllChildren();
    // An absolute layout has no manager: the pass moves none of its children, and the flag is
    // still cleared.
    if (LayoutManager* manager = createLayoutManager())
        manager->doLayout(static_cast<LayoutProtocol*>(this));
    // Cleared last, so that requests raised on this layout while its manager moves things do not
    // cause another pass.
    _doLayoutDirty = false;
}

LayoutManager* Layout::createLayoutManager()
{
    switch (_layoutType)
    {
    case LayoutType::VERTICAL:
        return LinearVerticalLayoutManager::create();
    case LayoutType::HORIZONTAL:
        return LinearHorizontalLayoutManager::create();
    case LayoutType::RELATIVE:
        return RelativeLayoutManager::create();
    case LayoutType::ABSOLUTE:
        break;
    }
    return nullptr;
}

void Layout::handleSizeChanged()
{
    Widget::handleSizeChanged();
    setStencilClippingSize();
    _doLayoutDirty = true;
    resizeBackGrounds();
}

// ---- life cycle and drawing -------------------------------------------------------------------

void Layout::onEnter()
{
    Widget::onEnter();
    if (_clippingStencil)
        _clippingStencil->onEnter();
    _doLayoutDirty = true;
}

void Layout::onExit()
{
    Widget::onExit();
    if (_clippingStencil)
        _clippingStencil->onExit();
}

void Layout::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // A hidden layout skips the pass as well and leaves the flag up for a later draw.
    if (!_visible)
        return;
    adaptRenderers();
    doLayout();
    if (!_clippingEnabled)
    {
        Widget::visit(renderer, parentTransform, parentFlags);
        return;
    }
    switch (_clippingType)
    {
    case ClippingType::STENCIL:
        stencilClippingVisit(renderer, parentTransform, parentFlags);
        break;
    case ClippingType::SCISSOR:
        scissorClippingVisit(renderer, parentTransform, parentFlags);
        break;
    }
}

// ---- cloning ----------------------------------------------------------------------------------

Widget* Layout::createCloneInstance()
{
    return create();
}

// The background image's colour and opacity are not copied.
void Layout::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<Layout*>(widget);
    if (!model)
        return;
    // The mode comes before the image, so that loading already sizes the sprite for it.
    setBackGroundImageScale9Enabled(model->_backGroundScale9Enabled);
    setBackGroundImage(model->_backGroundImageFileName, model->_bgImageTexType);
    setBackGroundImageCapInsets(model->_backGroundImageCapInsets);
    // A change of type makes the renderer from the colours stored here so far; the setters after
    // it store the model's values and pass them on to it.
    setBackGroundColorType(model->_colorType);
    setBackGroundColor(model->_color);
    setBackGroundColor(model->_startColor, model->_endColor);
    setBackGroundColorOpacity(model->_colorOpacity);
    setBackGroundColorVector(model->_alongVector);
    setLayoutType(model->_layoutType);
    setClippingEnabled(model->_clippingEnabled);
    setClippingType(model->_clippingType);
    _loopFocus = model->_loopFocus;
    _passFocusToChild = model->_passFocusToChild;
    _isInterceptTouch = model->_isInterceptTouch;
}

} // namespace kite::ui
