#pragma once

#include "kite/runtime/Value.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/Layer.h"

#include <string>

namespace kite {

class MenuItem;

// A window-sized layer whose children are menu items. It tracks one touch at a time: the item
// under the finger is selected while the finger stays on it and activated when it lifts there.
// Its origin is the window centre, so laid-out items sit around the middle of the screen.
class Menu : public Layer
{
public:
    // Space between items in the linear layouts.
    static constexpr float kDefaultPadding = 5.0f;

    static Menu* create();
    // The items up to the first null.
    static Menu* create(MenuItem* item, ...);
    static Menu* createWithArray(const Vector<MenuItem*>& items);

    bool init() override;
    bool initWithArray(const Vector<MenuItem*>& items);

    virtual bool isEnabled() const { return _enabled; }
    virtual void setEnabled(bool enabled) { _enabled = enabled; }

    void alignItemsVertically();
    void alignItemsVerticallyWithPadding(float padding);
    void alignItemsHorizontally();
    void alignItemsHorizontallyWithPadding(float padding);
    // Rows from the top; each count is the number of items in its row.
    void alignItemsInColumnsWithArray(const ValueVector& itemsPerRow);
    // Columns from the left; each count is the number of items in its column.
    void alignItemsInRowsWithArray(const ValueVector& itemsPerColumn);

    std::string getDescription() const override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    Menu() = default;

private:
    enum class State
    {
        WAITING,
        TRACKING_TOUCH,
    };

    MenuItem* getItemForTouch(Touch* touch) const;
    void alignAlongAxis(float padding, bool vertical);
    bool isShownWithAncestors() const;
    // The counts as integers, or nothing (with a log line) when one is below 1 or they hold
    // fewer places than there are items.
    bool readGridCounts(const char* operation, const ValueVector& counts,
                        std::vector<int>* result) const;

    bool _enabled = false;
    State _state = State::WAITING;
    MenuItem* _selectedItem = nullptr;
};

} // namespace kite
