#pragma once

#include "kite/actions/ActionTweenDelegate.h"
#include "kite/render/CustomCommand.h"
#include "kite/runtime/Rect.h"
#include "kite/scene/Layer.h"

#include <map>
#include <string>
#include <vector>

namespace kite {
class Touch;
class Event;
} // namespace kite

namespace kite::extension {

class ScrollView;

// Hears every change of a layer scroll view's content offset and zoom.
class ScrollViewDelegate
{
public:
    virtual ~ScrollViewDelegate() = default;
    virtual void scrollViewDidScroll(ScrollView* view) = 0;
    virtual void scrollViewDidZoom(ScrollView* view) = 0;
};

// A window (the view size) onto a container node: dragged with one finger, flung, pulled past its
// edges with resistance, pinch-zoomed with two, and clipped to its rectangle with the scissor test.
class ScrollView : public Layer, public ActionTweenDelegate
{
public:
    enum Direction : int
    {
        HORIZONTAL = 0,
        VERTICAL = 1,
        BOTH = 2,
    };

    // A null container gives the view an empty layer of its own.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    // A 200 x 200 view.
    static ScrollView* create();

    ScrollView();
    ~ScrollView() override;

    bool init() override;
    virtual bool initWithViewSize(Size size, Node* container = nullptr);

    void setViewSize(Size size);
    Size getViewSize() const { return _viewSize; }
    // The container's size; the view's own size stays the view size.
    void setContentSize(const Size& size) override;
    const Size& getContentSize() const override;

    void setContainer(Node* container);
    Node* getContainer() const { return _container; }

    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    using Layer::addChild;

    void setTouchEnabled(bool enabled) override;
    bool isTouchEnabled() const override { return _viewTouchListener != nullptr; }

    void setDelegate(ScrollViewDelegate* delegate) { _delegate = delegate; }
    ScrollViewDelegate* getDelegate() const { return _delegate; }
    virtual void setDirection(int direction) { _direction = direction; }
    int getDirection() const { return _direction; }
    void setBounceable(bool bounceable) { _bounceable = bounceable; }
    bool isBounceable() const { return _bounceable; }
    void setClippingToBounds(bool clipping) { _clippingToBounds = clipping; }
    bool isClippingToBounds() const { return _clippingToBounds; }
    void setMinScale(float scale) { _minScale = scale; }
    void setMaxScale(float scale) { _maxScale = scale; }
    bool isDragging() const { return _dragging; }
    bool isTouchMoved() const { return _touchMoved; }

    Vec2 getContentOffset() const;
    void setContentOffset(Vec2 offset, bool animated = false);
    void setContentOffsetInDuration(Vec2 offset, float dt);
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const { return Vec2::ZERO; }

    float getZoomScale() const;
    void setZoomScale(float scale);
    void setZoomScale(float scale, bool animated);
    void setZoomScaleInDuration(float scale, float dt);
    // The zoom tween's step, whatever the key.
    void updateTweenAction(float value, const std::string& key) override;

    void updateInset();
    bool isNodeVisible(Node* node) const;
    void pause(Ref* sender);
    void resume(Ref* sender);
    using Layer::pause;
    using Layer::resume;
    bool hasVisibleParents() const;

    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Layer::visit;

    // Touches held when the view leaves the scene never end for it.
    void onExit() override;

    bool onTouchBegan(Touch* touch, Event* event) override;
    void onTouchMoved(Touch* touch, Event* event) override;
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

    // Keeps an object that serves the view (a script delegate) alive as long as the view; another
    // object under the same key replaces it.
    void keepAlive(const std::string& key, Ref* object);

    // The view rectangle in world space.
    Rect getViewRect() const;
    size_t getTouchCount() const { return _touches.size(); }

protected:
    void relocateContainer(bool animated);
    void deaccelerateScrolling(float dt);
    void performedAnimatedScroll(float dt);
    void stoppedAnimatedScroll();
    void onBeforeDraw();
    void onAfterDraw();
    void forgetTouches();
    void removeTouch(Touch* touch);
    Vec2 touchInNode(Touch* touch) const;
    float pinchLength() const;

    ScrollViewDelegate* _delegate = nullptr;
    int _direction = BOTH;
    bool _dragging = false;
    Node* _container = nullptr;
    bool _touchMoved = false;
    Vec2 _maxInset;
    Vec2 _minInset;
    bool _bounceable = true;
    bool _clippingToBounds = true;
    Vec2 _scrollDistance;
    Vec2 _touchPoint;
    float _touchLength = 0;
    std::vector<Touch*> _touches;
    Size _viewSize;
    float _minScale = 1;
    float _maxScale = 1;
    Rect _parentScissorRect;
    bool _scissorRestored = false;
    CustomCommand _beforeDrawCommand;
    CustomCommand _afterDrawCommand;
    EventListener* _viewTouchListener = nullptr;
    std::map<std::string, Ref*> _keptAlive;
};

} // namespace kite::extension
