#pragma once

#include "kite/runtime/Vector.h"
#include "kite/ui/RichElement.h"
#include "kite/ui/Widget.h"

#include <string>
#include <vector>

namespace kite {
class Label;
}

namespace kite::ui {

// Lays out a list of elements (runs of text in their own font and colour, images, nodes) left to
// right: on one row that sets the widget's size (ignore size on, the default), or wrapped into
// the widget's custom width, each row sitting on its lower edge. The renderers are rebuilt the
// next time the widget is drawn after a change.
class RichText : public Widget
{
public:
    // Without init, as scripts construct it: it lays nothing out until init makes its container.
    RichText() = default;
    static RichText* create();
    ~RichText() override;

    std::string getDescription() const override;

    // Index 0 ... element count; a null element or another index is refused with a log line.
    void insertElement(RichElement* element, int index);
    // A null element is refused with a log line.
    void pushBackElement(RichElement* element);
    // Index 0 ... count - 1; another index is refused with a log line.
    void removeElement(int index);
    // Removes the first occurrence; a missing element still marks the layout stale.
    void removeElement(RichElement* element);
    // Taken into account at the next format only.
    void setVerticalSpace(float space) { _verticalSpace = space; }
    float getVerticalSpace() const { return _verticalSpace; }
    const Vector<RichElement*>& getElements() const { return _richElements; }

    // Rebuilds the renderers when the elements or the size mode changed.
    void formatText();
    bool isFormatDirty() const { return _formatTextDirty; }
    // What the last format laid out; null before init.
    Node* getRenderersContainer() const { return _elementRenderersContainer; }

    void setAnchorPoint(const Vec2& anchorPoint) override;
    using Node::setAnchorPoint;
    void ignoreContentAdaptWithSize(bool ignore) override;
    Size getVirtualRendererSize() const override;

protected:
    void createRenderers() override;
    void adaptRenderers() override;

private:
    using Row = std::vector<Node*>;

    void startRow();
    // One-row mode: every element's renderer, in the element's colour and opacity.
    void addRendererOnOneRow(RichElement* element);
    // Wrapping mode: an image or node goes on the current row when it fits, else on a new one.
    void placeNode(Node* node);
    void placeText(std::string text, const std::string& fontName, float fontSize,
                   const Color3B& color, std::uint8_t opacity);
    void layoutOneRow();
    void layoutRows();
    void finishLayout(const Size& containerSize);
    void placeContainer();
    // Null (logged) for an image that cannot be loaded, or a custom node that lies elsewhere.
    Node* makeNodeRenderer(RichElement* element) const;
    static Label* makeLabel(const std::string& text, const std::string& fontName, float fontSize);

    bool _formatTextDirty = true;
    Vector<RichElement*> _richElements;
    // The rows of the format running now; the renderers stay alive in `_rowRenderers`.
    std::vector<Row> _rows;
    Vector<Node*> _rowRenderers;
    float _leftSpaceWidth = 0;
    float _verticalSpace = 0;
    Node* _elementRenderersContainer = nullptr;
};

} // namespace kite::ui
