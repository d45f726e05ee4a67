#pragma once

#include "kite/runtime/RetainedScope.h"
#include "kite/ui/Layout.h"

namespace kite::ui::contentdragging {

// The touch steps of a container that drags its own content (a scroll view, a page view): after
// the layout's own handling, a move drags and a release lets go, unless a child owns the touch;
// the end of every touch hands the touch back to the container.

template <class Container>
void touchMoved(Container* container, Touch* touch, Event* event)
{
    RetainedScope keepAlive(container);
    container->Layout::handleTouchMoved(touch, event);
    if (!container->isInterceptingTouch())
        container->handleMove(touch);
}

template <class Container>
void touchEnded(Container* container, Touch* touch, Event* event, bool cancelled)
{
    RetainedScope keepAlive(container);
    if (cancelled)
        container->Layout::handleTouchCancelled(touch, event);
    else
        container->Layout::handleTouchEnded(touch, event);
    if (!container->isInterceptingTouch())
        container->handleRelease(touch);
    container->setInterceptingTouch(false);
}

} // namespace kite::ui::contentdragging
