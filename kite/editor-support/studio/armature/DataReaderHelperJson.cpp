// The JSON form of armature files: radians, y pointing up, content-scaled positions.

#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/armature/ArmatureDecodeSupport.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/DataReaderHelper.h"
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"

namespace studio {

using decode::Owned;

namespace {

const JsonValueHelper& helper()
{
    return *JsonValueHelper::getInstance();
}

// A null from the helper becomes an empty string, because building a std::string from a null
// pointer is undefined. Callers therefore can't tell an absent key from an empty one, and
// decodeArmature tests for both with one empty() call.
std::string stringOf(const rapidjson::Value& json, const char* key)
{
    const char* text = helper().getStringValue(json, key);
    return text ? text : "";
}

// Bones and frames of files before version 1.1 may be arrays that hold their colour first.
enum class Elements
{
    Objects,
    Nodes,
};

// Each element of the member array, in order, until visit returns false; false then. A member
// that is there but is no array, or an element of another kind than asked, refuses the file: a
// file of the wrong shape would otherwise register nothing, or empty objects, without a word.
template <class Visit>
bool forEachElement(const rapidjson::Value& json, const char* key,
                    DataReaderHelper::DecodeContext* context, Visit visit,
                    Elements kind = Elements::Objects)
{
    const rapidjson::Value& member = helper().getSubDictionary(json, key);
    // A null member counts as success without a visit, so optional lists such as "display_data" or
    // "texture_data" may be left out of a file.
    if (member.IsNull())
        return true;
    // The comma operator drops the result of refuse and returns false, so the reason is recorded
    // on the context and the caller's loop stops in one statement.
    if (!member.IsArray())
        return context->refuse(std::string("\"") + key + "\" is not an array"), false;
    for (rapidjson::SizeType i = 0; i < member.Size(); ++i)
    {
        // Arrays pass only where the caller asked for Nodes, which "bone_data" and "frame_data"
        // do. The other lists read their elements by key and need objects.
        const bool fits = member[i].IsObject() || (kind == Elements::Nodes && member[i].IsArray());
        if (!fits)
            return context->refuse("element " + std::to_string(i) + " of \"" + key
                                   + "\" is not an object"),
                   false;
        // The visitors that return false do so after a decode call came back null, by which time
        // the context already holds the reason, so nothing is added here.
        if (!visit(member[i]))
            return false;
    }
    return true;
}

// Channels that are missing count as 255: a colour holding just "r": 128 gives a = 255, r = 128, g
// = 255, b = 255. Setting usesColor marks the node as having a colour of its own, so call this
// only when the file really supplies one.
void readColor(BaseData* node, const rapidjson::Value& color)
{
    node->a = helper().getIntValue(color, "a", 255);
    node->r = helper().getIntValue(color, "r", 255);
    node->g = helper().getIntValue(color, "g", 255);
    node->b = helper().getIntValue(color, "b", 255);
    node->usesColor = true;
}

} // namespace

// Runs the whole decode: parse, then armatures, animations and textures, then the queue of sprite
// sheets. The decoded objects collect in the context. On a refusal the function returns early and
// the sheet queue is left untouched.
void DataReaderHelper::addDataFromJson(const std::string& content, DecodeContext* context)
{
    // A refusal can come after earlier elements were already pushed to the context. The guard is
    // declared ahead of the first return so that its scope covers every exit below.
    const decode::DropObjectsIfRefused<DecodeContext> dropWhenRefused(context);
    const char* text = content.data();
    size_t length = content.size();
    // The length test comes first so that shorter content is not read past its end. Skipping the
    // UTF-8 byte order mark also shifts the offset reported below: an error at byte 10 of such a
    // file is reported as 7.
    if (length >= 3 && std::equal(text, text + 3, "\xEF\xBB\xBF"))
    {
        text += 3;
        length -= 3;
    }
    rapidjson::Document document;
    // Iterative, so that deep nesting in a hostile file cannot exhaust the stack.
    document.Parse<rapidjson::kParseIterativeFlag>(text, length);
    if (document.HasParseError())
    {
        context->refuse("the JSON does not parse at offset "
                        + std::to_string(document.GetErrorOffset()));
        return;
    }
    // A bare array, string or number is valid JSON and gets past the parse check, but the sections
    // below are looked up by key and need an object.
    if (!document.IsObject())
    {
        context->refuse("the JSON document is not an object");
        return;
    }

    // Must be read before any section, because decodeNode and decodeBoneDisplay multiply positions
    // by it. With a scale of 0.5 and a positionReadScale of 1, an x of 40 becomes 20.
    context->contentScale = helper().getFloatValue(document, "content_scale", 1.0f);
    // The order of the three sections matters. decodeArmature leaves its version in
    // context->armatureVersion, and the animation decoders read it from there to choose the frame
    // layout. The && chain stops at the first section that fails.
    const bool whole =
        forEachElement(document, "armature_data", context,
                       [&](const rapidjson::Value& element) {
                           ArmatureData* armature = decodeArmature(element, context);
                           if (armature)
                               context->armatures.push_back(armature);
                           return armature != nullptr;
                       })
        && forEachElement(document, "animation_data", context,
                          [&](const rapidjson::Value& element) {
                              AnimationData* animation = decodeAnimation(element, context);
                              if (animation)
                                  context->animations.push_back(animation);
                              return animation != nullptr;
                          })
        && forEachElement(document, "texture_data", context, [&](const rapidjson::Value& element) {
               TextureData* texture = decodeTexture(element, context);
               if (texture)
                   context->textures.push_back(texture);
               return texture != nullptr;
           });
    // Both tests are needed. decodeBone and decodeTexture ignore the result of their inner
    // forEachElement, so a misshapen "display_data" or "contour_data" marks the context as refused
    // while whole stays true.
    if (!whole || context->refused())
        return;
    // Absent sections are accepted one by one, so a JSON object with none of them would otherwise
    // load as an empty success.
    if (context->armatures.empty() && context->animations.empty() && context->textures.empty())
    {
        context->refuse("it holds no armature, animation or texture");
        return;
    }
    if (!context->loadsSpriteSheets())
        return;
    context->skipsParticleSheets = true;
    const rapidjson::Value& sheets = helper().getSubDictionary(document, "config_file_path");
    // With IsArray in the loop condition, an absent or misshapen list gives no rounds and no
    // refusal, unlike the sections above. An entry that is not a string ends the list, and the
    // names queued before it stay.
    for (rapidjson::SizeType i = 0; sheets.IsArray() && i < sheets.Size(); ++i)
    {
        if (!sheets[i].IsString())
            break;
        context->configFileQueue.push(decode::withoutExtension(sheets[i].GetString()));
    }
}

ArmatureData* DataReaderHelper::decodeArmature(const rapidjson::Value& json, DecodeContext* context)
{
    Owned<ArmatureData> armature = decode::make<ArmatureData>();
    armature->name = stringOf(json, "name");
    // Armatures are found by name: one without a name could never be used.
    if (armature->name.empty())
        return context->refuse("an armature has no name");
    // The default of 0.1 lies below both version limits used here, 0.3 and 1.1. An armature
    // without a version is thus read in the oldest layout: frames carry durations, and a colour is
    // the first element of an array.
    armature->dataVersion = helper().getFloatValue(json, "version", 0.1f);
    // Has to be set before the bones are decoded, since decodeNode reads it to find the colour.
    context->armatureVersion = armature->dataVersion;
    const bool whole = forEachElement(
        json, "bone_data", context,
        [&](const rapidjson::Value& element) {
            Owned<BoneData> bone(decodeBone(element, context));
            if (bone)
                armature->addBoneData(bone.get());
            return bone != nullptr;
        },
        Elements::Nodes);
    // release() hands the finished armature to the caller. On failure the pointer is not released,
    // so the partly built armature stays with Owned and ends with it.
    return whole ? armature.release() : nullptr;
}

// Fills the part that bones and frames share. Positions take the reader's scale and the file's
// content scale, while skews and scales are stored as read. Scales default to 1, so a node without
// them keeps its size.
void DataReaderHelper::decodeNode(BaseData* node, const rapidjson::Value& json,
                                  DecodeContext* context)
{
    const float positionScale = positionReadScale * context->contentScale;
    node->x = helper().getFloatValue(json, "x") * positionScale;
    node->y = helper().getFloatValue(json, "y") * positionScale;
    node->zOrder = helper().getIntValue(json, "z");
    node->skewX = helper().getFloatValue(json, "kX");
    node->skewY = helper().getFloatValue(json, "kY");
    node->scaleX = helper().getFloatValue(json, "cX", 1.0f);
    node->scaleY = helper().getFloatValue(json, "cY", 1.0f);
    // From version 1.1 on the colour is a member named "color"; before that it is element 0 of a
    // node written as an array. If neither is found, usesColor keeps the value it was constructed
    // with.
    if (context->armatureVersion >= 1.1f)
    {
        if (helper().checkObjectExist(json, "color"))
            readColor(node, helper().getSubDictionary(json, "color"));
    }
    else if (json.IsArray() && !json.Empty())
    {
        readColor(node, json[0]);
    }
}

BoneData* DataReaderHelper::decodeBone(const rapidjson::Value& json, DecodeContext* context)
{
    Owned<BoneData> bone = decode::make<BoneData>();
    decodeNode(bone.get(), json, context);
    bone->name = stringOf(json, "name");
    bone->parentName = stringOf(json, "parent");
    // The result is not checked here. A wrong shape still marks the context as refused, and
    // addDataFromJson tests that once the sections are done. The display needs no null check, as
    // decodeBoneDisplay returns an object for every type.
    forEachElement(json, "display_data", context, [&](const rapidjson::Value& element) {
        Owned<DisplayData> display(decodeBoneDisplay(element, context));
        bone->addDisplayData(display.get());
        return true;
    });
    return bone.release();
}

// Picks the class of display from "displayType": 0 or absent is a sprite with an optional skin, 1
// an armature, 2 a particle. The caller owns the returned object.
DisplayData* DataReaderHelper::decodeBoneDisplay(const rapidjson::Value& json,
                                                 DecodeContext* context)
{
    const int type = helper().getIntValue(json, "displayType", 0);
    Owned<DisplayData> display;
    switch (type)
    {
    case 0:
    {
        Owned<SpriteDisplayData> sprite = decode::make<SpriteDisplayData>();
        sprite->displayName = stringOf(json, "name");
        // Index 0 takes the first entry of "skin_data"; later entries are not read. Without one,
        // skinData keeps its constructed values.
        const rapidjson::Value& skin = helper().getSubDictionary(json, "skin_data", 0);
        if (!skin.IsNull())
        {
            const float positionScale = positionReadScale * context->contentScale;
            BaseData& skinData = sprite->skinData;
            skinData.x = helper().getFloatValue(skin, "x") * positionScale;
            skinData.y = helper().getFloatValue(skin, "y") * positionScale;
            skinData.scaleX = helper().getFloatValue(skin, "cX", 1.0f);
            skinData.scaleY = helper().getFloatValue(skin, "cY", 1.0f);
            // Absent skews are no turn, as in the binary form.
            skinData.skewX = helper().getFloatValue(skin, "kX");
            skinData.skewY = helper().getFloatValue(skin, "kY");
        }
        display.reset(sprite.release());
        break;
    }
    case 1:
        display.reset(new ArmatureDisplayData());
        display->displayName = stringOf(json, "name");
        break;
    case 2:
        display.reset(new ParticleDisplayData());
        // Particles are named by path, not by "name": a base path of "fx/" and a "plist" of
        // "fire.plist" give "fx/fire.plist".
        display->displayName = context->baseFilePath + stringOf(json, "plist");
        break;
    // An unknown type still yields a display with no name. Dropping it would shift the bone's
    // later displays down by one place, and frames refer to displays by index.
    default:
        display.reset(new SpriteDisplayData());
        break;
    }
    display->displayType = type;
    return display.release();
}

AnimationData* DataReaderHelper::decodeAnimation(const rapidjson::Value& json,
                                                 DecodeContext* context)
{
    Owned<AnimationData> animation = decode::make<AnimationData>();
    animation->name = stringOf(json, "name");
    const bool whole =
        forEachElement(json, "mov_data", context, [&](const rapidjson::Value& element) {
            Owned<MovementData> movement(decodeMovement(element, context));
            if (movement)
                animation->addMovement(movement.get());
            return movement != nullptr;
        });
    return whole ? animation.release() : nullptr;
}

// A movement without "dr" gets a scale of 1 even if "sc" holds another number. A missing "lp"
// means the movement loops. One bone that fails makes the whole movement null, which in turn fails
// the animation and the file.
MovementData* DataReaderHelper::decodeMovement(const rapidjson::Value& json, DecodeContext* context)
{
    Owned<MovementData> movement = decode::make<MovementData>();
    movement->name = stringOf(json, "name");
    movement->duration = helper().getIntValue(json, "dr");
    movement->durationTo = helper().getIntValue(json, "to");
    movement->durationTween = helper().getIntValue(json, "drTW");
    movement->loop = helper().getBooleanValue(json, "lp", true);
    // The exporter writes a speed scale only for movements it timed.
    movement->scale =
        helper().checkObjectExist(json, "dr") ? helper().getFloatValue(json, "sc", 1.0f) : 1.0f;
    movement->tweenEasing = helper().getIntValue(json, "twE");
    const bool whole =
        forEachElement(json, "mov_bone_data", context, [&](const rapidjson::Value& element) {
            Owned<MovementBoneData> movementBone(decodeMovementBone(element, context));
            if (movementBone)
                movement->addMovementBoneData(movementBone.get());
            return movementBone != nullptr;
        });
    return whole ? movement.release() : nullptr;
}

MovementBoneData* DataReaderHelper::decodeMovementBone(const rapidjson::Value& json,
                                                       DecodeContext* context)
{
    Owned<MovementBoneData> movementBone = decode::make<MovementBoneData>();
    movementBone->delay = helper().getFloatValue(json, "dl");
    movementBone->name = stringOf(json, "name");
    // Takes the same version that decodeFrame tests, so that it expects durations or start indices
    // to match what the frames were filled with.
    decode::VersionedFrames frames(context->armatureVersion);
    const bool whole = forEachElement(
        json, "frame_data", context,
        [&](const rapidjson::Value& element) {
            Owned<FrameData> frame(decodeFrame(element, context));
            std::string reason;
            // refuse returns null, so the comparison with nullptr turns it into the false that
            // stops forEachElement. The name was read above the loop so that this message can use
            // it.
            if (!frames.add(movementBone.get(), frame.get(), reason))
                return context->refuse(reason + " in the movement bone \"" + movementBone->name
                                       + "\"")
                       != nullptr;
            return true;
        },
        Elements::Nodes);
    if (!whole)
        return nullptr;
    // Runs once, after the last frame was added. A refused bone returns before it and is never
    // finished.
    frames.finish(movementBone.get());
    return movementBone.release();
}

FrameData* DataReaderHelper::decodeFrame(const rapidjson::Value& json, DecodeContext* context)
{
    Owned<FrameData> frame = decode::make<FrameData>();
    decodeNode(frame.get(), json, context);
    frame->tweenEasing = helper().getIntValue(json, "twE");
    frame->displayIndex = helper().getIntValue(json, "dI");
    // An absent pair falls back to the same two factors that blendFromWord uses as its default in
    // the XML form, so frames without blend keys match across both forms.
    frame->blendFunc.src = uint32_t(helper().getIntValue(json, "bd_src", 1));
    frame->blendFunc.dst = uint32_t(helper().getIntValue(json, "bd_dst", 0x303));
    frame->isTween = helper().getBooleanValue(json, "tweenFrame", true);
    frame->eventName = stringOf(json, "evt");
    // Below version 0.3 a frame stores how long it lasts, with 1 as default; later versions store
    // the index it starts at. One of the two fields is filled, and VersionedFrames works from it.
    if (context->armatureVersion < 0.3f)
        frame->duration = helper().getIntValue(json, "dr", 1);
    else
        frame->keyFrameIndex = helper().getIntValue(json, "fi");

    const rapidjson::Value& params = helper().getSubDictionary(json, "twEP");
    if (params.IsArray())
    {
        std::vector<float> values;
        // An entry that is not a number becomes 0 instead of being skipped, so the parameters
        // after it keep their places: [0.5, "x", 0.25] gives 0.5, 0, 0.25.
        for (const rapidjson::Value& param : params.GetArray())
            values.push_back(param.IsNumber() ? param.GetFloat() : 0.0f);
        frame->setEasingParams(values.data(), int32_t(values.size()));
    }
    return frame.release();
}

TextureData* DataReaderHelper::decodeTexture(const rapidjson::Value& json, DecodeContext* context)
{
    Owned<TextureData> texture = decode::make<TextureData>();
    texture->name = stringOf(json, "name");
    texture->width = helper().getFloatValue(json, "width");
    texture->height = helper().getFloatValue(json, "height");
    texture->pivotX = helper().getFloatValue(json, "pX");
    texture->pivotY = helper().getFloatValue(json, "pY");
    // As with a bone's displays, a wrong shape is left for the refused() test in addDataFromJson.
    // The pivots above are stored as the file gives them, whereas the XML form has to compute them
    // from pixels.
    forEachElement(json, "contour_data", context, [&](const rapidjson::Value& element) {
        Owned<ContourData> contour(decodeContour(element, context));
        texture->addContourData(contour.get());
        return true;
    });
    return texture.release();
}

// Walks the list backwards, so vertices A, B, C are added as C, B, A. The index is signed because
// it must reach -1 to end the loop; an empty list starts at -1 and gives an empty contour.
ContourData* DataReaderHelper::decodeContour(const rapidjson::Value& json, DecodeContext*)
{
    Owned<ContourData> contour = decode::make<ContourData>();
    // Stored from the last vertex to the first.
    for (int i = helper().getArrayCount(json, "vertex") - 1; i >= 0; --i)
    {
        const rapidjson::Value& vertex = helper().getSubDictionary(json, "vertex", uint32_t(i));
        contour->addVertex(
            kite::Vec2(helper().getFloatValue(vertex, "x"), helper().getFloatValue(vertex, "y")));
    }
    return contour.release();
}

} // namespace studio
