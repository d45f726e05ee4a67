/*
 * Turns Spine skeleton JSON text into an spSkeletonData, using an atlas to find pictures and one
 * scale factor for lengths. The public calls hand the text to a Reader, which parses it into a
 * rapidjson document and fills one data object section by section. Bones come first, because later
 * sections store indices looked up by name in what has already been read; animations come last,
 * because they refer to bones, slots, constraints, skins and events. Helpers report trouble by
 * writing a message to the shared error string and returning false, and read then returns null.
 * Small lookup functions at the top supply fallbacks for missing or mistyped members.
 */
#include "kite/editor-support/spine/runtime/spSkeletonJson.h"

#include "kite/editor-support/spine/runtime/Allocation.h"
#include "kite/editor-support/spine/runtime/RuntimeHooks.h"
#include "kite/editor-support/spine/runtime/spAtlas.h"
#include "kite/editor-support/spine/runtime/spAttachmentTimeline.h"
#include "kite/editor-support/spine/runtime/spBoneTimeline.h"
#include "kite/editor-support/spine/runtime/spColorTimeline.h"
#include "kite/editor-support/spine/runtime/spDeformTimeline.h"
#include "kite/editor-support/spine/runtime/spDrawOrderTimeline.h"
#include "kite/editor-support/spine/runtime/spEventTimeline.h"
#include "kite/editor-support/spine/runtime/spIkConstraintTimeline.h"
#include "kite/editor-support/spine/runtime/spBoundingBoxAttachment.h"
#include "kite/editor-support/spine/runtime/spMeshAttachment.h"
#include "kite/editor-support/spine/runtime/spRegionAttachment.h"
#include "kite/editor-support/spine/runtime/spSkinnedMeshAttachment.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/RapidJsonHeaders.h"

#include <algorithm>
#include <cmath>

namespace spine {

namespace {

using Json = rapidjson::Value;

// A missing key and a value of the wrong type are treated alike: both give the fallback without a
// message. FindMember needs a JSON object, so callers check IsObject before coming here. A string
// such as "12" is not converted and also yields the fallback.
float numberOf(const Json& object, const char* key, float fallback)
{
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsNumber() ? found->value.GetFloat()
                                                                  : fallback;
}

// Accepts only JSON true or false; a number such as 1 gives the fallback.
bool booleanOf(const Json& object, const char* key, bool fallback)
{
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsBool() ? found->value.GetBool() : fallback;
}

// Copies the text with its stored length, so the result does not depend on the document living on.
// JSON null, a number or an absent key gives the fallback, which callers use to treat an empty
// result as "not named".
std::string textOf(const Json& object, const char* key, const std::string& fallback = "")
{
    const auto found = object.FindMember(key);
    return found != object.MemberEnd() && found->value.IsString()
               ? std::string(found->value.GetString(), found->value.GetStringLength())
               : fallback;
}

// A whole number held to a range an int can take, so odd files cannot overflow the cast.
int integerOf(const Json& object, const char* key, int fallback)
{
    // The number passes through numberOf first, so fractions are cut toward zero by the cast: 2.7
    // becomes 2 and -2.7 becomes -2. A value of 1e12 is held to 1000000000, which still fits a
    // 32-bit int, and a value that is infinite as a float gives the fallback.
    const float value = numberOf(object, key, static_cast<float>(fallback));
    return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1e9f, 1e9f)) : fallback;
}

// The pointer leads into the parsed document and is good only while that document lives and is not
// changed. Null means that the key is absent; a key whose value is JSON null still gives a
// non-null pointer, so callers must check the type themselves.
const Json* memberOf(const Json& object, const char* key)
{
    const auto found = object.FindMember(key);
    return found == object.MemberEnd() ? nullptr : &found->value;
}

// Returns 0 to 15 for a digit in either letter case, and -1 for other characters, which parseColor
// uses to detect bad text.
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// "rrggbbaa" as four floats.
bool parseColor(const std::string& text, spColor& color)
{
    // The exact length makes the indexing below valid, since the loop reads characters 0 to 7.
    // Six-digit colours without alpha are therefore rejected.
    if (text.size() != 8)
        return false;
    // Channels are gathered here first, so a bad digit late in the text leaves the caller's colour
    // untouched.
    float channels[4];
    for (int i = 0; i < 4; ++i)
    {
        const int high = hexDigit(text[static_cast<std::size_t>(i * 2)]);
        const int low = hexDigit(text[static_cast<std::size_t>(i * 2 + 1)]);
        if (high < 0 || low < 0)
            return false;
        // Each pair of digits maps 0 to 255 onto 0 to 1. For "ff8000ff" the pairs are 255, 128, 0
        // and 255, giving 1, about 0.502, 0 and 1.
        channels[i] = static_cast<float>(high * 16 + low) / 255.0f;
    }
    color = {channels[0], channels[1], channels[2], channels[3]};
    return true;
}

} // namespace

// One reading: the data being built, the file's name for messages, and the first refusal.
class spSkeletonJson::Reader
{
public:
    // The atlas, file name and error string are held by reference, so all three must outlive the
    // reader.
    Reader(const spAtlas& atlas, float scale, const std::string& fileName, std::string& error)
        : _atlas(atlas)
        , _scale(scale)
        , _fileName(fileName)
        , _error(error)
    {
    }

    // Builds the data and gives it to the caller, or returns null when parsing or one of the
    // section readers fails. The length is passed to the parser, so the text need not end in a
    // zero byte.
    std::unique_ptr<spSkeletonData> read(const char* json, std::size_t length)
    {
        // The section readers work with pointers into this document, so it has to stay alive until
        // the last of them returns. What they keep is copied into the skeleton data, and the
        // document can go when this method ends.
        rapidjson::Document document;
        // Iterative: deeply nested text must not exhaust the stack.
        document.Parse<rapidjson::kParseIterativeFlag>(json, length);
        if (document.HasParseError())
            return refuse(std::string("it does not parse (")
                          + rapidjson::GetParseError_En(document.GetParseError()) + " at offset "
                          + std::to_string(document.GetErrorOffset()) + ")");
        // The lookups below call FindMember on the root, which is valid only for a JSON object.
        if (!document.IsObject())
            return refuse("its root is not an object");
        _data = std::make_unique<spSkeletonData>();
        // The order matters. Constraints and slots look up bones, skins look up slots and check
        // bone indices against the bone list, and animations look up all of these plus events.
        // Moving a section ahead of one it depends on would make its names appear unknown. The ||
        // chain stops at the first reader that returns false.
        if (!readBones(document) || !readIkConstraints(document) || !readSlots(document)
            || !readSkins(document) || !readEvents(document) || !readAnimations(document))
            return nullptr;
        // A member is not moved implicitly on return, and a unique_ptr cannot be copied, so the
        // move must be written out. It leaves _data empty, and a further read would start with a
        // new object.
        return std::move(_data);
    }

private:
    // A list that must be an array when present.
    bool arrayOf(const Json& object, const char* key, const Json*& list)
    {
        // An absent key returns true with list set to null, so callers have to test the pointer
        // before using it.
        list = memberOf(object, key);
        if (list != nullptr && !list->IsArray())
            return fail(std::string("\"") + key + "\" is not an array");
        return true;
    }

    // An absent colour returns true and leaves the value the caller passed in, so the type's own
    // default stands. A colour that is present but malformed fails, with owner at the front of the
    // message.
    bool readColor(const Json& object, spColor& color, const std::string& owner)
    {
        const Json* text = memberOf(object, "color");
        if (text == nullptr)
            return true;
        if (!text->IsString() || !parseColor(text->GetString(), color))
            return fail(owner + ": color is not rrggbbaa");
        return true;
    }

    // Appends bones in file order, and a bone's position in that list is the index that slots,
    // constraints, skinned vertices and timelines store. Reordering the list afterwards would
    // break all of those references.
    bool readBones(const Json& root)
    {
        const Json* bones = nullptr;
        if (!arrayOf(root, "bones", bones) || bones == nullptr)
            return true;
        for (const Json& bone : bones->GetArray())
        {
            if (!bone.IsObject() || textOf(bone, "name").empty())
                return fail("a bone has no name");
            spBoneData data;
            data.name = textOf(bone, "name");
            const std::string parent = textOf(bone, "parent");
            if (!parent.empty())
            {
                // Only bones read so far count: a parent must come before its children.
                data.parentIndex = _data->findBoneIndex(parent);
                if (data.parentIndex < 0)
                    return fail("bone \"" + data.name + "\": parent \"" + parent
                                + "\" is unknown or comes after it");
            }
            // The file's scale applies to lengths and positions only. With a scale of 0.5, an x of
            // 20 becomes 10, while rotation and the scale factors are kept as written. Missing
            // scale factors default to 1 because 0 would collapse the bone.
            data.length = numberOf(bone, "length", 0) * _scale;
            data.x = numberOf(bone, "x", 0) * _scale;
            data.y = numberOf(bone, "y", 0) * _scale;
            data.rotation = numberOf(bone, "rotation", 0);
            data.scaleX = numberOf(bone, "scaleX", 1);
            data.scaleY = numberOf(bone, "scaleY", 1);
            data.inheritScale = booleanOf(bone, "inheritScale", true);
            data.inheritRotation = booleanOf(bone, "inheritRotation", true);
            _data->bones.push_back(std::move(data));
        }
        return true;
    }

    // Resolves the names in each constraint to bone indices, so the whole bone list must be
    // complete by now. A constraint controls one bone or a parent and child pair.
    bool readIkConstraints(const Json& root)
    {
        const Json* constraints = nullptr;
        if (!arrayOf(root, "ik", constraints) || constraints == nullptr)
            return true;
        for (const Json& item : constraints->GetArray())
        {
            if (!item.IsObject())
                return fail("an ik constraint is not an object");
            spIkConstraintData constraint;
            constraint.name = textOf(item, "name");
            const std::string owner = "ik constraint \"" + constraint.name + "\"";
            const Json* bones = nullptr;
            // After this call bones is either null or an array, which is what makes Empty and Size
            // valid on the next check.
            if (!arrayOf(item, "bones", bones))
                return false;
            if (bones == nullptr || bones->Empty() || bones->Size() > 2)
                return fail(owner + ": \"bones\" names neither one bone nor two");
            for (const Json& bone : bones->GetArray())
            {
                // An entry that is not a string is given -1, so it is refused by the same test as
                // an unknown name.
                const int index = bone.IsString() ? _data->findBoneIndex(bone.GetString()) : -1;
                if (index < 0)
                    return fail(owner + ": a bone it names is unknown");
                constraint.boneIndices.push_back(index);
            }
            const std::vector<int>& chain = constraint.boneIndices;
            // The pair must be listed parent first. If bone 4 has bone 3 as its parent, the list
            // 3, 4 passes, while 4, 3 is refused, and so is a grandchild in second place.
            if (chain.size() == 2
                && _data->bones[static_cast<std::size_t>(chain[1])].parentIndex != chain[0])
                return fail(owner + ": its second bone is not a child of its first");
            const std::string target = textOf(item, "target");
            constraint.targetIndex = _data->findBoneIndex(target);
            if (constraint.targetIndex < 0)
                return fail(owner + ": target bone \"" + target + "\" is unknown");
            constraint.mix = numberOf(item, "mix", 1);
            // The flag is stored as a sign: 1 for true or absent, -1 for false. The constraint
            // timelines use the same encoding for their keys.
            constraint.bendDirection = booleanOf(item, "bendPositive", true) ? 1 : -1;
            _data->ikConstraints.push_back(std::move(constraint));
        }
        return true;
    }

    // Each slot is tied to a bone that has already been read, and its place in the list is the
    // index used by skins, by timelines and by draw order keys.
    bool readSlots(const Json& root)
    {
        const Json* slots = nullptr;
        if (!arrayOf(root, "slots", slots) || slots == nullptr)
            return true;
        for (const Json& slot : slots->GetArray())
        {
            if (!slot.IsObject() || textOf(slot, "name").empty())
                return fail("a slot has no name");
            spSlotData data;
            data.name = textOf(slot, "name");
            const std::string bone = textOf(slot, "bone");
            data.boneIndex = _data->findBoneIndex(bone);
            if (data.boneIndex < 0)
                return fail("slot \"" + data.name + "\": bone \"" + bone + "\" is unknown");
            if (!readColor(slot, data.color, "slot \"" + data.name + "\""))
                return false;
            // The attachment name is stored as text and is not checked here, because skins are
            // read after slots. An empty string means that the slot names none.
            data.attachmentName = textOf(slot, "attachment");
            data.additiveBlending = booleanOf(slot, "additive", false);
            _data->slots.push_back(std::move(data));
        }
        return true;
    }

    // The section nests three levels of objects: skin name, slot name, then attachment name.
    // Attachments are filed under the slot's index, so the slots must have been read first.
    bool readSkins(const Json& root)
    {
        const Json* skins = memberOf(root, "skins");
        if (skins == nullptr)
            return true;
        if (!skins->IsObject())
            return fail("\"skins\" is not an object");
        for (const auto& skinEntry : skins->GetObject())
        {
            auto skin = std::make_unique<spSkin>(skinEntry.name.GetString());
            if (!skinEntry.value.IsObject())
                return fail("skin \"" + skin->getName() + "\" is not an object");
            for (const auto& slotEntry : skinEntry.value.GetObject())
            {
                const std::string slotName = slotEntry.name.GetString();
                const int slotIndex = _data->findSlotIndex(slotName);
                if (slotIndex < 0)
                    return fail("skin \"" + skin->getName() + "\": slot \"" + slotName
                                + "\" is unknown");
                if (!slotEntry.value.IsObject())
                    return fail("skin \"" + skin->getName() + "\": slot \"" + slotName
                                + "\" is not an object");
                for (const auto& attachmentEntry : slotEntry.value.GetObject())
                {
                    const std::string name = attachmentEntry.name.GetString();
                    std::unique_ptr<spAttachment> attachment;
                    if (!readAttachment(name, slotName, attachmentEntry.value, attachment))
                        return false;
                    // readAttachment can succeed without producing anything, for example when the
                    // atlas lacks the region. Such an entry is simply not added, and deform keys
                    // that refer to it later find no attachment.
                    if (attachment)
                        skin->addAttachment(slotIndex, name, std::move(attachment));
                }
            }
            // The raw pointer is taken before the unique_ptr is moved into the list; it stays
            // valid because the move transfers ownership without relocating the skin. The skins
            // list owns the object, and defaultSkin only points at it. If two entries are called
            // "default", the later one is kept here.
            if (skin->getName() == "default")
                _data->defaultSkin = skin.get();
            _data->skins.push_back(std::move(skin));
        }
        return true;
    }

    // Collects the named definitions with their default values, which event keys in animations
    // start from and may override. An entry whose value is not an object still defines the event,
    // with the values a new spEventData has.
    bool readEvents(const Json& root)
    {
        const Json* events = memberOf(root, "events");
        if (events == nullptr)
            return true;
        if (!events->IsObject())
            return fail("\"events\" is not an object");
        for (const auto& entry : events->GetObject())
        {
            spEventData event;
            event.name = entry.name.GetString();
            if (entry.value.IsObject())
            {
                event.intValue = static_cast<int>(numberOf(entry.value, "int", 0));
                event.floatValue = numberOf(entry.value, "float", 0);
                event.stringValue = textOf(entry.value, "string");
            }
            _data->events.push_back(std::move(event));
        }
        return true;
    }

    // Each animation gathers its timelines and its duration through the same two variables, which
    // the six readers extend in turn. All names are resolved against the finished skeleton
    // sections.
    bool readAnimations(const Json& root)
    {
        const Json* animations = memberOf(root, "animations");
        if (animations == nullptr)
            return true;
        if (!animations->IsObject())
            return fail("\"animations\" is not an object");
        for (const auto& entry : animations->GetObject())
        {
            const std::string name = entry.name.GetString();
            if (!entry.value.IsObject())
                return fail("animation \"" + name + "\" is not an object");
            Timelines timelines;
            // Starts at 0 and is raised by checkKeys to the latest key time found in any of the
            // animation's lists, so an animation without keys has a duration of 0.
            float duration = 0;
            // The inner readers have already put their reason in _error. The message is rebuilt as
            // a new string with the animation's name in front before fail assigns it, so the inner
            // text is kept.
            if (!readBoneTimelines(entry.value, timelines, duration)
                || !readSlotTimelines(entry.value, timelines, duration)
                || !readEventTimeline(entry.value, timelines, duration)
                || !readDrawOrderTimeline(entry.value, timelines, duration)
                || !readIkConstraintTimelines(entry.value, timelines, duration)
                || !readDeformTimelines(entry.value, timelines, duration))
                return fail("animation \"" + name + "\": " + _error);
            _data->animations.push_back(
                std::make_unique<spAnimation>(name, std::move(timelines), duration));
        }
        return true;
    }

    using Timelines = std::vector<std::unique_ptr<spTimeline>>;

    // The keys of one timeline, when the owner has them.
    bool keyList(const Json& owner, const char* key, const std::string& what, const Json*& keys,
                 float& duration)
    {
        // Assigns keys on every call, so a caller may reuse one pointer for several lists without
        // seeing an old value. An absent list succeeds with null; a present one has been checked
        // by the time this returns true.
        keys = memberOf(owner, key);
        return keys == nullptr || checkKeys(*keys, what, duration);
    }

    // An array of objects with finite, non-decreasing times; the last time may lengthen the
    // animation.
    bool checkKeys(const Json& keys, const std::string& what, float& duration)
    {
        if (!keys.IsArray())
            return fail(what + " is not an array");
        // Starting from 0 also rules out negative times. Times 0, 0.5, 0.5, 1.2 pass, since equal
        // neighbours are allowed, but 0.5 followed by 0.2 fails. A key without a time counts as 0,
        // so it is valid only while no later time has come before it.
        float previous = 0;
        for (const Json& item : keys.GetArray())
        {
            if (!item.IsObject())
                return fail(what + " holds a key that is not an object");
            const float time = numberOf(item, "time", 0);
            if (!std::isfinite(time) || time < previous)
                return fail(what + " has a key whose time is out of order");
            previous = time;
        }
        // With last times of 1.2 here and 2 from an earlier list, the duration stays 2. An empty
        // array leaves previous at 0 and changes nothing.
        duration = std::max(duration, previous);
        return true;
    }

    // "stepped", four Bézier control values, or linear when absent.
    template <typename CurvedTimeline>
    static void readCurve(const Json& item, int key, CurvedTimeline& timeline)
    {
        // Call this after the key itself has been set, with the same index. A curve in another
        // form, such as an array of three numbers, is ignored instead of refused, and the key
        // keeps the timeline's initial curve.
        const Json* curve = memberOf(item, "curve");
        if (curve == nullptr)
            return;
        if (curve->IsString() && std::string(curve->GetString()) == "stepped")
            timeline.curve().setStepped(key);
        else if (curve->IsArray() && curve->Size() == 4 && (*curve)[0].IsNumber()
                 && (*curve)[1].IsNumber() && (*curve)[2].IsNumber() && (*curve)[3].IsNumber())
            timeline.curve().setBezier(key, (*curve)[0].GetFloat(), (*curve)[1].GetFloat(),
                                       (*curve)[2].GetFloat(), (*curve)[3].GetFloat());
    }

    // Produces up to three timelines per bone, one for each property that has keys. Keys have
    // passed checkKeys before they are used, so the loops can treat each item as an object.
    bool readBoneTimelines(const Json& animation, Timelines& timelines, float& duration)
    {
        const Json* bones = memberOf(animation, "bones");
        if (bones == nullptr)
            return true;
        if (!bones->IsObject())
            return fail("\"bones\" is not an object");
        // The table drives one loop for all three properties. The fallback is what a missing x or
        // y means: no movement for translation, and a factor of 1 for scale. A negative scale
        // entry is a marker, not a multiplier; it selects the file's scale below.
        static const struct
        {
            const char* key;
            spBoneTimeline::Property property;
            float fallback;
            float scale;
        } properties[] = {{"rotate", spBoneTimeline::Property::Rotate, 0, 1},
                          {"translate", spBoneTimeline::Property::Translate, 0, -1},
                          {"scale", spBoneTimeline::Property::Scale, 1, 1}};
        for (const auto& boneEntry : bones->GetObject())
        {
            const std::string boneName = boneEntry.name.GetString();
            const int boneIndex = _data->findBoneIndex(boneName);
            if (boneIndex < 0 || !boneEntry.value.IsObject())
                return fail("bone \"" + boneName + "\" is unknown or not an object");
            for (const auto& property : properties)
            {
                const Json* keys = nullptr;
                if (!keyList(boneEntry.value, property.key,
                             "bone \"" + boneName + "\" " + property.key, keys, duration))
                    return false;
                if (keys == nullptr || keys->Empty())
                    continue;
                // Translations are lengths and take the file's scale.
                const float factor = property.scale < 0 ? _scale : property.scale;
                // The timeline is created with its final key count, and the loop then fills
                // indices 0 to count - 1.
                auto timeline = std::make_unique<spBoneTimeline>(property.property, boneIndex,
                                                                 static_cast<int>(keys->Size()));
                int key = 0;
                for (const Json& item : keys->GetArray())
                {
                    const float time = numberOf(item, "time", 0);
                    // Rotation has a single value, so the angle goes in the first place and 0 in
                    // the second. Angles are not multiplied by the factor.
                    if (property.property == spBoneTimeline::Property::Rotate)
                        timeline->setKey(key, time, numberOf(item, "angle", 0), 0);
                    else
                        timeline->setKey(key, time, numberOf(item, "x", property.fallback) * factor,
                                         numberOf(item, "y", property.fallback) * factor);
                    // The index is advanced here, after both the key and its curve have used it.
                    // Incrementing in the setKey calls above would attach each curve to the
                    // following key.
                    readCurve(item, key++, *timeline);
                }
                timelines.push_back(std::move(timeline));
            }
        }
        return true;
    }

    // Colour and attachment keys become separate timelines, each created only when its list is
    // present and has entries.
    bool readSlotTimelines(const Json& animation, Timelines& timelines, float& duration)
    {
        const Json* slots = memberOf(animation, "slots");
        if (slots == nullptr)
            return true;
        if (!slots->IsObject())
            return fail("\"slots\" is not an object");
        for (const auto& slotEntry : slots->GetObject())
        {
            const std::string slotName = slotEntry.name.GetString();
            const int slotIndex = _data->findSlotIndex(slotName);
            if (slotIndex < 0 || !slotEntry.value.IsObject())
                return fail("slot \"" + slotName + "\" is unknown or not an object");
            const Json* keys = nullptr;
            if (!keyList(slotEntry.value, "color", "slot \"" + slotName + "\" color", keys,
                         duration))
                return false;
            if (keys != nullptr && !keys->Empty())
            {
                auto timeline =
                    std::make_unique<spColorTimeline>(slotIndex, static_cast<int>(keys->Size()));
                int key = 0;
                for (const Json& item : keys->GetArray())
                {
                    // A fresh colour is made for each key, so a key without one gets the type's
                    // default and not the previous key's colour.
                    spColor color;
                    if (!readColor(item, color, "slot \"" + slotName + "\" color key"))
                        return false;
                    timeline->setKey(key, numberOf(item, "time", 0), color);
                    readCurve(item, key++, *timeline);
                }
                timelines.push_back(std::move(timeline));
            }
            // This overwrites keys, so what the colour list left there does not carry over.
            if (!keyList(slotEntry.value, "attachment", "slot \"" + slotName + "\" attachment",
                         keys, duration))
                return false;
            if (keys != nullptr && !keys->Empty())
            {
                auto timeline = std::make_unique<spAttachmentTimeline>(
                    slotIndex, static_cast<int>(keys->Size()));
                int key = 0;
                // A null or absent name hides the slot.
                for (const Json& item : keys->GetArray())
                    timeline->setKey(key++, numberOf(item, "time", 0), textOf(item, "name"));
                timelines.push_back(std::move(timeline));
            }
        }
        return true;
    }

    // All event keys of an animation share one timeline, unlike bones and slots, which get one per
    // target.
    bool readEventTimeline(const Json& animation, Timelines& timelines, float& duration)
    {
        const Json* keys = nullptr;
        if (!keyList(animation, "events", "\"events\"", keys, duration))
            return false;
        if (keys == nullptr || keys->Empty())
            return true;
        auto timeline = std::make_unique<spEventTimeline>();
        for (const Json& item : keys->GetArray())
        {
            const std::string name = textOf(item, "name");
            const spEventData* definition = _data->findEvent(name);
            if (definition == nullptr)
                return fail("event \"" + name + "\" is not defined");
            // The event is built from its definition, and each field then serves as its own
            // fallback. If the definition says 5 and the key has no "int", the event carries 5; a
            // key with "int" 7 carries 7.
            spEvent event(*definition);
            event.intValue = integerOf(item, "int", event.intValue);
            event.floatValue = numberOf(item, "float", event.floatValue);
            event.stringValue = textOf(item, "string", event.stringValue);
            timeline->addKey(numberOf(item, "time", 0), event);
        }
        timelines.push_back(std::move(timeline));
        return true;
    }

    bool readDrawOrderTimeline(const Json& animation, Timelines& timelines, float& duration)
    {
        // Both spellings are accepted, and "draworder" is preferred when a file has the two.
        // Messages use the lower-case form in either case.
        const char* key = memberOf(animation, "draworder") != nullptr ? "draworder" : "drawOrder";
        const Json* keys = nullptr;
        if (!keyList(animation, key, "\"draworder\"", keys, duration))
            return false;
        if (keys == nullptr || keys->Empty())
            return true;
        auto timeline = std::make_unique<spDrawOrderTimeline>();
        const int slotCount = static_cast<int>(_data->slots.size());
        for (const Json& item : keys->GetArray())
        {
            // A key without an offsets array passes on an empty order.
            std::vector<int> order;
            const Json* offsets = memberOf(item, "offsets");
            if (offsets != nullptr && offsets->IsArray())
            {
                std::vector<std::pair<int, int>> moves;
                for (const Json& move : offsets->GetArray())
                {
                    if (!move.IsObject())
                        return fail("a draw order offset is not an object");
                    // An unknown slot is not refused at this point; its negative index goes into
                    // the list, and the check after orderFromOffsets reports it.
                    moves.emplace_back(_data->findSlotIndex(textOf(move, "slot")),
                                       integerOf(move, "offset", 0));
                }
                order = spDrawOrderTimeline::orderFromOffsets(slotCount, moves);
                // An empty result is a refusal only if moves were given. With no moves there is
                // nothing to misplace, so whatever came back is accepted.
                if (order.empty() && !moves.empty())
                    return fail("a draw order key moves an unknown slot or out of the list");
            }
            timeline->addKey(numberOf(item, "time", 0), std::move(order));
        }
        timelines.push_back(std::move(timeline));
        return true;
    }

    // "ik": constraint name, keys of "mix" and "bendPositive".
    bool readIkConstraintTimelines(const Json& animation, Timelines& timelines, float& duration)
    {
        const Json* constraints = memberOf(animation, "ik");
        if (constraints == nullptr)
            return true;
        if (!constraints->IsObject())
            return fail("\"ik\" is not an object");
        for (const auto& entry : constraints->GetObject())
        {
            const std::string name = entry.name.GetString();
            const std::string what = "ik keys of constraint \"" + name + "\"";
            const int index = _data->findIkConstraintIndex(name);
            if (index < 0)
                return fail(what + ": the constraint is unknown");
            // The entry's value is the key list itself, with no inner name to look up, so
            // checkKeys is called directly. It also proves the value is an array, which Empty,
            // Size and GetArray below rely on.
            if (!checkKeys(entry.value, what, duration))
                return false;
            if (entry.value.Empty())
                continue;
            auto timeline = std::make_unique<spIkConstraintTimeline>(
                index, static_cast<int>(entry.value.Size()));
            int key = 0;
            for (const Json& item : entry.value.GetArray())
            {
                // A key that omits either member means full mix and a positive bend, the same
                // defaults as in the constraint's own definition.
                timeline->setKey(key, numberOf(item, "time", 0), numberOf(item, "mix", 1),
                                 booleanOf(item, "bendPositive", true) ? 1 : -1);
                readCurve(item, key++, *timeline);
            }
            timelines.push_back(std::move(timeline));
        }
        return true;
    }

    // "ffd": skin name, slot name, mesh name, keys.
    bool readDeformTimelines(const Json& animation, Timelines& timelines, float& duration)
    {
        const Json* skins = memberOf(animation, "ffd");
        if (skins == nullptr)
            return true;
        if (!skins->IsObject())
            return fail("\"ffd\" is not an object");
        for (const auto& skinEntry : skins->GetObject())
        {
            const std::string skinName = skinEntry.name.GetString();
            // The mesh is looked up in the skin named here, so the skins have to be complete
            // before animations are read.
            const spSkin* skin = _data->findSkin(skinName);
            if (skin == nullptr || !skinEntry.value.IsObject())
                return fail("deform keys of skin \"" + skinName + "\": unknown or not an object");
            for (const auto& slotEntry : skinEntry.value.GetObject())
            {
                const std::string slotName = slotEntry.name.GetString();
                const int slotIndex = _data->findSlotIndex(slotName);
                if (slotIndex < 0 || !slotEntry.value.IsObject())
                    return fail("deform keys of slot \"" + slotName
                                + "\": unknown or not an object");
                for (const auto& meshEntry : slotEntry.value.GetObject())
                    if (!readDeformTimeline(*skin, slotIndex, meshEntry.name.GetString(),
                                            meshEntry.value, timelines, duration))
                        return false;
            }
        }
        return true;
    }

    // Each key: "offset" (the first vertex float it moves), "vertices" (offsets from the setup
    // values, file lengths) and "curve".
    bool readDeformTimeline(const spSkin& skin, int slotIndex, const std::string& name,
                            const Json& keys, Timelines& timelines, float& duration)
    {
        const std::string what = "deform keys of mesh \"" + name + "\"";
        // The keys are checked before the attachment is looked up. Malformed keys are thus
        // refused, and key times count toward the duration, even when the mesh was left out.
        if (!checkKeys(keys, what, duration))
            return false;
        const spAttachment* attachment = skin.getAttachment(slotIndex, name);
        // A mesh left out of the skin (its atlas region is missing, which was logged) keeps
        // nothing to deform.
        if (attachment == nullptr || keys.Empty())
            return true;
        // Stays null for a skinned mesh, where only the number of movable floats is known here.
        // For a plain mesh it points into the mesh's own vertex vector, which must not be resized
        // while that pointer is in use.
        const float* setup = nullptr;
        std::size_t floatCount = 0;
        if (attachment->getType() == spAttachmentType::Mesh)
        {
            const auto& mesh = static_cast<const spMeshAttachment&>(*attachment);
            setup = mesh.vertices.data();
            floatCount = mesh.vertices.size();
        }
        else if (attachment->getType() == spAttachmentType::SkinnedMesh)
            floatCount =
                static_cast<const spSkinnedMeshAttachment&>(*attachment).deformableFloatCount();
        else
            return fail(what + ": it is not a mesh");
        auto timeline = std::make_unique<spDeformTimeline>(slotIndex, *attachment, setup,
                                                           static_cast<int>(floatCount),
                                                           static_cast<int>(keys.Size()));
        int key = 0;
        for (const Json& item : keys.GetArray())
        {
            std::vector<float> offsets;
            // Offsets are lengths, so they take the file's scale just as the mesh vertices did. A
            // key without "vertices" succeeds with an empty list and moves nothing.
            if (!readFloats(item, "vertices", _scale, offsets, what))
                return false;
            const int start = integerOf(item, "offset", 0);
            // The sign is tested first, because a negative start would wrap to a huge value in the
            // unsigned sum. With 8 vertex floats, an offset of 4 with 4 values ends at 8 and
            // passes, while an offset of 6 with 4 values reaches 10 and is refused.
            if (start < 0 || static_cast<std::size_t>(start) + offsets.size() > floatCount)
                return fail(what + ": a key runs past its " + std::to_string(floatCount)
                            + " vertex floats");
            // The offsets are moved into the call, so they must not be read after it; the range
            // check has to come first.
            timeline->setKey(key, numberOf(item, "time", 0), start, std::move(offsets));
            readCurve(item, key++, *timeline);
        }
        timelines.push_back(std::move(timeline));
        return true;
    }

    // False refuses the file; true with no attachment leaves this one out.
    bool readAttachment(const std::string& name, const std::string& slotName, const Json& map,
                        std::unique_ptr<spAttachment>& attachment)
    {
        const std::string owner = "attachment \"" + name + "\" of slot \"" + slotName + "\"";
        if (!map.IsObject())
            return fail(owner + " is not an object");
        const std::string type = textOf(map, "type", "region");
        // The atlas name is chosen in order: "path", then "name", then the key under which the
        // skin lists the attachment. An entry "head" with only a "name" of "face/head" looks for
        // the region "face/head" but is still filed as "head".
        const std::string path = textOf(map, "path", textOf(map, "name", name));
        // A bounding box has no picture, so it returns before the atlas lookup and is never left
        // out for a missing region.
        if (type == "boundingbox")
        {
            auto box = std::make_unique<spBoundingBoxAttachment>(name);
            if (!readFloats(map, "vertices", _scale, box->vertices, owner))
                return false;
            attachment = std::move(box);
            return true;
        }
        // An unfamiliar type is logged and skipped, and the rest of the file is still read.
        if (type != "region" && type != "mesh" && type != "skinnedmesh")
        {
            kite::log("spine: %s: %s has type \"%s\", which is not read; left out",
                      _fileName.c_str(), owner.c_str(), type.c_str());
            return true;
        }
        // The result may be null. The attachment is nevertheless read in full, so malformed
        // content refuses the file whether or not the atlas has the picture; the check at the end
        // then drops it.
        const spAtlasRegion* region = _atlas.findRegion(path);
        if (type == "region")
        {
            auto picture = std::make_unique<spRegionAttachment>(name);
            picture->path = path;
            picture->x = numberOf(map, "x", 0) * _scale;
            picture->y = numberOf(map, "y", 0) * _scale;
            picture->scaleX = numberOf(map, "scaleX", 1);
            picture->scaleY = numberOf(map, "scaleY", 1);
            picture->rotation = numberOf(map, "rotation", 0);
            // Width and height are lengths and take the scale, and so does the default: with a
            // scale of 0.5, a missing width becomes 16.
            picture->width = numberOf(map, "width", 32) * _scale;
            picture->height = numberOf(map, "height", 32) * _scale;
            if (!readColor(map, picture->color, owner))
                return false;
            picture->configure(region);
            attachment = std::move(picture);
        }
        else if (type == "mesh")
        {
            auto mesh = std::make_unique<spMeshAttachment>(name);
            mesh->path = path;
            if (!readFloats(map, "vertices", _scale, mesh->vertices, owner)
                || !readFloats(map, "uvs", 1, mesh->regionUVs, owner)
                || !readColor(map, mesh->color, owner))
                return false;
            // Both arrays hold two floats per vertex, so they must match in length and be even.
            // Eight floats in each describe four vertices, and triangle indices may then run from
            // 0 to 3.
            if (mesh->vertices.size() != mesh->regionUVs.size() || mesh->vertices.size() % 2 != 0)
                return fail(owner + ": uvs and vertices differ in length");
            if (!readTriangles(map, mesh->vertices.size() / 2, mesh->triangles, owner))
                return false;
            mesh->hullLength = static_cast<int>(numberOf(map, "hull", 0));
            mesh->configure(region);
            attachment = std::move(mesh);
        }
        else
        {
            auto mesh = std::make_unique<spSkinnedMeshAttachment>(name);
            mesh->path = path;
            // The uvs must be read before the skinned vertices, because readSkinnedVertices
            // compares its vertex count with them. That comparison also rules out an odd number of
            // uvs, so halving the size for the triangles is exact.
            if (!readFloats(map, "uvs", 1, mesh->regionUVs, owner)
                || !readColor(map, mesh->color, owner) || !readSkinnedVertices(map, *mesh, owner)
                || !readTriangles(map, mesh->regionUVs.size() / 2, mesh->triangles, owner))
                return false;
            mesh->hullLength = static_cast<int>(numberOf(map, "hull", 0));
            mesh->configure(region);
            attachment = std::move(mesh);
        }
        if (region == nullptr)
        {
            kite::log("spine: %s: the atlas has no region \"%s\" for %s; left out",
                      _fileName.c_str(), path.c_str(), owner.c_str());
            // Dropping the finished attachment while returning true tells readSkins to go on
            // without it.
            attachment.reset();
        }
        return true;
    }

    // Appends to out and multiplies each number by the given scale; callers pass 1 for values that
    // are not plain lengths. An absent list succeeds and adds nothing, so callers that need values
    // must compare sizes themselves.
    bool readFloats(const Json& map, const char* key, float scale, std::vector<float>& out,
                    const std::string& owner)
    {
        const Json* list = memberOf(map, key);
        if (list == nullptr)
            return true;
        if (!list->IsArray())
            return fail(owner + ": \"" + key + "\" is not an array");
        // The length is bounded before memory is reserved for it.
        if (list->Size() > kMaxMeshVertices * 2 * 5)
            return fail(owner + ": \"" + key + "\" is too long");
        out.reserve(list->Size());
        for (const Json& item : list->GetArray())
        {
            if (!item.IsNumber() || !std::isfinite(item.GetDouble()))
                return fail(owner + ": \"" + key + "\" holds something other than a number");
            out.push_back(item.GetFloat() * scale);
        }
        return true;
    }

    // Needs the final vertex count, so it runs after the vertices or uvs have been read and their
    // sizes agreed.
    bool readTriangles(const Json& map, std::size_t vertexCount, std::vector<std::uint16_t>& out,
                       const std::string& owner)
    {
        if (vertexCount > kMaxMeshVertices)
            return fail(owner + ": more than " + std::to_string(kMaxMeshVertices) + " vertices");
        const Json* list = memberOf(map, "triangles");
        if (list == nullptr)
            return true;
        if (!list->IsArray())
            return fail(owner + ": \"triangles\" is not an array");
        out.reserve(list->Size());
        for (const Json& item : list->GetArray())
        {
            // IsUint turns away negative numbers, fractions and strings, and with four vertices an
            // index of 4 is already too large. The cast to 16 bits below keeps the value only as
            // long as kMaxMeshVertices is not above 65536.
            if (!item.IsUint() || item.GetUint() >= vertexCount)
                return fail(owner + ": a triangle index lies past its "
                            + std::to_string(vertexCount) + " vertices");
            out.push_back(static_cast<std::uint16_t>(item.GetUint()));
        }
        return true;
    }

    // Per vertex: a bone count, then that many (bone index, x, y, weight) groups.
    bool readSkinnedVertices(const Json& map, spSkinnedMeshAttachment& mesh,
                             const std::string& owner)
    {
        std::vector<float> values;
        // The list mixes counts, bone indices, positions and weights, so it is read with a scale
        // of 1. Scaling everything here would corrupt the counts and indices; the positions are
        // scaled one by one further down.
        if (!readFloats(map, "vertices", 1, values, owner))
            return false;
        const std::size_t boneCount = _data->bones.size();
        std::size_t vertexCount = 0;
        for (std::size_t i = 0; i < values.size();)
        {
            const float count = values[i++];
            // Each influence takes four values, so the count must be whole and its groups must fit
            // in what is left. In a list of nine values starting with 2, eight remain and 2 * 4
            // fits exactly; a 3 would need twelve and is refused. This lets the inner loop read
            // values[i] to values[i + 3] without more checks.
            if (count < 0 || count != std::floor(count)
                || static_cast<double>(count) * 4 > static_cast<double>(values.size() - i))
                return fail(owner + ": a vertex's bone count runs past the end of \"vertices\"");
            // The bones array interleaves counts and indices, while weights holds x, y and weight
            // for each influence. A vertex bound to bones 0 and 3 adds 2, 0, 3 to bones and six
            // floats to weights. A reader of the mesh has to walk both arrays together.
            mesh.bones.push_back(static_cast<int>(count));
            for (int b = 0; b < static_cast<int>(count); ++b, i += 4)
            {
                const float bone = values[i];
                // Indices refer to positions in the bone list built earlier. With five bones, 0 to
                // 4 pass, while 5, 1.5 and -1 are refused.
                if (bone < 0 || bone != std::floor(bone) || bone >= static_cast<float>(boneCount))
                    return fail(owner + ": a vertex names bone "
                                + std::to_string(static_cast<long>(bone)) + " past the skeleton's "
                                + std::to_string(boneCount) + " bones");
                mesh.bones.push_back(static_cast<int>(bone));
                // Only x and y are lengths, so the weight that follows them is stored unscaled.
                mesh.weights.push_back(values[i + 1] * _scale);
                mesh.weights.push_back(values[i + 2] * _scale);
                mesh.weights.push_back(values[i + 3]);
            }
            ++vertexCount;
        }
        // Two uv floats belong to each vertex: three vertices need exactly six.
        if (vertexCount * 2 != mesh.regionUVs.size())
            return fail(owner + ": uvs and vertices differ in length");
        return true;
    }

    // Returning false lets callers record the reason and leave in one statement. The message
    // replaces what was there, so a caller that wants to add context must include the old text, as
    // readAnimations does.
    bool fail(const std::string& reason)
    {
        _error = reason;
        return false;
    }

    // The counterpart of fail for read, whose result is a pointer and not a bool.
    std::unique_ptr<spSkeletonData> refuse(const std::string& reason)
    {
        fail(reason);
        return nullptr;
    }

    const spAtlas& _atlas;
    float _scale;
    const std::string& _fileName;
    std::string& _error;
    // Owns the partly built skeleton while reading runs. If read gives up, the pieces are
    // destroyed along with the reader.
    std::unique_ptr<spSkeletonData> _data;
};

// Reads text already in memory; name is used only in log messages. The error string is cleared at
// the start, so a message from an earlier call does not remain.
std::unique_ptr<spSkeletonData>
spSkeletonJson::readSkeletonData(const char* json, std::size_t length, const std::string& name)
{
    _error.clear();
    if (json == nullptr || length == 0)
    {
        _error = "it is empty";
        return nullptr;
    }
    // The reader lives only for this call and writes its messages straight into this object's
    // _error, so two reads through the same object must not overlap.
    Reader reader(_atlas, _scale, name, _error);
    return reader.read(json, length);
}

std::unique_ptr<spSkeletonData> spSkeletonJson::readSkeletonDataFile(const std::string& path)
{
    _error.clear();
    int length = 0;
    // The buffer belongs to this function once the call succeeds, and it has to be handed to
    // release. On failure nothing is parsed, and _error was passed along to receive the reason.
    char* json = readRuntimeFile(path.c_str(), &length, &_error);
    if (json == nullptr)
        return nullptr;
    std::unique_ptr<spSkeletonData> data =
        readSkeletonData(json, static_cast<std::size_t>(length), path);
    // The buffer can go now, even though the data is still in use: the parser was given const text
    // and copied its strings, and the readers copied them again into the skeleton. This point is
    // reached whether or not the read succeeded.
    release(json);
    return data;
}

} // namespace spine
