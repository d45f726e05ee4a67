// The binary JSON form of armature files: the JSON form's tree with every value stored as text,
// some objects read by member position.

#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/armature/ArmatureDecodeSupport.h"
#include "kite/editor-support/studio/armature/ArmatureDisplayData.h"
#include "kite/editor-support/studio/armature/DataReaderHelper.h"
#include "kite/editor-support/studio/armature/ParticleDisplayData.h"
#include "kite/editor-support/studio/armature/SpriteDisplayData.h"

#include <cstring>
#include <functional>
#include <vector>

namespace studio {

using decode::Owned;

namespace {

const int kTypeNull = 0;
const int kTypeObject = 3;

// Only the exact text "1" is true; "true" or "01" counts as false.
bool isTrueText(const char* text)
{
    return std::strcmp(text, "1") == 0;
}

float floatOf(const CsbLoader* loader, const stExpCsbNode& node)
{
    return CsbNodeReader::toFloat(node.getValue(loader));
}

int intOf(const CsbLoader* loader, const stExpCsbNode& node)
{
    return CsbNodeReader::toInt(node.getValue(loader));
}

// Each element of node, in order, until visit returns false; false then.
bool forEachElement(const CsbLoader* loader, const stExpCsbNode& node,
                    const std::function<bool(const stExpCsbNode&)>& visit)
{
    // The elements are one contiguous array. A node without children is visited zero times and
    // gives true, so an empty list never refuses a file.
    const stExpCsbNode* elements = node.getChildArray(loader);
    for (int i = 0; i < node.getChildNum(); ++i)
        if (!visit(elements[i]))
            return false;
    return true;
}

// The four members of a colour object, alpha first.
void readColor(const CsbLoader* loader, const stExpCsbNode& color, BaseData* node)
{
    // Set even when the object does not have four members; the channels then keep the values they
    // had. The members are taken by position and their keys are not looked at.
    node->usesColor = true;
    if (color.getChildNum() != 4)
        return;
    const stExpCsbNode* members = color.getChildArray(loader);
    node->a = intOf(loader, members[0]);
    node->r = intOf(loader, members[1]);
    node->g = intOf(loader, members[2]);
    node->b = intOf(loader, members[3]);
}

} // namespace

// Walks the root's members once and sends each known list to its decoder, filling the context with
// objects. Any refused element ends the walk, and the sheets are queued only after the walk has
// succeeded.
void DataReaderHelper::addDataFromBinary(const char* bytes, size_t size, DecodeContext* context)
{
    // Constructed ahead of the first possible refusal, so its destructor runs on every way out of
    // the function.
    const decode::DropObjectsIfRefused<DecodeContext> dropWhenRefused(context);
    CsbLoader loader;
    if (!bytes || !loader.readBinaryBuffer(bytes, size))
    {
        context->refuse("the binary file does not read");
        return;
    }
    const stExpCsbNode* root = loader.getRootNode();
    if (root->getType(&loader) != kTypeObject)
    {
        context->refuse("the binary file's root is not an object");
        return;
    }

    // The scale in force for a file that stores none, and for whatever stands before a stored one.
    context->contentScale = 1.0f;
    // Members in their stored order: a content scale only scales what follows it.
    const bool whole = forEachElement(&loader, *root, [&](const stExpCsbNode& member) {
        // With "content_scale" of 2 stored before "armature_data", a bone's x of 10 becomes 20;
        // stored after it, the bone keeps 10 and only later members are scaled.
        const char* key = member.getName(&loader);
        if (CsbNodeReader::isKey(key, "content_scale"))
            context->contentScale = floatOf(&loader, member);
        else if (CsbNodeReader::isKey(key, "armature_data"))
            return forEachElement(&loader, member, [&](const stExpCsbNode& element) {
                ArmatureData* armature = decodeArmature(&loader, &element, context);
                // Null is never stored. Returning false for it stops this list and then the walk
                // over the root, so whole becomes false.
                if (armature)
                    context->armatures.push_back(armature);
                return armature != nullptr;
            });
        else if (CsbNodeReader::isKey(key, "animation_data"))
            return forEachElement(&loader, member, [&](const stExpCsbNode& element) {
                AnimationData* animation = decodeAnimation(&loader, &element, context);
                if (animation)
                    context->animations.push_back(animation);
                return animation != nullptr;
            });
        else if (CsbNodeReader::isKey(key, "texture_data"))
            return forEachElement(&loader, member, [&](const stExpCsbNode& element) {
                TextureData* texture = decodeTexture(&loader, &element, context);
                if (texture)
                    context->textures.push_back(texture);
                return texture != nullptr;
            });
        // Reached for the content scale and for unknown keys, which are passed over without
        // refusing the file.
        return true;
    });
    // A refused file names no sheets, and with sheet loading switched off the names are not even
    // queued.
    if (!whole || !context->loadsSpriteSheets())
        return;
    const stExpCsbNode* sheets = CsbNodeReader::findChild(&loader, root, "config_file_path");
    if (!sheets)
        return;
    // The result is ignored on purpose: a null element merely ends the list, and names queued
    // before it stay queued.
    forEachElement(&loader, *sheets, [&](const stExpCsbNode& element) {
        if (element.getType(&loader) == kTypeNull)
            return false;
        // Queued without the extension because loadNamedSheets appends both ".plist" and ".png" to
        // the name.
        context->configFileQueue.push(decode::withoutExtension(element.getValue(&loader)));
        return true;
    });
}

// Reads three of the members by index, so the count is tested before any access. The first member
// is not read.
ArmatureData* DataReaderHelper::decodeArmature(const CsbLoader* loader, const stExpCsbNode* node,
                                               DecodeContext* context)
{
    // By position: the version, the name and the bones, whatever their keys.
    if (node->getChildNum() < 4)
        return context->refuse("an armature object has fewer than four members");
    const stExpCsbNode* members = node->getChildArray(loader);
    Owned<ArmatureData> armature = decode::make<ArmatureData>();
    armature->dataVersion = floatOf(loader, members[1]);
    // Must be set before the bones are decoded, because decodeNode chooses the colour layout by
    // it. It also stays in the context for the animations that follow, where decodeFrame and
    // decodeMovementBone read it; with several armatures, the latest one decoded counts. Before
    // any armature it is 0.
    context->armatureVersion = armature->dataVersion;
    armature->name = members[2].getValue(loader);
    const bool whole = forEachElement(loader, members[3], [&](const stExpCsbNode& element) {
        // The local owner gives up its reference when the visit ends, so the armature has to hold
        // the bone on its own account.
        Owned<BoneData> bone(decodeBone(loader, &element, context));
        if (bone)
            armature->addBoneData(bone.get());
        return bone != nullptr;
    });
    // On failure the owner still holds the half-built armature and frees it; on success release()
    // passes the reference to the caller.
    return whole ? armature.release() : nullptr;
}

// Fills the members that bones and frames share. Only x and y are multiplied by the content scale;
// skew and scale factors are ratios or angles and are taken as stored. Keys that are absent leave
// the node's values as they were.
void DataReaderHelper::decodeNode(BaseData* node, const CsbLoader* loader,
                                  const stExpCsbNode* csbNode, DecodeContext* context)
{
    // From version 1.1 the colour is found by its key. For an older version, such as 1.0, a
    // "color" key is ignored here and the block after the loop takes the colour by position.
    const bool namedColor = context->armatureVersion >= 1.1f;
    CsbNodeReader::forEachChild(loader, csbNode, [&](const stExpCsbNode& member, const char* key) {
        if (CsbNodeReader::isKey(key, "x"))
            node->x = floatOf(loader, member) * context->contentScale;
        else if (CsbNodeReader::isKey(key, "y"))
            node->y = floatOf(loader, member) * context->contentScale;
        else if (CsbNodeReader::isKey(key, "z"))
            node->zOrder = intOf(loader, member);
        else if (CsbNodeReader::isKey(key, "kX"))
            node->skewX = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "kY"))
            node->skewY = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "cX"))
            node->scaleX = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "cY"))
            node->scaleY = floatOf(loader, member);
        else if (namedColor && CsbNodeReader::isKey(key, "color"))
            readColor(loader, member, node);
    });
    // In the older layout the colour is the first member, whatever its key. A first member without
    // children is a plain value, so the node then has no colour of its own.
    if (!namedColor && csbNode->getChildNum() > 0)
    {
        const stExpCsbNode& first = csbNode->getChildArray(loader)[0];
        if (first.getChildNum() > 0)
            readColor(loader, first, node);
    }
}

// Two passes over the same members: decodeNode takes the shared transform keys, then the loop
// takes the keys that only a bone has.
BoneData* DataReaderHelper::decodeBone(const CsbLoader* loader, const stExpCsbNode* node,
                                       DecodeContext* context)
{
    Owned<BoneData> bone = decode::make<BoneData>();
    decodeNode(bone.get(), loader, node, context);
    // The visitor given to forEachChild returns nothing, so a failure is remembered here. Members
    // after it are still visited, but no further display list is decoded.
    bool whole = true;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& member, const char* key) {
        if (CsbNodeReader::isKey(key, "name"))
            bone->name = member.getValue(loader);
        else if (CsbNodeReader::isKey(key, "parent"))
            bone->parentName = member.getValue(loader);
        else if (whole && CsbNodeReader::isKey(key, "display_data"))
            whole = forEachElement(loader, member, [&](const stExpCsbNode& element) {
                Owned<DisplayData> display(decodeBoneDisplay(loader, &element, context));
                if (display)
                    bone->addDisplayData(display.get());
                // The context already holds the reason when this is false, so the bone adds none.
                return display != nullptr;
            });
    });
    return whole ? bone.release() : nullptr;
}

// Reads the name and the type by position, and the type decides which class of display is built.
// The key of the second member is checked because the number alone could not show that the layout
// is the expected one.
DisplayData* DataReaderHelper::decodeBoneDisplay(const CsbLoader* loader, const stExpCsbNode* node,
                                                 DecodeContext* context)
{
    const stExpCsbNode* members = node->getChildArray(loader);
    // The count is tested first, and the short circuit keeps members[1] from being read when there
    // are fewer than two.
    if (node->getChildNum() < 2 || !CsbNodeReader::isKey(members[1].getName(loader), "displayType"))
        return context->refuse("a display object's second member is not \"displayType\"");
    const int type = intOf(loader, members[1]);
    Owned<DisplayData> display;
    switch (type)
    {
    case 0:
    {
        // The third member holds the skin. Its presence is required even when it is empty.
        if (node->getChildNum() < 3)
            return context->refuse("a sprite display object has fewer than three members");
        Owned<SpriteDisplayData> sprite = decode::make<SpriteDisplayData>();
        sprite->displayName = members[0].getValue(loader);
        // Only the first element of the skin list is used. An empty list leaves skinData with the
        // values it was constructed with.
        if (members[2].getChildNum() > 0)
        {
            // Skin positions take both factors: with a read scale of 1 and a content scale of 2,
            // an x of 5 becomes 10. Scale and skew take neither.
            const float positionScale = positionReadScale * context->contentScale;
            BaseData& skin = sprite->skinData;
            const stExpCsbNode* skinNode = members[2].getChildArray(loader);
            CsbNodeReader::forEachChild(loader, skinNode,
                                        [&](const stExpCsbNode& member, const char* key) {
                                            if (CsbNodeReader::isKey(key, "x"))
                                                skin.x = floatOf(loader, member) * positionScale;
                                            else if (CsbNodeReader::isKey(key, "y"))
                                                skin.y = floatOf(loader, member) * positionScale;
                                            else if (CsbNodeReader::isKey(key, "cX"))
                                                skin.scaleX = floatOf(loader, member);
                                            else if (CsbNodeReader::isKey(key, "cY"))
                                                skin.scaleY = floatOf(loader, member);
                                            else if (CsbNodeReader::isKey(key, "kX"))
                                                skin.skewX = floatOf(loader, member);
                                            else if (CsbNodeReader::isKey(key, "kY"))
                                                skin.skewY = floatOf(loader, member);
                                        });
        }
        // Moves the single reference from the sprite owner to the general one, so it is neither
        // freed here nor counted twice.
        display.reset(sprite.release());
        break;
    }
    case 1:
        display.reset(new ArmatureDisplayData());
        display->displayName = members[0].getValue(loader);
        break;
    case 2:
        display.reset(new ParticleDisplayData());
        // Found by key, unlike the names of the other displays, and joined to the armature file's
        // folder: "fx/" and "smoke.plist" give "fx/smoke.plist". Without the key the name keeps
        // its default.
        if (const stExpCsbNode* plist = CsbNodeReader::findChild(loader, node, "plist"))
            display->displayName = context->baseFilePath + plist->getValue(loader);
        break;
    default:
        // An unknown type does not refuse the file; it gives a sprite display whose name and skin
        // are left at their defaults.
        display.reset(new SpriteDisplayData());
        break;
    }
    // Stores the number as read, so an unknown type remains visible in the data.
    display->displayType = type;
    return display.release();
}

// Builds the animation with its movements in stored order. One refused movement drops the whole
// animation, since the owner frees it when release() is not reached.
AnimationData* DataReaderHelper::decodeAnimation(const CsbLoader* loader, const stExpCsbNode* node,
                                                 DecodeContext* context)
{
    Owned<AnimationData> animation = decode::make<AnimationData>();
    bool whole = true;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& member, const char* key) {
        if (CsbNodeReader::isKey(key, "name"))
            animation->name = member.getValue(loader);
        else if (whole && CsbNodeReader::isKey(key, "mov_data"))
            whole = forEachElement(loader, member, [&](const stExpCsbNode& element) {
                Owned<MovementData> movement(decodeMovement(loader, &element, context));
                if (movement)
                    animation->addMovement(movement.get());
                return movement != nullptr;
            });
    });
    return whole ? animation.release() : nullptr;
}

// Decodes one movement and its bone tracks. The values set first are what a file gets when it
// leaves the keys out: it loops and plays at scale 1.
MovementData* DataReaderHelper::decodeMovement(const CsbLoader* loader, const stExpCsbNode* node,
                                               DecodeContext* context)
{
    Owned<MovementData> movement = decode::make<MovementData>();
    movement->scale = 1.0f;
    movement->loop = true;
    // The exporter writes a speed scale only for movements it timed.
    const bool timed = CsbNodeReader::findChild(loader, node, "dr") != nullptr;
    bool whole = true;
    // "dr" was looked up ahead of this walk, so a scale stored in front of it still counts. A
    // movement with "sc" of 0.5 but no "dr" keeps a scale of 1.
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& member, const char* key) {
        if (CsbNodeReader::isKey(key, "name"))
            movement->name = member.getValue(loader);
        else if (CsbNodeReader::isKey(key, "dr"))
            movement->duration = intOf(loader, member);
        else if (CsbNodeReader::isKey(key, "to"))
            movement->durationTo = intOf(loader, member);
        else if (CsbNodeReader::isKey(key, "drTW"))
            movement->durationTween = intOf(loader, member);
        else if (CsbNodeReader::isKey(key, "lp"))
            movement->loop = isTrueText(member.getValue(loader));
        else if (timed && CsbNodeReader::isKey(key, "sc"))
            movement->scale = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "twE"))
            movement->tweenEasing = intOf(loader, member);
        else if (whole && CsbNodeReader::isKey(key, "mov_bone_data"))
            whole = forEachElement(loader, member, [&](const stExpCsbNode& element) {
                Owned<MovementBoneData> movementBone(decodeMovementBone(loader, &element, context));
                if (movementBone)
                    movement->addMovementBoneData(movementBone.get());
                return movementBone != nullptr;
            });
    });
    return whole ? movement.release() : nullptr;
}

// Decodes the frames of one bone within a movement. Frames are added through VersionedFrames
// rather than directly, since the timing keys differ between file versions.
MovementBoneData* DataReaderHelper::decodeMovementBone(const CsbLoader* loader,
                                                       const stExpCsbNode* node,
                                                       DecodeContext* context)
{
    Owned<MovementBoneData> movementBone = decode::make<MovementBoneData>();
    // Made anew for each movement bone and used for all of its frames, so nothing carries over
    // from one bone to the next.
    decode::VersionedFrames frames(context->armatureVersion);
    bool whole = true;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& member, const char* key) {
        if (CsbNodeReader::isKey(key, "dl"))
            movementBone->delay = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "name"))
            movementBone->name = member.getValue(loader);
        else if (whole && CsbNodeReader::isKey(key, "frame_data"))
            whole = forEachElement(loader, member, [&](const stExpCsbNode& element) {
                Owned<FrameData> frame(decodeFrame(loader, &element, context));
                std::string reason;
                // refuse() always returns null, so the comparison is always false: the line
                // records the reason and stops the frame list in one expression.
                if (!frames.add(movementBone.get(), frame.get(), reason))
                    return context->refuse(reason + " in a movement bone") != nullptr;
                return true;
            });
    });
    if (!whole)
        return nullptr;
    // Runs only after the complete list has been added; a refused bone returns before it.
    frames.finish(movementBone.get());
    return movementBone.release();
}

// Like decodeBone, walks the members twice: the shared transform first, then the keys of a frame.
// It has no refusal of its own, and unknown keys are ignored.
FrameData* DataReaderHelper::decodeFrame(const CsbLoader* loader, const stExpCsbNode* node,
                                         DecodeContext* context)
{
    Owned<FrameData> frame = decode::make<FrameData>();
    decodeNode(frame.get(), loader, node, context);
    // Versions below 0.3 time a frame by its length in "dr", later ones by its index in "fi". At
    // version 0.2 a "dr" of 5 sets duration to 5 and any "fi" is ignored; at 1.0 an "fi" of 5 sets
    // keyFrameIndex and any "dr" is ignored.
    const bool accumulates = context->armatureVersion < 0.3f;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& member, const char* key) {
        if (CsbNodeReader::isKey(key, "twE"))
            frame->tweenEasing = intOf(loader, member);
        else if (CsbNodeReader::isKey(key, "dI"))
            frame->displayIndex = intOf(loader, member);
        else if (CsbNodeReader::isKey(key, "bd_src"))
            frame->blendFunc.src = uint32_t(intOf(loader, member));
        else if (CsbNodeReader::isKey(key, "bd_dst"))
            frame->blendFunc.dst = uint32_t(intOf(loader, member));
        else if (CsbNodeReader::isKey(key, "tweenFrame"))
            frame->isTween = isTrueText(member.getValue(loader));
        else if (CsbNodeReader::isKey(key, "evt"))
            frame->eventName = member.getValue(loader);
        else if (accumulates && CsbNodeReader::isKey(key, "dr"))
            frame->duration = intOf(loader, member);
        else if (!accumulates && CsbNodeReader::isKey(key, "fi"))
            frame->keyFrameIndex = intOf(loader, member);
        else if (CsbNodeReader::isKey(key, "twEP"))
        {
            // Collected first because setEasingParams takes an array with its count. An empty list
            // passes a count of 0, and the pointer may then be null.
            std::vector<float> values;
            forEachElement(loader, member, [&](const stExpCsbNode& element) {
                values.push_back(floatOf(loader, element));
                return true;
            });
            frame->setEasingParams(values.data(), int32_t(values.size()));
        }
    });
    return frame.release();
}

// Sizes and pivots are stored as read, without the content scale. A refused contour refuses the
// texture, and with it the file.
TextureData* DataReaderHelper::decodeTexture(const CsbLoader* loader, const stExpCsbNode* node,
                                             DecodeContext* context)
{
    Owned<TextureData> texture = decode::make<TextureData>();
    bool whole = true;
    CsbNodeReader::forEachChild(loader, node, [&](const stExpCsbNode& member, const char* key) {
        if (CsbNodeReader::isKey(key, "name"))
            texture->name = member.getValue(loader);
        else if (CsbNodeReader::isKey(key, "width"))
            texture->width = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "height"))
            texture->height = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "pX"))
            texture->pivotX = floatOf(loader, member);
        else if (CsbNodeReader::isKey(key, "pY"))
            texture->pivotY = floatOf(loader, member);
        else if (whole && CsbNodeReader::isKey(key, "contour_data"))
            whole = forEachElement(loader, member, [&](const stExpCsbNode& element) {
                Owned<ContourData> contour(decodeContour(loader, &element, context));
                if (contour)
                    texture->addContourData(contour.get());
                return contour != nullptr;
            });
    });
    return whole ? texture.release() : nullptr;
}

// Collects the outline's points, which are not multiplied by the content scale either.
ContourData* DataReaderHelper::decodeContour(const CsbLoader* loader, const stExpCsbNode* node,
                                             DecodeContext* context)
{
    Owned<ContourData> contour = decode::make<ContourData>();
    const stExpCsbNode* vertices = CsbNodeReader::findChild(loader, node, "vertex");
    // A contour without a "vertex" list is valid and comes back empty, not refused.
    if (!vertices)
        return contour.release();
    const stExpCsbNode* elements = vertices->getChildArray(loader);
    // Stored from the last vertex to the first; x and y by position.
    for (int i = vertices->getChildNum() - 1; i >= 0; --i)
    {
        // Checked for each vertex before its two members are read. Vertices stored as A, B, C
        // reach the contour as C, B, A, because addVertex appends and the loop runs backwards.
        if (elements[i].getChildNum() < 2)
            return context->refuse("a contour vertex has fewer than two members");
        const stExpCsbNode* members = elements[i].getChildArray(loader);
        // The first member is x and the second is y, whatever their keys; further members are
        // ignored.
        contour->addVertex(kite::Vec2(floatOf(loader, members[0]), floatOf(loader, members[1])));
    }
    return contour.release();
}

} // namespace studio
