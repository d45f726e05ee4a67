/*
 * Tries the parent as a page view, then as a list view, and adds the child in the way that view
 * expects. The result tells the caller whether the child was taken, refused or still needs
 * ordinary attaching.
 */
#include "kite/editor-support/studio/ViewChildren.h"

#include "kite/runtime/Log.h"
#include "kite/ui/ListView.h"
#include "kite/ui/PageView.h"

namespace studio {

ViewChildren::Result ViewChildren::attach(kite::Node* parent, kite::Node* child)
{
    if (auto* pages = dynamic_cast<kite::ui::PageView*>(parent))
    {
        // A null child fails this cast too and is refused, logged with an empty name.
        auto* page = dynamic_cast<kite::ui::Layout*>(child);
        if (!page)
        {
            kite::log("a page view takes only panels as pages; its child \"%s\" is left out",
                      child ? child->getName().c_str() : "");
            return Result::Refused;
        }
        pages->addPage(page);
        return Result::Attached;
    }
    if (auto* list = dynamic_cast<kite::ui::ListView*>(parent))
    {
        auto* item = dynamic_cast<kite::ui::Widget*>(child);
        if (!item)
        {
            kite::log("a list view takes only widgets as items; its child \"%s\" is left out",
                      child ? child->getName().c_str() : "");
            return Result::Refused;
        }
        list->pushBackCustomItem(item);
        return Result::Attached;
    }
    // Reached for a null parent as well; the child has not been touched.
    return Result::NotAView;
}

} // namespace studio
