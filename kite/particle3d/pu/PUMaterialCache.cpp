/*
 * Keeps materials in one list, searched by name, and fills it from script files. A folder walk
 * passes each matching path to loadMaterials, which compiles the file and hands the nodes to the
 * translate manager along with this cache. The walk finds its cache through a thread-local pointer
 * that is set for the length of the walk.
 */
#include "kite/particle3d/pu/PUMaterialCache.h"

#include "kite/particle3d/pu/PUScriptCompiler.h"
#include "kite/particle3d/pu/PUTranslateManager.h"
#include "kite/runtime/Log.h"

#include <ftw.h>

namespace kite {

namespace {

// The cache a folder walk on this thread loads into: the walk's callback takes no user data.
thread_local PUMaterialCache* t_walkingCache = nullptr;

const char MATERIAL_EXTENSION[] = ".material";
const size_t SHORTEST_MATERIAL_PATH = 10;
// How many folders the walk may hold open at once.
const int WALK_DESCRIPTORS = 500;

bool isMaterialPath(const std::string& path)
{
    // The size drops the terminator, leaving 9 characters, so "a.material" is the shortest match.
    // The length test comes first because the subtraction would wrap on a shorter path.
    const size_t extension = sizeof(MATERIAL_EXTENSION) - 1;
    return path.size() >= SHORTEST_MATERIAL_PATH
           && path.compare(path.size() - extension, extension, MATERIAL_EXTENSION) == 0;
}

int loadWalkedFile(const char* path, const struct stat*, int kind)
{
    if (kind == FTW_F && isMaterialPath(path))
        t_walkingCache->loadMaterials(path);
    // A non-zero result would end the walk, so a file that fails to load doesn't stop the ones
    // after it.
    return 0;
}

} // namespace

PUMaterialCache* PUMaterialCache::getInstance()
{
    static PUMaterialCache instance;
    return &instance;
}

PUMaterial* PUMaterialCache::getMaterial(const std::string& name) const
{
    for (PUMaterial* material : _materials)
    {
        if (material->name == name)
            return material;
    }
    return nullptr;
}

void PUMaterialCache::addMaterial(PUMaterial* material)
{
    if (!material || getMaterial(material->name))
        return;
    _materials.pushBack(material);
}

bool PUMaterialCache::loadMaterials(const std::string& file)
{
    bool isFirstCompile = false;
    FileReader::Kind kind = FileReader::Kind::Missing;
    const PUAbstractNodeList* nodes =
        PUScriptCompiler::Instance()->compile(file, isFirstCompile, &kind);
    if (!nodes || nodes->empty())
    {
        // A refused file has the reader's line.
        if (kind != FileReader::Kind::Refused)
            log("Particle materials \"%s\" could not be read", file.c_str());
        return false;
    }
    // A repeated compile still returns nodes and counts as success, but translating them again
    // would be wasted work.
    if (isFirstCompile)
        PUTranslateManager::Instance()->translateMaterialSystem(this, nodes);
    return true;
}

bool PUMaterialCache::loadMaterialsFromSearchPaths(const std::string& folder)
{
    // Putting the previous pointer back lets an outer walk on this thread carry on with its own
    // cache.
    PUMaterialCache* const outer = t_walkingCache;
    t_walkingCache = this;
    ftw(folder.c_str(), loadWalkedFile, WALK_DESCRIPTORS);
    t_walkingCache = outer;
    return false;
}

} // namespace kite
