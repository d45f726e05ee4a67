#pragma once

#include "kite/runtime/Vector.h"
#include "kite/ui/controls/ScrollView.h"
#include "kite/ui/controls/TableViewCell.h"

#include <set>
#include <vector>

namespace kite::extension {

class TableView;

// Tells a table view how many cells it has, how large each is, and gives it the cell for an index.
class TableViewDataSource
{
public:
    virtual ~TableViewDataSource() = default;
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t index) = 0;
    virtual Size defaultCellSize(TableView*) { return Size::ZERO; }
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t index) = 0;
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

// Hears a table view scroll, and its cells being touched, highlighted and recycled.
class TableViewDelegate : public ScrollViewDelegate
{
public:
    void scrollViewDidScroll(ScrollView*) override {}
    void scrollViewDidZoom(ScrollView*) override {}
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

// A scroll view over a long list of rows (vertical) or columns (horizontal) that makes only the
// cells in view and reuses those that scroll out through a queue of free cells.
class TableView : public ScrollView, public ScrollViewDelegate
{
public:
    enum VerticalFillOrder : int
    {
        TOP_DOWN = 0,
        BOTTOM_UP = 1,
    };

    static TableView* create(TableViewDataSource* source, Size size, Node* container = nullptr);

    TableView();
    ~TableView() override;

    bool initWithViewSize(Size size, Node* container = nullptr) override;

    void setDataSource(TableViewDataSource* source) { _dataSource = source; }
    TableViewDataSource* getDataSource() const { return _dataSource; }
    void setDelegate(TableViewDelegate* delegate) { _tableDelegate = delegate; }
    TableViewDelegate* getDelegate() const { return _tableDelegate; }

    void setVerticalFillOrder(int order);
    int getVerticalFillOrder() const { return _verticalFillOrder; }

    void reloadData();
    TableViewCell* cellAtIndex(ssize_t index) const;
    void updateCellAtIndex(ssize_t index);
    void insertCellAtIndex(ssize_t index);
    void removeCellAtIndex(ssize_t index);
    // The oldest free cell, autoreleased; null when none is queued.
    TableViewCell* dequeueCell();
    void _updateContentSize();

    void scrollViewDidScroll(ScrollView* view) override;
    void scrollViewDidZoom(ScrollView*) override {}

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // The cells in use and in the free queue, for those who watch what the table keeps.
    ssize_t getUsedCellCount() const { return _cellsUsed.size(); }
    ssize_t getFreeCellCount() const { return _cellsFreed.size(); }

private:
    bool ready() const { return _dataSource && _container; }
    ssize_t cellCount();
    bool acceptsIndex(ssize_t index);
    void placeNewCell(ssize_t index);
    void updateCellPositions();
    Vec2 offsetFromIndex(ssize_t index);
    ssize_t indexFromOffset(Vec2 offset);
    ssize_t searchIndexFromOffset(const Vec2& offset) const;
    void setIndexForCell(ssize_t index, TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    void detachCell(TableViewCell* cell);
    void unhighlightTouchedCell();

    TableViewCell* _touchedCell = nullptr;
    int _verticalFillOrder = BOTTOM_UP;
    std::set<ssize_t> _indices;
    std::vector<float> _cellsPositions;
    Vector<TableViewCell*> _cellsUsed;
    Vector<TableViewCell*> _cellsFreed;
    TableViewDataSource* _dataSource = nullptr;
    TableViewDelegate* _tableDelegate = nullptr;
    int _oldDirection = -1;
    bool _isUsedCellsDirty = false;
};

} // namespace kite::extension
