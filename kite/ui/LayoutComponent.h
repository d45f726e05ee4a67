#pragma once

#include "kite/events/Component.h"
#include "kite/runtime/Rect.h"
#include "kite/runtime/Vec2.h"

namespace kite::ui {

// Keeps its owner node's size and position relative to the owner's parent. Per axis the position
// is either a fraction of the parent or pinned to one of its edges with a margin, and the size is
// fixed, a fraction of the parent or stretched between the margins. Absolute changes made through
// the component recompute its fractions and margins; `refreshLayout` goes the other way.
// Until it is added to a node the component only stores its settings: the owner's values read as
// zero and nothing is laid out.
class LayoutComponent : public Component
{
public:
    enum class HorizontalEdge
    {
        NONE = 0,
        LEFT = 1,
        RIGHT = 2,
        CENTER = 3,
    };
    enum class VerticalEdge
    {
        NONE = 0,
        BOTTOM = 1,
        TOP = 2,
        CENTER = 3,
    };

    // The name a node keeps its layout component under.
    static const char* const NAME;

    LayoutComponent();
    static LayoutComponent* create();
    // The node's layout component, added first when it has none; null for a null node.
    static LayoutComponent* bindLayoutComponent(Node* node);

    void setPositionPercentXEnabled(bool enabled);
    bool isPositionPercentXEnabled() const { return _positionPercentXEnabled; }
    void setPositionPercentYEnabled(bool enabled);
    bool isPositionPercentYEnabled() const { return _positionPercentYEnabled; }
    void setPercentWidthEnabled(bool enabled);
    bool isPercentWidthEnabled() const { return _percentWidthEnabled; }
    void setPercentHeightEnabled(bool enabled);
    bool isPercentHeightEnabled() const { return _percentHeightEnabled; }
    void setStretchWidthEnabled(bool enabled);
    bool isStretchWidthEnabled() const { return _stretchWidthEnabled; }
    void setStretchHeightEnabled(bool enabled);
    bool isStretchHeightEnabled() const { return _stretchHeightEnabled; }
    void setActiveEnabled(bool enabled) { _active = enabled; }
    bool isActiveEnabled() const { return _active; }
    // Edges then leave the owner alone; only fractions without an edge still apply.
    void setPercentOnlyEnabled(bool enabled) { _percentOnly = enabled; }
    bool isPercentOnlyEnabled() const { return _percentOnly; }
    void setUsingPercentContentSize(bool enabled);
    bool getUsingPercentContentSize() const;

    void setLeftMargin(float margin) { _leftMargin = margin; }
    float getLeftMargin() const { return _leftMargin; }
    void setRightMargin(float margin) { _rightMargin = margin; }
    float getRightMargin() const { return _rightMargin; }
    void setTopMargin(float margin) { _topMargin = margin; }
    float getTopMargin() const { return _topMargin; }
    void setBottomMargin(float margin) { _bottomMargin = margin; }
    float getBottomMargin() const { return _bottomMargin; }

    // Setting an edge recomputes the margins from the owner's place.
    void setHorizontalEdge(HorizontalEdge edge);
    HorizontalEdge getHorizontalEdge() const { return _horizontalEdge; }
    void setVerticalEdge(VerticalEdge edge);
    VerticalEdge getVerticalEdge() const { return _verticalEdge; }

    void setPosition(const Vec2& position);
    Vec2 getPosition() const;
    // Moves the anchor while the owner stays where it is on screen.
    void setAnchorPosition(const Vec2& anchor);
    Vec2 getAnchorPosition() const;
    void setPositionPercentX(float percent);
    float getPositionPercentX() const { return _positionPercentX; }
    void setPositionPercentY(float percent);
    float getPositionPercentY() const { return _positionPercentY; }

    void setSize(const Size& size);
    Size getSize() const;
    void setSizeWidth(float width);
    float getSizeWidth() const;
    void setSizeHeight(float height);
    float getSizeHeight() const;
    void setPercentWidth(float percent);
    float getPercentWidth() const { return _percentWidth; }
    void setPercentHeight(float percent);
    float getPercentHeight() const { return _percentHeight; }
    void setPercentContentSize(const Vec2& percent);
    Vec2 getPercentContentSize() const { return Vec2(_percentWidth, _percentHeight); }

    // Resizes and moves the owner from the fractions, edges and margins, then lays out its
    // children's components.
    void refreshLayout();

private:
    // The owner's parent, or null when either is missing.
    Node* ownerParent() const;
    Size parentSize() const;
    void updateHorizontalMargins();
    void updateVerticalMargins();
    // `value` as a fraction of `extent`; with no extent the fraction is 0, and the value too when
    // the fraction is what drives it.
    static float fractionOf(float& value, float extent, bool fractionEnabled);

    HorizontalEdge _horizontalEdge = HorizontalEdge::NONE;
    VerticalEdge _verticalEdge = VerticalEdge::NONE;
    float _leftMargin = 0;
    float _rightMargin = 0;
    float _bottomMargin = 0;
    float _topMargin = 0;
    bool _positionPercentXEnabled = false;
    float _positionPercentX = 0;
    bool _positionPercentYEnabled = false;
    float _positionPercentY = 0;
    bool _stretchWidthEnabled = false;
    bool _stretchHeightEnabled = false;
    float _percentWidth = 0;
    bool _percentWidthEnabled = false;
    float _percentHeight = 0;
    bool _percentHeightEnabled = false;
    bool _active = true;
    bool _percentOnly = false;
};

} // namespace kite::ui
