#pragma once

#include "kite/runtime/Mat4.h"

#include <cstddef>
#include <cstdint>

namespace kite {

class Renderer;
class TextFieldTTF;

// Watches a text field and may veto what it is about to do. Every question answers true to
// stop the field: not attach, not detach, not insert, not delete, or not draw itself (the
// delegate drew it). Not retained by the field.
class TextFieldDelegate
{
public:
    virtual ~TextFieldDelegate() = default;

    virtual bool onTextFieldAttach(TextFieldTTF* sender) { return false; }
    virtual bool onTextFieldDetach(TextFieldTTF* sender) { return false; }
    // `text` holds `length` bytes of UTF-8; a lone "\n" asks whether the delegate takes the
    // line break itself (true) or lets it end the editing.
    virtual bool onTextFieldInsert(TextFieldTTF* sender, const char* text, size_t length)
    {
        return false;
    }
    // `text` points at the `length` bytes of the last character, inside the field's input.
    virtual bool onTextFieldDelete(TextFieldTTF* sender, const char* text, size_t length)
    {
        return false;
    }
    virtual bool onTextFieldVisit(TextFieldTTF* sender, Renderer* renderer, const Mat4& transform,
                                  uint32_t flags)
    {
        return false;
    }
};

} // namespace kite
