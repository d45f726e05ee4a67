#pragma once

#include "kite/runtime/Vector.h"
#include "kite/ui/Layout.h"

#include <functional>
#include <string>

namespace kite::ui {

// A horizontal row of pages, one shown at a time, that the player drags sideways; on release it
// snaps to the next page, the previous one or back to the current one, and reports the turn.
class PageView : public Layout
{
public:
    enum class EventType
    {
        TURNING = 0,
    };
    using PageViewCallback = std::function<void(Ref*, EventType)>;

    PageView();
    static PageView* create();
    static Ref* createInstance();
    ~PageView() override;

    std::string getDescription() const override;
    bool init() override;
    void onEnter() override;
    void update(float dt) override;

    void handleTouchMoved(Touch* touch, Event* event) override;
    void handleTouchEnded(Touch* touch, Event* event) override;
    void handleTouchCancelled(Touch* touch, Event* event) override;
    // A child's horizontal drag beyond the cancel distance takes the touch over.
    void interceptChildTouch(TouchEventType event, Widget* sender, Touch* touch) override;
    // The pages are always placed side by side.
    void setLayoutType(LayoutType) override {}
    LayoutType getLayoutType() const override { return LayoutType::ABSOLUTE; }
    void doLayout() override;

    // Null pages, pages already shown and negative indexes are ignored.
    void addPage(Layout* page);
    void insertPage(Layout* page, int index);
    void removePage(Layout* page);
    void removePageAtIndex(ssize_t index);
    void removeAllPages();
    // Adds to the page at `index`; without one, a new page when `forceCreate` is set.
    void addWidgetToPage(Widget* widget, ssize_t index, bool forceCreate);
    const Vector<Layout*>& getPages() const { return _pages; }
    Layout* getPage(ssize_t index) const;
    ssize_t getCurPageIndex() const { return _curPageIdx; }
    // Snaps to the page in 0.2 s; out-of-range indexes are ignored.
    void scrollToPage(ssize_t index);

    void setCustomScrollThreshold(float threshold);
    float getCustomScrollThreshold() const { return _customScrollThreshold; }
    void setUsingCustomScrollThreshold(bool flag) { _usingCustomScrollThreshold = flag; }
    bool isUsingCustomScrollThreshold() const { return _usingCustomScrollThreshold; }
    void addEventListener(const PageViewCallback& callback) { _eventCallback = callback; }
    bool isAutoScrolling() const { return _autoScrolling; }

    virtual bool movePagesBy(float offset);
    virtual void handleMove(Touch* touch);
    virtual void handleRelease(Touch* touch);

protected:
    void handleSizeChanged() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;
    void cloneChildWidgets(Widget* model) override;

private:
    void sendPageEvent();
    // The boundary pages follow the page list, so no move reads a page that was removed.
    void pagesChanged();

    bool _autoScrolling = false;
    float _autoScrollDistance = 0;
    float _autoScrollSpeed = 0;
    int _autoScrollDirection = 0;
    ssize_t _curPageIdx = 0;
    Vector<Layout*> _pages;
    int _touchMoveDirection = 0;
    Layout* _leftBoundaryChild = nullptr;
    Layout* _rightBoundaryChild = nullptr;
    float _leftBoundary = 0;
    float _rightBoundary = 0;
    float _customScrollThreshold = 0;
    bool _usingCustomScrollThreshold = false;
    float _childFocusCancelOffset = 5.0f;
    PageViewCallback _eventCallback;
};

} // namespace kite::ui
