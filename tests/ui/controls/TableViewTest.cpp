/*
 * Checks a table view by the cells left in its container, the calls its data source and delegate
 * receive, and the pixels drawn. One recording object plays both data source and delegate, and the
 * fixture's makeTable wires it to a new table and reloads it. Count, cell size and colouring
 * therefore have to be set before makeTable, while later edits change the count just before
 * telling the table. The expected indexes follow from geometry: a content offset of -y in a view
 * of height h exposes container rows y to y + h.
 */
#include "kite/runtime/Color4B.h"
#include "kite/scene/LayerColor.h"
#include "kite/ui/controls/TableView.h"
#include "tests/ui/controls/ScrollViewTestSupport.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace kite::test {
namespace {

using extension::TableView;
using extension::TableViewCell;

// A data source of `count` cells of one size that dequeues, and a delegate, both recording every
// call in order.
class RecordingTable : public extension::TableViewDataSource, public extension::TableViewDelegate
{
public:
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return cellSize; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t index) override
    {
        // Asking the table for a spare cell first is what lets the recycling test see the same
        // pointer come back under another index.
        TableViewCell* cell = table->dequeueCell();
        if (!cell)
        {
            cell = TableViewCell::create();
            if (colourByIndex)
                cell->addChild(
                    LayerColor::create(Color4B(255, 0, 0, 255), cellSize.width, cellSize.height), 0,
                    1);
        }
        // Runs for dequeued cells too, since a reused cell still has the colour of its former
        // index. The flag must be set before the first cell is made, or a reused cell would have
        // no child with tag 1.
        if (colourByIndex)
        {
            static const Color3B colours[] = {Color3B(255, 0, 0), Color3B(0, 255, 0),
                                              Color3B(0, 0, 255)};
            cell->getChildByTag(1)->setColor(colours[index % 3]);
        }
        // Keeps the latest cell handed out for an index. These are plain pointers that hold no
        // reference, so they serve for comparing identity.
        made[index] = cell;
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return count; }

    void tableCellTouched(TableView*, TableViewCell* cell) override { note("touched", cell); }
    void tableCellHighlight(TableView*, TableViewCell* cell) override { note("highlight", cell); }
    void tableCellUnhighlight(TableView*, TableViewCell* cell) override
    {
        note("unhighlight", cell);
    }
    void tableCellWillRecycle(TableView*, TableViewCell* cell) override
    {
        note("recycle", cell);
        recycled.push_back(cell);
    }

    void note(const char* what, TableViewCell* cell)
    {
        // The index is read during the call, so the text keeps the index the cell had then, even
        // if the cell is reused later.
        calls.push_back(std::string(what) + " " + std::to_string(cell->getIdx()));
    }

    ssize_t count = 100;
    Size cellSize{100, 40};
    bool colourByIndex = false;
    std::map<ssize_t, TableViewCell*> made;
    std::vector<TableViewCell*> recycled;
    std::vector<std::string> calls;
};

// The indexes of the cells in the container, in order; a repeated index shows twice.
std::multiset<ssize_t> shownIndexes(TableView* table)
{
    // A multiset rather than a set, so that two cells claiming one index make a comparison with
    // range() fail. The cast relies on the container having only cells as children.
    std::multiset<ssize_t> out;
    for (Node* child : table->getContainer()->getChildren())
        out.insert(static_cast<TableViewCell*>(child)->getIdx());
    return out;
}

// Both ends are included: range(2, 5) holds 2, 3, 4 and 5.
std::multiset<ssize_t> range(ssize_t first, ssize_t last)
{
    std::multiset<ssize_t> out;
    for (ssize_t i = first; i <= last; ++i)
        out.insert(i);
    return out;
}

// Each shown cell's y, by index.
std::map<ssize_t, float> cellYs(TableView* table)
{
    std::map<ssize_t, float> out;
    for (Node* child : table->getContainer()->getChildren())
        out[static_cast<TableViewCell*>(child)->getIdx()] = child->getPositionY();
    return out;
}

class TableViewTest : public ScrollScreenFixture
{
protected:
    TableView* makeTable(Size viewSize, int fillOrder = TableView::BOTTOM_UP)
    {
        // The delegate and the fill order are set before the reload, so the first layout already
        // uses them.
        TableView* table = TableView::create(&source, viewSize);
        table->setDelegate(&source);
        table->setVerticalFillOrder(fillOrder);
        scene->addChild(table);
        table->reloadData();
        return table;
    }

    RecordingTable source;
};

TEST_F(TableViewTest, ReloadShowsTheCellsOfTheFirstScreen)
{
    struct Case
    {
        int fillOrder;
        ssize_t first, last;
    };
    // 100 cells of 40 make 4000 rows, and the view shows the top 200, from 3800 up. Bottom-up puts
    // cell 95 at 3800 to 3840 and cell 99 at the top; top-down puts cell 0 there.
    for (const Case& c : {Case{TableView::BOTTOM_UP, 94, 99}, Case{TableView::TOP_DOWN, 0, 5}})
    {
        SCOPED_TRACE(c.fillOrder);
        TableView* table = makeTable(Size(100, 200), c.fillOrder);
        EXPECT_EQ(table->getContainer()->getContentSize(), Size(100, 4000));
        EXPECT_EQ(table->getContentOffset(), Vec2(0, -3800));
        // Cell 94 only touches the bottom edge: borders count as inside.
        EXPECT_EQ(shownIndexes(table), range(c.first, c.last));
        EXPECT_EQ(table->getUsedCellCount(), c.last - c.first + 1);
        // The next case builds its own table, so this one leaves the scene first.
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, ScrollingOneCellRecyclesTheCellThatLeftForTheOneThatEnters)
{
    TableView* table = makeTable(Size(100, 200));
    // Exposes rows 3780 to 3980, which cut through cells 94 and 99, so neither end of the range
    // rests on a shared border.
    table->setContentOffset(Vec2(0, -3780));
    ASSERT_EQ(shownIndexes(table), range(94, 99));
    TableViewCell* leaving = table->cellAtIndex(99);
    source.recycled.clear();
    // Now rows 3740 to 3940 show. Cell 99 starts at 3960 and is out, while cell 93, at 3720 to
    // 3760, comes in.
    table->setContentOffset(Vec2(0, -3740));
    EXPECT_EQ(shownIndexes(table), range(93, 98));
    ASSERT_EQ(source.recycled, std::vector<TableViewCell*>{leaving});
    EXPECT_EQ(source.made[93], leaving);
    EXPECT_EQ(table->cellAtIndex(93), leaving);
    // The one spare cell was taken again at once, so the pool ends empty.
    EXPECT_EQ(table->getFreeCellCount(), 0);
}

TEST_F(TableViewTest, ATapTouchesItsCellAndADragOnlyHighlights)
{
    source.cellSize = Size(64, 16);
    makeTable(Size(64, 48));
    // Bottom-up from the top: cell 99 fills rows 32 to 48.
    source.calls.clear();
    fingerDown(1, 10, 40);
    EXPECT_EQ(source.calls, std::vector<std::string>{"highlight 99"});
    fingerUp(1, 10, 40);
    EXPECT_EQ(source.calls,
              (std::vector<std::string>{"highlight 99", "unhighlight 99", "touched 99"}));

    source.calls.clear();
    // Ends 15 points below where it began, far enough to count as a drag: the highlight is
    // withdrawn and no touch is reported.
    fingerDown(2, 10, 40);
    fingerMove(2, 10, 30);
    fingerMove(2, 10, 25);
    fingerUp(2, 10, 25);
    // Dragging scrolls the table, which may recycle cells along the way. Those calls are dropped
    // so that just the touch sequence is compared.
    std::vector<std::string> touchCalls;
    for (const std::string& call : source.calls)
    {
        if (call.rfind("recycle", 0) != 0)
            touchCalls.push_back(call);
    }
    EXPECT_EQ(touchCalls, (std::vector<std::string>{"highlight 99", "unhighlight 99"}));
}

TEST_F(TableViewTest, RemovingACellShiftsTheRestAndShrinksTheContainer)
{
    for (int order : {TableView::BOTTOM_UP, TableView::TOP_DOWN})
    {
        SCOPED_TRACE(order);
        source.count = 20;
        TableView* table = makeTable(Size(100, 160), order);
        // The offsets differ because the two orders count from opposite ends of the 800 rows.
        // Bottom-up, -100 exposes rows 100 to 260, from cell 2 (80 to 120) to cell 6 (240 to 280).
        table->setContentOffset(Vec2(0, order == TableView::BOTTOM_UP ? -100 : -520));
        ASSERT_EQ(shownIndexes(table), range(2, 6));
        TableViewCell* formerSix = table->cellAtIndex(6);

        // The data source has to report the new count before the table is told of the removal.
        source.count = 19;
        table->removeCellAtIndex(3);
        EXPECT_EQ(shownIndexes(table), range(2, 5));
        // The same cell object moves down from index 6 to 5; it isn't replaced by a new one.
        EXPECT_EQ(table->cellAtIndex(5), formerSix);
        EXPECT_EQ(table->getContainer()->getContentSize().height, 19 * 40);
        const std::map<ssize_t, float> afterRemoval = cellYs(table);
        const Vec2 offset = table->getContentOffset();

        // Lays the same window out afresh, so the positions reached by shifting can be held
        // against those a full reload computes.
        table->reloadData();
        table->setContentOffset(offset);
        for (const auto& [index, y] : afterRemoval)
            EXPECT_FLOAT_EQ(cellYs(table)[index], y) << "cell " << index;
        table->removeFromParent();
    }
}

TEST_F(TableViewTest, AnInsertedCellIsNeverMadeTwice)
{
    source.count = 20;
    TableView* table = makeTable(Size(100, 160));
    table->setContentOffset(Vec2(0, -100));
    ASSERT_EQ(shownIndexes(table), range(2, 6));
    // As with removal, the count changes before the call.
    source.count = 21;
    table->insertCellAtIndex(3);
    // Old cells 3 to 6 become 4 to 7 and the new cell takes 3, so six cells are shown until the
    // next scroll.
    EXPECT_EQ(shownIndexes(table), range(2, 7));
    // Two small scrolls make the table work out its visible cells again, which is when an index
    // could be made a second time.
    table->setContentOffset(Vec2(0, -110));
    table->setContentOffset(Vec2(0, -90));
    const std::multiset<ssize_t> shown = shownIndexes(table);
    EXPECT_EQ(std::set<ssize_t>(shown.begin(), shown.end()).size(), shown.size());
}

TEST_F(TableViewTest, WithoutADataSourceNothingHappens)
{
    // Constructed directly, without the view size or data source that create() takes, so the calls
    // run before a container exists. The test owns this reference and releases it at the end.
    auto* table = new TableView();
    table->reloadData();
    table->insertCellAtIndex(0);
    table->removeCellAtIndex(0);
    table->updateCellAtIndex(0);
    table->_updateContentSize();
    table->scrollViewDidScroll(table);
    EXPECT_EQ(table->getContainer(), nullptr);
    // Creates the container, so the same calls are now tried with a container but still no data
    // source.
    table->initWithViewSize(Size(100, 100));
    table->reloadData();
    table->updateCellAtIndex(-1);
    EXPECT_EQ(table->getContainer()->getChildrenCount(), 0);
    EXPECT_EQ(table->getDirection(), TableView::VERTICAL);
    table->release();
}

TEST_F(TableViewTest, ABottomUpTableShowsItsLastCellOnTop)
{
    source.cellSize = Size(64, 16);
    source.colourByIndex = true;
    makeTable(Size(64, 48));
    stepFrames(1);
    // Each cell is 16 rows high, so the three fill the view. The colour goes by index % 3: 99
    // gives 0 (red), 98 gives 2 (blue) and 97 gives 1 (green).
    EXPECT_EQ(readPixelRGBA(10, 40), 0xFF0000FFu); // cell 99
    EXPECT_EQ(readPixelRGBA(10, 24), 0x0000FFFFu); // cell 98
    EXPECT_EQ(readPixelRGBA(10, 8), 0x00FF00FFu); // cell 97
}

} // namespace
} // namespace kite::test
