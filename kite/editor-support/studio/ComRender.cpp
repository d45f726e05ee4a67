/*
 * Builds one node from a scene record and shows it under the component's owner. serialize reads
 * the record, resolves its paths and picks a builder by resource type: 0 makes a node from a file,
 * 1 a sprite from a frame in a plist. The result goes to setNode, which holds a reference until it
 * is replaced or the component dies. Entering and leaving then only add the node to the owner and
 * remove it, so serialize or setNode should come before onEnter for the node to appear.
 */
#include "kite/editor-support/studio/ComRender.h"

#include "kite/editor-support/studio/ComponentRecord.h"
#include "kite/editor-support/studio/ComponentSource.h"
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/armature/Armature.h"
#include "kite/editor-support/studio/armature/ArmatureAnimation.h"
#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/editor-support/studio/stExpCsbNode.h"
#include "kite/particles/ParticleSystemQuad.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/tilemaps/TMXTiledMap.h"
#include "kite/ui/Widget.h"

#include <algorithm>
#include <cctype>
#include <new>

namespace studio {

const char* const ComRender::DEFAULT_NAME = "KTComRender";

namespace {

const kite::ObjectFactory::TypeInfo s_type("ComRender", &ComRender::createInstance);

bool contains(const std::string& text, const char* part)
{
    return text.find(part) != std::string::npos;
}

// From the last dot to the end, upper-cased; the whole path when it has no dot.
std::string upperExtension(const std::string& path)
{
    const size_t dot = path.rfind('.');
    if (dot == std::string::npos)
        return path;
    std::string extension = path.substr(dot);
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold for bytes above 127. As an example, "ui/hero.ExportJson" gives
    // ".EXPORTJSON".
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return extension;
}

std::string resolve(const std::string& path)
{
    return kite::FileUtils::getInstance()->fullPathForFilename(path);
}

// The armature a JSON armature file defines: "name" of its first "armature_data" entry.
bool jsonArmatureName(const std::string& path, std::string& name)
{
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const std::string text = kite::FileUtils::getInstance()->readStringFromFile(path, &kind);
    rapidjson::Document document;
    // The iterative parser uses no recursion, so deep nesting cannot exhaust the call stack. Empty
    // text is a parse error too and takes the same branch as malformed JSON.
    document.Parse<rapidjson::kParseIterativeFlag>(text.c_str());
    if (document.HasParseError())
    {
        // A refused file has the reader's line.
        if (kind != kite::FileReader::Kind::Refused)
            kite::log("read json file[%s] error!\n", path.c_str());
        return false;
    }
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const char* found =
        json->getStringValue(json->getDictionaryFromArray(document, "armature_data", 0), "name");
    if (!found)
        return false;
    name = found;
    return true;
}

// The armature a binary armature file defines: a "name" record of the first "armature_data" entry.
bool binaryArmatureName(const std::string& path, std::string& name)
{
    // The bytes must outlive the loader, which points straight into them when the body is stored
    // uncompressed. Declaring data before loader ensures this, since locals are destroyed in
    // reverse order.
    const kite::Data data = kite::FileUtils::getInstance()->getDataFromFile(resolve(path));
    if (data.isNull())
        return false;
    CsbLoader loader;
    loader.setSourceName(path);
    if (!loader.readBinaryBuffer(reinterpret_cast<const char*>(data.getBytes()), data.getSize()))
        return false;
    const stExpCsbNode* root = loader.getRootNode();
    if (!root || root->getType(&loader) != 3)
        return false;
    bool named = false;
    CsbNodeReader::forEachChild(&loader, root, [&](const stExpCsbNode& child, const char* key) {
        // The callback returns nothing that could end the walk, so named turns the remaining calls
        // into no-ops and the first name found wins. The child count is tested before entry 0 is
        // touched.
        if (named || !CsbNodeReader::isKey(key, "armature_data") || child.getChildNum() < 1)
            return;
        const stExpCsbNode& first = child.getChildArray(&loader)[0];
        CsbNodeReader::forEachChild(
            &loader, &first, [&](const stExpCsbNode& field, const char* fieldKey) {
                const char* value = CsbNodeReader::presentValue(&loader, field);
                if (!named && CsbNodeReader::isKey(fieldKey, "name") && value)
                {
                    name = value;
                    named = true;
                }
            });
    });
    return named;
}

} // namespace

ComRender* ComRender::create()
{
    auto* render = new (std::nothrow) ComRender();
    if (!render || !render->init())
    {
        delete render;
        return nullptr;
    }
    render->setName(DEFAULT_NAME);
    render->autorelease();
    return render;
}

ComRender* ComRender::create(kite::Node* node, const char* name)
{
    ComRender* render = create();
    if (!render)
        return nullptr;
    render->setNode(node);
    // A null name becomes an empty one; the default name that create() has set does not survive.
    render->setName(name ? name : "");
    return render;
}

kite::Ref* ComRender::createInstance()
{
    return create();
}

ComRender::~ComRender()
{
    if (_renderNode)
        _renderNode->release();
}

void ComRender::setNode(kite::Node* node)
{
    // The new node is retained before the old one is released. If the same node is set again and
    // this is its only reference, the count goes 1, 2, 1; the other order would destroy it midway.
    // Only ownership changes here, and the owner's child list is left alone.
    if (node)
        node->retain();
    if (_renderNode)
        _renderNode->release();
    _renderNode = node;
}

void ComRender::onEnter()
{
    Component::onEnter();
    if (_owner && _renderNode)
        _owner->addChild(_renderNode);
}

void ComRender::onExit()
{
    Component::onExit();
    // The reference taken in setNode keeps the node alive after the removal, so a later onEnter
    // can add it again.
    if (_owner && _renderNode)
        _owner->removeChild(_renderNode, true);
}

bool ComRender::serialize(void* source)
{
    if (!source)
        return false;
    const ComponentRecord record(*static_cast<const ComponentSource*>(source),
                                 ComponentRecord::kFileDataChild);
    // A record needs a class name, file data and at least one of path and plist. Returning here
    // leaves the current name and node as they were.
    if (!record.hasClassName() || !record.hasFileData()
        || (!record.hasPath() && !record.hasPlist()))
        return false;
    // The name changes before a node is attempted, so it stays changed even if building the node
    // fails and false is returned.
    setName(record.componentName());
    const std::string path = record.hasPath() ? resolve(record.path()) : std::string();
    const std::string plist = record.hasPlist() ? resolve(record.plist()) : std::string();

    kite::Node* node = nullptr;
    if (record.resourceType() == 0)
        node = createFileNode(record, path);
    else if (record.resourceType() == 1)
        node = createFrameSprite(record, plist);
    // Null covers an unknown class, an unsuitable file and a resource type other than 0 or 1,
    // including the -1 of a record without one. The node held before is then kept.
    if (!node)
        return false;
    setNode(node);
    return true;
}

kite::Node* ComRender::createFileNode(const ComponentRecord& record, const std::string& path) const
{
    const std::string& className = record.className();
    // The sprite, tile map and particle checks look for a case-sensitive piece of text anywhere in
    // the resolved path. Armatures and widgets compare the upper-cased last extension instead.
    if (className == "KTSprite")
        return contains(path, ".png") || contains(path, ".pvr.ktz") ? kite::Sprite::create(path)
                                                                    : nullptr;
    if (className == "KTTMXTiledMap")
        return contains(path, ".tmx") ? kite::TMXTiledMap::create(path) : nullptr;
    if (className == "KTParticleSystemQuad")
    {
        if (!contains(path, ".plist"))
            return nullptr;
        kite::ParticleSystemQuad* particles = kite::ParticleSystemQuad::create(path);
        // The game object places the system; the plist's own position is not used.
        if (particles)
            particles->setPosition(kite::Vec2(0, 0));
        return particles;
    }
    if (className == "KTArmature")
        return createArmature(record, path);
    if (className == "GUIComponent")
        return createWidget(path);
    return nullptr;
}

kite::Node* ComRender::createFrameSprite(const ComponentRecord& record,
                                         const std::string& plist) const
{
    const size_t suffix = plist.find(".plist");
    if (record.className() != "KTSprite" || !record.hasPath() || suffix == std::string::npos)
        return nullptr;
    // The image is expected beside the plist under the same base name: in "ui/hero.plist" the
    // suffix is found at 7, so the first 7 characters plus ".png" give "ui/hero.png".
    const std::string image = plist.substr(0, suffix) + ".png";
    // The frames must be in the cache before the sprite is made, since it is looked up by frame
    // name. That name is the record's path as written, not the resolved one, because it does not
    // name a file.
    kite::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist, image);
    return kite::Sprite::createWithSpriteFrameName(record.path());
}

kite::Node* ComRender::createArmature(const ComponentRecord& record, const std::string& path) const
{
    const std::string extension = upperExtension(path);
    std::string name;
    if (extension == ".JSON" || extension == ".EXPORTJSON")
    {
        if (!jsonArmatureName(path, name))
            return nullptr;
    }
    else if (extension != ".CSB" || !binaryArmatureName(path, name))
        return nullptr;
    // The file has to be registered before Armature::create, which is given just the name read
    // from it and not the path.
    ArmatureDataManager::getInstance()->addArmatureFileInfo(path);
    Armature* armature = Armature::create(name);
    if (armature && !record.actionName().empty() && armature->getAnimation())
        armature->getAnimation()->play(record.actionName(), -1, -1);
    return armature;
}

kite::Node* ComRender::createWidget(const std::string& path) const
{
    // The extension decides between the JSON and the binary reader; another extension gives null,
    // which makes serialize return false.
    const std::string extension = upperExtension(path);
    if (extension == ".JSON" || extension == ".EXPORTJSON")
        return GUIReader::getInstance()->widgetFromJsonFile(path.c_str());
    if (extension == ".CSB")
        return GUIReader::getInstance()->widgetFromBinaryFile(path.c_str());
    return nullptr;
}

} // namespace studio
