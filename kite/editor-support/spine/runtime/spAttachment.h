#pragma once

#include <string>

namespace spine {

// The kinds of attachment, numbered as the engine's nodes read them.
enum class spAttachmentType
{
    Region = 0,
    BoundingBox = 1,
    Mesh = 2,
    SkinnedMesh = 3,
};

// What a slot shows: a picture, a mesh or an outline. Owned by its skin.
class spAttachment
{
public:
    virtual ~spAttachment() = default;
    spAttachment(const spAttachment&) = delete;
    spAttachment& operator=(const spAttachment&) = delete;

    const std::string& getName() const { return _name; }
    spAttachmentType getType() const { return _type; }

protected:
    spAttachment(std::string name, spAttachmentType type)
        : _name(std::move(name))
        , _type(type)
    {
    }

private:
    std::string _name;
    spAttachmentType _type;
};

} // namespace spine
