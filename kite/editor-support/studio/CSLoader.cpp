/*
 * Loads studio node files into node trees and connects widgets to their callbacks. The file
 * extension picks the route: JSON text goes to the JSON loader, while a binary file is read,
 * verified and then built by buildNode, which calls itself for children and comes back through
 * projectNode for nested files. Members carry the state of a running load: the file being read,
 * the chain of open files, the budget and the current callback handler. Each step must restore
 * them before returning, because nested loads use the same loader object. Nothing is locked, so
 * loads must not run at the same time on several threads.
 */
#include "kite/editor-support/studio/CSLoader.h"

#include "kite/editor-support/studio/ComAudioReader.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/CsdToFlatBuffersConverter.h"
#include "kite/editor-support/studio/GUIReader.h"
#include "kite/editor-support/studio/NodeReaderProtocol.h"
#include "kite/editor-support/studio/ProjectNodeReader.h"
#include "kite/editor-support/studio/ViewChildren.h"
#include "kite/editor-support/studio/WidgetCallBackHandlerProtocol.h"
#include "kite/editor-support/studio/WidgetPropertiesReader.h"
#include "kite/editor-support/studio/timeline/ActionTimeline.h"
#include "kite/editor-support/studio/timeline/ActionTimelineCache.h"
#include "kite/extra/HelperFunc.h"
#include "kite/runtime/FileReader.h"
#include "kite/runtime/ScriptEngineManager.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Widget.h"

#include <typeinfo>
#include <cstdint>

namespace kite {

namespace {

// Made on first use by getInstance and deleted by destroyInstance, after which the next
// getInstance makes a new one.
CSLoader* s_instance = nullptr;

// How many node files may be open at once through nested project nodes, the outermost included.
constexpr size_t kMaxNestedFiles = 16;

// Kept outside the loader object, so limits that were set outlive destroyInstance.
size_t s_maxNodesPerLoad = CSLoader::kDefaultMaxNodesPerLoad;
size_t s_maxNestedFilesPerLoad = CSLoader::kDefaultMaxNestedFilesPerLoad;

// The text after the last ".", or the whole name when it has none.
std::string extensionOf(const std::string& filename)
{
    // "ui/menu.csb" gives "csb". A dot in a folder counts too: "v1.2/menu" gives "2/menu", which
    // matches no known extension.
    const size_t dot = filename.rfind('.');
    return dot == std::string::npos ? filename : filename.substr(dot + 1);
}

// An absent string and an empty one read the same, so callers need only test for empty.
std::string textOf(const flatbuffers::String* text)
{
    return text ? text->str() : std::string();
}

// The cast only relabels the pointer: which table it really is depends on the node's class. The
// result must pass optionsPass before a reader uses it.
const flatbuffers::Table* readerOptionsOf(const flatbuffers::NodeTree* tree)
{
    const flatbuffers::OptionsTable* holder = tree->options();
    return holder ? reinterpret_cast<const flatbuffers::Table*>(holder->readerOptions()) : nullptr;
}

// Makes loading this file the current build and restores the enclosing one (a nested file's
// parent) when it ends.
template <class File>
class CurrentFile
{
public:
    // Holds a reference to the loader's pointer, so both that pointer and the file have to outlive
    // this object.
    CurrentFile(const File*& current, const File* file)
        : _current(current)
        , _outer(current)
    {
        _current = file;
    }
    // Runs on every way out of the scope, including a build that gives no node.
    ~CurrentFile() { _current = _outer; }

private:
    const File*& _current;
    const File* _outer;
};

// Makes callback the widget's listener through addListener; false for an empty callback.
template <class Callback>
bool listen(ui::Widget* widget, void (ui::Widget::*addListener)(const Callback&),
            const Callback& callback)
{
    // Returning early keeps whatever listener the widget already has.
    if (!callback)
        return false;
    (widget->*addListener)(callback);
    return true;
}

} // namespace

// The pointer is assigned only once the constructor has returned, so code the constructor runs
// must not call getInstance, which would start another loader. init runs after the assignment and
// finds this one.
CSLoader* CSLoader::getInstance()
{
    if (!s_instance)
    {
        s_instance = new CSLoader();
        s_instance->init();
    }
    return s_instance;
}

// The timeline cache is dropped along with the loader, even if no loader was ever made.
void CSLoader::destroyInstance()
{
    // Scripts may hold the loader; their handle must stop reaching it.
    if (s_instance)
        ScriptEngineManager::plainObjectDeleted(s_instance, typeid(CSLoader).name());
    delete s_instance;
    s_instance = nullptr;
    studio::timeline::ActionTimelineCache::destroyInstance();
}

// Extensions are compared exactly, so "menu.CSB" gives null just as an unknown extension does.
Node* CSLoader::createNode(const std::string& filename)
{
    const std::string extension = extensionOf(filename);
    if (extension == "csb")
        return getInstance()->createNodeWithFlatBuffersFile(filename);
    if (extension == "json" || extension == "ExportJson")
        return getInstance()->createNodeFromJson(filename);
    return nullptr;
}

// The callback reports nodes of binary files only; a JSON name gives null here.
Node* CSLoader::createNode(const std::string& filename, const NodeLoadCallback& callback)
{
    if (extensionOf(filename) == "csb")
        return getInstance()->createNodeWithFlatBuffersFile(filename, callback);
    return nullptr;
}

// Accepts the same extensions as createNode, so one file name can serve for both the node and its
// timeline.
studio::timeline::ActionTimeline* CSLoader::createTimeline(const std::string& filename)
{
    auto* cache = studio::timeline::ActionTimelineCache::getInstance();
    if (!cache)
        return nullptr;
    const std::string extension = extensionOf(filename);
    if (extension == "csb")
        return cache->createActionWithFlatBuffersFile(filename);
    if (extension == "json" || extension == "ExportJson")
        return cache->createActionFromJson(filename);
    return nullptr;
}

CSLoader::CSLoader()
{
    // The node and widget readers are the converter's as well: one list serves both.
    studio::CsdToFlatBuffersConverter::registerReaders();
}

// With path recording on, "ui/menu.json" gives the folder "ui/" and "menu.json" an empty one; with
// it off the folder is empty for both. The slash is kept so that a file name can be appended
// directly.
Node* CSLoader::createNodeFromJson(const std::string& filename)
{
    std::string folder;
    if (_recordJsonPath)
    {
        const size_t slash = filename.rfind('/');
        if (slash != std::string::npos)
            folder = filename.substr(0, slash + 1);
    }
    studio::GUIReader::getInstance()->setFilePath(folder);
    _jsonPath = folder;
    return loadNodeWithFile(filename);
}

Node* CSLoader::loadNodeWithFile(const std::string& fileName)
{
    FileUtils* files = FileUtils::getInstance();
    FileReader::Kind kind = FileReader::Kind::Missing;
    const std::string content = files ? files->readStringFromFile(fileName, &kind) : std::string();
    // Also covers a missing FileUtils, so the pointer can be used without a test below.
    if (content.empty())
    {
        FileReader::logWhyNoBytes(kind, "CSLoader: cannot read the JSON node file '%s'",
                                  fileName.c_str());
        return nullptr;
    }
    // Nested files join the chain of open files, so that one naming itself is refused.
    if (_fileChain.empty())
        _budget = LoadBudget();
    // Pushed after the test for an empty chain, which marks the outermost file. Nested files find
    // the chain filled and go on spending the same budget.
    _fileChain.push_back(files->fullPathForFilename(fileName));
    Node* node = loadNodeWithContent(content);
    _fileChain.pop_back();
    // The timeline is taken from the text already read, and whether or not a node came out of it.
    if (auto* cache = studio::timeline::ActionTimelineCache::getInstance())
        cache->loadAnimationActionWithContent(fileName, content);
    return node;
}

Node* CSLoader::createNodeWithFlatBuffersFile(const std::string& filename)
{
    return createNodeWithFlatBuffersFile(filename, NodeLoadCallback());
}

Node* CSLoader::createNodeWithFlatBuffersFile(const std::string& filename,
                                              const NodeLoadCallback& callback)
{
    // Each handler leaves the stack with its own subtree, so nothing is left to pop here.
    return nodeWithFlatBuffersFile(filename, callback);
}

// An empty vector afterwards means there is nothing to build; the returned kind then serves to
// explain why in the log.
FileReader::Kind CSLoader::readFile(const std::string& filename,
                                    std::vector<unsigned char>& bytes) const
{
    FileUtils* files = FileUtils::getInstance();
    if (!files || filename.empty())
        return FileReader::Kind::Missing;
    // The cache is asked with the name as given, whereas the direct read below resolves the full
    // path first.
    if (_usedFileCache)
    {
        FileReader::Kind kind = FileReader::Kind::Regular;
        if (const Data* data = extra::HelperFunc::getCachedFileData(
                extra::HelperFunc::getFileDataCache(), filename, &kind))
            bytes.assign(data->getBytes(), data->getBytes() + data->getSize());
        return kind;
    }
    FileReader::Kind kind = FileReader::Kind::Missing;
    const Data data = files->readDataFromFile(files->fullPathForFilename(filename), &kind);
    bytes.assign(data.getBytes(), data.getBytes() + data.getSize());
    return kind;
}

Node* CSLoader::nodeWithFlatBuffersFile(const std::string& filename,
                                        const NodeLoadCallback& callback)
{
    std::vector<unsigned char> bytes;
    const FileReader::Kind kind = readFile(filename, bytes);
    if (bytes.empty())
    {
        FileReader::logWhyNoBytes(kind, "CSLoader: cannot read the node file '%s'",
                                  filename.c_str());
        return nullptr;
    }
    return nodeWithFlatBuffersBuffer(bytes.data(), bytes.size(), filename, callback);
}

Node* CSLoader::nodeWithFlatBuffersBuffer(const unsigned char* bytes, size_t size,
                                          const std::string& fileName,
                                          const NodeLoadCallback& callback)
{
    // Tables are read in place: their scalars need the buffer aligned as a writer aligns it.
    std::vector<unsigned char> aligned;
    // Data at an address such as 0x1002 leaves a remainder of 2 and is copied. The copy lives
    // until this method returns, which covers the whole build.
    if (bytes && reinterpret_cast<uintptr_t>(bytes) % alignof(uint32_t) != 0)
    {
        aligned.assign(bytes, bytes + size);
        bytes = aligned.data();
    }
    // A buffer needs at least the offset of its root table. The upper bound comes before the
    // verifier, which requires a size below it.
    if (!bytes || size < sizeof(flatbuffers::uoffset_t) || size >= FLATBUFFERS_MAX_BUFFER_SIZE)
    {
        log("CSLoader: the node file '%s' has no room for a node tree (%zu bytes)",
            fileName.c_str(), size);
        return nullptr;
    }
    flatbuffers::Verifier verifier(bytes, size);
    // The null argument means no file identifier is asked for. The readers' options are checked
    // later, node by node, since their table type depends on the class.
    if (!verifier.VerifyBuffer<flatbuffers::NodeFile>(nullptr))
    {
        log("CSLoader: the node file '%s' is damaged, nested too deeply or no node file",
            fileName.c_str());
        return nullptr;
    }
    // The last value marks this as no preview, so custom classes and callback handlers take part.
    return buildNodeFile({bytes, size, fileName, false}, callback);
}

Node* CSLoader::buildNodeFile(const LoadingFile& loading, const NodeLoadCallback& callback)
{
    const auto* file = flatbuffers::GetRoot<flatbuffers::NodeFile>(loading.bytes);
    // Sprite frames are registered before any node is built, so that nodes can refer to them by
    // name.
    if (const auto* plistFiles = file->plistFiles())
    {
        for (const flatbuffers::String* plist : *plistFiles)
            SpriteFrameCache::getInstance()->addSpriteFramesWithFile(plist->str());
    }
    if (!file->objectData())
    {
        log("CSLoader: the node file '%s' holds no node tree", loading.name.c_str());
        return nullptr;
    }
    // Nodes report and verify against this file until the scope ends, then the enclosing file
    // takes over again.
    CurrentFile<LoadingFile> current(_loadingFile, &loading);
    if (_fileChain.empty())
        _budget = LoadBudget();
    FileUtils* files = FileUtils::getInstance();
    // Full paths go into the chain because mayNest compares full paths.
    _fileChain.push_back(files ? files->fullPathForFilename(loading.name) : loading.name);
    Node* root = buildNode(file->objectData(), callback, loading.preview);
    _fileChain.pop_back();
    return root;
}

Node* CSLoader::nodeWithFlatBuffers(const flatbuffers::NodeTree* tree,
                                    const NodeLoadCallback& callback)
{
    return buildNode(tree, callback, false);
}

// Builds one node with its subtree, or gives null and leaves the whole subtree out. The node is
// made first, then its children, so a handler is in place before the widgets below it look for
// one.
Node* CSLoader::buildNode(const flatbuffers::NodeTree* tree, const NodeLoadCallback& callback,
                          bool preview)
{
    if (!tree)
        return nullptr;
    // The file supplies the bytes that options are verified against and the name used in messages.
    if (!_loadingFile)
    {
        log("CSLoader: a node tree outside a node file being loaded cannot be checked");
        return nullptr;
    }
    const std::string className = textOf(tree->className());
    if (className == "ProjectNode")
    {
        // The nested file's root also receives the children listed here. If that root is a
        // handler, it has already been popped by the time they are built, so their callbacks go to
        // the handler around the project node.
        Node* project = projectNode(tree, callback, preview);
        if (project)
            buildChildren(project, tree, callback, preview);
        return project;
    }
    // A project node's nested root counts where its own file builds it.
    if (!spend(_budget.nodes, s_maxNodesPerLoad, "nodes"))
        return nullptr;
    Node* node =
        className == "SimpleAudio" ? audioNode(tree) : readerNode(className, tree, preview);
    if (!node)
        return nullptr;
    if (preview)
    {
        buildChildren(node, tree, callback, preview);
        return node;
    }
    // A handler serves the widgets of its own subtree only.
    const bool handler = dynamic_cast<studio::WidgetCallBackHandlerProtocol*>(node) != nullptr;
    if (handler)
    {
        // The list and _rootNode change together: the last entry is the handler that new widgets
        // bind to, and popHandler brings back the one before it.
        _callbackHandlers.pushBack(node);
        _rootNode = node;
    }
    buildChildren(node, tree, callback, preview);
    if (handler)
        popHandler();
    return node;
}

// Makes a node through the reader registered for its class. The name is taken by value because a
// custom class may replace it.
Node* CSLoader::readerNode(std::string className, const flatbuffers::NodeTree* tree, bool preview)
{
    // The editor's preview shows the document's own classes.
    const std::string customClassName = preview ? "" : textOf(tree->customClassName());
    if (!customClassName.empty())
        className = customClassName;
    const std::string readerName =
        studio::WidgetPropertiesReader::getWidgetReaderClassName(className);
    // A name the factory does not know and an object that is no node reader both end as null here.
    auto* reader = dynamic_cast<studio::NodeReaderProtocol*>(
        ObjectFactory::getInstance()->createObject(readerName));
    if (!reader)
    {
        log("CSLoader: no reader for the node class '%s' in '%s'; the node is left out",
            className.c_str(), _loadingFile->name.c_str());
        return nullptr;
    }
    const flatbuffers::Table* options = readerOptionsOf(tree);
    // Verification has to come first, since creating the node reads the options.
    if (!optionsPass(*reader, className, options))
        return nullptr;
    Node* node = reader->createNodeWithFlatBuffers(options);
    // Before the node serves as a handler itself: a handler widget's own callback goes to the
    // handler around it.
    if (auto* widget = dynamic_cast<ui::Widget*>(node))
        bindCallback(widget->getCallbackName(), widget->getCallbackType(), widget, _rootNode);
    // The preview knows no handler classes: the first node of each document serves them all.
    if (preview && node && !_rootNode)
        _rootNode = node;
    return node;
}

Node* CSLoader::audioNode(const flatbuffers::NodeTree* tree)
{
    studio::ComAudioReader* reader = studio::ComAudioReader::getInstance();
    const flatbuffers::Table* options = readerOptionsOf(tree);
    if (!reader || !optionsPass(*reader, "SimpleAudio", options))
        return nullptr;
    Node* node = Node::create();
    if (!node)
        return nullptr;
    // The component is added before the properties are set, because setPropsWithFlatBuffers is
    // handed only the node. Without a component the plain node is still returned.
    if (Component* audio = reader->createComAudioWithFlatBuffers(options))
    {
        node->addComponent(audio);
        reader->setPropsWithFlatBuffers(node, options);
    }
    return node;
}

bool CSLoader::optionsPass(studio::NodeReaderProtocol& reader, const std::string& className,
                           const flatbuffers::Table* options) const
{
    // A new verifier for each node, so the tables and depth counted for one do not use up the
    // allowance of the next. It covers the whole buffer, which the options must lie in.
    flatbuffers::Verifier verifier(_loadingFile->bytes, _loadingFile->size);
    if (reader.verifyOptions(verifier, options))
        return true;
    log("CSLoader: damaged options of a '%s' node in '%s'; the node is left out", className.c_str(),
        _loadingFile->name.c_str());
    return false;
}

Node* CSLoader::projectNode(const flatbuffers::NodeTree* tree, const NodeLoadCallback& callback,
                            bool preview)
{
    studio::ProjectNodeReader* reader = studio::ProjectNodeReader::getInstance();
    if (!reader)
        return nullptr;
    const flatbuffers::Table* options = readerOptionsOf(tree);
    // A project node may lack options; it then names no file and becomes an empty node that can
    // still carry children.
    if (options && !optionsPass(*reader, "ProjectNode", options))
        return nullptr;
    const auto* project = reinterpret_cast<const flatbuffers::ProjectNodeOptions*>(options);
    const std::string file = project ? textOf(project->fileName()) : std::string();

    Node* node = nullptr;
    studio::timeline::ActionTimeline* action = nullptr;
    FileUtils* files = FileUtils::getInstance();
    // mayNest comes last because it spends from the budget: a file that does not exist costs
    // nothing.
    if (!file.empty() && files && files->isFileExist(file) && mayNest(file))
    {
        // A nested file that cannot be built takes the project node's subtree with it.
        node = preview ? createNodeWithFlatBuffersForSimulator(file)
                       : createNodeWithFlatBuffersFile(file, callback);
        if (!node)
            return nullptr;
        auto* cache = studio::timeline::ActionTimelineCache::getInstance();
        if (cache)
            action = preview ? cache->createActionWithFlatBuffersForSimulator(file)
                             : cache->createActionWithFlatBuffersFile(file);
    }
    if (!node)
        node = Node::create();
    if (!node)
        return nullptr;
    reader->setPropsWithFlatBuffers(node, options);
    // An action implies a file name, which only options can give, so project is not null here.
    if (action)
    {
        action->setTimeSpeed(project->innerActionSpeed());
        node->runAction(action);
        // The timeline waits at frame 0 until something plays it.
        action->gotoFrameAndPause(0);
    }
    return node;
}

// Read at each spend, so a change counts at once, even during a load. With 0 no node is built.
void CSLoader::setMaxNodesPerLoad(size_t nodes)
{
    s_maxNodesPerLoad = nodes;
}

// With 0 the outermost file still loads, while its project nodes get empty nodes instead of their
// files.
void CSLoader::setMaxNestedFilesPerLoad(size_t files)
{
    s_maxNestedFilesPerLoad = files;
}

bool CSLoader::mayNest(const std::string& filename)
{
    // Comparing full paths lets two spellings of the same file match.
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    for (const std::string& open : _fileChain)
    {
        if (open == fullPath)
        {
            log("CSLoader: the node file '%s' names itself through the files it nests; an empty "
                "node stands in for it",
                filename.c_str());
            return false;
        }
    }
    // The chain includes the outermost file: with 15 files open a sixteenth may still nest, with
    // 16 open the next is refused.
    if (_fileChain.size() >= kMaxNestedFiles)
    {
        log("CSLoader: the node file '%s' would nest more than %zu node files; an empty node "
            "stands in for it",
            filename.c_str(), kMaxNestedFiles);
        return false;
    }
    // Charged only after both refusals above, so a refused file takes nothing from the budget.
    return spend(_budget.nestedFiles, s_maxNestedFilesPerLoad, "nested node files");
}

// Counts one more use if the bound allows it. With a bound of 2, two calls succeed and the third
// is refused, with the count staying at 2.
bool CSLoader::spend(size_t& used, size_t most, const char* what)
{
    if (used < most)
    {
        ++used;
        return true;
    }
    // One message for each outermost load, whichever bound is passed first. It names the outermost
    // file, so the chain must not be empty.
    if (!_budget.refused)
        log("CSLoader: loading '%s' passes its bound of %zu %s; the rest is left out",
            _fileChain.front().c_str(), most, what);
    _budget.refused = true;
    return false;
}

// A child is reported once its own subtree is complete, so deeper nodes come first. The root of
// the outermost file is never reported; a nested root is, by the file around it.
void CSLoader::buildChildren(Node* node, const flatbuffers::NodeTree* tree,
                             const NodeLoadCallback& callback, bool preview)
{
    const auto* children = tree->children();
    if (!children)
        return;
    for (const flatbuffers::NodeTree* entry : *children)
    {
        // A child that could not be built is skipped, and its siblings still are built.
        Node* child = buildNode(entry, callback, preview);
        if (!child)
            continue;
        // Views take children in their own way; the plain addChild is for parents that are not
        // views.
        if (studio::ViewChildren::attach(node, child) == studio::ViewChildren::Result::NotAView)
            node->addChild(child);
        // A child a view refuses is still reported, as the loader made it.
        if (callback)
            callback(child);
    }
}

void CSLoader::popHandler()
{
    _callbackHandlers.popBack();
    _rootNode = _callbackHandlers.empty() ? nullptr : _callbackHandlers.back();
}

// A null handler or one without the callback interface gives false, as does an unknown type; the
// widget then keeps its listeners.
bool CSLoader::bindCallback(const std::string& callbackName, const std::string& callbackType,
                            ui::Widget* sender, Node* handler)
{
    auto* callbacks = dynamic_cast<studio::WidgetCallBackHandlerProtocol*>(handler);
    if (!sender || !callbacks)
        return false;
    if (callbackType == "Click")
        return listen(sender, &ui::Widget::addClickEventListener,
                      callbacks->findClickCallback(callbackName));
    if (callbackType == "Touch")
        return listen(sender, &ui::Widget::addTouchEventListener,
                      callbacks->findTouchCallback(callbackName));
    if (callbackType == "Event")
        return listen(sender, &ui::Widget::addWidgetEventListener,
                      callbacks->findEventCallback(callbackName));
    return false;
}

Node* CSLoader::createNodeWithFlatBuffersForSimulator(const std::string& filename)
{
    studio::CsdToFlatBuffersConverter* converter = studio::CsdToFlatBuffersConverter::getInstance();
    converter->setSimulatorMode(true);
    // The converter says why when it gives nothing.
    flatbuffers::FlatBufferBuilder* builder = converter->createFlatBuffersFromCsdFile(filename);
    if (!builder)
        return nullptr;
    // The buffer is the converter's own work, so it is not verified as a file is; each node's
    // options are still checked by their reader.
    Node* node = buildNodeFile({builder->GetBufferPointer(), builder->GetSize(), filename, true},
                               NodeLoadCallback());
    // readerNode picks the first node only while this is null, so it is cleared for the next
    // document.
    _rootNode = nullptr;
    // This conversion's own builder: a nested document's conversion has released its own.
    converter->releaseBuilder(builder);
    return node;
}

Node* CSLoader::nodeWithFlatBuffersForSimulator(const flatbuffers::NodeTree* tree)
{
    return buildNode(tree, NodeLoadCallback(), true);
}

} // namespace kite
