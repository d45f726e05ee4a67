#include "kite/ui/ListView.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/RetainedScope.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/LinearLayoutParameter.h"

#include <new>

namespace kite::ui {

namespace {
const ObjectFactory::TypeInfo listViewType("ListView", &ListView::createInstance);

using LinearGravity = LinearLayoutParameter::Gravity;
} // namespace

unsigned long long ListView::s_refreshes = 0;

ListView::ListView() = default;

ListView* ListView::create()
{
    return autoreleasedOrNull(new (std::nothrow) ListView(), [](ListView* l) { return l->init(); });
}

Ref* ListView::createInstance()
{
    return create();
}

ListView::~ListView()
{
    if (_itemModel)
        _itemModel->release();
}

std::string ListView::getDescription() const
{
    return "ListView";
}

bool ListView::init()
{
    if (!ScrollView::init())
        return false;
    setLayoutType(LayoutType::VERTICAL);
    return true;
}

void ListView::setDirection(int direction)
{
    switch (direction)
    {
    case VERTICAL:
        setLayoutType(LayoutType::VERTICAL);
        break;
    case HORIZONTAL:
        setLayoutType(LayoutType::HORIZONTAL);
        break;
    case NONE:
    case BOTH:
        break;
    default:
        return;
    }
    ScrollView::setDirection(direction);
}

// ---- children ---------------------------------------------------------------------------------

void ListView::addChild(Node* child)
{
    if (child)
        addChild(child, child->getLocalZOrder(), child->getName());
}

void ListView::addChild(Node* child, int localZOrder)
{
    if (child)
        addChild(child, localZOrder, child->getName());
}

void ListView::addChild(Node* child, int localZOrder, int tag)
{
    if (!child || !_innerContainer)
        return;
    ScrollView::addChild(child, localZOrder, tag);
    if (auto* widget = dynamic_cast<Widget*>(child))
        _items.pushBack(widget);
}

void ListView::addChild(Node* child, int localZOrder, const std::string& name)
{
    if (!child || !_innerContainer)
        return;
    ScrollView::addChild(child, localZOrder, name);
    if (auto* widget = dynamic_cast<Widget*>(child))
        _items.pushBack(widget);
}

void ListView::removeChild(Node* child, bool cleanup)
{
    if (auto* widget = dynamic_cast<Widget*>(child))
        _items.eraseObject(widget);
    ScrollView::removeChild(child, cleanup);
}

void ListView::removeAllChildren()
{
    removeAllChildrenWithCleanup(true);
}

void ListView::removeAllChildrenWithCleanup(bool cleanup)
{
    ScrollView::removeAllChildrenWithCleanup(cleanup);
    _items.clear();
}

// ---- items ------------------------------------------------------------------------------------

void ListView::setItemModel(Widget* model)
{
    if (!model)
        return;
    model->retain();
    if (_itemModel)
        _itemModel->release();
    _itemModel = model;
}

void ListView::pushBackDefaultItem()
{
    if (!_itemModel || !_innerContainer)
        return;
    Widget* item = _itemModel->clone();
    remedyLayoutParameter(item);
    addChild(item);
    _refreshViewDirty = true;
}

void ListView::insertDefaultItem(ssize_t index)
{
    if (!_itemModel || !_innerContainer || index < 0 || index > _items.size())
        return;
    Widget* item = _itemModel->clone();
    _items.insert(index, item);
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    remedyLayoutParameter(item);
    _refreshViewDirty = true;
}

void ListView::pushBackCustomItem(Widget* item)
{
    if (!item)
    {
        log("ListView: cannot append no item");
        return;
    }
    if (!_innerContainer)
        return;
    remedyLayoutParameter(item);
    addChild(item);
    _refreshViewDirty = true;
}

void ListView::insertCustomItem(Widget* item, ssize_t index)
{
    if (!item)
    {
        log("ListView: cannot insert no item at index %lld", static_cast<long long>(index));
        return;
    }
    if (!_innerContainer || index < 0 || index > _items.size())
        return;
    _items.insert(index, item);
    ScrollView::addChild(item, item->getLocalZOrder(), item->getTag());
    remedyLayoutParameter(item);
    _refreshViewDirty = true;
}

void ListView::removeItem(ssize_t index)
{
    Widget* item = getItem(index);
    if (!item)
        return;
    removeChild(item, true);
    _refreshViewDirty = true;
}

void ListView::removeLastItem()
{
    removeItem(_items.size() - 1);
}

void ListView::removeAllItems()
{
    removeAllChildren();
}

Widget* ListView::getItem(ssize_t index) const
{
    if (index < 0 || index >= _items.size())
        return nullptr;
    return _items.at(index);
}

ssize_t ListView::getIndex(Widget* item) const
{
    return item ? _items.getIndex(item) : -1;
}

void ListView::setGravity(int gravity)
{
    if (_gravity == gravity)
        return;
    _gravity = gravity;
    _refreshViewDirty = true;
}

void ListView::setItemsMargin(float margin)
{
    if (_itemsMargin == margin)
        return;
    _itemsMargin = margin;
    _refreshViewDirty = true;
}

// ---- layout -----------------------------------------------------------------------------------

void ListView::remedyLayoutParameter(Widget* item)
{
    auto* parameter = dynamic_cast<LinearLayoutParameter*>(item->getLayoutParameter());
    const bool created = parameter == nullptr;
    if (created)
        parameter = LinearLayoutParameter::create();
    const bool first = getIndex(item) == 0;
    switch (_direction)
    {
    case VERTICAL:
        switch (_gravity)
        {
        case LEFT:
            parameter->setGravity(LinearGravity::LEFT);
            break;
        case RIGHT:
            parameter->setGravity(LinearGravity::RIGHT);
            break;
        case CENTER_HORIZONTAL:
            parameter->setGravity(LinearGravity::CENTER_HORIZONTAL);
            break;
        default:
            break;
        }
        parameter->setMargin(first ? Margin() : Margin(0, _itemsMargin, 0, 0));
        break;
    case HORIZONTAL:
        switch (_gravity)
        {
        case TOP:
            parameter->setGravity(LinearGravity::TOP);
            break;
        case BOTTOM:
            parameter->setGravity(LinearGravity::BOTTOM);
            break;
        case CENTER_VERTICAL:
            parameter->setGravity(LinearGravity::CENTER_VERTICAL);
            break;
        default:
            break;
        }
        parameter->setMargin(first ? Margin() : Margin(_itemsMargin, 0, 0, 0));
        break;
    default:
        break;
    }
    if (created)
        item->setLayoutParameter(parameter);
}

void ListView::fitInnerContainer()
{
    float total = 0;
    for (Widget* item : _items)
        total +=
            _direction == HORIZONTAL ? item->getContentSize().width : item->getContentSize().height;
    if (!_items.empty())
        total += _itemsMargin * static_cast<float>(_items.size() - 1);
    if (_direction == VERTICAL)
        setInnerContainerSize(Size(_contentSize.width, total));
    else if (_direction == HORIZONTAL)
        setInnerContainerSize(Size(total, _contentSize.height));
}

void ListView::refreshView()
{
    if (!_innerContainer)
        return;
    ++s_refreshes;
    for (ssize_t i = 0; i < _items.size(); ++i)
    {
        Widget* item = _items.at(i);
        item->setLocalZOrder(static_cast<int>(i));
        remedyLayoutParameter(item);
    }
    fitInnerContainer();
    // The items' parameters changed: the container lines them up again.
    _innerContainer->requestDoLayout();
}

void ListView::forceDoLayout()
{
    if (_refreshViewDirty)
    {
        refreshView();
        _refreshViewDirty = false;
    }
    if (_innerContainer)
        _innerContainer->forceDoLayout();
}

void ListView::doLayout()
{
    ScrollView::doLayout();
    if (_refreshViewDirty)
    {
        refreshView();
        _refreshViewDirty = false;
    }
}

void ListView::handleSizeChanged()
{
    ScrollView::handleSizeChanged();
    _refreshViewDirty = true;
}

// ---- selection --------------------------------------------------------------------------------

void ListView::addEventListener(const ListViewCallback& callback)
{
    _eventCallback = callback;
}

void ListView::sendListEvent(EventType event)
{
    RetainedScope keepAlive(this);
    if (_eventCallback)
        _eventCallback(this, event);
    if (_widgetEventCallback)
        _widgetEventCallback(this, static_cast<int>(event));
}

void ListView::interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch)
{
    if (!sender || !touch)
        return;
    RetainedScope keepAlive(this);
    ScrollView::interceptChildTouch(event, sender, touch);
    if (event == TouchEventType::MOVED)
        return;
    Widget* walker = sender;
    while (walker && walker->getParent() != _innerContainer)
        walker = dynamic_cast<Widget*>(walker->getParent());
    if (walker)
        _curSelectedIndex = getIndex(walker);
    if (!sender->isHighlighted())
        return;
    sendListEvent(event == TouchEventType::BEGAN ? EventType::ON_SELECTED_ITEM_START
                                                 : EventType::ON_SELECTED_ITEM_END);
}

// ---- copying ----------------------------------------------------------------------------------

Widget* ListView::createCloneInstance()
{
    return create();
}

void ListView::copyOwnProperties(Widget* widget)
{
    auto* model = dynamic_cast<ListView*>(widget);
    if (!model)
        return;
    ScrollView::copyOwnProperties(model);
    setItemModel(model->_itemModel);
    setItemsMargin(model->_itemsMargin);
    setGravity(model->_gravity);
    _eventCallback = model->_eventCallback;
}

void ListView::cloneChildWidgets(Widget* widget)
{
    auto* model = dynamic_cast<ListView*>(widget);
    if (!model)
        return;
    for (Widget* item : model->_items)
    {
        Widget* copy = item->clone();
        remedyLayoutParameter(copy);
        addChild(copy);
        _refreshViewDirty = true;
    }
}

} // namespace kite::ui
