// Loading a model on the async task pool: the file is read on the I/O worker, the node is built on
// the main thread when the pool hands the completion back.
#include "kite/3d/Sprite3D.h"

#include "kite/3d/Sprite3DCache.h"
#include "kite/events/AsyncTaskPool.h"
#include "kite/runtime/Log.h"

#include <unordered_set>

namespace kite {
namespace {

// Nodes whose load has not completed, each holding its creation count. A completion for a node no
// longer named here (already completed, or released with the frame loop) does nothing, so every
// callback runs at most once. Main thread only.
std::unordered_set<Sprite3D*>& pendingLoads()
{
    static std::unordered_set<Sprite3D*> loads;
    return loads;
}

} // namespace

void Sprite3D::createAsync(const std::string& modelPath, const AsyncCallback& callback,
                           void* callbackParam)
{
    createAsync(modelPath, "", callback, callbackParam);
}

void Sprite3D::createAsync(const std::string& modelPath, const std::string& texturePath,
                           const AsyncCallback& callback, void* callbackParam)
{
    auto* sprite = new Sprite3D();
    if (sprite->loadFromCache(modelPath))
    {
        sprite->autorelease();
        if (!texturePath.empty())
            sprite->setTexture(texturePath);
        if (callback)
            callback(sprite, callbackParam);
        return;
    }

    AsyncLoadParam& load = sprite->_asyncLoadParam;
    load.callback = callback;
    load.callbackParam = callbackParam;
    load.result = false;
    load.modelPath = modelPath;
    load.texPath = texturePath;
    load.materialdatas = std::make_unique<MaterialDatas>();
    load.meshdatas = std::make_unique<MeshDatas>();
    load.nodedatas = std::make_unique<NodeDatas>();
    pendingLoads().insert(sprite);

    AsyncTaskPool* pool = AsyncTaskPool::getInstance();
    if (!pool)
    {
        log("Sprite3D::createAsync: no task pool runs; \"%s\" is not loaded", modelPath.c_str());
        completeAsyncLoad(sprite);
        return;
    }
    // The worker touches only the path and the three record sets, which the main thread leaves
    // alone until the completion; a task the pool refuses or drops completes as a failed load.
    pool->enqueue(
        AsyncTaskPool::TaskType::TASK_IO, &Sprite3D::completeAsyncLoad, sprite,
        [&load] {
            load.result = loadFromFile(load.modelPath, load.nodedatas.get(), load.meshdatas.get(),
                                       load.materialdatas.get());
        },
        &Sprite3D::completeAsyncLoad);
}

void Sprite3D::completeAsyncLoad(void* node)
{
    auto* sprite = static_cast<Sprite3D*>(node);
    if (pendingLoads().erase(sprite) == 0)
        return;
    sprite->afterAsyncLoad();
}

void Sprite3D::afterAsyncLoad()
{
    autorelease();
    AsyncLoadParam& load = _asyncLoadParam;
    if (load.result)
    {
        clearModel();
        if (initFrom(*load.nodedatas, *load.meshdatas, *load.materialdatas))
        {
            // A load of the same path that completed first has filled the cache already.
            if (!Sprite3DCache::getInstance()->getSpriteData(load.modelPath))
                addToCache(load.modelPath, std::move(load.nodedatas),
                           std::move(load.materialdatas));
            if (!load.texPath.empty())
                setTexture(load.texPath);
        }
        else
        {
            logBuildFailure(load.modelPath);
            clearModel();
        }
    }
    load.meshdatas.reset();
    load.materialdatas.reset();
    load.nodedatas.reset();
    const AsyncCallback callback = std::move(load.callback);
    load.callback = nullptr;
    if (callback)
        callback(this, load.callbackParam);
}

void Sprite3D::releasePendingLoads()
{
    std::unordered_set<Sprite3D*> loads;
    loads.swap(pendingLoads());
    for (Sprite3D* sprite : loads)
        sprite->release();
}

} // namespace kite
