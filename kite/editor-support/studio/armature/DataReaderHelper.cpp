/*
 * Loads armature files on the calling thread or through one loading thread, and passes complete
 * results to ArmatureDataManager. Both ways meet in decodeContent, which picks a decoder and
 * leaves either objects or a refusal in a DecodeContext. An asynchronous request is read by the
 * caller, queued under requestMutex, decoded in loadData and queued back under responseMutex,
 * where addDataAsyncCallBack collects one result per call. loadedConfigFiles holds paths from the
 * moment a load begins, so a second request for the same path does not start another. Queues and
 * thread are made on the first asynchronous request and last until the destructor.
 */
#include "kite/editor-support/studio/armature/DataReaderHelper.h"

#include "kite/editor-support/studio/armature/ArmatureDataManager.h"
#include "kite/frame/Director.h"
#include "kite/platform/FileUtils.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

#include <algorithm>
#include <cstdlib>

namespace studio {

namespace {

// Made by the first getInstance and cleared by purge or by the destructor; it carries the one
// reference that purge releases.
DataReaderHelper* sharedHelper = nullptr;

// The trailing slash is kept so that a name can be appended directly: "a/b/c.xml" gives "a/b/",
// and a bare "c.xml" gives an empty path.
std::string basePathOf(const std::string& filePath)
{
    const size_t slash = filePath.find_last_of('/');
    return slash == std::string::npos ? "" : filePath.substr(0, slash + 1);
}

// By extension, exactly as spelled; false for no known kind.
bool configTypeOf(const std::string& filePath, DataReaderHelper::ConfigType& type)
{
    // The dot is looked for in the whole path, so "a.b/c" yields ".b/c", which matches no kind.
    const size_t dot = filePath.find_last_of('.');
    const std::string extension = dot == std::string::npos ? "" : filePath.substr(dot);
    if (extension == ".xml")
        type = DataReaderHelper::XML_CONFIG;
    else if (extension == ".json" || extension == ".ExportJson")
        type = DataReaderHelper::JSON_CONFIG;
    else if (extension == ".csb")
        type = DataReaderHelper::BINARY_CONFIG;
    else
        return false;
    return true;
}

// Runs on the main thread or on the loading thread. Nothing is returned: the caller learns the
// outcome from context->refused().
void decodeContent(DataReaderHelper::ConfigType type, const std::string& content,
                   DataReaderHelper::DecodeContext* context)
{
    // readWholeFile gives an empty string for a missing, a refused and a truly empty file, so this
    // one test covers all three.
    if (content.empty())
    {
        context->refuse("the file is empty or cannot be read");
        return;
    }
    switch (type)
    {
    case DataReaderHelper::XML_CONFIG:
        DataReaderHelper::addDataFromXml(content, context);
        break;
    case DataReaderHelper::JSON_CONFIG:
        DataReaderHelper::addDataFromJson(content, context);
        break;
    case DataReaderHelper::BINARY_CONFIG:
        DataReaderHelper::addDataFromBinary(content.data(), content.size(), context);
        break;
    }
}

void logRefusal(const DataReaderHelper::DecodeContext& context)
{
    if (context.readerRefused)
        return;
    // A synchronous load has no request; a file of no known kind was then refused for its
    // extension and never read as XML.
    const bool readAsXml = context.request && context.request->readAsXmlByDefault;
    kite::log("DataReaderHelper: armature file %s refused: %s%s", context.filename.c_str(),
              context.refusal.c_str(),
              readAsXml ? " (read as XML: its extension is of no known kind)" : "");
}

bool refuseWithoutName(const std::string& filePath)
{
    if (!filePath.empty())
        return false;
    kite::log("DataReaderHelper: no armature file name; nothing is loaded");
    return true;
}

// The sheets the file names, relative to base path; particle plists are skipped when asked.
void loadNamedSheets(DataReaderHelper::DecodeContext* context, const std::string& basePath,
                     bool skipParticles)
{
    // Empties the queue. With base path "hero/" and the name "hero0", the pair loaded is
    // "hero/hero0.plist" and "hero/hero0.png". The name is popped before the particle test, so
    // skipping a sheet still moves on to the next.
    while (!context->configFileQueue.empty())
    {
        const std::string path = basePath + context->configFileQueue.front();
        context->configFileQueue.pop();
        // A particle plist is recognised by a key in its content, not by its name, so asking for
        // the skip costs an extra read of each plist.
        if (skipParticles
            && kite::FileUtils::getInstance()
                       ->getValueMapFromFile(path + ".plist")
                       .count("particleLifespan")
                   != 0)
            continue;
        ArmatureDataManager::getInstance()->addSpriteFrameFromFile(path + ".plist", path + ".png",
                                                                   context->filename);
    }
}

// The file's bytes (text and binary reads are the same here), and whether the reader refused it.
std::string readWholeFile(const std::string& path, bool* readerRefused)
{
    kite::FileReader::Kind kind = kite::FileReader::Kind::Missing;
    const kite::Data data = kite::FileUtils::getInstance()->readDataFromFile(path, &kind);
    *readerRefused = kind == kite::FileReader::Kind::Refused;
    // The length is passed explicitly because binary files may contain zero bytes, which would cut
    // a string built from the pointer alone.
    return data.isNull() ? std::string()
                         : std::string(reinterpret_cast<const char*>(data.getBytes()),
                                       static_cast<size_t>(data.getSize()));
}

// Removes every entry equal to the path; a path that is not listed changes nothing.
void forgetLoadedFile(std::vector<std::string>& files, const std::string& path)
{
    files.erase(std::remove(files.begin(), files.end(), path), files.end());
}

} // namespace

float DataReaderHelper::positionReadScale = 1.0f;
std::vector<std::string> DataReaderHelper::loadedConfigFiles;

DataReaderHelper::DecodeContext::~DecodeContext()
{
    dropObjects();
}

// An inner decoder refuses before the ones around it, so the first reason is the most precise one.
// refused() tests this text, so a reason must never be empty.
std::nullptr_t DataReaderHelper::DecodeContext::refuse(const std::string& reason)
{
    if (refusal.empty())
        refusal = reason;
    return nullptr;
}

bool DataReaderHelper::DecodeContext::loadsSpriteSheets() const
{
    return request ? request->autoLoadSpriteFile
                   : ArmatureDataManager::getInstance()->isAutoLoadSpriteFile();
}

ArmatureData* DataReaderHelper::DecodeContext::findArmature(const std::string& name) const
{
    for (auto armature = armatures.rbegin(); armature != armatures.rend(); ++armature)
        if ((*armature)->name == name)
            return *armature;
    return nullptr;
}

// Clearing the lists makes a second call harmless, which matters because handOn calls this and the
// context's destructor calls it again.
void DataReaderHelper::DecodeContext::dropObjects()
{
    for (ArmatureData* armature : armatures)
        armature->release();
    for (AnimationData* animation : animations)
        animation->release();
    for (TextureData* texture : textures)
        texture->release();
    armatures.clear();
    animations.clear();
    textures.clear();
}

// A function-local static is built on first use, and the language makes that safe when two threads
// arrive together.
std::recursive_mutex& DataReaderHelper::addDataMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

void DataReaderHelper::handOn(DecodeContext* context)
{
    ArmatureDataManager* manager = ArmatureDataManager::getInstance();
    for (ArmatureData* armature : context->armatures)
        manager->addArmatureData(armature->name, armature, context->filename);
    for (AnimationData* animation : context->animations)
        manager->addAnimationData(animation->name, animation, context->filename);
    for (TextureData* texture : context->textures)
        manager->addTextureData(texture->name, texture, context->filename);
    // Gives up the context's own references; from here on the objects live only through references
    // taken elsewhere.
    context->dropObjects();
}

DataReaderHelper* DataReaderHelper::getInstance()
{
    // A failed allocation returns null here instead of throwing, and the next call tries again.
    if (!sharedHelper)
        sharedHelper = new (std::nothrow) DataReaderHelper();
    return sharedHelper;
}

void DataReaderHelper::purge()
{
    loadedConfigFiles.clear();
    if (sharedHelper)
    {
        // The shared pointer is cleared before the release, so a getInstance call made while the
        // old loader is being destroyed creates a new loader instead of returning the dying one.
        DataReaderHelper* helper = sharedHelper;
        sharedHelper = nullptr;
        helper->release();
    }
}

DataReaderHelper::~DataReaderHelper()
{
    // The callback must not outlive the loader; queued files are decoded to the end and their
    // objects still reach the manager, but nobody is waiting for their progress any more.
    if (pendingCount > 0)
        kite::Director::getInstance()->getScheduler()->unschedule(
            static_cast<kite::SchedulerSelector>(&DataReaderHelper::addDataAsyncCallBack), this);
    // Must come before the loop below: once the thread has been joined no further response can
    // arrive, so an empty queue really means the end.
    stopLoadingThread();
    while (std::unique_ptr<DecodeContext> context = takeResponse())
    {
        if (!context->request->withdrawn && !context->refused())
            handOn(context.get());
        // The request is freed after its last use through the context; the context itself goes at
        // the end of the iteration and does not touch it.
        finishRequest(context->request);
    }
    responseQueue.reset();
    if (sharedHelper == this)
        sharedHelper = nullptr;
}

// Blocks until the loading thread has decoded all that is queued, so it can take as long as the
// remaining files do. Does nothing when no thread was started.
void DataReaderHelper::stopLoadingThread()
{
    if (!loadingThread)
        return;
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        quitRequested = true;
    }
    wakeCondition.notify_one();
    loadingThread->join();
    loadingThread.reset();
}

void DataReaderHelper::addDataFromFile(const std::string& filePath)
{
    if (refuseWithoutName(filePath))
        return;
    if (std::find(loadedConfigFiles.begin(), loadedConfigFiles.end(), filePath)
        != loadedConfigFiles.end())
        return;
    // Entered before decoding, so a nested request for the same path returns early; a refusal
    // takes the entry out again.
    loadedConfigFiles.push_back(filePath);

    DecodeContext context;
    context.filename = filePath;
    context.baseFilePath = basePathOf(filePath);
    ConfigType type = XML_CONFIG;
    if (!configTypeOf(filePath, type))
    {
        context.refuse("its extension is of no known kind");
    }
    else
    {
        std::string content;
        {
            // The lock covers only the read and is released before the decoding, which can take
            // much longer.
            std::lock_guard<std::mutex> lock(fileMutex);
            content = readWholeFile(filePath, &context.readerRefused);
        }
        decodeContent(type, content, &context);
    }
    if (context.refused())
    {
        logRefusal(context);
        forgetLoadedFile(loadedConfigFiles, filePath);
        return;
    }
    // The objects go first: the sheets are loaded only for a file that was decoded whole.
    handOn(&context);
    loadNamedSheets(&context, context.baseFilePath, context.skipsParticleSheets);
}

// Reads the file's bytes on the calling thread and leaves only the decoding to the loading thread.
// Each accepted request is counted, and the per-frame callback finishes it.
void DataReaderHelper::addDataFromFileAsync(const std::string& imagePath,
                                            const std::string& plistPath,
                                            const std::string& filePath, kite::Ref* target,
                                            kite::SchedulerSelector selector)
{
    // Nothing is queued, but the target is still told the current progress: 1 when no load is
    // pending, less while other files are being decoded. A path that is itself still loading also
    // ends here.
    if (refuseWithoutName(filePath)
        || std::find(loadedConfigFiles.begin(), loadedConfigFiles.end(), filePath)
               != loadedConfigFiles.end())
    {
        if (target && selector)
            (target->*selector)(progress());
        return;
    }
    loadedConfigFiles.push_back(filePath);

    // The queues must exist before the thread starts, because loadData tests requestQueue at once.
    if (!requestQueue)
    {
        requestQueue = std::make_unique<std::queue<AsyncRequest*>>();
        responseQueue = std::make_unique<std::queue<DecodeContext*>>();
        quitRequested = false;
        loadingThread = std::make_unique<std::thread>(&DataReaderHelper::loadData, this);
    }
    // One scheduled callback serves all pending files. It is set up for the first of them and
    // removed when the count returns to zero.
    if (pendingCount == 0)
        kite::Director::getInstance()->getScheduler()->schedule(
            static_cast<kite::SchedulerSelector>(&DataReaderHelper::addDataAsyncCallBack), this,
            0.0f, false);
    ++pendingCount;
    ++totalCount;
    if (target)
        target->retain();

    auto* request = new AsyncRequest();
    request->filename = filePath;
    request->baseFilePath = basePathOf(filePath);
    request->target = target;
    request->selector = selector;
    // The setting is copied now, so a change made while the file waits does not affect it.
    request->autoLoadSpriteFile = ArmatureDataManager::getInstance()->isAutoLoadSpriteFile();
    request->imagePath = imagePath;
    request->plistPath = plistPath;
    // A file of no known kind is decoded as XML, and the log says so once it is read: in its
    // refusal, or in a line of its own when it loads.
    request->readAsXmlByDefault = !configTypeOf(filePath, request->configType);
    // The resolved path serves only the read. The list and the request keep the path as given, so
    // removeConfigFile has to be called with the same spelling.
    const std::string fullPath = kite::FileUtils::getInstance()->fullPathForFilename(filePath);
    {
        std::lock_guard<std::mutex> lock(fileMutex);
        request->fileContent = readWholeFile(fullPath, &request->readerRefused);
    }
    pendingRequests.push_back(request);
    {
        std::lock_guard<std::mutex> lock(requestMutex);
        requestQueue->push(request);
    }
    wakeCondition.notify_one();
}

// Body of the loading thread: takes one request at a time, decodes it with no queue lock held, so
// the main thread can go on queueing, and passes the context back.
void DataReaderHelper::loadData()
{
    while (true)
    {
        AsyncRequest* request = nullptr;
        {
            std::unique_lock<std::mutex> lock(requestMutex);
            wakeCondition.wait(lock, [this] { return !requestQueue->empty() || quitRequested; });
            // Every request queued before the quit is still decoded.
            if (requestQueue->empty())
                break;
            request = requestQueue->front();
            requestQueue->pop();
        }
        auto context = std::make_unique<DecodeContext>();
        context->request = request;
        context->filename = request->filename;
        context->baseFilePath = request->baseFilePath;
        context->readerRefused = request->readerRefused;
        decodeContent(request->configType, request->fileContent, context.get());
        std::lock_guard<std::mutex> lock(responseMutex);
        // Ownership goes to the queue as a raw pointer and is taken up again by takeResponse.
        responseQueue->push(context.release());
    }
    std::lock_guard<std::mutex> lock(requestMutex);
    requestQueue.reset();
}

std::unique_ptr<DataReaderHelper::DecodeContext> DataReaderHelper::takeResponse()
{
    std::lock_guard<std::mutex> lock(responseMutex);
    // There is no queue at all until the first asynchronous request, and the destructor also runs
    // for a loader that never had one.
    if (!responseQueue || responseQueue->empty())
        return nullptr;
    std::unique_ptr<DecodeContext> context(responseQueue->front());
    responseQueue->pop();
    return context;
}

void DataReaderHelper::finishRequest(AsyncRequest* request)
{
    if (request->target)
        request->target->release();
    delete request;
}

// The share of the current batch that is finished: with 4 files requested and 1 pending it is (4 -
// 1) / 4 = 0.75. The first test avoids dividing zero by zero when nothing has been requested.
float DataReaderHelper::progress() const
{
    if (totalCount == 0 && pendingCount == 0)
        return 1.0f;
    return static_cast<float>(totalCount - pendingCount) / static_cast<float>(totalCount);
}

void DataReaderHelper::addDataAsyncCallBack(float)
{
    std::unique_ptr<DecodeContext> context = takeResponse();
    if (!context)
        return;
    AsyncRequest* request = context->request;
    // Has to happen before the request is freed below, since removeConfigFile writes through the
    // pointers in this list.
    pendingRequests.erase(std::remove(pendingRequests.begin(), pendingRequests.end(), request),
                          pendingRequests.end());

    if (context->refused())
    {
        logRefusal(*context);
        // A later request for the file reads it anew, unless another request is loading it.
        forgetLoadedFile(loadedConfigFiles, context->filename);
    }
    else if (!request->withdrawn)
    {
        if (request->readAsXmlByDefault)
            kite::log("DataReaderHelper: armature file %s has an extension of no known kind; it "
                      "was read as XML",
                      context->filename.c_str());
        handOn(context.get());
        // The given sheet loads only when both of its paths are there; the sheets named in the
        // file load in addition.
        if (!request->imagePath.empty() && !request->plistPath.empty())
        {
            std::lock_guard<std::mutex> lock(fileMutex);
            ArmatureDataManager::getInstance()->addSpriteFrameFromFile(
                request->plistPath, request->imagePath, context->filename);
        }
        // fileMutex is not recursive, so the inner block above must have released it before it is
        // taken again here.
        std::lock_guard<std::mutex> lock(fileMutex);
        loadNamedSheets(context.get(), request->baseFilePath, false);
    }

    // Counted down before progress() is read, so the last file of a batch reports 1.
    --pendingCount;
    // The target may release the loader's last other owner; the request is freed first.
    kite::Ref* target = request->target;
    kite::SchedulerSelector selector = request->selector;
    const float reached = progress();
    // The target's reference moves to this function: with the field null, finishRequest leaves it
    // alone, and it is released after the callback below.
    request->target = nullptr;
    finishRequest(request);
    context.reset();
    // Done before the target is called, because its callback may request another file, which must
    // find a zero count in order to schedule again and start a new batch.
    if (pendingCount == 0)
    {
        totalCount = 0;
        kite::Director::getInstance()->getScheduler()->unschedule(
            static_cast<kite::SchedulerSelector>(&DataReaderHelper::addDataAsyncCallBack), this);
    }
    if (target)
    {
        if (selector)
            (target->*selector)(reached);
        // No member is used after the callback or this release, since either may have destroyed
        // the loader.
        target->release();
    }
}

// A pending request cannot be taken back from the queues, so it is only marked. It is still
// decoded, counted and reported to its target, but its objects are not handed on.
void DataReaderHelper::removeConfigFile(const std::string& configFilePath)
{
    forgetLoadedFile(loadedConfigFiles, configFilePath);
    for (AsyncRequest* request : pendingRequests)
        if (request->filename == configFilePath)
            request->withdrawn = true;
}

} // namespace studio
