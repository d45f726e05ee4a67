#pragma once

#include "kite/render/CustomCommand.h"
#include "kite/render/GroupCommand.h"
#include "kite/render/StencilClip.h"
#include "kite/runtime/Color3B.h"
#include "kite/runtime/Rect.h"
#include "kite/ui/LayoutProtocol.h"
#include "kite/ui/Widget.h"

#include <functional>
#include <memory>
#include <string>

namespace kite {
class DrawNode;
class LayerColor;
class LayerGradient;
} // namespace kite

namespace kite::ui {

class Scale9Sprite;

// The container widget. It draws a solid or gradient colour and, independently, an image (plain
// or nine-slice) behind its children; clips its content to its rectangle through the stencil
// buffer or the GL scissor box, nested clipping layouts included; and places its child widgets in
// a column, a row or relative to each other, in one pass on the next draw after anything changed.
class Layout : public Widget, public LayoutProtocol
{
public:
    enum class LayoutType
    {
        ABSOLUTE = 0,
        VERTICAL = 1,
        HORIZONTAL = 2,
        RELATIVE = 3,
    };
    enum class ClippingType
    {
        STENCIL = 0,
        SCISSOR = 1,
    };
    enum class BackGroundColorType
    {
        NONE = 0,
        SOLID = 1,
        GRADIENT = 2,
    };

    // Without init, as scripts construct it: no background renderers until one is asked for.
    Layout() = default;
    static Layout* create();
    // What the object factory and scripts create under the name "Layout".
    static Ref* createInstance();
    ~Layout() override;

    std::string getDescription() const override;

    // Each supplies a missing layout parameter of the layout's kind to a widget child, then asks
    // for a layout pass.
    void addChild(Node* child) override;
    void addChild(Node* child, int localZOrder) override;
    void addChild(Node* child, int localZOrder, int tag) override;
    void addChild(Node* child, int localZOrder, const std::string& name) override;
    void removeChild(Node* child, bool cleanup = true) override;
    void removeAllChildren() override;
    void removeAllChildrenWithCleanup(bool cleanup) override;
    void onEnter() override;
    void onExit() override;
    // Runs a pending layout pass, then draws, clipped when clipping is on.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    using Node::visit;
    bool init() override;
    // A layout that takes the search over (handed to it, or focused) hands the focus to one of its
    // children; otherwise a horizontal layout moves left and right among its children, a vertical
    // one up and down, and a move off its end goes on in the enclosing layouts, wrapping round in
    // a layout with loop focus on.
    Widget* findNextFocusedWidget(FocusDirection direction, Widget* current) override;

    virtual void setClippingEnabled(bool enabled);
    virtual bool isClippingEnabled() const { return _clippingEnabled; }
    virtual void setLayoutType(LayoutType type);
    virtual LayoutType getLayoutType() const { return _layoutType; }
    // Runs a layout pass now.
    virtual void forceDoLayout();
    // Runs the pending layout pass, if any.
    void doLayout() override;
    LayoutManager* createLayoutManager() override;
    Size getLayoutContentSize() const override { return _contentSize; }
    const Vector<Node*>& getLayoutElements() const override { return _children; }

    // A pass runs on the next draw. Changing a child's layout parameter needs this.
    void requestDoLayout() { _doLayoutDirty = true; }
    bool isLayoutDirty() const { return _doLayoutDirty; }

    // ---- clipping ----
    void setClippingType(ClippingType type);
    ClippingType getClippingType() const { return _clippingType; }
    // The world rectangle a scissor clip keeps, bounded by every enclosing clipping layout.
    Rect getClippingRect();

    // ---- background colour ----
    void setBackGroundColorType(BackGroundColorType type);
    BackGroundColorType getBackGroundColorType() const { return _colorType; }
    void setBackGroundColor(const Color3B& color);
    void setBackGroundColor(const Color3B& startColor, const Color3B& endColor);
    const Color3B& getBackGroundColor() const { return _color; }
    const Color3B& getBackGroundStartColor() const { return _startColor; }
    const Color3B& getBackGroundEndColor() const { return _endColor; }
    void setBackGroundColorOpacity(uint8_t opacity);
    uint8_t getBackGroundColorOpacity() const { return _colorOpacity; }
    void setBackGroundColorVector(const Vec2& vector);
    const Vec2& getBackGroundColorVector() const { return _alongVector; }

    // ---- background image ----
    // An empty name changes nothing.
    void setBackGroundImage(const std::string& name, TextureSource source = TextureSource::FILE);
    void removeBackGroundImage();
    void setBackGroundImageScale9Enabled(bool enabled);
    bool isBackGroundImageScale9Enabled() const { return _backGroundScale9Enabled; }
    void setBackGroundImageCapInsets(const Rect& capInsets);
    const Rect& getBackGroundImageCapInsets() const { return _backGroundImageCapInsets; }
    void setBackGroundImageColor(const Color3B& color);
    const Color3B& getBackGroundImageColor() const { return _backGroundImageColor; }
    void setBackGroundImageOpacity(uint8_t opacity);
    uint8_t getBackGroundImageOpacity() const { return _backGroundImageOpacity; }
    const Size& getBackGroundImageTextureSize() const { return _backGroundImageTextureSize; }
    const std::string& getBackGroundImageFileName() const { return _backGroundImageFileName; }

    // ---- focus ----
    void setLoopFocus(bool loop) { _loopFocus = loop; }
    bool isLoopFocus() const { return _loopFocus; }
    void setPassFocusToChild(bool pass) { _passFocusToChild = pass; }
    bool isPassFocusToChild() const { return _passFocusToChild; }
    // Set by whoever hands the focus search to this layout; its next search clears it.
    bool isFocusPassing() const { return _isFocusPassing; }
    void setFocusPassing(bool passing) { _isFocusPassing = passing; }

    // The scroll containers set this while they take a drag over from a child.
    void setInterceptingTouch(bool intercepting) { _isInterceptTouch = intercepting; }
    bool isInterceptingTouch() const { return _isInterceptTouch; }

    // The stencil shape, present while stencil clipping is on; for tests and tools.
    DrawNode* getClippingStencil() const { return _clippingStencil; }
    // Layout passes run since the process started; a hook for tests and benchmarks.
    static unsigned long long getLayoutPassCount() { return s_layoutPasses; }

    std::function<int(FocusDirection, Widget*)> onPassFocusToChild;

protected:
    // ---- the focus search, for this layout and the containers built on it ----
    // Hands the focus to the child nearest to (or, coming from the far side, farthest from) the
    // focused widget; this layout when no child can take it.
    Widget* handFocusToChild(FocusDirection direction, Widget* current);
    // Makes the pass-focus callback the nearest or the farthest search, by where `base` lies
    // against the first widget inside this layout.
    void chooseChildSearch(FocusDirection direction, Widget* base);
    int nearestChildIndex(FocusDirection direction, Widget* base);
    int farthestChildIndex(FocusDirection direction, Widget* base);
    // The distance from `base` to the nearest (farthest) focusable widget inside this layout,
    // through nested layouts, in whole points.
    float nearestDistanceTo(Widget* base) const;
    float farthestDistanceTo(Widget* base) const;
    // The sizes of the widgets inside, through nested layouts, stacked along this layout's axis.
    Size accumulatedSize() const;
    // The world point at the middle of a widget; a layout's middle is that of its accumulated size.
    static Vec2 worldCentreOf(Widget* widget);
    int firstFocusableChildIndex() const;
    bool hasFocusableChild() const;
    // The first widget child at index `index` or after, else the first before it; null if none.
    Widget* widgetChildFrom(int index) const;
    // The mirror: the last widget child at `index` or before, else the last after it.
    Widget* widgetChildUpTo(int index) const;
    // The first widget that is not a layout, depth first through the child layouts.
    Widget* firstNonLayoutWidget() const;
    Widget* nextWidgetInLayout(FocusDirection direction, Widget* current);
    Widget* previousWidgetInLayout(FocusDirection direction, Widget* current);
    // Whether `widget` is at the end of its layout in `direction`, and of every enclosing layout.
    static bool isLastInContainers(Widget* widget, FocusDirection direction);
    // Whether a layout above `widget` wraps round in `direction`.
    static bool hasLoopingAncestor(Widget* widget, FocusDirection direction);

    void handleSizeChanged() override;
    Widget* createCloneInstance() override;
    void copyOwnProperties(Widget* model) override;
    // For containers that lay nothing out themselves.
    void clearLayoutDirty() { _doLayoutDirty = false; }

private:
    void supplyLayoutParameter(Widget* child);
    // Focuses `w` from `current`, or hands the search to `w` when it is a layout.
    Widget* moveFocusTo(FocusDirection direction, Widget* current, Widget* w);
    // A move across the layout's axis: on to the enclosing layouts, unless this layout is at their
    // end and nothing above `current` wraps round.
    Widget* leaveAtEdge(FocusDirection direction, Widget* current);
    // The end of the widget-by-index search in either direction. `step` gives the index to look at
    // after a child's index (-1 for a widget that is not a child) and `pick` the widget to look
    // at from an index; `wrapIndex` is where loop focus starts again.
    Widget* widgetInLayout(FocusDirection direction, Widget* current, int (*step)(int),
                           Widget* (Layout::*pick)(int) const, int wrapIndex);
    // Where a search that found no widget to move to ends: on `current` when it is a layout (the
    // one the search came up from), else on the focused widget.
    Widget* fromNoMoreWidgets(Widget* current) const;
    // The nearest search, or the farthest one.
    int extremeChildIndex(FocusDirection direction, Widget* base, bool nearest);
    float extremeDistanceTo(Widget* base, bool nearest) const;

    void stencilClippingVisit(Renderer* renderer, const Mat4& parentTransform,
                              uint32_t parentFlags);
    void scissorClippingVisit(Renderer* renderer, const Mat4& parentTransform,
                              uint32_t parentFlags);
    void onBeforeVisitScissor();
    void onAfterVisitScissor();
    void setStencilClippingSize();
    // The nearest enclosing layout, through layouts only, that clips.
    Layout* findClippingParent() const;

    void addBackGroundImage();
    // Loads the stored image into the renderer and fits the renderer to the layout.
    void loadBackGroundImage();
    // The background renderers follow the content size.
    void resizeBackGrounds();

    bool _backGroundScale9Enabled = false;
    Scale9Sprite* _backGroundImage = nullptr;
    std::string _backGroundImageFileName;
    Rect _backGroundImageCapInsets;
    BackGroundColorType _colorType = BackGroundColorType::NONE;
    TextureSource _bgImageTexType = TextureSource::FILE;
    Size _backGroundImageTextureSize;
    Color3B _backGroundImageColor = Color3B::WHITE;
    uint8_t _backGroundImageOpacity = 255;
    LayerColor* _colorRender = nullptr;
    LayerGradient* _gradientRender = nullptr;
    Color3B _color = Color3B::WHITE;
    Color3B _startColor = Color3B::WHITE;
    Color3B _endColor = Color3B::WHITE;
    Vec2 _alongVector = Vec2(0, -1);
    uint8_t _colorOpacity = 255;
    bool _clippingEnabled = false;
    LayoutType _layoutType = LayoutType::ABSOLUTE;
    ClippingType _clippingType = ClippingType::STENCIL;
    DrawNode* _clippingStencil = nullptr;
    StencilClip _stencilClip;
    // The scissor box around this layout's content, as it was when the content began.
    bool _scissorWasEnabled = false;
    Rect _savedScissorRect;
    // Made on the first stencil draw, for the renderer that draws it.
    std::unique_ptr<GroupCommand> _groupCommand;
    Renderer* _groupCommandRenderer = nullptr;
    CustomCommand _beforeVisitCmdStencil;
    CustomCommand _afterDrawStencilCmd;
    CustomCommand _afterVisitCmdStencil;
    CustomCommand _beforeVisitCmdScissor;
    CustomCommand _afterVisitCmdScissor;
    bool _doLayoutDirty = true;
    bool _isInterceptTouch = false;
    bool _loopFocus = false;
    bool _passFocusToChild = true;
    bool _isFocusPassing = false;

    static unsigned long long s_layoutPasses;
};

} // namespace kite::ui
