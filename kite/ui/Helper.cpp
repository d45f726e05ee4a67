/*
 * Finds widgets in a tree, cuts UTF-8 text by characters, refreshes layout components and trims
 * cap insets. The three widget searches differ only in the test they hand to one recursive walk,
 * which stops at the first match. The text cut steps from lead byte to lead byte to turn character
 * positions into byte offsets.
 */
#include "kite/ui/Helper.h"
#include "kite/ui/LayoutComponent.h"
#include "kite/ui/Widget.h"

#include <functional>
#include <limits>

namespace kite::ui {

namespace {

Widget* seekWidget(Widget* root, const std::function<bool(Widget*)>& matches)
{
    if (!root)
        return nullptr;
    if (matches(root))
        return root;
    for (Node* child : root->getChildren())
    {
        // A child that is not a widget casts to null, and the call returns at once for null, which
        // is what prunes its subtree.
        if (Widget* found = seekWidget(dynamic_cast<Widget*>(child), matches))
            return found;
    }
    return nullptr;
}

// The byte count a UTF-8 lead byte announces; 0 for a byte no character can start with.
std::string::size_type utf8CharacterLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if ((lead & 0xE0) == 0xC0)
        return 2;
    if ((lead & 0xF0) == 0xE0)
        return 3;
    if ((lead & 0xF8) == 0xF0)
        return 4;
    // Reached by continuation bytes (10xxxxxx) and by 0xF8 and above.
    return 0;
}

} // namespace

Widget* Helper::seekWidgetByTag(Widget* root, int tag)
{
    return seekWidget(root, [tag](Widget* widget) { return widget->getTag() == tag; });
}

Widget* Helper::seekActionWidgetByActionTag(Widget* root, int tag)
{
    return seekWidget(root, [tag](Widget* widget) { return widget->getActionTag() == tag; });
}

Widget* Helper::seekWidgetByName(Widget* root, const std::string& name)
{
    return seekWidget(root, [&name](Widget* widget) { return widget->getName() == name; });
}

std::string Helper::getSubStringOfUTF8String(const std::string& text, std::string::size_type start,
                                             std::string::size_type length)
{
    if (length == 0)
        return "";
    // The largest size means no limit. It is kept out of the sum start + length, which would wrap
    // round, and end stays at the text's size.
    const bool toTheEnd = length == std::numeric_limits<std::string::size_type>::max();
    std::string::size_type begin = text.size();
    std::string::size_type end = text.size();
    std::string::size_type characters = 0;
    for (std::string::size_type at = 0; at < text.size(); ++characters)
    {
        const std::string::size_type bytes = utf8CharacterLength(text[at]);
        if (bytes == 0)
            return "";
        if (characters == start)
            begin = at;
        // For the bytes 61 C3 A9 62 with start 1 and length 1, character 1 sets begin to 1 and
        // character 2 sets end to 3, which cuts out C3 A9.
        if (!toTheEnd && characters == start + length)
            end = at;
        // A truncated last character ends with the text.
        at = bytes < text.size() - at ? at + bytes : text.size();
    }
    if (start >= characters)
        return "";
    return text.substr(begin, end - begin);
}

bool Helper::s_layoutSystemActive = true;

void Helper::doLayout(Node* rootNode)
{
    if (!rootNode || !s_layoutSystemActive)
        return;
    for (Node* child : rootNode->getChildren())
    {
        auto* component =
            dynamic_cast<LayoutComponent*>(child->getComponent(LayoutComponent::NAME));
        if (component && child->getParent())
            component->refreshLayout();
    }
}

Rect Helper::restrictCapInsetRect(const Rect& capInsets, const Size& size)
{
    Rect restricted = capInsets;
    // Only the sizes are compared: insets 30 wide in an image 20 wide are zeroed, insets 20 wide
    // stay.
    if (size.width < capInsets.size.width)
    {
        restricted.origin.x = 0;
        restricted.size.width = 0;
    }
    if (size.height < capInsets.size.height)
    {
        restricted.origin.y = 0;
        restricted.size.height = 0;
    }
    return restricted;
}

} // namespace kite::ui
