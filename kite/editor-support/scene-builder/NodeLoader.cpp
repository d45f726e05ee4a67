#include "kite/editor-support/scene-builder/NodeLoader.h"

#include "kite/editor-support/scene-builder/SBFile.h"
#include "kite/editor-support/scene-builder/SBMemberVariableAssigner.h"
#include "kite/editor-support/scene-builder/SBOverridableNames.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/editor-support/scene-builder/SBRelativePositioning.h"
#include "kite/scene/NodeServices.h"
#include "kite/render/Texture2D.h"
#include "kite/render/TextureCache.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/StringUtils.h"
#include "kite/scene/Animation.h"
#include "kite/scene/AnimationCache.h"
#include "kite/scene/Node.h"
#include "kite/scene/SpriteFrame.h"
#include "kite/scene/SpriteFrameCache.h"

#include <memory>
#include <utility>

namespace scenebuilder {

using Type = SBReader::PropertyType;

NodeLoader* NodeLoader::create()
{
    auto* loader = new NodeLoader();
    loader->autorelease();
    return loader;
}

kite::Node* NodeLoader::prepareNode(kite::Node* parent, SBReader* reader)
{
    kite::Node* node = createNodeInstance(parent, reader);
    _customProperties.clear();
    return node;
}

kite::Node* NodeLoader::createNodeInstance(kite::Node*, SBReader*)
{
    return kite::Node::create();
}

void NodeLoader::readPropertyBlock(kite::Node* node, kite::Node* parent, SBReader* reader)
{
    const int regularCount = reader->readCount();
    const int extraCount = reader->readCount();
    if (static_cast<int64_t>(regularCount) + extraCount > reader->bytesLeft())
        reader->fail("SBReader: a property count passes the end of the document");
    const int total = regularCount + extraCount;
    for (int i = 0; i < total && !reader->hasFailed(); ++i)
    {
        const int type = reader->readCodedInt(false);
        const std::string name = reader->readIndexedString();
        const unsigned char platform = reader->readRawByte();
        if (reader->hasFailed())
            return;
        bool applies = platform == 0 || platform == 1;
        const bool extra = i >= regularCount;
        auto* file = dynamic_cast<SBFile*>(node);
        if (file && file->getEmbeddedNode() && extra)
        {
            // From here on the overrides go to the nested root; only this first one is checked
            // against the names that root lets a referring document override.
            node = file->getEmbeddedNode();
            auto* names = dynamic_cast<SBOverridableNames*>(node->getUserObject());
            applies = applies && names && names->contains(name);
        }
        else if (!file && extra)
        {
            if (kite::Node* root = reader->getAnimationManager()->getRootNode())
            {
                auto* names = dynamic_cast<SBOverridableNames*>(root->getUserObject());
                if (!names)
                {
                    names = SBOverridableNames::create();
                    root->setUserObject(names);
                }
                names->add(name);
            }
        }
        if (type < 0 || type >= SBReader::kPropertyTypeCount)
        {
            reader->fail(kite::StringUtils::format("Unexpected property type: '%d'!\n", type));
            return;
        }
        readProperty(type, name, applies, node, parent, reader);
    }
}

void NodeLoader::readProperty(int type, const std::string& name, bool applies, kite::Node* node,
                              kite::Node* parent, SBReader* reader)
{
    const char* text = name.c_str();
    // A nested document reads its own blocks through this loader while its property is read.
    const bool outerApplies = std::exchange(_propertyApplies, applies);
    switch (static_cast<Type>(type))
    {
    case Type::POSITION:
    {
        const kite::Vec2 position = readPositionProperty(node, parent, reader, name, applies);
        if (applies)
            applyPositionProperty(node, parent, text, position, reader);
        break;
    }
    case Type::SIZE:
    {
        const kite::Size size = readSizeProperty(node, parent, reader);
        if (applies)
            applySizeProperty(node, parent, text, size, reader);
        break;
    }
    case Type::POINT:
    {
        const kite::Vec2 point = readPointProperty(node, parent, reader);
        if (applies)
            applyPointProperty(node, parent, text, point, reader);
        break;
    }
    case Type::LOCKED_POINT:
    {
        const kite::Vec2 point = readLockedPointProperty(node, parent, reader);
        if (applies)
            applyLockedPointProperty(node, parent, text, point, reader);
        break;
    }
    case Type::SCALE:
    {
        const kite::Vec2 scale = readScaleProperty(node, parent, reader, name, applies);
        if (applies)
            applyScaleProperty(node, parent, text, scale, reader);
        break;
    }
    case Type::ANGLE:
    {
        const float degrees = readAngleProperty(node, parent, reader, name);
        if (applies)
            applyAngleProperty(node, parent, text, degrees, reader);
        break;
    }
    case Type::INTEGER:
    {
        const int value = readIntegerProperty(node, parent, reader);
        if (applies)
            applyIntegerProperty(node, parent, text, value, reader);
        break;
    }
    case Type::FLOAT:
    {
        const float value = readFloatProperty(node, parent, reader);
        if (applies)
            applyFloatProperty(node, parent, text, value, reader);
        break;
    }
    case Type::FLOAT_VARIANCE:
    {
        const kite::Vec2 value = readFloatVarianceProperty(node, parent, reader);
        if (applies)
            applyFloatVarianceProperty(node, parent, text, value, reader);
        break;
    }
    case Type::BOOL:
    {
        const bool value = readBoolProperty(node, parent, reader, name);
        if (applies)
            applyBoolProperty(node, parent, text, value, reader);
        break;
    }
    case Type::SPRITE_FRAME:
    {
        kite::SpriteFrame* frame = readSpriteFrameProperty(node, parent, reader, name);
        if (applies)
            applySpriteFrameProperty(node, parent, text, frame, reader);
        break;
    }
    case Type::TEXTURE:
    {
        kite::Texture2D* texture = readTextureProperty(node, parent, reader);
        if (applies)
            applyTextureProperty(node, parent, text, texture, reader);
        break;
    }
    case Type::BYTE:
    {
        const unsigned char value = readByteProperty(node, parent, reader, name);
        if (applies)
            applyByteProperty(node, parent, text, value, reader);
        break;
    }
    case Type::COLOR:
    {
        const kite::Color3B color = readColorProperty(node, parent, reader, name);
        if (applies)
            applyColorProperty(node, parent, text, color, reader);
        break;
    }
    case Type::COLOR_VARIANCE:
    {
        kite::Color4F color, variance;
        readColorVarianceProperty(node, parent, reader, color, variance);
        if (applies)
            applyColorVarianceProperty(node, parent, text, color, variance, reader);
        break;
    }
    case Type::FLIP:
    {
        bool flipX = false, flipY = false;
        readFlipProperty(node, parent, reader, flipX, flipY);
        if (applies)
            applyFlipProperty(node, parent, text, flipX, flipY, reader);
        break;
    }
    case Type::BLEND_FUNC:
    {
        const kite::BlendFunc blendFunc = readBlendFuncProperty(node, parent, reader);
        if (applies)
            applyBlendFuncProperty(node, parent, text, blendFunc, reader);
        break;
    }
    case Type::BITMAP_FONT_FILE:
    {
        const std::string file =
            reader->getSBRootPath() + readBitmapFontFileProperty(node, parent, reader);
        if (applies)
            applyBitmapFontFileProperty(node, parent, text, file.c_str(), reader);
        break;
    }
    case Type::TEXT:
    {
        const std::string value = readTextProperty(node, parent, reader);
        if (applies)
            applyTextProperty(node, parent, text, value.c_str(), reader);
        break;
    }
    case Type::FONT_NAME:
    {
        const std::string value = readFontNameProperty(node, parent, reader);
        if (applies)
            applyFontNameProperty(node, parent, text, value.c_str(), reader);
        break;
    }
    case Type::CHOICE:
    {
        const int value = readChoiceProperty(node, parent, reader);
        if (applies)
            applyChoiceProperty(node, parent, text, value, reader);
        break;
    }
    case Type::CALLBACK:
    {
        std::unique_ptr<CallbackData> callback(readCallbackProperty(node, parent, reader));
        if (applies)
            applyCallbackProperty(node, parent, text, callback.get(), reader);
        break;
    }
    case Type::ANIMATION:
    {
        kite::Animation* animation = readAnimationProperty(node, parent, reader);
        if (applies)
            applyAnimationProperty(node, parent, text, animation, reader);
        break;
    }
    case Type::NESTED_DOCUMENT:
    {
        kite::Node* fileNode = readSBFileProperty(node, parent, reader);
        if (applies)
            applySBFileProperty(node, parent, text, fileNode, reader);
        break;
    }
    case Type::STRING:
    {
        const std::string value = readStringProperty(node, parent, reader);
        if (applies)
            applyStringProperty(node, parent, text, value.c_str(), reader);
        break;
    }
    case Type::CONTROL_CALLBACK:
    {
        std::unique_ptr<ControlCallbackData> callback(
            readControlCallbackProperty(node, parent, reader));
        if (applies && callback)
            applyControlCallbackProperty(node, parent, text, callback.get(), reader);
        break;
    }
    case Type::SCALED_FLOAT:
    {
        const float value = readScaledFloatProperty(node, parent, reader);
        if (applies)
            applyScaledFloatProperty(node, parent, text, value, reader);
        break;
    }
    case Type::FLOAT_PAIR:
    {
        const kite::Vec2 pair = readFloatPairProperty(node, parent, reader);
        if (applies)
            applyFloatPairProperty(node, parent, text, pair, reader);
        break;
    }
    }
    _propertyApplies = outerApplies;
}

bool NodeLoader::recordsBase(const std::string& name, SBReader* reader) const
{
    // A property for another platform, or an override the nested root does not allow, is no base
    // of this node: a sequence that puts the property back would move, turn or tint the node to
    // another layout's value.
    if (!_propertyApplies)
        return false;
    auto* names = reader->getAnimatedPropertyNames();
    return names && names->count(name);
}

// ---- parse operations ----

kite::Vec2 NodeLoader::readPositionProperty(kite::Node* node, kite::Node* parent, SBReader* reader,
                                            const std::string& name, bool applies)
{
    const float x = reader->readCodedFloat();
    const float y = reader->readCodedFloat();
    const int type = reader->readCodedInt(false);
    const kite::Size container = reader->getAnimationManager()->getContainerSize(parent);
    const kite::Vec2 position = getAbsolutePosition(kite::Vec2(x, y), type, container, name);
    // A property for another platform, or an override the nested root does not allow, moves nothing.
    if (applies)
        node->setPosition(position);
    if (recordsBase(name, reader))
        reader->getAnimationManager()->setBaseValue(
            kite::Value(kite::ValueVector{kite::Value(x), kite::Value(y), kite::Value(type)}), node,
            name);
    return position;
}

kite::Vec2 NodeLoader::readPointProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    const float x = reader->readCodedFloat();
    return kite::Vec2(x, reader->readCodedFloat());
}

kite::Vec2 NodeLoader::readLockedPointProperty(kite::Node* node, kite::Node* parent,
                                               SBReader* reader)
{
    return readPointProperty(node, parent, reader);
}

kite::Vec2 NodeLoader::readFloatPairProperty(kite::Node* node, kite::Node* parent, SBReader* reader)
{
    return readPointProperty(node, parent, reader);
}

kite::Vec2 NodeLoader::readFloatVarianceProperty(kite::Node* node, kite::Node* parent,
                                                 SBReader* reader)
{
    return readPointProperty(node, parent, reader);
}

kite::Size NodeLoader::readSizeProperty(kite::Node*, kite::Node* parent, SBReader* reader)
{
    const float width = reader->readCodedFloat();
    const float height = reader->readCodedFloat();
    const int type = reader->readCodedInt(false);
    if (reader->hasFailed())
        return kite::Size::ZERO;
    return getAbsoluteSize(kite::Size(width, height), type,
                           reader->getAnimationManager()->getContainerSize(parent));
}

kite::Vec2 NodeLoader::readScaleProperty(kite::Node* node, kite::Node*, SBReader* reader,
                                         const std::string& name, bool applies)
{
    float x = reader->readCodedFloat();
    float y = reader->readCodedFloat();
    const int type = reader->readCodedInt(false);
    if (applies)
        setRelativeScale(node, x, y, type, name);
    if (recordsBase(name, reader))
        reader->getAnimationManager()->setBaseValue(
            kite::Value(kite::ValueVector{kite::Value(x), kite::Value(y), kite::Value(type)}), node,
            name);
    if (type == static_cast<int>(SBReader::ScaleType::MULTIPLY_RESOLUTION))
    {
        x *= SBReader::getResolutionScale();
        y *= SBReader::getResolutionScale();
    }
    return kite::Vec2(x, y);
}

float NodeLoader::readFloatProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    return reader->readCodedFloat();
}

float NodeLoader::readScaledFloatProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    const float value = reader->readCodedFloat();
    const int type = reader->readCodedInt(false);
    return type == static_cast<int>(SBReader::ScaleType::MULTIPLY_RESOLUTION)
               ? value * SBReader::getResolutionScale()
               : value;
}

float NodeLoader::readAngleProperty(kite::Node* node, kite::Node*, SBReader* reader,
                                    const std::string& name)
{
    const float degrees = reader->readCodedFloat();
    if (recordsBase(name, reader))
        reader->getAnimationManager()->setBaseValue(kite::Value(degrees), node, name);
    return degrees;
}

int NodeLoader::readIntegerProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    return reader->readCodedInt(true);
}

int NodeLoader::readChoiceProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    return reader->readCodedInt(true);
}

bool NodeLoader::readBoolProperty(kite::Node* node, kite::Node*, SBReader* reader,
                                  const std::string& name)
{
    const bool value = reader->readBoolByte();
    if (recordsBase(name, reader))
        reader->getAnimationManager()->setBaseValue(kite::Value(value), node, name);
    return value;
}

unsigned char NodeLoader::readByteProperty(kite::Node* node, kite::Node*, SBReader* reader,
                                           const std::string& name)
{
    const unsigned char value = reader->readRawByte();
    if (recordsBase(name, reader))
        reader->getAnimationManager()->setBaseValue(kite::Value(value), node, name);
    return value;
}

kite::Color3B NodeLoader::readColorProperty(kite::Node* node, kite::Node*, SBReader* reader,
                                            const std::string& name)
{
    const unsigned char r = reader->readRawByte();
    const unsigned char g = reader->readRawByte();
    const unsigned char b = reader->readRawByte();
    if (recordsBase(name, reader))
        reader->getAnimationManager()->setBaseValue(
            kite::Value(kite::ValueMap{
                {"r", kite::Value(r)}, {"g", kite::Value(g)}, {"b", kite::Value(b)}}),
            node, name);
    return kite::Color3B(r, g, b);
}

void NodeLoader::readColorVarianceProperty(kite::Node*, kite::Node*, SBReader* reader,
                                           kite::Color4F& color, kite::Color4F& variance)
{
    for (kite::Color4F* target : {&color, &variance})
    {
        target->r = reader->readCodedFloat();
        target->g = reader->readCodedFloat();
        target->b = reader->readCodedFloat();
        target->a = reader->readCodedFloat();
    }
}

void NodeLoader::readFlipProperty(kite::Node*, kite::Node*, SBReader* reader, bool& flipX,
                                  bool& flipY)
{
    flipX = reader->readBoolByte();
    flipY = reader->readBoolByte();
}

kite::BlendFunc NodeLoader::readBlendFuncProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    kite::BlendFunc blendFunc;
    blendFunc.src = static_cast<uint32_t>(reader->readCodedInt(false));
    blendFunc.dst = static_cast<uint32_t>(reader->readCodedInt(false));
    return blendFunc;
}

std::string NodeLoader::readBitmapFontFileProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    return reader->readIndexedString();
}

std::string NodeLoader::readStringProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    return reader->readIndexedString();
}

std::string NodeLoader::readTextProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    return reader->readIndexedString();
}

std::string NodeLoader::readFontNameProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    return reader->readIndexedString();
}

kite::SpriteFrame* NodeLoader::readSpriteFrameProperty(kite::Node* node, kite::Node*,
                                                       SBReader* reader, const std::string& name)
{
    const std::string sheet = reader->readIndexedString();
    const std::string file = reader->readIndexedString();
    if (file.empty() || reader->hasFailed())
        return nullptr;
    kite::SpriteFrame* frame = reader->spriteFrameFor(sheet, file);
    if (recordsBase(name, reader))
        reader->getAnimationManager()->setObject(frame, node, name);
    return frame;
}

kite::Texture2D* NodeLoader::readTextureProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    const std::string file = reader->getSBRootPath() + reader->readIndexedString();
    if (file.empty() || reader->hasFailed())
        return nullptr;
    return kite::NodeServices::get().textureCache->addImage(file);
}

kite::Animation* NodeLoader::readAnimationProperty(kite::Node*, kite::Node*, SBReader* reader)
{
    const std::string file =
        SBReader::lastPathPart(reader->getSBRootPath() + reader->readIndexedString());
    const std::string animationName = SBReader::lastPathPart(reader->readIndexedString());
    if (animationName.empty() || reader->hasFailed())
        return nullptr;
    kite::AnimationCache* cache = kite::AnimationCache::getInstance();
    cache->addAnimationsWithFile(file);
    return cache->getAnimation(animationName);
}

kite::Ref* NodeLoader::callbackTarget(int targetType, SBReader* reader) const
{
    if (targetType == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT))
        return reader->getAnimationManager()->getRootNode();
    if (targetType == static_cast<int>(SBReader::TargetType::OWNER))
        return reader->getOwner();
    return nullptr;
}

namespace {

// Both resolvers a plain document's callbacks may reach: the target's own, then the reader's.
template <class Handler, class Resolve>
Handler resolveHandler(kite::Ref* target, SBReader* reader, Resolve resolve)
{
    Handler handler{};
    if (auto* own = dynamic_cast<SBSelectorResolver*>(target))
        handler = resolve(own);
    if (!handler && reader->getSelectorResolver())
        handler = resolve(reader->getSelectorResolver());
    return handler;
}

} // namespace

CallbackData* NodeLoader::readCallbackProperty(kite::Node* node, kite::Node*, SBReader* reader)
{
    const std::string selector = reader->readIndexedString();
    const int targetType = reader->readCodedInt(false);
    if (targetType == 0 || reader->hasFailed())
        return nullptr;
    const int touchDown = static_cast<int>(kite::extension::ControlEvent::TOUCH_DOWN);
    if (reader->isScriptControlled())
    {
        if (targetType == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT))
        {
            reader->addDocumentCallbackNode(node);
            reader->addDocumentCallbackName(selector);
            reader->addDocumentCallbackControlEvents(touchDown);
        }
        else if (targetType == static_cast<int>(SBReader::TargetType::OWNER))
        {
            reader->appendOwnerCallbackNode(node);
            reader->appendOwnerCallbackName(selector);
            reader->addOwnerCallbackControlEvents(touchDown);
        }
        return nullptr;
    }
    kite::Ref* target = callbackTarget(targetType, reader);
    if (!target || selector.empty())
        return nullptr;
    auto handler = resolveHandler<SBSelectorResolver::MenuItemHandler>(
        target, reader, [&](SBSelectorResolver* resolver) {
            return resolver->resolveMenuItemSelector(target, selector.c_str());
        });
    if (!handler)
        return nullptr;
    return new CallbackData{handler, target};
}

ControlCallbackData* NodeLoader::readControlCallbackProperty(kite::Node* node, kite::Node*,
                                                             SBReader* reader)
{
    const std::string selector = reader->readIndexedString();
    const int targetType = reader->readCodedInt(false);
    const int events = reader->readCodedInt(false);
    if (targetType == 0 || reader->hasFailed())
        return nullptr;
    if (reader->isScriptControlled())
    {
        if (targetType == static_cast<int>(SBReader::TargetType::DOCUMENT_ROOT))
        {
            reader->addDocumentCallbackNode(node);
            reader->addDocumentCallbackName(selector);
            reader->addDocumentCallbackControlEvents(events);
        }
        else
        {
            reader->appendOwnerCallbackNode(node);
            reader->appendOwnerCallbackName(selector);
            reader->addOwnerCallbackControlEvents(events);
        }
        return nullptr;
    }
    kite::Ref* target = callbackTarget(targetType, reader);
    if (!target || selector.empty())
        return nullptr;
    auto handler = resolveHandler<kite::extension::ControlActionHandler>(
        target, reader, [&](SBSelectorResolver* resolver) {
            return resolver->resolveControlSelector(target, selector.c_str());
        });
    if (!handler)
        return nullptr;
    return new ControlCallbackData{handler, target, events};
}

kite::Node* NodeLoader::readSBFileProperty(kite::Node* node, kite::Node* parent, SBReader* reader)
{
    const std::string name = reader->getSBRootPath() + reader->readIndexedString();
    if (reader->hasFailed())
        return nullptr;
    return reader->readNestedDocument(SBReader::stripPathExtension(name) + ".sbi", node, parent);
}

// ---- handlers ----

void NodeLoader::logUnexpectedProperty(const char* name)
{
    kite::log("Unexpected property: '%s'!\n", name);
}

void NodeLoader::applyPositionProperty(kite::Node* node, kite::Node*, const char* name,
                                       const kite::Vec2& position, SBReader*)
{
    if (std::string(name) == "position")
        node->setPosition(position);
    else
        logUnexpectedProperty(name);
}

void NodeLoader::applyPointProperty(kite::Node* node, kite::Node*, const char* name,
                                    const kite::Vec2& point, SBReader*)
{
    if (std::string(name) == "anchorPoint")
        node->setAnchorPoint(point);
    else
        logUnexpectedProperty(name);
}

void NodeLoader::applyLockedPointProperty(kite::Node*, kite::Node*, const char* name,
                                          const kite::Vec2&, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applySizeProperty(kite::Node* node, kite::Node*, const char* name,
                                   const kite::Size& size, SBReader*)
{
    if (std::string(name) == "contentSize")
        node->setContentSize(size);
    else
        logUnexpectedProperty(name);
}

void NodeLoader::applyScaleProperty(kite::Node* node, kite::Node*, const char* name,
                                    const kite::Vec2& scale, SBReader*)
{
    if (std::string(name) == "scale")
    {
        node->setScaleX(scale.x);
        node->setScaleY(scale.y);
    }
    else
        logUnexpectedProperty(name);
}

void NodeLoader::applyFloatProperty(kite::Node*, kite::Node*, const char* name, float value,
                                    SBReader*)
{
    storeCustomProperty(name, kite::Value(value));
}

void NodeLoader::applyAngleProperty(kite::Node* node, kite::Node*, const char* name, float degrees,
                                    SBReader*)
{
    const std::string property = name;
    if (property == "rotation")
        node->setRotation(degrees);
    else if (property == "rotationX")
        node->setRotationSkewX(degrees);
    else if (property == "rotationY")
        node->setRotationSkewY(degrees);
    else
        logUnexpectedProperty(name);
}

void NodeLoader::applyScaledFloatProperty(kite::Node*, kite::Node*, const char* name, float,
                                          SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyIntegerProperty(kite::Node* node, kite::Node*, const char* name, int value,
                                      SBReader*)
{
    if (std::string(name) == "tag")
        node->setTag(value);
    else
        storeCustomProperty(name, kite::Value(value));
}

void NodeLoader::applyChoiceProperty(kite::Node*, kite::Node*, const char* name, int, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyFloatVarianceProperty(kite::Node*, kite::Node*, const char* name,
                                            const kite::Vec2&, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyFloatPairProperty(kite::Node* node, kite::Node*, const char* name,
                                        const kite::Vec2& pair, SBReader*)
{
    if (std::string(name) == "skew")
    {
        node->setSkewX(pair.x);
        node->setSkewY(pair.y);
    }
    else
        logUnexpectedProperty(name);
}

void NodeLoader::applyBoolProperty(kite::Node* node, kite::Node*, const char* name, bool value,
                                   SBReader*)
{
    const std::string property = name;
    if (property == "visible")
        node->setVisible(value);
    else if (property == "ignoreAnchorPointForPosition")
        node->ignoreAnchorPointForPosition(value);
    else
        storeCustomProperty(name, kite::Value(value));
}

void NodeLoader::applySpriteFrameProperty(kite::Node*, kite::Node*, const char* name,
                                          kite::SpriteFrame*, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyAnimationProperty(kite::Node*, kite::Node*, const char* name,
                                        kite::Animation*, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyTextureProperty(kite::Node*, kite::Node*, const char* name, kite::Texture2D*,
                                      SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyByteProperty(kite::Node*, kite::Node*, const char* name, unsigned char,
                                   SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyColorProperty(kite::Node*, kite::Node*, const char* name,
                                    const kite::Color3B&, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyColorVarianceProperty(kite::Node*, kite::Node*, const char* name,
                                            const kite::Color4F&, const kite::Color4F&, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyFlipProperty(kite::Node*, kite::Node*, const char* name, bool, bool,
                                   SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyBlendFuncProperty(kite::Node*, kite::Node*, const char* name,
                                        const kite::BlendFunc&, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyBitmapFontFileProperty(kite::Node*, kite::Node*, const char* name,
                                             const char*, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyStringProperty(kite::Node*, kite::Node*, const char* name, const char* text,
                                     SBReader*)
{
    storeCustomProperty(name, kite::Value(text));
}

void NodeLoader::applyTextProperty(kite::Node*, kite::Node*, const char* name, const char*,
                                   SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyFontNameProperty(kite::Node*, kite::Node*, const char* name, const char*,
                                       SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyCallbackProperty(kite::Node*, kite::Node*, const char* name, CallbackData*,
                                       SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applyControlCallbackProperty(kite::Node*, kite::Node*, const char* name,
                                              ControlCallbackData*, SBReader*)
{
    logUnexpectedProperty(name);
}

void NodeLoader::applySBFileProperty(kite::Node*, kite::Node*, const char* name, kite::Node*,
                                     SBReader*)
{
    logUnexpectedProperty(name);
}

} // namespace scenebuilder
