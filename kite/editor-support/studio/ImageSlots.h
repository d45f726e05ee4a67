#pragma once

#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/ImageResource.h"

#include <tinyxml2.h>

#include <array>
#include <cstddef>

namespace studio {

// The images of a widget class that has several of them, each named once per form: its key in
// UI files, its child element in editor documents, its field of the options table and the
// widget's setter. The readers handle every form through the one table, in its order.
template <class WidgetClass, class Options, size_t Count>
class ImageSlots
{
public:
    struct Slot
    {
        const char* jsonKey;
        const char* xmlChild;
        const flatbuffers::ResourceData* (Options::*field)() const;
        ImageResource::Setter<WidgetClass> setter;
    };
    using Table = std::array<Slot, Count>;
    using Images = std::array<ImageResource, Count>;

    explicit constexpr ImageSlots(const Table& slots)
        : _slots(slots)
    {
    }

    // The images from the `first` on, in table order.
    void loadJson(WidgetClass* widget, const rapidjson::Value& options, size_t first = 0) const
    {
        for (size_t i = first; i < Count; ++i)
            ImageResource::fromJson(options, _slots[i].jsonKey)
                .loadInto(ImageResource::loaderOf(widget, _slots[i].setter));
    }
    // False when the key names none of the images.
    bool loadBinary(WidgetClass* widget, const CsbLoader* loader, const stExpCsbNode& child,
                    const char* key) const
    {
        for (const Slot& slot : _slots)
            if (CsbNodeReader::isKey(key, slot.jsonKey))
            {
                ImageResource::fromBinary(loader, child)
                    .loadInto(ImageResource::loaderOf(widget, slot.setter));
                return true;
            }
        return false;
    }
    // False when the child names none of the images.
    bool readXml(Images& images, const tinyxml2::XMLElement& child,
                 const ImageResource::TypeFromText& typeFromText,
                 flatbuffers::FlatBufferBuilder& builder) const
    {
        for (size_t i = 0; i < Count; ++i)
            if (CsbNodeReader::isKey(child.Name(), _slots[i].xmlChild))
            {
                images[i].readImageXml(child, typeFromText, builder);
                return true;
            }
        return false;
    }

    Images fromTable(const Options& options) const
    {
        Images images;
        for (size_t i = 0; i < Count; ++i)
            images[i] = ImageResource::fromTable((options.*_slots[i].field)());
        return images;
    }
    static std::array<flatbuffers::Offset<flatbuffers::ResourceData>, Count>
    build(const Images& images, flatbuffers::FlatBufferBuilder& builder)
    {
        std::array<flatbuffers::Offset<flatbuffers::ResourceData>, Count> tables;
        for (size_t i = 0; i < Count; ++i)
            tables[i] = images[i].build(builder);
        return tables;
    }
    bool allComplete(const Options& options) const
    {
        for (const Slot& slot : _slots)
            if (!ImageResource::isComplete((options.*slot.field)()))
                return false;
        return true;
    }
    void loadOrMarkMissing(WidgetClass* widget, const Images& images) const
    {
        for (size_t i = 0; i < Count; ++i)
            images[i].loadOrMarkMissing(widget, ImageResource::loaderOf(widget, _slots[i].setter));
    }

private:
    Table _slots;
};

} // namespace studio
