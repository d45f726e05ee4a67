#pragma once

#include "kite/runtime/Ref.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unordered_map>

namespace kite {

class Scheduler;

class Image;
class Texture2D;

// Shares one texture per image file (keyed by full path) or per caller's key. Files load on the main
// thread, or asynchronously: one loader thread decodes them and the main thread, once per frame,
// turns at most one decoded image into a texture and calls its requester back.
//
// Every public operation runs on the main thread. The loader thread touches only the two queues
// (each under its own mutex) and looks up whether a path is mapped (under the map's mutex, which the
// main thread takes for every change of the map).
class TextureCache : public Ref
{
public:
    using Callback = std::function<void(Texture2D*)>;

    // One asynchronous request.
    struct AsyncStruct
    {
        std::string filename;
        Callback callback;
    };

    // One answer of the loader: the request and its decoded image, if one was decoded.
    struct ImageInfo
    {
        ImageInfo(std::unique_ptr<AsyncStruct> request, Image* image, bool decoded);
        ~ImageInfo();
        ImageInfo(const ImageInfo&) = delete;
        ImageInfo& operator=(const ImageInfo&) = delete;

        std::unique_ptr<AsyncStruct> asyncStruct;
        // Released on the main thread; a failed decode's image is handed over too, so that no Ref
        // dies on the loader thread.
        Image* image;
        bool decoded;
    };

    // The scheduler runs the main-thread step of asynchronous loads; a cache made without one
    // (scripts make theirs so) refuses them with a log line.
    explicit TextureCache(Scheduler* scheduler);
    TextureCache()
        : TextureCache(nullptr)
    {
    }
    ~TextureCache() override;

    virtual std::string getDescription() const;

    // Null when the file cannot be found, read or decoded, or no texture can be made of it, after
    // one log line that names the file and says why: callers add none of their own.
    Texture2D* addImage(const std::string& path);
    // The texture mapped under `key`, else a new one made from the image, mapped and autoreleased;
    // null (and nothing mapped) when no texture can be made of the image.
    Texture2D* addImage(Image* image, const std::string& key);
    // The callback runs on the main thread on a later frame (at once when the file is cached already);
    // it gets null when the file could not be turned into a texture, which is logged as addImage
    // logs it.
    virtual void addImageAsync(const std::string& path, const Callback& callback);
    // Skips the callback of a decoded file's answer that has not been handled yet.
    virtual void unbindImageAsync(const std::string& filename);
    virtual void unbindAllImageAsync();

    // Decodes the file again into the texture cached for it, or loads it when none is.
    bool reloadTexture(const std::string& fileName);

    // By the key itself, then by its full path.
    Texture2D* getTextureForKey(const std::string& key) const;
    void removeAllTextures();
    // Removes the textures that only the cache holds.
    void removeUnusedTextures();
    void removeTexture(Texture2D* texture);
    void removeTextureForKey(const std::string& key);

    std::string getCachedTextureInfo() const;

    // Ends the loader thread; requests and answers not yet handled are dropped without callbacks.
    void waitForQuit();

    // The main-thread tick that hands out one answer per frame; scheduled while requests are open.
    void addImageAsyncCallBack(float dt);

    // Test hooks. Blocks until the loader's answers waiting for the main thread number at least
    // `count`; false if that takes unreasonably long.
    bool waitForAnswers(size_t count);
    // How many times the loader has decoded the file at this full path.
    int getDecodeCount(const std::string& fullPath) const;

private:
    Scheduler* _scheduler;
    using TextureMap = std::unordered_map<std::string, Texture2D*>;

    void loadImage();
    void startLoader();
    // Whether the loader may skip decoding: the file is cached, or its answer is waiting already.
    bool isAlreadyLoaded(const std::string& fullPath);
    void appendAnswer(std::unique_ptr<AsyncStruct> request, Image* image, bool decoded);
    void dropUnhandledWork();

    // The entry of the key itself, else of its full path.
    TextureMap::const_iterator findByKeyOrPath(const std::string& key) const;
    // Changes of the map; each takes the map's mutex.
    void mapTexture(const std::string& key, Texture2D* texture);
    void unmapTexture(TextureMap::const_iterator entry);

    std::thread _loadingThread;
    std::deque<std::unique_ptr<AsyncStruct>> _requestQueue;
    std::deque<std::unique_ptr<ImageInfo>> _responseQueue;
    // Guards the request queue and the quit flag; the loader sleeps on it, so a request or a quit
    // set between its look at the queue and its wait cannot be missed.
    std::mutex _requestMutex;
    std::condition_variable _sleepCondition;
    // Guards the response queue and the decode counts.
    mutable std::mutex _responseMutex;
    std::condition_variable _responseCondition;
    bool _needQuit = false;
    int _asyncRefCount = 0;
    TextureMap _textures;
    // Held by the main thread while it changes the map and by the loader while it looks a path up.
    std::mutex _texturesMutex;
    std::unordered_map<std::string, int> _decodeCounts;
};

} // namespace kite
