#pragma once

#include "kite/runtime/Color3B.h"
#include "kite/runtime/Ref.h"

#include <cstdint>

namespace kite::ui {

// One piece of a rich text's content: a run of text, an image or a node of the caller's. Each
// kind carries its own data; the common part is a tag, a colour and an opacity.
class RichElement : public Ref
{
public:
    enum class Type
    {
        TEXT = 0,
        IMAGE = 1,
        CUSTOM = 2,
    };

    // Scripts construct elements without init: colour black, opacity 0.
    RichElement() = default;

    bool init(int tag, const Color3B& color, std::uint8_t opacity);

    Type getType() const { return _type; }
    int getTag() const { return _tag; }
    const Color3B& getColor() const { return _color; }
    std::uint8_t getOpacity() const { return _opacity; }

protected:
    explicit RichElement(Type type)
        : _type(type)
    {
    }

    Type _type = Type::TEXT;
    int _tag = 0;
    Color3B _color = Color3B(0, 0, 0);
    std::uint8_t _opacity = 0;
};

} // namespace kite::ui
