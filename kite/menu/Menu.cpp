#include "kite/menu/Menu.h"

#include "kite/menu/MenuItem.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerTouchOneByOne.h"
#include "kite/runtime/Log.h"
#include "kite/events/Touch.h"

#include <cmath>
#include "kite/platform/WindowMetrics.h"
#include <cstdarg>

namespace kite {

namespace {
constexpr int kGridSpacing = 5;
constexpr int kColumnGap = 10;

// The larger of a running maximum and a size, ignoring a size that is not a number; whole points.
unsigned int wholeMax(unsigned int current, float size)
{
    return static_cast<unsigned int>(std::fmax(static_cast<float>(current), size));
}
} // namespace

Menu* Menu::create()
{
    return createWithArray(Vector<MenuItem*>());
}

Menu* Menu::create(MenuItem* item, ...)
{
    Vector<MenuItem*> items;
    va_list args;
    va_start(args, item);
    for (MenuItem* each = item; each; each = va_arg(args, MenuItem*))
        items.pushBack(each);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::createWithArray(const Vector<MenuItem*>& items)
{
    auto* menu = new Menu();
    if (!menu->initWithArray(items))
    {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init()
{
    return initWithArray(Vector<MenuItem*>());
}

bool Menu::initWithArray(const Vector<MenuItem*>& items)
{
    if (!Layer::init())
        return false;
    _enabled = true;
    // The menu covers the window with its origin at the centre.
    const Size size = WindowMetrics::ofWindow().sizeInPoints;
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Vec2(0.5f, 0.5f));
    setContentSize(size);
    setPosition(size.width / 2, size.height / 2);
    int z = 0;
    for (MenuItem* item : items)
        addChild(item, z++);
    _selectedItem = nullptr;
    _state = State::WAITING;
    setCascadeColorEnabled(true);
    setCascadeOpacityEnabled(true);

    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    _eventDispatcher->addEventListenerWithSceneGraphPriority(listener, this);
    return true;
}

std::string Menu::getDescription() const
{
    return "<Menu | Tag = " + std::to_string(_tag) + ">";
}

void Menu::removeChild(Node* child, bool cleanup)
{
    if (child == _selectedItem)
        _selectedItem = nullptr;
    Layer::removeChild(child, cleanup);
}

// Removing every item must not leave the tracked touch pointing at a freed one.
void Menu::removeAllChildrenWithCleanup(bool cleanup)
{
    _selectedItem = nullptr;
    Layer::removeAllChildrenWithCleanup(cleanup);
}

void Menu::onExit()
{
    if (_state == State::TRACKING_TOUCH)
    {
        if (_selectedItem)
        {
            _selectedItem->unselected();
            _selectedItem = nullptr;
        }
        _state = State::WAITING;
    }
    Layer::onExit();
}

// ---- touches ---------------------------------------------------------------------------------

bool Menu::isShownWithAncestors() const
{
    for (const Node* node = this; node; node = node->getParent())
    {
        if (!node->isVisible())
            return false;
    }
    return true;
}

MenuItem* Menu::getItemForTouch(Touch* touch) const
{
    const Vec2 location = touch->getLocation();
    const Vector<Node*>& children = getChildren();
    // The last drawn is on top.
    for (ssize_t i = children.size() - 1; i >= 0; --i)
    {
        auto* item = dynamic_cast<MenuItem*>(children.at(i));
        if (!item || !item->isVisible() || !item->isEnabled())
            continue;
        const Size& size = item->getContentSize();
        const Rect box(0, 0, size.width, size.height);
        if (box.containsPoint(item->convertToNodeSpace(location)))
            return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event* event)
{
    if (_state != State::WAITING || !_enabled || !isShownWithAncestors())
        return false;
    _selectedItem = getItemForTouch(touch);
    if (!_selectedItem)
        return false;
    _state = State::TRACKING_TOUCH;
    _selectedItem->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event* event)
{
    if (_state != State::TRACKING_TOUCH)
        return;
    MenuItem* item = getItemForTouch(touch);
    if (item == _selectedItem)
        return;
    if (_selectedItem)
        _selectedItem->unselected();
    _selectedItem = item;
    if (_selectedItem)
        _selectedItem->selected();
}

void Menu::onTouchEnded(Touch* touch, Event* event)
{
    if (_state != State::TRACKING_TOUCH)
        return;
    // An item's callback may remove the menu.
    retain();
    if (_selectedItem)
    {
        _selectedItem->unselected();
        _selectedItem->activate();
    }
    _state = State::WAITING;
    release();
}

void Menu::onTouchCancelled(Touch* touch, Event* event)
{
    if (_state != State::TRACKING_TOUCH)
        return;
    retain();
    if (_selectedItem)
        _selectedItem->unselected();
    _state = State::WAITING;
    release();
}

// ---- layouts ---------------------------------------------------------------------------------

void Menu::alignItemsVertically()
{
    alignItemsVerticallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsVerticallyWithPadding(float padding)
{
    alignAlongAxis(padding, true);
}

void Menu::alignItemsHorizontally()
{
    alignItemsHorizontallyWithPadding(kDefaultPadding);
}

void Menu::alignItemsHorizontallyWithPadding(float padding)
{
    alignAlongAxis(padding, false);
}

// Columns run from the top down, rows from the left; either way the line is centred on the origin.
void Menu::alignAlongAxis(float padding, bool vertical)
{
    auto extent = [vertical](const Node* child) {
        return vertical ? child->getContentSize().height * child->getScaleY()
                        : child->getContentSize().width * child->getScaleX();
    };
    float total = -padding;
    for (Node* child : getChildren())
        total += extent(child) + padding;
    const float direction = vertical ? -1.0f : 1.0f;
    float edge = -direction * total / 2.0f;
    for (Node* child : getChildren())
    {
        const float length = extent(child);
        const float centre = edge + direction * length / 2.0f;
        if (vertical)
            child->setPosition(0, centre);
        else
            child->setPosition(centre, 0);
        edge += direction * (length + padding);
    }
}

bool Menu::readGridCounts(const char* operation, const ValueVector& counts,
                          std::vector<int>* result) const
{
    result->clear();
    long places = 0;
    for (const Value& count : counts)
    {
        result->push_back(count.asInt());
        if (result->back() < 1)
        {
            log("Menu: %s: a count of %d is below 1", operation, result->back());
            return false;
        }
        places += result->back();
    }
    if (places < static_cast<long>(getChildrenCount()))
    {
        log("Menu: %s: the counts place %ld of the %d items", operation, places,
            static_cast<int>(getChildrenCount()));
        return false;
    }
    return true;
}

void Menu::alignItemsInColumnsWithArray(const ValueVector& itemsPerRow)
{
    std::vector<int> counts;
    if (!readGridCounts("alignItemsInColumnsWithArray", itemsPerRow, &counts))
        return;

    // First pass: the total height of the rows.
    int height = -kGridSpacing;
    size_t row = 0;
    unsigned int rowHeight = 0;
    int occupied = 0;
    auto closeRow = [&]() {
        height += static_cast<int>(rowHeight) + kGridSpacing;
        occupied = 0;
        rowHeight = 0;
        ++row;
    };
    for (Node* child : getChildren())
    {
        rowHeight = wholeMax(rowHeight, child->getContentSize().height);
        if (++occupied >= counts[row])
            closeRow();
    }
    // A last row the counts leave short still takes its height.
    if (occupied > 0)
        closeRow();

    // Second pass: each row spreads its items evenly across the window.
    const float windowWidth = WindowMetrics::ofWindow().sizeInPoints.width;
    float y = static_cast<float>(height / 2);
    float x = 0;
    float step = 0;
    int columns = 0;
    row = 0;
    rowHeight = 0;
    occupied = 0;
    for (Node* child : getChildren())
    {
        if (columns == 0)
        {
            columns = counts[row];
            step = windowWidth / (static_cast<float>(columns) + 1);
            x = step;
        }
        const float itemHeight = child->getContentSize().height;
        rowHeight = wholeMax(rowHeight, itemHeight);
        child->setPosition(x - windowWidth / 2, y - itemHeight / 2);
        x += step;
        if (++occupied >= columns)
        {
            y -= static_cast<float>(rowHeight + kGridSpacing);
            occupied = 0;
            columns = 0;
            rowHeight = 0;
            ++row;
        }
    }
}

void Menu::alignItemsInRowsWithArray(const ValueVector& itemsPerColumn)
{
    std::vector<int> counts;
    if (!readGridCounts("alignItemsInRowsWithArray", itemsPerColumn, &counts))
        return;

    // First pass: each column's width and height, and the total width.
    std::vector<int> columnWidths;
    std::vector<int> columnHeights;
    int width = -kColumnGap;
    int columnHeight = -kGridSpacing;
    size_t column = 0;
    unsigned int columnWidth = 0;
    int occupied = 0;
    auto closeColumn = [&]() {
        columnWidths.push_back(static_cast<int>(columnWidth));
        columnHeights.push_back(columnHeight);
        width += static_cast<int>(columnWidth) + kColumnGap;
        occupied = 0;
        columnWidth = 0;
        columnHeight = -kGridSpacing;
        ++column;
    };
    for (Node* child : getChildren())
    {
        const Size& size = child->getContentSize();
        columnWidth = wholeMax(columnWidth, size.width);
        columnHeight += static_cast<int>(size.height + kGridSpacing);
        if (++occupied >= counts[column])
            closeColumn();
    }
    // A last column the counts leave short still needs its place for the second pass.
    if (occupied > 0)
        closeColumn();

    // Second pass: the columns side by side, each hanging from its own height.
    const float windowHeight = WindowMetrics::ofWindow().sizeInPoints.height;
    float x = static_cast<float>(-(width / 2));
    float y = 0;
    int rows = 0;
    column = 0;
    columnWidth = 0;
    occupied = 0;
    for (Node* child : getChildren())
    {
        if (rows == 0)
        {
            rows = counts[column];
            y = static_cast<float>(columnHeights[column]);
        }
        const Size& size = child->getContentSize();
        columnWidth = wholeMax(columnWidth, size.width);
        child->setPosition(x + static_cast<float>(columnWidths[column] / 2), y - windowHeight / 2);
        y -= size.height + kColumnGap;
        if (++occupied >= rows)
        {
            x += static_cast<float>(columnWidth + kGridSpacing);
            occupied = 0;
            rows = 0;
            columnWidth = 0;
            ++column;
        }
    }
}

} // namespace kite
