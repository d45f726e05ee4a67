#pragma once

#include "kite/runtime/Size.h"
#include "kite/runtime/Vector.h"
#include "kite/ui/LayoutManager.h"

#include <cstdint>
#include <string>

namespace kite::ui {

class RelativeLayoutParameter;
class Widget;

// Places each child widget that has a relative parameter inside the layout or next to a sibling
// named by its parameter. A widget waits for the sibling it names to be placed, so the pass is run
// once per widget; a widget whose sibling is never placed keeps its old position.
class RelativeLayoutManager : public LayoutManager
{
public:
    static RelativeLayoutManager* create();
    void doLayout(LayoutProtocol* layout) override;

private:
    RelativeLayoutManager() = default;

    // The widget's place before margins; false while the sibling it is placed against is not
    // placed yet.
    bool calculateFinalPosition(const Size& layoutSize, RelativeLayoutParameter* parameter);
    void applyMargin(const RelativeLayoutParameter* parameter);
    // The first collected widget whose relative parameter carries `name`; null for an empty name.
    Widget* findSibling(const std::string& name);

    std::int64_t _unplacedCount = 0;
    Vector<Widget*> _widgetChildren;
    Widget* _widget = nullptr;
    float _finalPositionX = 0;
    float _finalPositionY = 0;
    RelativeLayoutParameter* _relativeWidgetParameter = nullptr;
};

} // namespace kite::ui
