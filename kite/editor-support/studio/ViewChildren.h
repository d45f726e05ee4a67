#pragma once

namespace kite {
class Node;
}

namespace studio {

// How a page or list view takes a child read from a file: a page view takes a panel as a page, a
// list view a widget as an item, without the shift by the parent's anchor that panels give their
// children. A file can name a child of any class under a view, so a child that is not of the kind
// the view takes is refused, with one log line, and left unattached.
class ViewChildren
{
public:
    enum class Result
    {
        NotAView,
        Attached,
        Refused
    };
    static Result attach(kite::Node* parent, kite::Node* child);
};

} // namespace studio
