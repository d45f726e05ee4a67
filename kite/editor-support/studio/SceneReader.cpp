/*
 * Builds a node tree from a scene file in JSON or binary form, chosen by the file's extension.
 * Both paths work alike for a nested game object: its components are read first, since a render
 * component may supply the node itself, then the node is attached to its parent, given its
 * attributes and components, and its children are built by recursion. The file name, the depth
 * flag and the scene root are state of the one reader, reset for each scene it starts to read. The
 * finished root is kept for lookups by tag.
 */
#include "kite/editor-support/studio/SceneReader.h"

#include "kite/audio/SimpleAudioEngine.h"
#include "kite/editor-support/studio/ComAttribute.h"
#include "kite/editor-support/studio/ComAudio.h"
#include "kite/editor-support/studio/ComController.h"
#include "kite/editor-support/studio/ComRender.h"
#include "kite/editor-support/studio/ComponentSource.h"
#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/editor-support/studio/CsbNodeReader.h"
#include "kite/editor-support/studio/JsonValueHelper.h"
#include "kite/editor-support/studio/TriggerMng.h"
#include "kite/editor-support/studio/stExpCsbNode.h"
#include "kite/platform/FileUtils.h"
#include "kite/events/Component.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/runtime/Utils.h"
#include "kite/runtime/Vector.h"
#include "kite/scene/Node.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <typeinfo>
#include <vector>

namespace studio {

namespace {

SceneReader* s_instance = nullptr;

// Positions in the binary form's child arrays.
const int kRootObjectsChild = 11;
// The root record and nested game objects are laid out differently: the root has its objects at 11
// and its components at 15, a nested object has them at 12 and 13.
const int kRootComponentsChild = 15;
const int kClassNameChild = 1;
const int kObjectChildrenChild = 12;
const int kObjectComponentsChild = 13;

const int kObjectType = 3;

// From the last dot to the end, upper-cased; empty without a dot.
std::string upperExtension(const std::string& fileName)
{
    // "maps/level.json" has its last dot at 10 and gives ".JSON". A dot in a folder name counts
    // too: "a.b/scene" gives ".B/SCENE", which createNodeWithSceneFile then refuses.
    const size_t dot = fileName.rfind('.');
    if (dot == std::string::npos)
        return std::string();
    std::string extension = fileName.substr(dot);
    // The character goes in as unsigned because toupper is undefined for negative values other
    // than EOF, which a plain char above 127 can be.
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return char(std::toupper(c)); });
    return extension;
}

// The class the object factory knows for an editor class name; empty for none.
const char* mapComponentClassName(const std::string& editorClassName)
{
    // Several editor classes share one component class, so the original name has to travel along
    // for messages. The right-hand component names must match those the constructor registers, or
    // the factory cannot find them under that name.
    static const std::pair<const char*, const char*> kNames[] = {
        {"KTSprite", "ComRender"},
        {"KTTMXTiledMap", "ComRender"},
        {"KTParticleSystemQuad", "ComRender"},
        {"KTArmature", "ComRender"},
        {"GUIComponent", "ComRender"},
        {"KTComAudio", "ComAudio"},
        {"KTBackgroundAudio", "ComAudio"},
        {"KTComController", "ComController"},
        {"KTComAttribute", "ComAttribute"},
        {"KTScene", "Scene"},
    };
    for (const auto& entry : kNames)
        if (editorClassName == entry.first)
            return entry.second;
    return "";
}

// Null both when the factory gives no object and when the object it gives is not a component, so
// callers need a single test.
kite::Component* instantiateComponent(const char* className)
{
    return dynamic_cast<kite::Component*>(
        kite::ObjectFactory::getInstance()->createObject(className));
}

// Child index of a record's child array, or null when the record has fewer children.
const stExpCsbNode* childAt(CsbLoader* loader, const stExpCsbNode& record, int index)
{
    // Records in a file may be shorter than the fixed positions expect. With 12 children, index 11
    // is the last that gives a pointer and index 12 gives null.
    return index < record.getChildNum() ? &record.getChildArray(loader)[index] : nullptr;
}

bool isNamed(CsbLoader* loader, const stExpCsbNode* node, const char* name)
{
    // Accepts null, so the result of childAt can be passed in without a test of its own.
    return node && std::strcmp(node->getName(loader), name) == 0;
}

// The components array of a binary record: the child at the position when it is named so.
const stExpCsbNode* componentsAt(CsbLoader* loader, const stExpCsbNode& record, int index)
{
    const stExpCsbNode* list = childAt(loader, record, index);
    return isNamed(loader, list, "components") ? list : nullptr;
}

} // namespace

// The components a game object keeps, retained until its node takes them.
struct SceneReader::ComponentList
{
    // What addComponents puts on the node. A render component moves in here as well when its own
    // node is not used as the game object's node.
    kite::Vector<kite::Component*> others;
    // The last render component read, at most one: a later one replaces an earlier one.
    kite::Vector<ComRender*> renders;

    ComRender* render() const { return renders.empty() ? nullptr : renders.front(); }
    void setRender(ComRender* render)
    {
        // Clearing first keeps the list at one entry at most and lets go of the earlier component.
        // A null argument therefore simply empties it.
        renders.clear();
        if (render)
            renders.pushBack(render);
    }
};

// Made on first use. A failed allocation gives null and leaves the pointer unset, so the next call
// tries again.
SceneReader* SceneReader::getInstance()
{
    if (!s_instance)
        s_instance = new (std::nothrow) SceneReader();
    return s_instance;
}

void SceneReader::destroyInstance()
{
    // Armature files may be decoding with the JSON helper on their loading thread; its
    // destroyInstance keeps the stateless instance, so this never pulls it from under them.
    JsonValueHelper::destroyInstance();
    // These shared services are shut down even when no scene reader was ever made.
    TriggerMng::destroyInstance();
    KiteAudio::SimpleAudioEngine::end();
    // The script engine is told while the object still exists; the pointer is cleared after the
    // deletion, so a later getInstance makes a new reader.
    if (s_instance)
        kite::ScriptEngineManager::plainObjectDeleted(s_instance, typeid(SceneReader).name());
    delete s_instance;
    s_instance = nullptr;
}

const char* SceneReader::sceneReaderVersion()
{
    return "1.0.0.0";
}

SceneReader::SceneReader()
{
    // The components also register themselves at start-up; a second registration changes nothing.
    kite::ObjectFactory* factory = kite::ObjectFactory::getInstance();
    factory->registerType({"ComAttribute", &ComAttribute::createInstance});
    factory->registerType({"ComRender", &ComRender::createInstance});
    factory->registerType({"ComAudio", &ComAudio::createInstance});
    factory->registerType({"ComController", &ComController::createInstance});
}

SceneReader::~SceneReader() = default;

// Returns the root node, or null after a failure. A missing name or an unknown extension is
// refused before any state changes, so the previously read scene stays available to getNodeByTag.
// Once reading starts, the old root is dropped, and a failed read leaves no scene to search.
kite::Node* SceneReader::createNodeWithSceneFile(const std::string& fileName,
                                                 AttachComponentType attachComponent)
{
    if (fileName.empty())
    {
        kite::log("SceneReader: no scene file name");
        return nullptr;
    }
    const std::string extension = upperExtension(fileName);
    if (extension != ".JSON" && extension != ".CSB")
    {
        kite::log("read file [%s] error!\n", fileName.c_str());
        return nullptr;
    }
    _fileName = fileName;
    // The flag only ever goes up while a scene is read, so one left over from an earlier file
    // would stop this one at its first child.
    _depthExceeded = false;
    _sceneRoot.reset(nullptr);
    kite::Node* root = extension == ".JSON" ? readJsonScene(fileName, attachComponent)
                                            : readBinaryScene(fileName, attachComponent);
    _sceneRoot.reset(root);
    return root;
}

// The root counts as depth 1, and a depth equal to kMaxDepth is still allowed. Setting the flag
// makes the child loops at all outer levels stop, and the scene as a whole is then refused instead
// of being returned with parts cut off.
bool SceneReader::tooDeep(int depth)
{
    if (depth <= kMaxDepth)
        return false;
    _depthExceeded = true;
    return true;
}

kite::Node* SceneReader::readJsonScene(const std::string& fileName, AttachComponentType attach)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    // The kind tells why no text came back, so that a refusal the file reader has already logged
    // is not reported twice below.
    const std::string text = files->readStringFromFile(files->fullPathForFilename(fileName), &kind);
    rapidjson::Document document;
    // Iterative, so that a deeply nested file cannot exhaust the stack.
    if (document.Parse<rapidjson::kParseIterativeFlag>(text.c_str()).HasParseError())
    {
        // A refused file has the reader's line.
        if (kind != kite::FileReader::Kind::Refused)
            kite::log("scene file [%s] is not JSON: %s", fileName.c_str(),
                      text.empty() ? "missing or empty" : "parse error");
        return nullptr;
    }
    if (!document.IsObject())
    {
        kite::log("scene file [%s] has no root object", fileName.c_str());
        return nullptr;
    }
    kite::Node* root = buildJsonObject(document, nullptr, attach, 1);
    // Tested before the missing root, because a tree that went too deep still has a root here. It
    // is given up as a whole, and its triggers are not loaded.
    if (_depthExceeded)
    {
        kite::log("scene file [%s] nests game objects deeper than %d", fileName.c_str(), kMaxDepth);
        return nullptr;
    }
    if (!root)
        kite::log("scene file [%s] has no root game object of class \"KTNode\"", fileName.c_str());
    // The triggers do not depend on the game objects: they load even without a root.
    TriggerMng::getInstance()->loadTriggers(document);
    return root;
}

// Builds one game object and, by recursion, those below it. Null means that the object was left
// out, and its children with it; siblings are still built. A null parent marks the scene root,
// which always gets a fresh node.
kite::Node* SceneReader::buildJsonObject(const rapidjson::Value& object, kite::Node* parent,
                                         AttachComponentType attach, int depth)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const char* className = json->getStringValue(object, "classname");
    if (!className || std::strcmp(className, "KTNode") != 0)
    {
        // For the root the caller logs its own line, so nothing is said here.
        if (parent)
            kite::log("scene file [%s]: a game object of class \"%s\" is left out",
                      _fileName.c_str(), className ? className : "");
        return nullptr;
    }
    if (tooDeep(depth))
        return nullptr;
    ComponentList components;
    readJsonComponents(object, components);

    // The root does not go through attachObjectNode, so a render component read for it is neither
    // used as its node nor attached: addComponents looks only at the other components.
    kite::Node* node = parent ? attachObjectNode(components, parent, attach) : kite::Node::create();
    applyJsonAttributes(object, node);
    addComponents(components, node);

    const int childCount = json->getArrayCount(object, "gameobjects");
    // The depth flag is part of the condition so that no more siblings are built once a descendant
    // has gone too deep.
    for (int i = 0; i < childCount && !_depthExceeded; ++i)
    {
        const rapidjson::Value& child = json->getSubDictionary(object, "gameobjects", uint32_t(i));
        if (!json->checkObjectExist(child))
            break;
        buildJsonObject(child, node, attach, depth + 1);
    }
    const rapidjson::Value& canvas = json->getSubDictionary(object, "CanvasSize");
    // The size is set only when the entry exists; otherwise the node keeps the one it has, which
    // may come from a render component.
    if (json->checkObjectExist(canvas))
        node->setContentSize(kite::Size(float(json->getIntValue(canvas, "_width")),
                                        float(json->getIntValue(canvas, "_height"))));
    return node;
}

// Reads the object's components in file order and reports each to the target callback. An entry of
// unknown class or without a class name is reported as null and not kept.
void SceneReader::readJsonComponents(const rapidjson::Value& object, ComponentList& components)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    const int count = json->getArrayCount(object, "components");
    for (int i = 0; i < count; ++i)
    {
        const rapidjson::Value& entry = json->getSubDictionary(object, "components", uint32_t(i));
        if (!json->checkObjectExist(entry))
            break;
        kite::Component* component = nullptr;
        if (const char* editorClassName = json->getStringValue(entry, "classname"))
        {
            component = instantiateComponent(mapComponentClassName(editorClassName));
            ComponentSource source;
            // Points at the entry itself, so the source is good only for this turn of the loop.
            source.jsonValue = &entry;
            if (component)
                component = readComponent(component, editorClassName, source, components);
        }
        // The JSON form hands over the component even when its record did not read.
        if (_targetCallback)
            _targetCallback(component, nullptr);
    }
}

// Fills the component from its source and files it in the list. A component that fails to read is
// not kept in either form; the result differs only for the callback, which gets the component in
// the JSON form and null in the binary form.
kite::Component* SceneReader::readComponent(kite::Component* component, const char* editorClassName,
                                            ComponentSource& source, ComponentList& components)
{
    if (!component->serialize(&source))
    {
        kite::log("scene file [%s]: a component of class \"%s\" could not be read",
                  _fileName.c_str(), editorClassName);
        // Autoreleased at creation: dropping it frees it.
        return source.jsonValue ? component : nullptr;
    }
    // Render components are kept apart because attachObjectNode has to decide whether their node
    // becomes the game object's node.
    if (auto* render = dynamic_cast<ComRender*>(component))
        components.setRender(render);
    else
        components.others.pushBack(component);
    return component;
}

// Picks the node of a nested game object and adds it to the parent. Unless OWN_NODE is asked for,
// a render component that has a node gives that node up and is itself dropped. In all other cases
// a plain node is made and the render component, if there is one, is attached to it like an
// ordinary component.
kite::Node* SceneReader::attachObjectNode(ComponentList& components, kite::Node* parent,
                                          AttachComponentType attach)
{
    kite::Node* node = nullptr;
    ComRender* render = components.render();
    if (attach != AttachComponentType::OWN_NODE && render && render->getNode())
    {
        // The node passes from the component to the parent: the parent's reference is its only
        // one once the component lets go.
        node = render->getNode();
        // Held across the handover: setNode(nullptr) could otherwise release the last reference
        // before addChild has taken one.
        node->retain();
        render->setNode(nullptr);
        parent->addChild(node);
        node->release();
        components.setRender(nullptr);
        return node;
    }
    node = kite::Node::create();
    if (render)
        components.others.pushBack(render);
    parent->addChild(node);
    return node;
}

void SceneReader::addComponents(const ComponentList& components, kite::Node* node)
{
    // The node keeps components by name: a second one of a name is not added.
    for (kite::Component* component : components.others)
        node->addComponent(component);
}

// Writes all attributes, using a default where the object lacks one: visible, tag -1, scale 1. A
// node taken from a render component therefore loses its earlier values. The binary form differs,
// since there an absent attribute leaves the node as it is.
void SceneReader::applyJsonAttributes(const rapidjson::Value& object, kite::Node* node)
{
    const JsonValueHelper* json = JsonValueHelper::getInstance();
    node->setPosition(json->getFloatValue(object, "x"), json->getFloatValue(object, "y"));
    node->setVisible(json->getIntValue(object, "visible", 1) != 0);
    node->setTag(json->getIntValue(object, "objecttag", -1));
    node->setLocalZOrder(json->getIntValue(object, "zorder"));
    const float scaleX = json->getFloatValue(object, "scalex", 1.0f);
    const float scaleY = json->getFloatValue(object, "scaley", 1.0f);
    node->setScaleX(scaleX);
    node->setScaleY(scaleY);
    node->setRotation(json->getFloatValue(object, "rotation"));
    node->setName(json->getStringValue(object, "name", ""));
}

// Reads the binary form. Unlike in the JSON form the root's class is not tested, but the root must
// be an object record with a list of game objects, and triggers are loaded only when the tree was
// built.
kite::Node* SceneReader::readBinaryScene(const std::string& fileName, AttachComponentType attach)
{
    kite::FileUtils* files = kite::FileUtils::getInstance();
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const kite::Data data = files->readDataFromFile(files->fullPathForFilename(fileName), &kind);
    if (data.isNull() || data.getSize() == 0)
    {
        // A refused file has the reader's line.
        if (kind != kite::FileReader::Kind::Refused)
            kite::log("scene file [%s] is missing or empty", fileName.c_str());
        return nullptr;
    }
    // Records are read through the loader, which therefore has to live until the triggers have
    // been loaded at the end.
    CsbLoader loader;
    // The loader's refusal line names the file and the reason.
    loader.setSourceName(fileName);
    if (!loader.readBinaryBuffer(reinterpret_cast<const char*>(data.getBytes()), data.getSize()))
        return nullptr;
    const stExpCsbNode* rootRecord = loader.getRootNode();
    // The child test also covers the later use of the game object list, which is dereferenced
    // without another check.
    if (!rootRecord || rootRecord->getType(&loader) != kObjectType
        || !childAt(&loader, *rootRecord, kRootObjectsChild))
    {
        kite::log("scene file [%s] has no root object with a game object list", fileName.c_str());
        return nullptr;
    }
    kite::Node* root = kite::Node::create();
    ComponentList components;
    // The root's components are all read, render ones included, so that the target callback hears
    // of them too.
    readBinaryComponents(&loader, componentsAt(&loader, *rootRecord, kRootComponentsChild),
                         components);
    // A render component of the root is neither attached nor the root's node.
    components.setRender(nullptr);
    applyBinaryAttributes(&loader, *rootRecord, root);
    addComponents(components, root);

    const stExpCsbNode& objects = *childAt(&loader, *rootRecord, kRootObjectsChild);
    const stExpCsbNode* elements = objects.getChildArray(&loader);
    // The root made above counts as depth 1, so its objects start at 2. This gives both file forms
    // the same limit.
    for (int i = 0; i < objects.getChildNum() && !_depthExceeded; ++i)
        buildBinaryObject(&loader, elements[i], root, attach, 2);
    // Checked before the triggers load, so a refused scene leaves none behind.
    if (_depthExceeded)
    {
        kite::log("scene file [%s] nests game objects deeper than %d", fileName.c_str(), kMaxDepth);
        return nullptr;
    }
    TriggerMng::getInstance()->loadTriggers(&loader, rootRecord->getChildArray(&loader),
                                            rootRecord->getChildNum());
    return root;
}

// The binary counterpart of buildJsonObject for objects below the root. An object of another class
// is left out with its whole subtree, and the return value tells the caller nothing it needs: the
// node is already attached to the parent.
kite::Node* SceneReader::buildBinaryObject(CsbLoader* loader, const stExpCsbNode& object,
                                           kite::Node* parent, AttachComponentType attach,
                                           int depth)
{
    // Fields are found by position, so the name of the child is compared as well. A record with
    // its class name elsewhere is treated as having none.
    const stExpCsbNode* className = childAt(loader, object, kClassNameChild);
    if (!isNamed(loader, className, "classname")
        || std::strcmp(className->getValue(loader), "KTNode") != 0)
    {
        kite::log("scene file [%s]: a game object without class \"KTNode\" is left out",
                  _fileName.c_str());
        return nullptr;
    }
    if (tooDeep(depth))
        return nullptr;
    ComponentList components;
    // componentsAt gives null when the child at that position is missing or has another name, and
    // the object then simply has no components.
    readBinaryComponents(loader, componentsAt(loader, object, kObjectComponentsChild), components);
    kite::Node* node = attachObjectNode(components, parent, attach);
    applyBinaryAttributes(loader, object, node);
    addComponents(components, node);

    // Missing in a record with 12 children or fewer, which makes the object a leaf.
    if (const stExpCsbNode* children = childAt(loader, object, kObjectChildrenChild))
    {
        const stExpCsbNode* elements = children->getChildArray(loader);
        for (int i = 0; elements && i < children->getChildNum() && !_depthExceeded; ++i)
            buildBinaryObject(loader, elements[i], node, attach, depth + 1);
    }
    return node;
}

void SceneReader::readBinaryComponents(CsbLoader* loader, const stExpCsbNode* list,
                                       ComponentList& components)
{
    if (!list)
        return;
    // One record for the whole game object, filled for each component in turn.
    ComponentSource source;
    source.loader = loader;
    const stExpCsbNode* elements = list->getChildArray(loader);
    for (int i = 0; elements && i < list->getChildNum(); ++i)
    {
        const stExpCsbNode& element = elements[i];
        // An element without children has no class name to read. It is passed over without a call
        // to the target callback, unlike one whose class is unknown.
        if (element.getChildNum() <= 0)
            continue;
        kite::Component* component = nullptr;
        const stExpCsbNode* className = childAt(loader, element, kClassNameChild);
        const char* editorClassName =
            className ? CsbNodeReader::presentValue(loader, *className) : nullptr;
        // Both tests are needed: the name shows that this child is the class name, and a null
        // value means there is no text to look up.
        if (isNamed(loader, className, "classname") && editorClassName)
            component = instantiateComponent(mapComponentClassName(editorClassName));
        // The record is filled only for a component that exists.
        if (component)
        {
            source.binaryNode = element.getChildArray(loader);
            source.binaryChildCount = element.getChildNum();
            component = readComponent(component, editorClassName, source, components);
        }
        // The callback gets the shared record's address, and the next component overwrites that
        // record. A callback that needs the data later has to copy it during the call.
        if (_targetCallback)
            _targetCallback(component, &source);
    }
}

// Goes through the record's children and sets just those attributes that are there, in file order.
// A node that came from a render component thus keeps its own values for the rest. Values are
// text: "visible" with "0" converts to 0 and hides the node, while "1" shows it.
void SceneReader::applyBinaryAttributes(CsbLoader* loader, const stExpCsbNode& object,
                                        kite::Node* node)
{
    CsbNodeReader::forEachChild(loader, &object, [&](const stExpCsbNode& child, const char* key) {
        const char* value = child.getValue(loader);
        if (CsbNodeReader::isKey(key, "x"))
            node->setPositionX(float(kite::utils::atof(value)));
        else if (CsbNodeReader::isKey(key, "y"))
            node->setPositionY(float(kite::utils::atof(value)));
        else if (CsbNodeReader::isKey(key, "visible"))
            node->setVisible(CsbNodeReader::toInt(value) != 0);
        else if (CsbNodeReader::isKey(key, "objecttag"))
            node->setTag(CsbNodeReader::toInt(value));
        else if (CsbNodeReader::isKey(key, "zorder"))
            node->setLocalZOrder(CsbNodeReader::toInt(value));
        else if (CsbNodeReader::isKey(key, "scalex"))
            node->setScaleX(float(kite::utils::atof(value)));
        else if (CsbNodeReader::isKey(key, "scaley"))
            node->setScaleY(float(kite::utils::atof(value)));
        else if (CsbNodeReader::isKey(key, "rotation"))
            node->setRotation(float(kite::utils::atof(value)));
        else if (CsbNodeReader::isKey(key, "name"))
            node->setName(value);
    });
}

// Gives the first node with the tag in the last scene read, or null when there is no scene or no
// match. JSON objects without a tag carry -1, so a search for -1 finds the first of those.
kite::Node* SceneReader::getNodeByTag(int tag)
{
    kite::Node* root = _sceneRoot.get();
    if (!root)
        return nullptr;
    if (root->getTag() == tag)
        return root;
    // Depth first, pre-order, without recursion: scenes may be deep.
    std::vector<kite::Node*> pending(root->getChildren().rbegin(), root->getChildren().rend());
    while (!pending.empty())
    {
        kite::Node* node = pending.back();
        pending.pop_back();
        if (node->getTag() == tag)
            return node;
        // Children go on in reverse so that the first one is on top. With children A and B under
        // the root and C under A, the stack starts as B, A; taking A adds C on top, so the visits
        // run A, C, B.
        pending.insert(pending.end(), node->getChildren().rbegin(), node->getChildren().rend());
    }
    return nullptr;
}

} // namespace studio
