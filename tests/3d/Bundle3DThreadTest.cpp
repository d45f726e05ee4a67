#include "kite/3d/Bundle3D.h"
#include "kite/platform/FileUtils.h"

#include "tests/3d/ModelFixtures.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

using namespace kite;
using namespace kite::test;

namespace {

// Asynchronous model loading reads every kind of model file on a worker thread while the main
// thread keeps resolving paths; ThreadSanitizer watches the pair.
TEST(Bundle3DThreads, ModelsLoadOnAWorkerWhileTheMainThreadResolvesPaths)
{
    // As in a game, the file utilities exist before any worker starts.
    FileUtils* files = FileUtils::getInstance();
    std::atomic<bool> resolving{false};
    std::atomic<bool> done{false};
    std::atomic<int> loaded{0};
    std::thread worker([&] {
        // Loads only once the main thread is resolving paths, so that the two always overlap,
        // however the threads are scheduled.
        while (!resolving)
            std::this_thread::yield();
        for (const char* name : {"quad-0.6.k3b", "quad-0.2.k3b", "quad-0.6.k3t", "quad-1.2.k3t"})
        {
            BundlePtr bundle(Bundle3D::createBundle());
            LoadedModel model;
            if (bundle->load(files->fullPathForFilename(modelFixture(name))))
            {
                readEveryRecord(*bundle, model);
                loaded += model.meshesRead && model.nodesRead ? 1 : 0;
            }
        }
        MeshDatas meshes;
        MaterialDatas materials;
        NodeDatas nodes;
        loaded += Bundle3D::loadObj(meshes, materials, nodes, modelFixture("cube.obj")) ? 1 : 0;
        done = true;
    });
    int unresolved = 0;
    do
    {
        unresolved += files->fullPathForFilename(modelFixture("cube.mtl")).empty() ? 1 : 0;
        files->fullPathForFilename("no-such-model.k3b");
        resolving = true;
    } while (!done);
    worker.join();
    EXPECT_EQ(loaded, 5);
    EXPECT_EQ(unresolved, 0);
}

} // namespace
