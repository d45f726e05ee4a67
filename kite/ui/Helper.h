#pragma once

#include "kite/runtime/Rect.h"

#include <string>

namespace kite {
class Node;
}

namespace kite::ui {

class Widget;

// Small lookups and text and rectangle utilities shared by the widgets and their readers.
class Helper
{
public:
    // Depth first, each child's own subtree before the next sibling; only widget children are
    // searched, so nothing below a plain node (a sprite) is ever reached. Null root gives null.
    static Widget* seekWidgetByTag(Widget* root, int tag);
    static Widget* seekWidgetByName(Widget* root, const std::string& name);
    // By the action tag the studio readers give a widget.
    static Widget* seekActionWidgetByActionTag(Widget* root, int tag);

    // `length` characters of UTF-8 `text` from character `start`. A lone continuation byte makes the
    // text invalid and gives ""; a lead byte that announces more bytes than remain counts as one
    // character ending at the end of the text, so nothing is read past it.
    static std::string getSubStringOfUTF8String(const std::string& text,
                                                std::string::size_type start,
                                                std::string::size_type length);

    // Refreshes the layout components of the root's children, each of which lays out its own
    // children in turn. Does nothing for a null root or while the layout system is switched off.
    static void doLayout(Node* rootNode);
    static void changeLayoutSystemActiveState(bool active) { s_layoutSystemActive = active; }

    // Cap insets that fit in an image of `size`: an axis the rectangle overflows is zeroed.
    static Rect restrictCapInsetRect(const Rect& capInsets, const Size& size);

private:
    static bool s_layoutSystemActive;
};

} // namespace kite::ui
