#pragma once

#include "kite/ui/LayoutParameter.h"

#include <string>

namespace kite::ui {

// Margins, an alignment inside the layout or next to a named sibling, and this child's own name.
class RelativeLayoutParameter : public LayoutParameter
{
public:
    // 1-9 place the widget inside the layout, 10-21 next to the sibling named by the
    // relative-to-widget name. NONE places like PARENT_TOP_LEFT.
    enum class Align
    {
        NONE = 0,
        PARENT_TOP_LEFT,
        PARENT_TOP_CENTER,
        PARENT_TOP_RIGHT,
        PARENT_LEFT_CENTER,
        PARENT_CENTER,
        PARENT_RIGHT_CENTER,
        PARENT_BOTTOM_LEFT,
        PARENT_BOTTOM_CENTER,
        PARENT_BOTTOM_RIGHT,
        ABOVE_LEFT,
        ABOVE_CENTER,
        ABOVE_RIGHT,
        LEFT_OF_TOP,
        LEFT_OF_CENTER,
        LEFT_OF_BOTTOM,
        RIGHT_OF_TOP,
        RIGHT_OF_CENTER,
        RIGHT_OF_BOTTOM,
        BELOW_LEFT,
        BELOW_CENTER,
        BELOW_RIGHT,
    };

    RelativeLayoutParameter()
        : LayoutParameter(Type::RELATIVE)
    {
    }
    static RelativeLayoutParameter* create();

    void setAlign(Align align) { _relativeAlign = align; }
    Align getAlign() const { return _relativeAlign; }
    void setRelativeToWidgetName(const std::string& name) { _relativeWidgetName = name; }
    const std::string& getRelativeToWidgetName() const { return _relativeWidgetName; }
    void setRelativeName(const std::string& name) { _relativeLayoutName = name; }
    const std::string& getRelativeName() const { return _relativeLayoutName; }

    // Set by the relative layout manager during one layout pass.
    void setPlaced(bool placed) { _placed = placed; }
    bool isPlaced() const { return _placed; }

    LayoutParameter* createCloneInstance() override;
    // The margin, then the align and both names when the model is relative too; never the placed
    // flag, which belongs to one layout pass.
    void copyProperties(LayoutParameter* model) override;

protected:
    Align _relativeAlign = Align::NONE;
    std::string _relativeWidgetName;
    std::string _relativeLayoutName;
    bool _placed = false;
};

} // namespace kite::ui
