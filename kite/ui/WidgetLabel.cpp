/*
 * Scales a text widget's label over the widget's size and centres it, doing so only while the fit
 * is stale and a label exists.
 */
#include "kite/ui/WidgetLabel.h"
#include "kite/text/Label.h"

namespace kite::ui {

void WidgetLabel::fitIfStale(const Size& contentSize, bool ignoreSize)
{
    if (!fitStale || !renderer)
        return;
    // Cleared before the early return too, so a label without a size is not measured again until
    // the flag is set anew.
    fitStale = false;
    if (ignoreSize)
    {
        renderer->setScale(1.0f);
    }
    else
    {
        const Size labelSize = renderer->getContentSize();
        if (labelSize.width <= 0 || labelSize.height <= 0)
        {
            renderer->setScale(1.0f);
            return;
        }
        renderer->setScale(contentSize.width / labelSize.width,
                           contentSize.height / labelSize.height);
    }
    renderer->setPosition(Vec2(contentSize.width / 2, contentSize.height / 2));
}

Size WidgetLabel::size() const
{
    return renderer ? renderer->getContentSize() : Size::ZERO;
}

} // namespace kite::ui
