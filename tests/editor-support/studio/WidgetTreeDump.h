#pragma once

#include "kite/ui/Layout.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Widget.h"

#include <ostream>
#include <sstream>
#include <string>

namespace kite::test {

namespace widgetdump {

inline std::ostream& operator<<(std::ostream& out, const Color3B& c)
{
    return out << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

inline void parameter(std::ostream& out, ui::LayoutParameter* parameter)
{
    if (!parameter)
        return;
    const ui::Margin& m = parameter->getMargin();
    out << " parameter " << int(parameter->getLayoutType()) << " margin " << m.left << "," << m.top
        << "," << m.right << "," << m.bottom;
    if (auto* linear = dynamic_cast<ui::LinearLayoutParameter*>(parameter))
        out << " gravity " << int(linear->getGravity());
    if (auto* relative = dynamic_cast<ui::RelativeLayoutParameter*>(parameter))
        out << " align " << int(relative->getAlign()) << " " << relative->getRelativeName() << "->"
            << relative->getRelativeToWidgetName();
}

inline void panel(std::ostream& out, ui::Layout* panel)
{
    if (!panel)
        return;
    const Rect& insets = panel->getBackGroundImageCapInsets();
    out << " clip " << panel->isClippingEnabled() << " layout " << int(panel->getLayoutType())
        << " bg " << int(panel->getBackGroundColorType()) << " " << panel->getBackGroundColor()
        << " " << panel->getBackGroundStartColor() << " " << panel->getBackGroundEndColor()
        << " op " << int(panel->getBackGroundColorOpacity()) << " vector "
        << panel->getBackGroundColorVector().x << "," << panel->getBackGroundColorVector().y
        << " image " << panel->getBackGroundImageFileName() << " "
        << panel->getBackGroundImageColor() << " op " << int(panel->getBackGroundImageOpacity())
        << " nine " << panel->isBackGroundImageScale9Enabled() << " insets " << insets.origin.x
        << "," << insets.origin.y << "," << insets.size.width << "," << insets.size.height;
}

inline void tree(std::ostream& out, ui::Widget* widget, int depth)
{
    out << std::string(size_t(depth) * 2, ' ') << widget->getDescription() << " name "
        << widget->getName() << " tag " << widget->getTag() << " action " << widget->getActionTag()
        << " size " << widget->getContentSize().width << "x" << widget->getContentSize().height
        << " at " << widget->getPosition().x << "," << widget->getPosition().y << " types "
        << int(widget->getSizeType()) << "/" << int(widget->getPositionType()) << " percents "
        << widget->getSizePercent().x << "," << widget->getSizePercent().y << "/"
        << widget->getPositionPercent().x << "," << widget->getPositionPercent().y << " anchor "
        << widget->getAnchorPoint().x << "," << widget->getAnchorPoint().y << " scale "
        << widget->getScaleX() << "," << widget->getScaleY() << " rotation "
        << widget->getRotationSkewX() << "," << widget->getRotationSkewY() << " colour "
        << widget->getColor() << " opacity " << int(widget->getOpacity()) << " flips "
        << widget->isFlippedX() << widget->isFlippedY() << " visible " << widget->isVisible()
        << " z " << widget->getLocalZOrder() << " touch " << widget->isTouchEnabled();
    parameter(out, widget->getLayoutParameter());
    panel(out, dynamic_cast<ui::Layout*>(widget));
    out << "\n";
    for (Node* child : widget->getChildren())
        if (auto* childWidget = dynamic_cast<ui::Widget*>(child))
            tree(out, childWidget, depth + 1);
}

} // namespace widgetdump

// Everything the studio readers set on a widget tree, one widget a line, children indented: two
// trees read from twin sources dump alike.
inline std::string dumpWidgetTree(ui::Widget* root)
{
    std::ostringstream out;
    widgetdump::tree(out, root, 0);
    return out.str();
}

} // namespace kite::test
