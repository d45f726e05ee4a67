#pragma once

#include "kite/editor-support/spine/runtime/spAttachment.h"

#include <map>
#include <memory>
#include <string>
#include <utility>

namespace spine {

// A named set of attachments, each kept under its slot's index and its name.
class spSkin
{
public:
    using Key = std::pair<int, std::string>;
    using Attachments = std::map<Key, std::unique_ptr<spAttachment>>;

    explicit spSkin(std::string name)
        : _name(std::move(name))
    {
    }

    const std::string& getName() const { return _name; }

    // Replaces an attachment of the same slot and name.
    void addAttachment(int slotIndex, const std::string& name,
                       std::unique_ptr<spAttachment> attachment)
    {
        _attachments[Key(slotIndex, name)] = std::move(attachment);
    }

    // Null when the skin has none of that name for the slot.
    spAttachment* getAttachment(int slotIndex, const std::string& name) const
    {
        const auto found = _attachments.find(Key(slotIndex, name));
        return found == _attachments.end() ? nullptr : found->second.get();
    }

    const Attachments& getAttachments() const { return _attachments; }

private:
    std::string _name;
    Attachments _attachments;
};

} // namespace spine
