/*
 * Turns a widget or node tree into text, so that two trees can be compared as strings. A walk goes
 * down from the root, parent before children, and widgetLine writes a widget's common properties
 * and then passes the same stream to the helpers for layout parameter, panel, image, text and
 * view. Each helper tests the widget's type by cast and writes nothing when it does not fit. The
 * child order is part of the result, and so is the fixed order of the fields. dumpNodeTree also
 * covers nodes that are not widgets, while dumpImageWidget uses a single helper without the common
 * part.
 */
#pragma once

#include "kite/scene/Sprite.h"
#include "kite/ui/Button.h"
#include "kite/ui/CheckBox.h"
#include "kite/ui/ImageView.h"
#include "kite/ui/Layout.h"
#include "kite/ui/ListView.h"
#include "kite/ui/LoadingBar.h"
#include "kite/ui/PageView.h"
#include "kite/ui/ScrollView.h"
#include "kite/ui/Slider.h"
#include "kite/ui/Text.h"
#include "kite/ui/TextAtlas.h"
#include "kite/ui/TextBMFont.h"
#include "kite/ui/TextField.h"
#include "kite/ui/LinearLayoutParameter.h"
#include "kite/ui/RelativeLayoutParameter.h"
#include "kite/ui/Widget.h"

#include <ostream>
#include <sstream>
#include <string>
#include <typeinfo>

namespace kite::test {

namespace widgetdump {

// The casts to int make the channels print as numbers; a byte-sized channel would go out as a raw
// character. The operator is found by the functions of this namespace, not by code outside it.
inline std::ostream& operator<<(std::ostream& out, const Color3B& c)
{
    return out << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

// A widget without a layout parameter adds nothing, so a twin that has one differs in the dump by
// this whole part.
inline void parameter(std::ostream& out, ui::LayoutParameter* parameter)
{
    if (!parameter)
        return;
    const ui::Margin& m = parameter->getMargin();
    out << " parameter " << int(parameter->getLayoutType()) << " margin " << m.left << "," << m.top
        << "," << m.right << "," << m.bottom;
    // A parameter that is neither linear nor relative ends after its margin, and the layout type
    // written before it is what tells it apart.
    if (auto* linear = dynamic_cast<ui::LinearLayoutParameter*>(parameter))
        out << " gravity " << int(linear->getGravity());
    // The names come out as "me->you" for a widget named "me" placed relative to "you".
    if (auto* relative = dynamic_cast<ui::RelativeLayoutParameter*>(parameter))
        out << " align " << int(relative->getAlign()) << " " << relative->getRelativeName() << "->"
            << relative->getRelativeToWidgetName();
}

// Takes the result of a cast, so null simply means that the widget is no Layout.
inline void panel(std::ostream& out, ui::Layout* panel)
{
    if (!panel)
        return;
    const Rect& insets = panel->getBackGroundImageCapInsets();
    // "op" occurs twice: first the opacity of the background colour, then that of the background
    // image. The int casts keep enums and opacities printing as numbers.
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

// Declared after panel, which therefore cannot use it and writes its insets field by field. The
// functions below can.
inline std::ostream& operator<<(std::ostream& out, const Rect& r)
{
    return out << r.origin.x << "," << r.origin.y << "," << r.size.width << "," << r.size.height;
}

// What the image widget readers set beyond the common properties.
inline void imageWidget(std::ostream& out, ui::Widget* widget)
{
    // The picture is represented by its width alone, so two pictures differ in the dump when their
    // widths do.
    if (auto* button = dynamic_cast<ui::Button*>(widget))
        out << " button nine " << button->isScale9Enabled() << " insets "
            << button->getCapInsetsNormalRenderer() << " image "
            << button->getNormalImageSize().width << " title " << button->getTitleText() << " "
            << button->getTitleColor() << " " << button->getTitleFontSize() << " "
            << button->getTitleFontName() << " bright " << button->isBright();
    // Here the width is that of the virtual renderer, again without the height.
    if (auto* image = dynamic_cast<ui::ImageView*>(widget))
        out << " image nine " << image->isScale9Enabled() << " insets " << image->getCapInsets()
            << " image " << image->getVirtualRendererSize().width;
    if (auto* box = dynamic_cast<ui::CheckBox*>(widget))
        out << " check box selected " << box->isSelected() << " bright " << box->isBright();
    if (auto* slider = dynamic_cast<ui::Slider*>(widget))
        out << " slider nine " << slider->isScale9Enabled() << " percent " << slider->getPercent()
            << " bright " << slider->isBright();
    if (auto* bar = dynamic_cast<ui::LoadingBar*>(widget))
        out << " loading bar nine " << bar->isScale9Enabled() << " insets " << bar->getCapInsets()
            << " percent " << bar->getPercent() << " direction " << int(bar->getDirection());
}

// What the text readers set beyond the common properties.
inline void textWidget(std::ostream& out, ui::Widget* widget)
{
    // Read before the type is known because the four text kinds share the closing part; for any
    // other widget it is dropped at the return below.
    const Size shown = widget->getVirtualRendererSize();
    // One chain with a final return, unlike the separate tests of the other helpers: exactly one
    // branch writes, and a widget that is no text widget leaves before the shared ending.
    if (auto* text = dynamic_cast<ui::Text*>(widget))
        out << " text " << text->getString() << " font " << text->getFontName() << " "
            << text->getFontSize() << " area " << text->getTextAreaSize().width << "x"
            << text->getTextAreaSize().height << " align "
            << int(text->getTextHorizontalAlignment()) << "/"
            << int(text->getTextVerticalAlignment()) << " touch scale "
            << text->isTouchScaleChangeEnabled();
    else if (auto* atlas = dynamic_cast<ui::TextAtlas*>(widget))
        out << " atlas " << atlas->getString();
    else if (auto* bitmapText = dynamic_cast<ui::TextBMFont*>(widget))
        out << " bitmap text " << bitmapText->getString();
    else if (auto* field = dynamic_cast<ui::TextField*>(widget))
        out << " field " << field->getString() << " placeholder " << field->getPlaceHolder()
            << " font " << field->getFontName() << " " << field->getFontSize() << " limit "
            << field->isMaxLengthEnabled() << " " << field->getMaxLength() << " password "
            << field->isPasswordEnabled() << " " << field->getPasswordStyleText() << " touch "
            << field->getTouchSize().width << "x" << field->getTouchSize().height;
    else
        return;
    // Written for all four kinds, for example " shows 40x20 adapts 1". Flags print as 1 or 0, as
    // the stream is not switched to words.
    out << " shows " << shown.width << "x" << shown.height << " adapts "
        << widget->isIgnoreContentAdaptWithSize();
}

// What the scroll, list and page view readers set beyond the panel's properties.
inline void viewWidget(std::ostream& out, ui::Widget* widget)
{
    // Separate tests rather than a chain, so a view that is of two of these kinds writes both
    // parts.
    if (auto* scroll = dynamic_cast<ui::ScrollView*>(widget))
        out << " scroll " << scroll->getDirection() << " inner "
            << scroll->getInnerContainerSize().width << "x"
            << scroll->getInnerContainerSize().height << " bounce " << scroll->isBounceEnabled();
    // Counts the list's own items, not its children. A reader that attached a widget as a plain
    // child instead of an item would give the same child lines but another count here; the page
    // count below works alike.
    if (auto* list = dynamic_cast<ui::ListView*>(widget))
        out << " list items " << list->getItems().size() << " gravity " << list->getGravity()
            << " margin " << list->getItemsMargin();
    if (auto* pages = dynamic_cast<ui::PageView*>(widget))
        out << " pages " << pages->getPages().size();
}

// One widget's line, without its children.
inline void widgetLine(std::ostream& out, ui::Widget* widget, int depth)
{
    // Each level indents by two spaces, and the depth must not be negative, as it is cast to an
    // unsigned size. Fractions print with the stream's default of six significant digits, so
    // 10.00001 and 10 look the same. The two flips stand together: "10" is flipped in x only.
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
    // The optional parts follow in this fixed order on the same line. Strings are written as they
    // are, so a text with a line break spreads over several lines; twin dumps still match.
    parameter(out, widget->getLayoutParameter());
    panel(out, dynamic_cast<ui::Layout*>(widget));
    imageWidget(out, widget);
    textWidget(out, widget);
    viewWidget(out, widget);
    out << "\n";
}

// A child that is no widget is skipped with everything below it, so a widget under a plain node
// does not appear. nodeTree is the walk that reaches it.
inline void tree(std::ostream& out, ui::Widget* widget, int depth)
{
    widgetLine(out, widget, depth);
    for (Node* child : widget->getChildren())
        if (auto* childWidget = dynamic_cast<ui::Widget*>(child))
            tree(out, childWidget, depth + 1);
}

// Any node: widgets as above, other nodes with their kind and common properties.
inline void nodeTree(std::ostream& out, Node* node, int depth)
{
    // A widget gets its full line here, without its children; the loop at the end goes down for
    // both branches.
    if (auto* widget = dynamic_cast<ui::Widget*>(node))
        widgetLine(out, widget, depth);
    else
    {
        // typeid gives the real class of the node, since Node is polymorphic. The text of name()
        // depends on the compiler, so compare these dumps with each other in one build and not
        // with a stored text.
        out << std::string(size_t(depth) * 2, ' ') << typeid(*node).name() << " name "
            << node->getName() << " tag " << node->getTag() << " size "
            << node->getContentSize().width << "x" << node->getContentSize().height << " at "
            << node->getPosition().x << "," << node->getPosition().y << " anchor "
            << node->getAnchorPoint().x << "," << node->getAnchorPoint().y << " scale "
            << node->getScaleX() << "," << node->getScaleY() << " rotation "
            << node->getRotationSkewX() << "," << node->getRotationSkewY() << " colour "
            << node->getColor() << " opacity " << int(node->getOpacity()) << " visible "
            << node->isVisible() << " z " << node->getLocalZOrder();
        // Shows which part of its texture a sprite uses, which its size and position do not tell.
        if (auto* sprite = dynamic_cast<Sprite*>(node))
            out << " texture rect " << sprite->getTextureRect();
        out << "\n";
    }
    // Goes down through every child whatever its kind, unlike tree.
    for (Node* child : node->getChildren())
        nodeTree(out, child, depth + 1);
}

} // namespace widgetdump

// Everything the studio readers set on a widget tree, one widget a line, children indented: two
// trees read from twin sources dump alike.
inline std::string dumpWidgetTree(ui::Widget* root)
{
    // The root must not be null, as its line is written without a check. The result ends with a
    // line break.
    std::ostringstream out;
    widgetdump::tree(out, root, 0);
    return out.str();
}

// Every node of a tree, widgets with everything the studio readers set on them: two trees read from
// twin sources dump alike.
inline std::string dumpNodeTree(Node* root)
{
    std::ostringstream out;
    widgetdump::nodeTree(out, root, 0);
    return out.str();
}

// The image widget's own properties alone: what every source of the widget must agree on.
inline std::string dumpImageWidget(ui::Widget* widget)
{
    // The result starts with a space and has no line break. It is empty for a widget of none of
    // the five kinds, so two such widgets compare equal without having been compared; check that
    // the text is not empty where that matters.
    std::ostringstream out;
    widgetdump::imageWidget(out, widget);
    return out.str();
}

} // namespace kite::test
