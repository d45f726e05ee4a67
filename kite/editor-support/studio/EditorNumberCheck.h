#pragma once

namespace tinyxml2 {
class XMLAttribute;
class XMLElement;
} // namespace tinyxml2

namespace studio {

// Finds numbers an editor document cannot mean: NaN, infinities and values past a float's range
// ("nan", "-inf", "1e999"), which would build nodes of infinite scale or NaN positions.
class EditorNumberCheck
{
public:
    // The first attribute, depth first from the element, whose text reads as a number that is not
    // finite as a float, and the element that has it; null when there is none. Attributes that
    // carry text (names, paths, texts, events, user data) are never numbers, so a node named
    // "inf" passes.
    static const tinyxml2::XMLAttribute* firstNonFinite(const tinyxml2::XMLElement& root,
                                                        const tinyxml2::XMLElement** owner);
};

} // namespace studio
