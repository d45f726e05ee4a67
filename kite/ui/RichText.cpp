/*
 * Turns the element list into labels, sprites and callers' nodes, and positions them inside one
 * container node. Changing the list or the size mode just sets a dirty flag; formatText, reached
 * through adaptRenderers, does the work. It empties the container, gathers renderers into rows,
 * lets layoutOneRow or layoutRows position and add them, and ends in finishLayout, which sizes the
 * container and the widget. The rows hold plain pointers, so _rowRenderers keeps the renderers
 * alive until the container has them.
 */
#include "kite/ui/RichText.h"

#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/StringUtils.h"
#include "kite/scene/Sprite.h"
#include "kite/text/Label.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/Helper.h"
#include "kite/ui/RichElementCustomNode.h"
#include "kite/ui/RichElementImage.h"
#include "kite/ui/RichElementText.h"

#include <algorithm>
#include <new>

namespace kite::ui {

namespace {

// Renderers are drawn above anything else a script puts in the container.
const int kRendererZOrder = 1;

} // namespace

RichText* RichText::create()
{
    return autoreleasedOrNull(new (std::nothrow) RichText(),
                              [](RichText* richText) { return richText->init(); });
}

RichText::~RichText() = default;

std::string RichText::getDescription() const
{
    return "RichText";
}

void RichText::createRenderers()
{
    _elementRenderersContainer = Node::create();
    _elementRenderersContainer->setAnchorPoint(Vec2(0.5f, 0.5f));
    addProtectedChild(_elementRenderersContainer, 0, -1);
}

void RichText::insertElement(RichElement* element, int index)
{
    if (!element || index < 0 || index > static_cast<int>(_richElements.size()))
    {
        log("RichText: cannot insert %s at index %d of %d elements",
            element ? "an element" : "no element", index, static_cast<int>(_richElements.size()));
        return;
    }
    _richElements.insert(index, element);
    _formatTextDirty = true;
}

void RichText::pushBackElement(RichElement* element)
{
    if (!element)
    {
        log("RichText: cannot append no element");
        return;
    }
    _richElements.pushBack(element);
    _formatTextDirty = true;
}

void RichText::removeElement(int index)
{
    if (index < 0 || index >= static_cast<int>(_richElements.size()))
    {
        log("RichText: no element at index %d of %d", index,
            static_cast<int>(_richElements.size()));
        return;
    }
    _richElements.erase(index);
    _formatTextDirty = true;
}

void RichText::removeElement(RichElement* element)
{
    _richElements.eraseObject(element);
    _formatTextDirty = true;
}

void RichText::setAnchorPoint(const Vec2& anchorPoint)
{
    Widget::setAnchorPoint(anchorPoint);
    // Before createRenderers has run there is no container to move.
    if (!_elementRenderersContainer)
        return;
    _elementRenderersContainer->setAnchorPoint(anchorPoint);
    placeContainer();
}

// Reads _contentSize, so it has to run again after each change of the widget's size. With anchor
// (0.5, 0.5) and a 200 x 80 widget the container goes to (100, 40).
void RichText::placeContainer()
{
    // The container shares the widget's anchor, so it lies over the widget's content whatever
    // the anchor is.
    _elementRenderersContainer->setPosition(_anchorPoint.x * _contentSize.width,
                                            _anchorPoint.y * _contentSize.height);
}

void RichText::ignoreContentAdaptWithSize(bool ignore)
{
    // A call that changes nothing must not force a rebuild.
    if (_ignoreSize == ignore)
        return;
    // The two modes gather and position renderers differently, so a switch makes the present
    // layout stale.
    _formatTextDirty = true;
    Widget::ignoreContentAdaptWithSize(ignore);
}

Size RichText::getVirtualRendererSize() const
{
    // This is the size the last finishLayout gave the container: the row's extent in one-row mode,
    // the custom size when wrapping.
    return _elementRenderersContainer ? _elementRenderersContainer->getContentSize() : Size::ZERO;
}

void RichText::adaptRenderers()
{
    formatText();
}

void RichText::formatText()
{
    if (!_formatTextDirty || !_elementRenderersContainer)
        return;
    // Nodes of the caller's are only lent to the container: their actions must survive.
    _elementRenderersContainer->removeAllChildrenWithCleanup(false);
    _rows.clear();
    _rowRenderers.clear();
    // There has to be a row before the first renderer comes, because the code below uses
    // _rows.back() and _rows.front() without asking whether one exists. An empty element list
    // therefore gives one empty row.
    startRow();
    for (RichElement* element : _richElements)
    {
        if (_ignoreSize)
        {
            addRendererOnOneRow(element);
        }
        else if (element->getType() == RichElement::Type::TEXT)
        {
            auto* text = static_cast<RichElementText*>(element);
            placeText(text->getText(), text->getFontName(), text->getFontSize(), text->getColor(),
                      text->getOpacity());
        }
        else if (Node* node = makeNodeRenderer(element))
        {
            placeNode(node);
        }
    }
    if (_ignoreSize)
        layoutOneRow();
    else
        layoutRows();
    _formatTextDirty = false;
}

// Opens a row and resets the free width together, so that in wrapping mode _leftSpaceWidth
// describes the last row. One-row mode does not read it.
void RichText::startRow()
{
    _leftSpaceWidth = _customSize.width;
    _rows.emplace_back();
}

Label* RichText::makeLabel(const std::string& text, const std::string& fontName, float fontSize)
{
    if (FileUtils::getInstance()->isFileExist(fontName))
        return Label::createWithTTF(text, fontName, fontSize, Size::ZERO, TextHAlignment::LEFT,
                                    TextVAlignment::TOP);
    return Label::createWithSystemFont(text, fontName, fontSize, Size::ZERO, TextHAlignment::LEFT,
                                       TextVAlignment::TOP);
}

Node* RichText::makeNodeRenderer(RichElement* element) const
{
    if (element->getType() == RichElement::Type::IMAGE)
    {
        // An image that cannot be loaded has the texture cache's line, and is left out.
        return Sprite::create(static_cast<RichElementImage*>(element)->getFilePath());
    }
    // Both callers deal with text before they come here, so what is not an image is taken to be a
    // custom node. A new element type would need its own branch ahead of this cast.
    Node* node = static_cast<RichElementCustomNode*>(element)->getCustomNode();
    // A node scripts made by `new` holds none; one shown elsewhere cannot join this text too.
    if (!node || (node->getParent() && node->getParent() != _elementRenderersContainer))
    {
        log("RichText: a custom node that is missing or already has a parent is left out");
        return nullptr;
    }
    return node;
}

void RichText::addRendererOnOneRow(RichElement* element)
{
    Node* renderer = nullptr;
    if (element->getType() == RichElement::Type::TEXT)
    {
        auto* text = static_cast<RichElementText*>(element);
        renderer = makeLabel(text->getText(), text->getFontName(), text->getFontSize());
    }
    else
    {
        renderer = makeNodeRenderer(element);
    }
    if (!renderer)
        return;
    // Set here rather than in makeLabel, so that images and custom nodes take the element's look
    // as well.
    renderer->setColor(element->getColor());
    renderer->setOpacity(element->getOpacity());
    _rowRenderers.pushBack(renderer);
    _rows.back().push_back(renderer);
}

void RichText::placeNode(Node* node)
{
    // With 50 left and a node 80 wide the space falls to -30, so a new row starts; if rows are 300
    // wide, 220 remain. A node wider than a full row is still placed and leaves a negative space,
    // which sends the next element to a new row. The node keeps its own colour and opacity in this
    // mode.
    const float width = node->getContentSize().width;
    _leftSpaceWidth -= width;
    if (_leftSpaceWidth < 0)
    {
        startRow();
        _leftSpaceWidth -= width;
    }
    _rowRenderers.pushBack(node);
    _rows.back().push_back(node);
}

// Measures all the remaining text as one label, and when that is too wide places the estimated
// share and carries the rest to a new row. With characters of equal width, 40 of them 400 wide,
// 100 left and rows of 250: 40 x 100 / 400 = 10 go on this row, 30 x 250 / 300 = 25 on the next,
// and the last 5 fit whole.
void RichText::placeText(std::string text, const std::string& fontName, float fontSize,
                         const Color3B& color, std::uint8_t opacity)
{
    auto append = [&](Label* label) {
        label->setColor(color);
        label->setOpacity(opacity);
        _rowRenderers.pushBack(label);
        _rows.back().push_back(label);
    };
    // Every turn either ends, places at least one character, or starts an empty row (where the
    // next turn places at least one): the text always runs out.
    while (!text.empty())
    {
        // After an element that filled or overflowed the row, the text starts on a new one.
        if (!_rows.back().empty() && _leftSpaceWidth <= 0)
        {
            startRow();
            continue;
        }
        Label* whole = makeLabel(text, fontName, fontSize);
        if (!whole)
        {
            log("RichText: no label for a text in font \"%s\"; it is left out", fontName.c_str());
            return;
        }
        const float width = whole->getContentSize().width;
        const float spaceAfter = _leftSpaceWidth - width;
        // An exact fit leaves 0, so a following text starts a new row. A label without width is
        // taken as it is, which also keeps the division below away from zero.
        if (spaceAfter >= 0 || width <= 0)
        {
            _leftSpaceWidth = spaceAfter;
            append(whole);
            return;
        }
        // The share of the characters that fits, estimated from the widths: n x (s / w + 1) is
        // n x (space left) / w, multiplied out first in double so that a whole share stays whole,
        // where float's rounding made 30 x (-100 / 300 + 1) come to 19.9999 and kept 19.
        const int count = StringUtils::getCharacterCountInUTF8String(text);
        int fitting = static_cast<int>(count * static_cast<double>(_leftSpaceWidth) / width);
        // If not even one character fits beside earlier content, nothing is placed and the whole
        // text moves to a new row. On an empty row that would repeat forever, so one character is
        // forced: with a custom width of 0 each character gets a row of its own.
        fitting = std::clamp(fitting, 0, count);
        if (fitting == 0 && _rows.back().empty())
            fitting = 1;
        if (fitting > 0)
        {
            Label* first =
                makeLabel(Helper::getSubStringOfUTF8String(text, 0, fitting), fontName, fontSize);
            if (first)
                append(first);
        }
        text = Helper::getSubStringOfUTF8String(text, fitting, count - fitting);
        // A row is opened only for text that is left, since layoutRows takes the vertical space
        // off for an empty row too.
        if (!text.empty())
            startRow();
    }
}

// This mode fills the first row only. Renderers 40 x 20 and 25 x 30 go to x 0 and 40, and the
// container becomes 65 x 30.
void RichText::layoutOneRow()
{
    float x = 0;
    float height = 0;
    for (Node* renderer : _rows.front())
    {
        renderer->setAnchorPoint(Vec2::ZERO);
        renderer->setPosition(x, 0);
        _elementRenderersContainer->addChild(renderer, kRendererZOrder);
        const Size& size = renderer->getContentSize();
        x += size.width;
        height = std::max(height, size.height);
    }
    finishLayout(Size(x, height));
}

void RichText::layoutRows()
{
    // Rows are stacked downwards from the top edge, and the vertical space lies above each row,
    // the first included. For a height of 100, a space of 5 and rows 20 and 30 high, y is 75 and
    // then 40. Rows that do not fit get a negative y and are still added.
    float y = _customSize.height;
    for (const Row& row : _rows)
    {
        float rowHeight = 0;
        for (Node* renderer : row)
            rowHeight = std::max(rowHeight, renderer->getContentSize().height);
        y -= rowHeight + _verticalSpace;
        float x = 0;
        for (Node* renderer : row)
        {
            // Zero anchors make x and y the lower left corner, so renderers of different height
            // share the row's lower edge.
            renderer->setAnchorPoint(Vec2::ZERO);
            renderer->setPosition(x, y);
            _elementRenderersContainer->addChild(renderer, kRendererZOrder);
            x += renderer->getContentSize().width;
        }
    }
    finishLayout(_customSize);
}

void RichText::finishLayout(const Size& containerSize)
{
    _elementRenderersContainer->setContentSize(containerSize);
    // The renderers are children of the container by now, so the format's own lists can let go of
    // them.
    _rows.clear();
    _rowRenderers.clear();
    updateContentSizeFromRenderer(containerSize);
    // Comes last because it reads the content size that the call above may change.
    placeContainer();
}

} // namespace kite::ui
