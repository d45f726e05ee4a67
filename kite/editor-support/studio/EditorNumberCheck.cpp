#include "kite/editor-support/studio/EditorNumberCheck.h"

#include "kite/runtime/Utils.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <vector>

namespace studio {

namespace {

// Attributes whose values are words or a user's texts, and event frames, whose value is the
// event's name: "info" or "nancy" there would otherwise read as a number.
bool carriesText(const tinyxml2::XMLElement& element, const char* name)
{
    if (std::strstr(element.Name(), "Event"))
        return true;
    for (const char* part : {"Name", "Text", "Path", "Plist", "Property", "UserData", "Event",
                             "Type", "Version", "ID"})
    {
        if (std::strstr(name, part))
            return true;
    }
    return false;
}

// Whether the number the readers take from the text (its leading number, as utils::atof reads
// it) is one a float cannot hold.
bool isNonFiniteNumber(const char* text)
{
    return !std::isfinite(static_cast<float>(kite::utils::atof(text)));
}

} // namespace

const tinyxml2::XMLAttribute* EditorNumberCheck::firstNonFinite(const tinyxml2::XMLElement& root,
                                                                const tinyxml2::XMLElement** owner)
{
    std::vector<const tinyxml2::XMLElement*> pending{&root};
    while (!pending.empty())
    {
        const tinyxml2::XMLElement* element = pending.back();
        pending.pop_back();
        for (const tinyxml2::XMLAttribute* attribute = element->FirstAttribute(); attribute;
             attribute = attribute->Next())
        {
            if (!carriesText(*element, attribute->Name()) && isNonFiniteNumber(attribute->Value()))
            {
                if (owner)
                    *owner = element;
                return attribute;
            }
        }
        for (const tinyxml2::XMLElement* child = element->LastChildElement(); child;
             child = child->PreviousSiblingElement())
            pending.push_back(child);
    }
    return nullptr;
}

} // namespace studio
