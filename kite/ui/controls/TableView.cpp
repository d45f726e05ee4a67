/*
 * Shows a long list through a scrolling window while keeping cells just for the indexes in view.
 * Each scroll callback turns the container's offset into a first and last index, moves cells
 * outside that range to a free queue and asks the data source for the missing ones. Index lookup
 * and cell placement both read a table of running offsets, which has to be rebuilt before the
 * content size is computed from it. The used list, the set of used indexes and the container's
 * children change together. Touches pass through to the scroll view, with a tap on a cell reported
 * on the way.
 */
#include "kite/ui/controls/TableView.h"

#include "kite/events/Touch.h"

#include <algorithm>

namespace kite::extension {

TableView* TableView::create(TableViewDataSource* source, Size size, Node* container)
{
    auto* table = new TableView();
    if (!table->initWithViewSize(size, container))
    {
        delete table;
        return nullptr;
    }
    // The source is set after init, so the offset table is filled here, and before the content
    // size, which reads the table's last entry.
    table->autorelease();
    table->setDataSource(source);
    table->updateCellPositions();
    table->_updateContentSize();
    return table;
}

TableView::TableView() = default;

TableView::~TableView() = default;

bool TableView::initWithViewSize(Size size, Node* container)
{
    if (!ScrollView::initWithViewSize(size, container))
        return false;
    _indices.clear();
    _verticalFillOrder = BOTTOM_UP;
    setDirection(VERTICAL);
    // The qualified call is needed because the table's own setDelegate hides the base one and
    // takes a different type. It makes the table its own scroll listener; the user's delegate is
    // told from scrollViewDidScroll.
    ScrollView::setDelegate(this);
    return true;
}

void TableView::setVerticalFillOrder(int order)
{
    if (_verticalFillOrder == order)
        return;
    _verticalFillOrder = order;
    if (!_cellsUsed.empty())
        reloadData();
}

ssize_t TableView::cellCount()
{
    // A missing source or a negative count becomes 0, since callers cast the result to size_t and
    // add one.
    return _dataSource ? std::max<ssize_t>(0, _dataSource->numberOfCellsInTableView(this)) : 0;
}

void TableView::reloadData()
{
    if (!ready())
        return;
    // No direction equals -1, so _updateContentSize will set the offset back to the start of the
    // list.
    _oldDirection = -1;
    for (TableViewCell* cell : _cellsUsed)
    {
        if (_tableDelegate)
            _tableDelegate->tableCellWillRecycle(this, cell);
        _cellsFreed.pushBack(cell);
        detachCell(cell);
    }
    _indices.clear();
    _cellsUsed.clear();
    updateCellPositions();
    _updateContentSize();
    if (cellCount() > 0)
        scrollViewDidScroll(this);
}

TableViewCell* TableView::cellAtIndex(ssize_t index) const
{
    if (_indices.count(index) == 0)
        return nullptr;
    for (TableViewCell* cell : _cellsUsed)
    {
        if (cell->getIdx() == index)
            return cell;
    }
    return nullptr;
}

void TableView::updateCellAtIndex(ssize_t index)
{
    if (!acceptsIndex(index))
        return;
    if (TableViewCell* old = cellAtIndex(index))
        moveCellOutOfSight(old);
    // The old cell is already in the free queue at this point, so a source that calls dequeueCell
    // while answering can get it back.
    placeNewCell(index);
}

// A data source and a container, and an index within the current count.
bool TableView::acceptsIndex(ssize_t index)
{
    if (!ready() || index < 0)
        return false;
    const ssize_t count = cellCount();
    return count > 0 && index < count;
}

// Asks the data source for the cell and shows it at the index; a null cell adds nothing.
void TableView::placeNewCell(ssize_t index)
{
    TableViewCell* cell = _dataSource->tableCellAtIndex(this, index);
    if (!cell)
        return;
    setIndexForCell(index, cell);
    if (cell->getParent() != _container)
        _container->addChild(cell);
    _cellsUsed.pushBack(cell);
    _indices.insert(index);
    // The cell was appended at the end whatever its index, so the used list must be sorted before
    // the next trim.
    _isUsedCellsDirty = true;
}

void TableView::insertCellAtIndex(ssize_t index)
{
    if (!acceptsIndex(index))
        return;
    if (TableViewCell* shifted = cellAtIndex(index))
    {
        // The used-index set follows the shift, so it holds exactly the indexes shown.
        const ssize_t from = _cellsUsed.getIndex(shifted);
        std::set<ssize_t> indices;
        // With 3, 4 and 5 shown, inserting at 4 renumbers the last two to 5 and 6, leaving 4 free
        // for the new cell.
        for (ssize_t i = 0; i < _cellsUsed.size(); ++i)
        {
            TableViewCell* cell = _cellsUsed.at(i);
            if (i >= from)
                setIndexForCell(cell->getIdx() + 1, cell);
            indices.insert(cell->getIdx());
        }
        _indices = std::move(indices);
    }
    placeNewCell(index);
    updateCellPositions();
    _updateContentSize();
}

void TableView::removeCellAtIndex(ssize_t index)
{
    if (!acceptsIndex(index))
        return;
    TableViewCell* removed = cellAtIndex(index);
    if (!removed)
        return;
    // The slot is read before the cell leaves the list. Its followers then slide down by one, so
    // this slot and those after it hold the cells to renumber: 3, 4, 5 without 4 leaves 3, 5, and
    // slot 1 turns from 5 into 4.
    const ssize_t from = _cellsUsed.getIndex(removed);
    moveCellOutOfSight(removed);
    updateCellPositions();
    // The container shrinks with the count, or scrolling would run into an empty band; in top-down
    // order every cell's place hangs from the container's height, so all of them are placed again.
    _updateContentSize();
    std::set<ssize_t> indices;
    for (ssize_t i = 0; i < _cellsUsed.size(); ++i)
    {
        TableViewCell* cell = _cellsUsed.at(i);
        setIndexForCell(i >= from ? cell->getIdx() - 1 : cell->getIdx(), cell);
        indices.insert(cell->getIdx());
    }
    _indices = std::move(indices);
}

TableViewCell* TableView::dequeueCell()
{
    if (_cellsFreed.empty())
        return nullptr;
    TableViewCell* cell = _cellsFreed.front();
    // The extra reference keeps the cell alive while the queue drops its own; autorelease then
    // balances it, so a caller that wants to keep the cell must retain it or add it to a parent.
    cell->retain();
    _cellsFreed.erase(_cellsFreed.begin());
    cell->autorelease();
    return cell;
}

void TableView::_updateContentSize()
{
    if (!ready())
        return;
    Size size = Size::ZERO;
    const ssize_t count = cellCount();
    if (count > 0 && static_cast<ssize_t>(_cellsPositions.size()) > count)
    {
        const float total = _cellsPositions[static_cast<size_t>(count)];
        size =
            _direction == HORIZONTAL ? Size(total, _viewSize.height) : Size(_viewSize.width, total);
    }
    setContentSize(size);
    // The offset is reset just when the direction differs from the last one applied, so inserting
    // or removing a cell doesn't jump the list back to its start.
    if (_oldDirection != _direction)
    {
        if (_direction == HORIZONTAL)
            setContentOffset(Vec2::ZERO);
        else
            setContentOffset(Vec2(0, minContainerOffset().y));
        _oldDirection = _direction;
    }
}

// Entry i is where cell i starts, and one extra entry holds the total. Sizes 40, 60 and 50 give 0,
// 40, 100, 150. The source is asked for every cell's size, so the cost grows with the whole count,
// not with the cells in view.
void TableView::updateCellPositions()
{
    const ssize_t count = cellCount();
    _cellsPositions.resize(static_cast<size_t>(count) + 1, 0);
    float position = 0;
    for (ssize_t i = 0; i < count; ++i)
    {
        _cellsPositions[static_cast<size_t>(i)] = position;
        const Size size = _dataSource->tableCellSizeForIndex(this, i);
        position += _direction == HORIZONTAL ? size.width : size.height;
    }
    _cellsPositions[static_cast<size_t>(count)] = position;
}

Vec2 TableView::offsetFromIndex(ssize_t index)
{
    const float start = _cellsPositions[static_cast<size_t>(index)];
    if (_direction == HORIZONTAL)
        return Vec2(start, 0);
    Vec2 offset(0, start);
    // Top-down order measures from the container's top edge, while positions count up from the
    // bottom. With sizes 40, 60 and 50, cell 1 sits at 150 - 40 - 60 = 50; bottom-up it sits at
    // 40.
    if (_verticalFillOrder == TOP_DOWN)
        offset.y = _container->getContentSize().height - offset.y
                   - _dataSource->tableCellSizeForIndex(this, index).height;
    return offset;
}

// Binary search for the cell whose span holds the offset, both ends included. With entries 0, 40,
// 100, 150, offset 70 gives 1. An offset before the first cell gives 0, and one past the end, such
// as 170, gives -1.
ssize_t TableView::searchIndexFromOffset(const Vec2& offset) const
{
    const ssize_t count = static_cast<ssize_t>(_cellsPositions.size()) - 1;
    const float search = _direction == HORIZONTAL ? offset.x : offset.y;
    ssize_t low = 0;
    ssize_t high = count - 1;
    while (high >= low)
    {
        const ssize_t mid = low + (high - low) / 2;
        const float start = _cellsPositions[static_cast<size_t>(mid)];
        const float end = _cellsPositions[static_cast<size_t>(mid) + 1];
        if (search >= start && search <= end)
            return mid;
        if (search < start)
            high = mid - 1;
        else
            low = mid + 1;
    }
    return low <= 0 ? 0 : -1;
}

ssize_t TableView::indexFromOffset(Vec2 offset)
{
    const ssize_t maxIndex = cellCount() - 1;
    if (_verticalFillOrder == TOP_DOWN)
        offset.y = _container->getContentSize().height - offset.y;
    ssize_t index = searchIndexFromOffset(offset);
    if (index == -1)
        return -1;
    index = std::max<ssize_t>(0, index);
    // An empty table ends here: the search answers 0, which exceeds a maxIndex of -1.
    return index > maxIndex ? -1 : index;
}

void TableView::setIndexForCell(ssize_t index, TableViewCell* cell)
{
    // A zero anchor makes the position the cell's lower-left corner, which is what offsetFromIndex
    // computes.
    cell->setAnchorPoint(Vec2::ZERO);
    cell->setPosition(offsetFromIndex(index));
    cell->setIdx(index);
}

// Callers put the cell in the free queue first, so that its removal from the container doesn't
// drop the last reference.
void TableView::detachCell(TableViewCell* cell)
{
    cell->reset();
    if (cell->getParent() == _container)
        _container->removeChild(cell, true);
}

void TableView::moveCellOutOfSight(TableViewCell* cell)
{
    // The delegate hears of it while the cell still has its index and its place in the container.
    if (_tableDelegate)
        _tableDelegate->tableCellWillRecycle(this, cell);
    _cellsFreed.pushBack(cell);
    _indices.erase(cell->getIdx());
    _isUsedCellsDirty = true;
    // The free queue holds the cell now; the used list lets go of it.
    _cellsUsed.eraseObject(cell);
    detachCell(cell);
}

void TableView::scrollViewDidScroll(ScrollView*)
{
    if (!ready())
        return;
    const ssize_t count = cellCount();
    if (count == 0)
        return;
    if (_isUsedCellsDirty)
    {
        _isUsedCellsDirty = false;
        // The trimming loops below look just at the front and back of the list, so it must be in
        // ascending index order.
        std::sort(_cellsUsed.begin(), _cellsUsed.end(),
                  [](TableViewCell* a, TableViewCell* b) { return a->getIdx() < b->getIdx(); });
    }
    if (_tableDelegate)
        _tableDelegate->scrollViewDidScroll(this);

    const ssize_t maxIndex = std::max<ssize_t>(count - 1, 0);
    // The container moves opposite to the view, so the negated offset is the view's lower-left
    // corner in the list. Top-down order starts from the view's upper edge instead: with content
    // 150 high, a view of 60 and a container offset of -30, the edges 90 and 30 flip to 60 and
    // 120, giving cells 1 to 2 for sizes 40, 60 and 50.
    Vec2 offset = getContentOffset() * -1;
    const float viewHeight = _viewSize.height / _container->getScaleY();
    if (_verticalFillOrder == TOP_DOWN)
        offset.y += viewHeight;
    ssize_t startIndex = indexFromOffset(offset);
    if (startIndex == -1)
        startIndex = count - 1;

    if (_verticalFillOrder == TOP_DOWN)
        offset.y -= viewHeight;
    else
        offset.y += viewHeight;
    offset.x += _viewSize.width / _container->getScaleX();
    ssize_t endIndex = indexFromOffset(offset);
    if (endIndex == -1)
        endIndex = count - 1;

    while (!_cellsUsed.empty() && _cellsUsed.front()->getIdx() < startIndex)
        moveCellOutOfSight(_cellsUsed.front());
    while (!_cellsUsed.empty() && _cellsUsed.back()->getIdx() <= maxIndex
           && _cellsUsed.back()->getIdx() > endIndex)
        moveCellOutOfSight(_cellsUsed.back());

    for (ssize_t i = startIndex; i <= endIndex; ++i)
    {
        // An index for which the source returned null never entered the set, so it is asked for
        // again at the next scroll.
        if (_indices.count(i) == 0)
            updateCellAtIndex(i);
    }
}

// ---- touches ------------------------------------------------------------------------------------

void TableView::unhighlightTouchedCell()
{
    if (!_touchedCell)
        return;
    if (_tableDelegate)
        _tableDelegate->tableCellUnhighlight(this, _touchedCell);
    _touchedCell = nullptr;
}

bool TableView::onTouchBegan(Touch* touch, Event* event)
{
    if (!touch || !isVisible() || !hasVisibleParents())
        return false;
    const bool claimed = ScrollView::onTouchBegan(touch, event);
    // The count is read after the base class has handled the touch. A single touch may pick a
    // cell; otherwise any highlight is dropped, so a pinch doesn't end as a tap.
    if (_touches.size() == 1)
    {
        _touchedCell = nullptr;
        if (ready())
        {
            const ssize_t index = indexFromOffset(_container->convertTouchToNodeSpace(touch));
            _touchedCell = index == -1 ? nullptr : cellAtIndex(index);
        }
        if (_touchedCell && _tableDelegate)
            _tableDelegate->tableCellHighlight(this, _touchedCell);
    }
    else
    {
        unhighlightTouchedCell();
    }
    return claimed;
}

void TableView::onTouchMoved(Touch* touch, Event* event)
{
    ScrollView::onTouchMoved(touch, event);
    // Once the touch counts as a drag the cell is forgotten, so lifting the finger reports no tap.
    if (_touchedCell && isTouchMoved())
        unhighlightTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event)
{
    if (!isVisible())
        return;
    if (_touchedCell)
    {
        Rect box = getBoundingBox();
        // The bounding box is in the parent's space, so its origin is converted before it is
        // compared with the touch location.
        if (_parent)
            box.origin = _parent->convertToWorldSpace(box.origin);
        if (box.containsPoint(touch->getLocation()) && _tableDelegate)
        {
            _tableDelegate->tableCellUnhighlight(this, _touchedCell);
            _tableDelegate->tableCellTouched(this, _touchedCell);
        }
        // The cell is cleared whether or not the tap was reported, so a later touch can't report
        // it again.
        _touchedCell = nullptr;
    }
    ScrollView::onTouchEnded(touch, event);
}

void TableView::onTouchCancelled(Touch* touch, Event* event)
{
    ScrollView::onTouchCancelled(touch, event);
    unhighlightTouchedCell();
}

} // namespace kite::extension
