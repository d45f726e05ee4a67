/*
 * Helpers for tests that read model files: they build a fixture's path, read its raw bytes, open
 * it as a bundle and pull out its records. A bundle from openModel is owned by a BundlePtr and is
 * passed on to readEveryRecord, which stores the result of each load beside the data it filled.
 */
#pragma once

#include "kite/3d/Bundle3D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

namespace kite::test {

// The folder the model-writer tool fills at build time (tools/model-writer).
inline std::string modelFixture(const std::string& name)
{
    // The environment variable wins; the fallback is relative, so it depends on the working
    // directory.
    const char* folder = std::getenv("KITE_MODEL_FIXTURES_DIR");
    return std::string(folder ? folder : "build/tests/model-fixtures") + "/" + name;
}

inline std::string readModelBytes(const std::string& path)
{
    // A file that cannot be opened yields an empty string, not an error.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct BundleDeleter
{
    void operator()(Bundle3D* bundle) const { Bundle3D::destroyBundle(bundle); }
};
using BundlePtr = std::unique_ptr<Bundle3D, BundleDeleter>;

inline BundlePtr openModel(const std::string& path)
{
    BundlePtr bundle(Bundle3D::createBundle());
    // ASSERT_TRUE needs a void function, so after a failed load the caller still receives the
    // bundle.
    EXPECT_TRUE(bundle->load(path)) << path;
    return bundle;
}

// Every record a model node asks of a file, read as it asks for them.
struct LoadedModel
{
    bool meshesRead = false;
    bool materialsRead = false;
    bool nodesRead = false;
    bool skinRead = false;
    bool animationRead = false;
    MeshDatas meshes;
    MaterialDatas materials;
    NodeDatas nodes;
    SkinData skin;
    Animation3DData animation;
};

inline void readEveryRecord(Bundle3D& bundle, LoadedModel& model,
                            const std::string& animationId = "")
{
    // Failures are only recorded here; judging them is left to the test.
    model.meshesRead = bundle.loadMeshDatas(model.meshes);
    model.materialsRead = bundle.loadMaterials(model.materials);
    model.nodesRead = bundle.loadNodes(model.nodes);
    model.skinRead = bundle.loadSkinData("", &model.skin);
    model.animationRead = bundle.loadAnimationData(animationId, &model.animation);
}

} // namespace kite::test
