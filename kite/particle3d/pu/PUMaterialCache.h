#pragma once

#include "kite/particle3d/pu/PUMaterial.h"
#include "kite/runtime/Vector.h"

#include <string>

namespace kite {

// The materials read from material scripts, by name; the first material of a name stays. The
// process-wide cache is `getInstance()`.
class PUMaterialCache
{
public:
    PUMaterialCache() = default;
    PUMaterialCache(const PUMaterialCache&) = delete;
    PUMaterialCache& operator=(const PUMaterialCache&) = delete;
    ~PUMaterialCache() = default;

    static PUMaterialCache* getInstance();

    // The first material of that name, or null.
    PUMaterial* getMaterial(const std::string& name) const;
    // Keeps the material unless one of its name is cached already.
    void addMaterial(PUMaterial* material);
    const Vector<PUMaterial*>& getMaterials() const { return _materials; }

    // Compiles the file and, the first time its path is compiled, adds its materials. False for a
    // missing, empty or statement-less file.
    bool loadMaterials(const std::string& file);
    // Loads every ".material" file below the folder, subfolders included. Returns false whatever
    // it found.
    bool loadMaterialsFromSearchPaths(const std::string& folder);

private:
    Vector<PUMaterial*> _materials;
};

} // namespace kite
