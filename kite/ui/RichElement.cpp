/*
 * Fills in the three kinds of rich text element. The create functions allocate without throwing
 * and pass the new object, with a call to its own init, to a shared helper. That init runs the
 * base init for tag, colour and opacity, then stores the data of its kind. Only the custom node
 * kind can refuse its input, and only it holds a counted reference, which its destructor gives
 * back.
 */
#include "kite/ui/RichElement.h"

#include "kite/runtime/Log.h"
#include "kite/scene/Node.h"
#include "kite/ui/Autoreleased.h"
#include "kite/ui/RichElementCustomNode.h"
#include "kite/ui/RichElementImage.h"
#include "kite/ui/RichElementText.h"

#include <new>

namespace kite::ui {

bool RichElement::init(int tag, const Color3B& color, std::uint8_t opacity)
{
    _tag = tag;
    _color = color;
    _opacity = opacity;
    return true;
}

RichElementText* RichElementText::create(int tag, const Color3B& color, std::uint8_t opacity,
                                         const std::string& text, const std::string& fontName,
                                         float fontSize)
{
    return autoreleasedOrNull(new (std::nothrow) RichElementText(), [&](RichElementText* element) {
        return element->init(tag, color, opacity, text, fontName, fontSize);
    });
}

bool RichElementText::init(int tag, const Color3B& color, std::uint8_t opacity,
                           const std::string& text, const std::string& fontName, float fontSize)
{
    // The base init returns true in every case, so its result is not looked at.
    RichElement::init(tag, color, opacity);
    _text = text;
    _fontName = fontName;
    _fontSize = fontSize;
    return true;
}

RichElementImage* RichElementImage::create(int tag, const Color3B& color, std::uint8_t opacity,
                                           const std::string& filePath)
{
    return autoreleasedOrNull(
        new (std::nothrow) RichElementImage(),
        [&](RichElementImage* element) { return element->init(tag, color, opacity, filePath); });
}

bool RichElementImage::init(int tag, const Color3B& color, std::uint8_t opacity,
                            const std::string& filePath)
{
    RichElement::init(tag, color, opacity);
    _filePath = filePath;
    return true;
}

RichElementCustomNode::~RichElementCustomNode()
{
    if (_customNode)
        _customNode->release();
}

RichElementCustomNode* RichElementCustomNode::create(int tag, const Color3B& color,
                                                     std::uint8_t opacity, Node* customNode)
{
    return autoreleasedOrNull(new (std::nothrow) RichElementCustomNode(),
                              [&](RichElementCustomNode* element) {
                                  return element->init(tag, color, opacity, customNode);
                              });
}

bool RichElementCustomNode::init(int tag, const Color3B& color, std::uint8_t opacity,
                                 Node* customNode)
{
    // Checked before anything is written: a refused call leaves the element, and a node it already
    // holds, as they were.
    if (!customNode)
    {
        log("RichElementCustomNode: no node given");
        return false;
    }
    RichElement::init(tag, color, opacity);
    // Retaining before releasing matters when init is called again with the same node: a count of
    // 1 goes to 2 and back to 1, where the other order would reach 0 and destroy it.
    customNode->retain();
    if (_customNode)
        _customNode->release();
    _customNode = customNode;
    return true;
}

} // namespace kite::ui
