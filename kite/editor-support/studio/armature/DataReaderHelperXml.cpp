// The XML form of armature files: degrees, y pointing down, one-based delays.

#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/armature/ArmatureDecodeSupport.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/ArmatureTransformHelper.h"
#include "kite/editor-support/studio/armature/DataReaderHelper.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"
#include "kite/runtime/Log.h"

#include <tinyxml2.h>

#include <cmath>
#include <cstring>
#include <mutex>
#include <vector>

namespace studio {

using decode::Owned;
using tinyxml2::XMLElement;

namespace {

// Pi divided by 180: an angle of 90 in the file becomes about 1.5708.
const float kDegreesToRadians = 0.017453292f;

// Versions from 2.0 on name their positions apart from the older exporter's.
bool usesKitePositions(const DataReaderHelper::DecodeContext* context)
{
    return context->xmlVersion >= 2.0f;
}

// The attribute the decoder cannot do without; null (and the file refused) when absent.
const char* requiredName(const XMLElement* element, DataReaderHelper::DecodeContext* context)
{
    // The text belongs to the parsed document and is valid only as long as that lives, so callers
    // copy it into a string of the decoded object.
    const char* name = element->Attribute("name");
    if (!name)
        context->refuse(std::string("an element \"") + element->Name() + "\" has no \"name\"");
    return name;
}

// "twE": "NaN" is no easing, 2 is the sine in-out ease (3), any other number is taken as it is.
void readTweenEasing(const XMLElement* element, int32_t& easing)
{
    // When the attribute is absent, or is neither "NaN" nor a readable integer, easing keeps the
    // value the caller passed in. "NaN" has to be tested as text because the integer query below
    // cannot read it.
    const char* text = element->Attribute("twE");
    if (!text)
        return;
    if (std::strcmp(text, "NaN") == 0)
    {
        easing = 0;
        return;
    }
    int value = 0;
    if (element->QueryIntAttribute("twE", &value) == tinyxml2::XML_SUCCESS)
        easing = value == 2 ? 3 : value;
}

// Maps the file's blend number to a source and destination factor pair. Numbers not listed share
// the default pair, which is also the default of the JSON form.
kite::BlendFunc blendFromWord(int word)
{
    switch (word)
    {
    case 3:
        return {0x306, 0x303};
    case 5:
        return {1, 0x301};
    case 8:
        return {0x302, 1};
    default:
        return {1, 0x303};
    }
}

// The transform of a frame element as read: position (y negated, optionally scaled) and skews.
void readFrameTransform(const XMLElement* element, const DataReaderHelper::DecodeContext* context,
                        float positionScale, BaseData& node)
{
    // The file's version decides which attribute names are looked up. An attribute that is missing
    // or unreadable leaves its field of the node alone, so the node should come in with its
    // defaults.
    const bool kitePositions = usesKitePositions(context);
    float value = 0.0f;
    if (element->QueryFloatAttribute(kitePositions ? "kite_x" : "x", &value)
        == tinyxml2::XML_SUCCESS)
        node.x = value * positionScale;
    value = 0.0f;
    if (element->QueryFloatAttribute(kitePositions ? "kite_y" : "y", &value)
        == tinyxml2::XML_SUCCESS)
        node.y = -(value * positionScale);
    if (element->QueryFloatAttribute("kX", &value) == tinyxml2::XML_SUCCESS)
        node.skewX = value * kDegreesToRadians;
    // The y axis is flipped between the file and the runtime, so this angle changes sign like the
    // y position does. A kX of 90 becomes about 1.5708, a kY of 90 about -1.5708.
    if (element->QueryFloatAttribute("kY", &value) == tinyxml2::XML_SUCCESS)
        node.skewY = value * -kDegreesToRadians;
}

// The colour offsets in percent plus the multipliers, as bytes.
void readColorTransform(const XMLElement* colorElement, FrameData* frame)
{
    // Works in double and cuts off the fraction: "a" = 10 with "aM" = 50 gives 2.55 * 50 + 10 =
    // 137.5, stored as 137.
    auto channel = [colorElement](const char* multiplier, const char* offset) {
        int base = colorElement->IntAttribute(multiplier, 100);
        int added = colorElement->IntAttribute(offset, 0);
        return static_cast<int32_t>(2.55 * added + base);
    };
    frame->a = channel("a", "aM");
    frame->r = channel("r", "rM");
    frame->g = channel("g", "gM");
    frame->b = channel("b", "bM");
    frame->usesColor = true;
}

// Children without a name are passed over, and of several with the same name the first wins. That
// matches decodeMovement, which keeps the first element of a bone and skips repeats.
const XMLElement* firstChildNamed(const XMLElement* element, const char* tag,
                                  const std::string& name)
{
    for (const XMLElement* child = element->FirstChildElement(tag); child;
         child = child->NextSiblingElement(tag))
    {
        const char* childName = child->Attribute("name");
        if (childName && name == childName)
            return child;
    }
    return nullptr;
}

// A copy of a registered armature's bone names and parents, made under the add-data lock: the
// registry and its objects belong to the main thread.
Owned<ArmatureData> registeredArmatureBones(const std::string& name)
{
    // The lock is held while the bones are copied, not just for the lookup, because the loop reads
    // the registered objects themselves. The mutex is recursive, so a thread that already holds it
    // can enter again.
    std::lock_guard<std::recursive_mutex> lock(DataReaderHelper::addDataMutex());
    ArmatureData* registered = ArmatureDataManager::getInstance()->getArmatureData(name);
    if (!registered)
        return nullptr;
    Owned<ArmatureData> copy = decode::make<ArmatureData>();
    copy->name = registered->name;
    // Name and parent are all that decodeMovement reads from a bone. If it comes to need another
    // field, that field has to be copied here too, or animations of already registered armatures
    // will see its default.
    for (const auto& entry : registered->boneDataByName)
    {
        Owned<BoneData> bone = decode::make<BoneData>();
        bone->name = entry.second->name;
        bone->parentName = entry.second->parentName;
        copy->addBoneData(bone.get());
    }
    return copy;
}

} // namespace

// Runs the XML decode in a fixed order: version, armatures, animations, textures. A decoder that
// returns null has already refused the file, so the loops just return. Sections that are absent
// are skipped, and a file with none of them is not refused here.
void DataReaderHelper::addDataFromXml(const std::string& content, DecodeContext* context)
{
    // Declared ahead of every return, so that objects pushed before a later element is refused are
    // covered as well.
    const decode::DropObjectsIfRefused<DecodeContext> dropWhenRefused(context);
    tinyxml2::XMLDocument document(true, tinyxml2::PRESERVE_WHITESPACE);
    if (document.Parse(content.data(), content.size()) != tinyxml2::XML_SUCCESS)
    {
        context->refuse(std::string("the XML does not parse: ") + document.ErrorStr());
        return;
    }
    const XMLElement* root = document.RootElement();
    if (!root)
    {
        context->refuse("the XML has no root element");
        return;
    }
    // Read before any section, since usesKitePositions picks attribute names by it. A root without
    // a readable version leaves the context's value as it was.
    root->QueryFloatAttribute("version", &context->xmlVersion);

    // Armatures come before animations because decodeAnimation looks for an armature of its own
    // name in the context, and one from this same file has to be there by then.
    if (const XMLElement* armatures = root->FirstChildElement("armatures"))
        for (const XMLElement* element = armatures->FirstChildElement("armature"); element;
             element = element->NextSiblingElement("armature"))
        {
            ArmatureData* armature = decodeArmature(element, context);
            if (!armature)
                return;
            context->armatures.push_back(armature);
        }
    if (const XMLElement* animations = root->FirstChildElement("animations"))
        for (const XMLElement* element = animations->FirstChildElement("animation"); element;
             element = element->NextSiblingElement("animation"))
        {
            AnimationData* animation = decodeAnimation(element, context);
            if (!animation)
                return;
            context->animations.push_back(animation);
        }
    if (const XMLElement* atlas = root->FirstChildElement("TextureAtlas"))
        for (const XMLElement* element = atlas->FirstChildElement("SubTexture"); element;
             element = element->NextSiblingElement("SubTexture"))
        {
            TextureData* texture = decodeTexture(element, context);
            if (!texture)
                return;
            context->textures.push_back(texture);
        }
}

// A bone that fails discards the whole armature: the null travels up to addDataFromXml, which ends
// the decode.
ArmatureData* DataReaderHelper::decodeArmature(const XMLElement* element, DecodeContext* context)
{
    Owned<ArmatureData> armature = decode::make<ArmatureData>();
    const char* name = requiredName(element, context);
    if (!name)
        return nullptr;
    armature->name = name;
    for (const XMLElement* boneElement = element->FirstChildElement("b"); boneElement;
         boneElement = boneElement->NextSiblingElement("b"))
    {
        Owned<BoneData> bone(decodeBone(boneElement, context));
        if (!bone)
            return nullptr;
        armature->addBoneData(bone.get());
    }
    return armature.release();
}

BoneData* DataReaderHelper::decodeBone(const XMLElement* element, DecodeContext* context)
{
    Owned<BoneData> bone = decode::make<BoneData>();
    const char* name = requiredName(element, context);
    if (!name)
        return nullptr;
    bone->name = name;
    // A bone without this attribute keeps an empty parentName, which decodeMovement takes to mean
    // that it has no parent.
    if (const char* parent = element->Attribute("parent"))
        bone->parentName = parent;
    element->QueryIntAttribute("z", &bone->zOrder);
    for (const XMLElement* displayElement = element->FirstChildElement("d"); displayElement;
         displayElement = displayElement->NextSiblingElement("d"))
    {
        Owned<DisplayData> display(decodeBoneDisplay(displayElement, context));
        bone->addDisplayData(display.get());
    }
    return bone.release();
}

DisplayData* DataReaderHelper::decodeBoneDisplay(const XMLElement* element, DecodeContext*)
{
    int isArmature = 0;
    element->QueryIntAttribute("isArmature", &isArmature);
    // The casts give both branches the common type the conditional operator needs. Any non-zero
    // "isArmature" selects the armature display, and a missing one the sprite. The caller takes
    // ownership of the object.
    DisplayData* display = isArmature != 0 ? static_cast<DisplayData*>(new ArmatureDisplayData())
                                           : static_cast<DisplayData*>(new SpriteDisplayData());
    if (const char* name = element->Attribute("name"))
        display->displayName = name;
    return display;
}

// An animation belongs to the armature of the same name, and its movements cannot be decoded
// without that armature's bone tree. The file's own armature is tried first, then a copy of the
// registered one.
AnimationData* DataReaderHelper::decodeAnimation(const XMLElement* element, DecodeContext* context)
{
    Owned<AnimationData> animation = decode::make<AnimationData>();
    const char* name = requiredName(element, context);
    if (!name)
        return nullptr;
    animation->name = name;

    // Declared outside the if so that the copy lives through the movement loop: armature is a
    // plain pointer into it and would otherwise dangle.
    Owned<ArmatureData> registered;
    ArmatureData* armature = context->findArmature(name);
    if (!armature)
    {
        registered = registeredArmatureBones(name);
        armature = registered.get();
    }
    if (!armature)
        return context->refuse("the animation \"" + animation->name
                               + "\" has no armature of its name");

    for (const XMLElement* movementElement = element->FirstChildElement("mov"); movementElement;
         movementElement = movementElement->NextSiblingElement("mov"))
    {
        Owned<MovementData> movement(decodeMovement(movementElement, armature, context));
        if (!movement)
            return nullptr;
        animation->addMovement(movement.get());
    }
    return animation.release();
}

// Decodes the bones of one movement. The armature supplies each bone's parent, and the parent's
// element is then looked up within this same movement, so the order in which bones are written
// doesn't matter.
MovementData* DataReaderHelper::decodeMovement(const XMLElement* element,
                                               ArmatureData* armatureData, DecodeContext* context)
{
    Owned<MovementData> movement = decode::make<MovementData>();
    const char* name = requiredName(element, context);
    if (!name)
        return nullptr;
    movement->name = name;
    element->QueryIntAttribute("dr", &movement->duration);
    element->QueryIntAttribute("to", &movement->durationTo);
    element->QueryIntAttribute("drTW", &movement->durationTween);
    int loop = 0;
    // Loop changes only when "lp" is present and readable; otherwise the movement keeps its
    // constructed default.
    if (element->QueryIntAttribute("lp", &loop) == tinyxml2::XML_SUCCESS)
        movement->loop = loop != 0;
    readTweenEasing(element, movement->tweenEasing);

    for (const XMLElement* boneElement = element->FirstChildElement("b"); boneElement;
         boneElement = boneElement->NextSiblingElement("b"))
    {
        const char* boneName = requiredName(boneElement, context);
        if (!boneName)
            return nullptr;
        // A repeated bone is skipped before it is looked up or decoded, so the first element
        // stands and faults inside the repeat do not refuse the file.
        if (movement->getMovementBoneData(boneName))
            continue;
        const BoneData* bone = armatureData->getBoneData(boneName);
        if (!bone)
            return context->refuse("the movement \"" + movement->name + "\" names a bone \""
                                   + boneName + "\" that its armature lacks");
        // Null for a bone without a parent, and also when the parent has no element in this
        // movement. In both cases the bone's frames are kept as read, with no parent transform
        // taken out.
        const XMLElement* parentElement =
            bone->parentName.empty() ? nullptr : firstChildNamed(element, "b", bone->parentName);
        Owned<MovementBoneData> movementBone(
            decodeMovementBone(boneElement, parentElement, context));
        if (!movementBone)
            return nullptr;
        movement->addMovementBoneData(movementBone.get());
    }
    return movement.release();
}

MovementBoneData* DataReaderHelper::decodeMovementBone(const XMLElement* element,
                                                       const XMLElement* parentElement,
                                                       DecodeContext* context)
{
    Owned<MovementBoneData> movementBone = decode::make<MovementBoneData>();
    element->QueryFloatAttribute("sc", &movementBone->scale);
    float delay = 0.0f;
    // Turns the one-based delay into a zero-based one: 1 becomes 0 and 3 becomes 2. Zero and
    // negative values stay as they are, so a delay of 0 does not turn into -1.
    if (element->QueryFloatAttribute("dl", &delay) == tinyxml2::XML_SUCCESS)
        movementBone->delay = delay > 0.0f ? delay - 1.0f : delay;

    std::vector<const XMLElement*> parentFrames;
    if (parentElement)
        for (const XMLElement* frame = parentElement->FirstChildElement("f"); frame;
             frame = frame->NextSiblingElement("f"))
            parentFrames.push_back(frame);

    const char* name = requiredName(element, context);
    if (!name)
        return nullptr;
    movementBone->name = name;
    // Ensures that the loop below runs at least once, so the steps after it work on a bone that
    // has frames.
    if (!element->FirstChildElement("f"))
        return context->refuse("the movement bone \"" + movementBone->name + "\" has no frames");

    // The parent's frame that covers the own frame's start, found by walking the parent's
    // durations alongside the own ones.
    decode::FrameTimeline timeline;
    size_t parentIndex = 0;
    int64_t parentStart = 0;
    int64_t parentLength = 0;
    const XMLElement* parentFrame = nullptr;
    for (const XMLElement* frameElement = element->FirstChildElement("f"); frameElement;
         frameElement = frameElement->NextSiblingElement("f"))
    {
        // Taken before place() adds this frame, so it is the frame's start, not its end.
        const int64_t total = timeline.total();
        // With parent frames of 5 and 10, an own frame starting at 0 uses the first, which covers
        // 0 to 4. One starting at 7 moves on to the second, which covers 5 to 14. The index never
        // goes back, as own starts do not decrease. Past the parent's end its last frame stays in
        // use.
        while (parentIndex < parentFrames.size()
               && (!parentFrame || total < parentStart || total >= parentStart + parentLength))
        {
            parentFrame = parentFrames[parentIndex];
            parentStart += parentLength;
            // A parent frame without a readable "dr" takes the length of the one before it, or 0
            // if it is the first. A frame of length 0 covers nothing, so the walk goes straight
            // past it while others remain.
            int length = static_cast<int>(parentLength);
            parentFrame->QueryIntAttribute("dr", &length);
            parentLength = length;
            ++parentIndex;
        }
        // The second argument is also null when the parent element has no frames, and decodeFrame
        // then leaves the transform alone.
        Owned<FrameData> frame(
            decodeFrame(frameElement, parentElement ? parentFrame : nullptr, context));
        std::string reason;
        if (!timeline.place(frame->duration, frame->keyFrameIndex, reason))
            return context->refuse(reason + " in the movement bone \"" + movementBone->name + "\"");
        movementBone->addFrameData(frame.get());
        movementBone->duration = static_cast<float>(timeline.total());
    }
    decode::unrollSkews(movementBone.get());
    decode::appendClosingFrame(movementBone.get(), timeline);
    return movementBone.release();
}

// Attributes that are absent leave the constructed defaults of FrameData in place, because the
// Query calls write only on success. The parent step comes last, as it works on the position,
// skews and scales read above.
FrameData* DataReaderHelper::decodeFrame(const XMLElement* element,
                                         const XMLElement* parentFrameElement,
                                         DecodeContext* context)
{
    Owned<FrameData> frame = decode::make<FrameData>();
    if (const char* text = element->Attribute("mov"))
        frame->movementName = text;
    if (const char* text = element->Attribute("evt"))
        frame->eventName = text;
    if (const char* text = element->Attribute("sd"))
        frame->soundName = text;
    if (const char* text = element->Attribute("sdE"))
        frame->soundEffectName = text;
    element->QueryBoolAttribute("tweenFrame", &frame->isTween);

    readFrameTransform(element, context, positionReadScale, *frame);
    element->QueryFloatAttribute("cX", &frame->scaleX);
    element->QueryFloatAttribute("cY", &frame->scaleY);
    element->QueryIntAttribute("dr", &frame->duration);
    element->QueryIntAttribute("dI", &frame->displayIndex);
    element->QueryIntAttribute("z", &frame->zOrder);
    element->QueryFloatAttribute("twR", &frame->extraTurns);

    int blend = 0;
    // The word is mapped only if the attribute can be read. Without it the frame keeps its own
    // default factors and blendFromWord is not asked.
    if (element->QueryIntAttribute("bd", &blend) == tinyxml2::XML_SUCCESS)
        frame->blendFunc = blendFromWord(blend);
    if (const XMLElement* color = element->FirstChildElement("colorTransform"))
        readColorTransform(color, frame.get());
    readTweenEasing(element, frame->tweenEasing);

    if (parentFrameElement)
    {
        // The parent's transform is read afresh from its XML element, not from decoded frame data,
        // which may already have had its own parent taken out. This keeps the result independent
        // of the order of bones.
        BaseData parent;
        readFrameTransform(parentFrameElement, context, 1.0f, parent);
        ArmatureTransformHelper::transformFromParent(*frame, parent);
    }
    return frame.release();
}

TextureData* DataReaderHelper::decodeTexture(const XMLElement* element, DecodeContext* context)
{
    Owned<TextureData> texture = decode::make<TextureData>();
    if (const char* name = element->Attribute("name"))
        texture->name = name;
    const bool kitePositions = usesKitePositions(context);
    // Pivots are in pixels here and are turned into fractions of the size below. Newer files use
    // other attribute names for them, chosen by the same version test as positions.
    const float pivotX = element->FloatAttribute(kitePositions ? "kite_pX" : "pX", 0.0f);
    const float pivotY = element->FloatAttribute(kitePositions ? "kite_pY" : "pY", 0.0f);
    const float width = element->FloatAttribute("width", 0.0f);
    const float height = element->FloatAttribute("height", 0.0f);
    // A pivot over a zero size (or out of range) would be infinite or not a number and hide the
    // skin it anchors; such an axis keeps the centre.
    const float fractionX = pivotX / width;
    // The subtraction flips the axis as well: with a height of 50 and a pivot of 10 from the top,
    // the fraction is 40 / 50 = 0.8. On x there is no flip, so 16 of 64 gives 0.25.
    const float fractionY = (height - pivotY) / height;
    // The two axes are checked apart, so a bad width does not cost a good vertical pivot. isfinite
    // also catches a pivot that is itself infinite or not a number, and a quotient that overflows.
    const bool finiteX = width != 0.0f && std::isfinite(fractionX);
    const bool finiteY = height != 0.0f && std::isfinite(fractionY);
    if (finiteX)
        texture->pivotX = fractionX;
    if (finiteY)
        texture->pivotY = fractionY;
    // The sub-texture is still returned and just logged, since a refusal would lose the whole file
    // over one pivot.
    if (!finiteX || !finiteY)
        kite::log("DataReaderHelper: the sub-texture \"%s\" of %s has a size of 0 or a pivot out "
                  "of range; its pivot stays centred on that axis",
                  texture->name.c_str(), context->filename.c_str());

    for (const XMLElement* contourElement = element->FirstChildElement("con"); contourElement;
         contourElement = contourElement->NextSiblingElement("con"))
    {
        Owned<ContourData> contour(decodeContour(contourElement));
        texture->addContourData(contour.get());
    }
    return texture.release();
}

// Vertices are added in file order, while the JSON form adds them in reverse. The y is negated for
// the upward axis, so (3, 5) is stored as (3, -5). An element without vertices gives an empty
// contour.
ContourData* DataReaderHelper::decodeContour(const XMLElement* element)
{
    Owned<ContourData> contour = decode::make<ContourData>();
    for (const XMLElement* vertex = element->FirstChildElement("con_vt"); vertex;
         vertex = vertex->NextSiblingElement("con_vt"))
        contour->addVertex(
            kite::Vec2(vertex->FloatAttribute("x", 0.0f), -vertex->FloatAttribute("y", 0.0f)));
    return contour.release();
}

} // namespace studio
