#pragma once

#include <unordered_set>

namespace kite::ui {

class Widget;

// One focus search, from the outermost findNextFocusedWidget call to its return. Every call of the
// search opens one; the outermost forgets what the last search saw. The widget-by-index search can
// wrap back to a widget it has already passed (focus-disabled widgets followed by children that are
// not widgets) and a layout can hand the search back and forth with its parent; the search notes
// both here so that it always ends.
class FocusSearch
{
public:
    FocusSearch();
    ~FocusSearch();
    FocusSearch(const FocusSearch&) = delete;
    FocusSearch& operator=(const FocusSearch&) = delete;

    // False when the search went so deep that it must stop where it is.
    bool canGoOn() const;
    // True the first time the widget-by-index search reaches the widget.
    static bool firstStepOnto(const Widget* widget);
    // True the first time a layout takes the search handed to it.
    static bool firstHandOverTo(const Widget* layout);

private:
    static int s_depth;
    static std::unordered_set<const Widget*> s_steppedOnto;
    static std::unordered_set<const Widget*> s_handedOverTo;
};

} // namespace kite::ui
