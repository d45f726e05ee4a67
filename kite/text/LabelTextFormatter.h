#pragma once

namespace kite {

class Label;

// The passes of a label's layout, working on the label's letters and text directly.
class LabelTextFormatter
{
public:
    LabelTextFormatter() = delete;

    // Places every unit of the text (pen, line breaks, vertical alignment, margin clipping) and
    // sets the content size; false for an empty text.
    static bool placeLetters(Label* label);
    // Inserts line breaks into the text so that lines fit the maximum line width: at word
    // boundaries, anywhere when the label allows it, and between CJK letters always.
    static bool wrapLines(Label* label);
    // Moves each line to the horizontal alignment within the content width.
    static bool alignLines(Label* label);
};

} // namespace kite
