#include "kite/ui/FocusSearch.h"

#include "kite/runtime/Log.h"

namespace kite::ui {

namespace {
// Far beyond any real widget tree, yet well inside the stack.
constexpr int kMaxDepth = 2000;
} // namespace

int FocusSearch::s_depth = 0;
std::unordered_set<const Widget*> FocusSearch::s_steppedOnto;
std::unordered_set<const Widget*> FocusSearch::s_handedOverTo;

FocusSearch::FocusSearch()
{
    if (s_depth++ == 0)
    {
        s_steppedOnto.clear();
        s_handedOverTo.clear();
    }
}

FocusSearch::~FocusSearch()
{
    --s_depth;
}

bool FocusSearch::canGoOn() const
{
    if (s_depth <= kMaxDepth)
        return true;
    log("Widget: the focus search goes too deep; the focus stays where it is");
    return false;
}

bool FocusSearch::firstStepOnto(const Widget* widget)
{
    return s_steppedOnto.insert(widget).second;
}

bool FocusSearch::firstHandOverTo(const Widget* layout)
{
    return s_handedOverTo.insert(layout).second;
}

} // namespace kite::ui
