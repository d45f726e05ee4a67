#pragma once

#include "kite/runtime/Vector.h"
#include "kite/ui/ScrollView.h"

#include <functional>
#include <string>

namespace kite::ui {

// A scroll view whose content is an ordered list of item widgets in one column (vertical list) or
// one row (horizontal list). It spaces and aligns the items, sizes the content to fit them and
// reports which item the player touched. Items come from the caller or are cloned from a model.
class ListView : public ScrollView
{
public:
    // Cross-axis alignment of the items; plain integers on the script side.
    enum Gravity
    {
        LEFT = 0,
        RIGHT = 1,
        CENTER_HORIZONTAL = 2,
        TOP = 3,
        BOTTOM = 4,
        CENTER_VERTICAL = 5,
    };
    enum class EventType
    {
        ON_SELECTED_ITEM_START = 0,
        ON_SELECTED_ITEM_END = 1,
    };
    using ListViewCallback = std::function<void(Ref*, EventType)>;

    ListView();
    static ListView* create();
    static Ref* createInstance();
    ~ListView() override;

    std::string getDescription() const override;
    bool init() override;

    // Widget children become items, at the end of the list.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch) override;
    void forceDoLayout() override;
    void doLayout() override;
    // 1 lines the items up in a column, 2 in a row; 0 and 3 keep the layout; others are ignored.
    void setDirection(int direction) override;

    // A null model is ignored.
    void setItemModel(Widget* model);
    Widget* getItemModel() const { return _itemModel; }
    // Clones of the model; nothing without one.
    void pushBackDefaultItem();
    void insertDefaultItem(ssize_t index);
    // A null item is refused with a log line.
    void pushBackCustomItem(Widget* item);
    void insertCustomItem(Widget* item, ssize_t index);
    // Out-of-range indexes are ignored.
    void removeItem(ssize_t index);
    void removeLastItem();
    void removeAllItems();
    Widget* getItem(ssize_t index) const;
    const Vector<Widget*>& getItems() const { return _items; }
    ssize_t getIndex(Widget* item) const;

    void setGravity(int gravity);
    int getGravity() const { return _gravity; }
    void setItemsMargin(float margin);
    float getItemsMargin() const { return _itemsMargin; }
    ssize_t getCurSelectedIndex() const { return _curSelectedIndex; }

    void requestRefreshView() { _refreshViewDirty = true; }
    void refreshView();
    // Hides the scroll view's listener, which stays reachable as ScrollView::addEventListener.
    void addEventListener(const ListViewCallback& callback);

    // Refreshes run since the process started; a hook for tests and benchmarks.
    static unsigned long long getRefreshCount() { return s_refreshes; }

protected:
    void handleSizeChanged() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;
    void cloneChildWidgets(Widget* model) override;

private:
    void remedyLayoutParameter(Widget* item);
    // Sizes the content to hold every item and the margins between them.
    void fitInnerContainer();
    void sendListEvent(EventType event);

    Widget* _itemModel = nullptr;
    Vector<Widget*> _items;
    int _gravity = CENTER_VERTICAL;
    float _itemsMargin = 0;
    ssize_t _curSelectedIndex = 0;
    bool _refreshViewDirty = true;
    ListViewCallback _eventCallback;

    static unsigned long long s_refreshes;
};

} // namespace kite::ui
