/*
 * Turns image files and images into textures and shares them under a string key, which for files
 * is the full path. The map owns one reference to each texture; the loader thread only looks keys
 * up in it, under _texturesMutex. addImageAsync queues a request, the loader decodes the file and
 * queues an answer, and addImageAsyncCallBack, scheduled while requests are open, makes the
 * texture and runs the callback. _requestMutex guards the request queue and _needQuit,
 * _responseMutex the answers and decode counts. waitForQuit ends the loader and drops what is
 * left.
 */
#include "kite/render/TextureCache.h"

#include "kite/platform/FileUtils.h"
#include "kite/platform/Image.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/Log.h"
#include "kite/events/Scheduler.h"

#include <chrono>
#include <cstdio>

namespace kite {

namespace {

// Scheduling and unscheduling both take the selector from here, so they name the same one.
SchedulerSelector asyncTick()
{
    return static_cast<SchedulerSelector>(&TextureCache::addImageAsyncCallBack);
}

// A new texture holding the image (reference count 1), or null, and nothing left over, when none can
// be made of it.
Texture2D* newTextureFromImage(Image* image)
{
    auto* texture = new Texture2D();
    if (texture->initWithImage(image))
        return texture;
    texture->release();
    return nullptr;
}

} // namespace

// Takes over the request and the caller's reference to the image. The image is null when the
// request was answered without decoding.
TextureCache::ImageInfo::ImageInfo(std::unique_ptr<AsyncStruct> request, Image* decodedImage,
                                   bool wasDecoded)
    : asyncStruct(std::move(request))
    , image(decodedImage)
    , decoded(wasDecoded)
{
}

TextureCache::ImageInfo::~ImageInfo()
{
    if (image)
        image->release();
}

TextureCache::TextureCache(Scheduler* scheduler)
    : _scheduler(scheduler)
{
    _textures.max_load_factor(1.0f);
}

TextureCache::~TextureCache()
{
    // The Director ends the loader first; a cache dropped by other code must not leave it running.
    if (_loadingThread.joinable())
        waitForQuit();
    // Gives back the map's own references; a texture retained elsewhere lives on.
    for (auto& entry : _textures)
        entry.second->release();
}

std::string TextureCache::getDescription() const
{
    char text[64];
    snprintf(text, sizeof text, "<TextureCache | Number of textures = %d>", int(_textures.size()));
    return text;
}

// The map takes over one reference of the caller's. The key must not be present yet: emplace would
// keep the old entry, and nobody would own the reference passed in. Callers look the key up first.
void TextureCache::mapTexture(const std::string& key, Texture2D* texture)
{
    std::lock_guard<std::mutex> lock(_texturesMutex);
    _textures.emplace(key, texture);
}

void TextureCache::unmapTexture(TextureMap::const_iterator entry)
{
    // Read before the erase, which invalidates the iterator. The release waits until the lock is
    // gone, so a texture destroyed by it does not hold up the loader's lookup.
    Texture2D* texture = entry->second;
    {
        std::lock_guard<std::mutex> lock(_texturesMutex);
        _textures.erase(entry);
    }
    texture->release();
}

Texture2D* TextureCache::addImage(const std::string& path)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    if (fullPath.empty())
    {
        Image::logNoSuchFile(path);
        return nullptr;
    }
    // Lookups on this side take no lock: the loader never changes the map, so only changes have to
    // be kept apart from its reads.
    auto cached = _textures.find(fullPath);
    if (cached != _textures.end())
        return cached->second;

    auto* image = new Image();
    Texture2D* texture = image->initWithImageFile(fullPath) ? newTextureFromImage(image) : nullptr;
    // The new texture's single reference passes to the map. A failed load leaves no entry, so the
    // next call tries the file again.
    if (texture)
        mapTexture(fullPath, texture);
    image->release();
    return texture;
}

Texture2D* TextureCache::addImage(Image* image, const std::string& key)
{
    if (!image)
    {
        log("TextureCache: no image to add under \"%s\"", key.c_str());
        return nullptr;
    }
    auto cached = _textures.find(key);
    if (cached != _textures.end())
        return cached->second;

    Texture2D* texture = newTextureFromImage(image);
    if (!texture)
        return nullptr;
    mapTexture(key, texture);
    // The extra reference goes to the autorelease pool, so the returned texture outlasts a removal
    // from the cache until the pool drains.
    texture->retain();
    texture->autorelease();
    return texture;
}

void TextureCache::addImageAsync(const std::string& path, const Callback& callback)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(path);
    auto cached = _textures.find(fullPath);
    // A cached texture is answered before this call returns, so callers must be ready for the
    // callback to run inside addImageAsync.
    if (cached != _textures.end())
    {
        if (callback)
            callback(cached->second);
        return;
    }
    if (!_scheduler)
    {
        log("TextureCache: addImageAsync: this cache has no scheduler to finish loads on; \"%s\" "
            "is not loaded",
            path.c_str());
        if (callback)
            callback(nullptr);
        return;
    }

    if (fullPath.empty())
        Image::logNoSuchFile(path);
    // Not joinable before the first request and again after waitForQuit has joined it, so a cache
    // that was stopped can load once more.
    if (!_loadingThread.joinable())
        startLoader();
    // _asyncRefCount counts requests whose answer has not been handled, and the tick is scheduled
    // only while it is above 0. The loader never touches the count, so it needs no lock.
    if (_asyncRefCount == 0)
        _scheduler->schedule(asyncTick(), this, 0, false);
    ++_asyncRefCount;

    auto request = std::make_unique<AsyncStruct>();
    request->filename = fullPath;
    request->callback = callback;
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _requestQueue.push_back(std::move(request));
    }
    _sleepCondition.notify_one();
}

void TextureCache::startLoader()
{
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        // An earlier waitForQuit leaves this true, and the new thread would return at once.
        _needQuit = false;
    }
    _loadingThread = std::thread(&TextureCache::loadImage, this);
}

void TextureCache::loadImage()
{
    for (;;)
    {
        std::unique_ptr<AsyncStruct> request;
        {
            std::unique_lock<std::mutex> lock(_requestMutex);
            // The predicate covers spurious wakeups as well as a request queued before the wait
            // began. The lock is released again before any decoding, so addImageAsync is not held
            // up by a slow file.
            _sleepCondition.wait(lock, [this] { return _needQuit || !_requestQueue.empty(); });
            // Whatever is still queued is dropped by waitForQuit.
            if (_needQuit)
                return;
            request = std::move(_requestQueue.front());
            _requestQueue.pop_front();
        }

        // A name no search found has its line already; it still gets its answer.
        if (request->filename.empty() || isAlreadyLoaded(request->filename))
        {
            appendAnswer(std::move(request), nullptr, false);
            continue;
        }
        // The reference from new passes to the answer, also when decoding failed; ImageInfo
        // releases it.
        auto* image = new Image();
        const bool decoded = image->initWithImageFileThreadSafe(request->filename);
        {
            std::lock_guard<std::mutex> lock(_responseMutex);
            ++_decodeCounts[request->filename];
        }
        appendAnswer(std::move(request), image, decoded);
    }
}

// Spares a second decode when the texture is cached or an answer for the file is waiting. The two
// locks are taken one after the other, never together. An answer already taken off the queue but
// not yet mapped is seen by neither check; the file is then decoded again and
// addImageAsyncCallBack keeps the entry that came first.
bool TextureCache::isAlreadyLoaded(const std::string& fullPath)
{
    {
        std::lock_guard<std::mutex> lock(_texturesMutex);
        if (_textures.count(fullPath))
            return true;
    }
    std::lock_guard<std::mutex> lock(_responseMutex);
    for (const auto& answer : _responseQueue)
    {
        if (answer->asyncStruct->filename == fullPath)
            return true;
    }
    return false;
}

void TextureCache::appendAnswer(std::unique_ptr<AsyncStruct> request, Image* image, bool decoded)
{
    {
        std::lock_guard<std::mutex> lock(_responseMutex);
        _responseQueue.push_back(std::make_unique<ImageInfo>(std::move(request), image, decoded));
    }
    // Wakes waitForAnswers, which checks the queue length again.
    _responseCondition.notify_all();
}

// Handles at most one answer a call, so several finished files become textures over several ticks.
// The answer is moved out and the lock released before the callback runs, which lets a callback
// call addImageAsync or the unbind methods without blocking on _responseMutex.
void TextureCache::addImageAsyncCallBack(float)
{
    std::unique_ptr<ImageInfo> answer;
    {
        std::lock_guard<std::mutex> lock(_responseMutex);
        if (_responseQueue.empty())
            return;
        answer = std::move(_responseQueue.front());
        _responseQueue.pop_front();
    }

    const std::string& fullPath = answer->asyncStruct->filename;
    Texture2D* texture = nullptr;
    if (answer->decoded)
    {
        texture = newTextureFromImage(answer->image);
        if (texture)
        {
            // A synchronous load of the same file may have cached it meanwhile; that one stays.
            if (!_textures.count(fullPath))
            {
                mapTexture(fullPath, texture);
                // One reference for the map, and one that the autorelease below gives back later.
                // A texture that was not mapped has only the second and lives until the pool
                // drains unless the callback retains it.
                texture->retain();
            }
            texture->autorelease();
        }
    }
    else
    {
        // Nothing was decoded or decoding failed. A request skipped for an earlier one finds that
        // one's texture here, since answers are handled in order; an unknown name or an unreadable
        // file gives null.
        auto cached = _textures.find(fullPath);
        texture = cached != _textures.end() ? cached->second : nullptr;
    }

    if (answer->asyncStruct->callback)
        answer->asyncStruct->callback(texture);

    answer.reset();
    // Counted down only after the callback: a callback that requests another file still sees a
    // count above 0, so the tick is not scheduled twice, and it is not unscheduled while that
    // request is open.
    if (--_asyncRefCount == 0)
        _scheduler->unschedule(asyncTick(), this);
}

void TextureCache::unbindImageAsync(const std::string& filename)
{
    std::lock_guard<std::mutex> lock(_responseMutex);
    if (_responseQueue.empty())
        return;
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(filename);
    for (auto& answer : _responseQueue)
    {
        if (answer->asyncStruct->filename == fullPath)
        {
            // Only the callback goes. The answer stays queued, so its texture is still cached and
            // _asyncRefCount still comes down.
            answer->asyncStruct->callback = nullptr;
            return;
        }
    }
}

void TextureCache::unbindAllImageAsync()
{
    // The lock keeps the loader from appending to the queue during the walk.
    std::lock_guard<std::mutex> lock(_responseMutex);
    for (auto& answer : _responseQueue)
        answer->asyncStruct->callback = nullptr;
}

bool TextureCache::reloadTexture(const std::string& fileName)
{
    const std::string fullPath = FileUtils::getInstance()->fullPathForFilename(fileName);
    if (fullPath.empty())
        return false;
    auto cached = _textures.find(fullPath);
    // A file that is not cached is simply loaded, and the result tells whether that worked.
    if (cached == _textures.end())
        return addImage(fullPath) != nullptr;

    auto* image = new Image();
    // The existing texture object is initialised again instead of being replaced, so whoever holds
    // the pointer gets the new image.
    const bool reloaded =
        image->initWithImageFile(fullPath) && cached->second->initWithImage(image);
    image->release();
    return reloaded;
}

// The key is tried as given first, which finds images added under a free name, and only then
// resolved to a full path as addImage does for files.
TextureCache::TextureMap::const_iterator TextureCache::findByKeyOrPath(const std::string& key) const
{
    auto entry = _textures.find(key);
    if (entry == _textures.end())
        entry = _textures.find(FileUtils::getInstance()->fullPathForFilename(key));
    return entry;
}

Texture2D* TextureCache::getTextureForKey(const std::string& key) const
{
    auto entry = findByKeyOrPath(key);
    return entry != _textures.end() ? entry->second : nullptr;
}

void TextureCache::removeAllTextures()
{
    // Swapping empties the cache in one short step under the lock; the releases, which may destroy
    // many textures, run after it.
    TextureMap textures;
    {
        std::lock_guard<std::mutex> lock(_texturesMutex);
        textures.swap(_textures);
    }
    for (auto& entry : textures)
        entry.second->release();
}

void TextureCache::removeUnusedTextures()
{
    for (auto entry = _textures.begin(); entry != _textures.end();)
    {
        // Taken before unmapTexture erases the entry, since the erased iterator cannot be
        // advanced.
        auto next = std::next(entry);
        // A count of 1 means only the map holds the texture. One still waiting in an autorelease
        // pool counts 2 and stays until a later call.
        if (entry->second->getReferenceCount() == 1)
            unmapTexture(entry);
        entry = next;
    }
}

void TextureCache::removeTexture(Texture2D* texture)
{
    if (!texture)
        return;
    // The map is keyed by name, so finding a texture by pointer walks the entries and stops at the
    // first match.
    for (auto entry = _textures.begin(); entry != _textures.end(); ++entry)
    {
        if (entry->second == texture)
        {
            unmapTexture(entry);
            return;
        }
    }
}

void TextureCache::removeTextureForKey(const std::string& key)
{
    auto entry = findByKeyOrPath(key);
    if (entry != _textures.end())
        unmapTexture(entry);
}

std::string TextureCache::getCachedTextureInfo() const
{
    std::string info;
    unsigned count = 0;
    uint32_t totalBytes = 0;
    for (const auto& entry : _textures)
    {
        const Texture2D* texture = entry.second;
        const unsigned bpp = texture->getBitsPerPixelForFormat();
        // Bits, not bytes: >> 13 below gives kilobytes and >> 3 bytes. A 256 x 256 texture at 32
        // bits is 2097152 bits, so 256 KB or 262144 bytes.
        const uint32_t bits =
            uint32_t(bpp) * uint32_t(texture->getPixelsWide()) * uint32_t(texture->getPixelsHigh());
        char line[4096] = {};
        snprintf(line, sizeof line, "\"%s\" rc=%lu id=%lu %lu x %lu @ %ld bpp => %lu KB\n",
                 entry.first.c_str(), static_cast<unsigned long>(texture->getReferenceCount()),
                 static_cast<unsigned long>(texture->getName()),
                 static_cast<unsigned long>(texture->getPixelsWide()),
                 static_cast<unsigned long>(texture->getPixelsHigh()), static_cast<long>(bpp),
                 static_cast<unsigned long>(bits >> 13));
        info += line;
        ++count;
        totalBytes += bits >> 3;
    }
    char total[256];
    snprintf(total, sizeof total,
             "TextureCache dumpDebugInfo: %ld textures, for %lu KB (%.2f MB)\n", long(count),
             static_cast<unsigned long>(totalBytes >> 10),
             double(float(totalBytes) / (1024.0f * 1024.0f)));
    return info + total;
}

// A decode in progress is finished first, and its answer is dropped with the others. The flag is
// set under the mutex so that the loader cannot miss it between testing its predicate and going to
// sleep. The join must come before dropUnhandledWork, which clears the request queue without a
// lock.
void TextureCache::waitForQuit()
{
    {
        std::lock_guard<std::mutex> lock(_requestMutex);
        _needQuit = true;
    }
    _sleepCondition.notify_one();
    if (_loadingThread.joinable())
        _loadingThread.join();
    dropUnhandledWork();
}

// With the loader ended, nothing else touches the queues.
void TextureCache::dropUnhandledWork()
{
    _requestQueue.clear();
    {
        std::lock_guard<std::mutex> lock(_responseMutex);
        // Destroys the answers with their images; the callbacks of dropped work are not called.
        _responseQueue.clear();
    }
    // A count above 0 also means there is a scheduler, because addImageAsync returns before
    // counting when there is none.
    if (_asyncRefCount > 0)
        _scheduler->unschedule(asyncTick(), this);
    _asyncRefCount = 0;
}

// Counts the answers waiting in the queue, not those already handled by the tick. Gives up after
// 30 seconds and then returns false if there are still too few.
bool TextureCache::waitForAnswers(size_t count)
{
    std::unique_lock<std::mutex> lock(_responseMutex);
    return _responseCondition.wait_for(lock, std::chrono::seconds(30),
                                       [&] { return _responseQueue.size() >= count; });
}

// Counts the loader's attempts, failed ones included; loads through addImage do not show up here.
// A path never tried gives 0.
int TextureCache::getDecodeCount(const std::string& fullPath) const
{
    std::lock_guard<std::mutex> lock(_responseMutex);
    auto entry = _decodeCounts.find(fullPath);
    return entry != _decodeCounts.end() ? entry->second : 0;
}

} // namespace kite
