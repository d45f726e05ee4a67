#include "kite/scene/CascadeBoundingBox.h"

#include "kite/runtime/AffineTransform.h"
#include "kite/scene/Node.h"

#include <vector>

namespace kite::utils {

namespace {

// Unions boxes that have area; the first one taken replaces the empty start rather than
// stretching it to the origin.
class BoxUnion
{
public:
    void add(const Rect& box)
    {
        if (box.size.width <= 0 || box.size.height <= 0)
            return;
        if (_merged)
        {
            _result.merge(box);
            return;
        }
        _result = box;
        _merged = true;
    }
    const Rect& result() const { return _result; }

private:
    Rect _result;
    bool _merged = false;
};

} // namespace

Rect getCascadeBoundingBox(Node* node)
{
    if (node == nullptr)
        return Rect::ZERO;
    BoxUnion boxes;
    for (Node* child : node->getChildren())
    {
        if (child != nullptr && child->isVisible())
            boxes.add(getCascadeBoundingBox(child));
    }
    const Size& size = node->getContentSize();
    if (size.width > 0 && size.height > 0)
    {
        boxes.add(RectApplyAffineTransform(Rect(0, 0, size.width, size.height),
                                           node->getNodeToWorldAffineTransform()));
    }
    return boxes.result();
}

} // namespace kite::utils
