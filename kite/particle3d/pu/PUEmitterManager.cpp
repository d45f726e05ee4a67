/*
 * Maps the emitter type names of particle scripts to the translator that reads such a block and to
 * a newly created emitter of that type. Both lookups compare the same eight names exactly,
 * including case, so a new type has to be added to both.
 */
#include "kite/particle3d/pu/PUEmitterManager.h"

#include "kite/particle3d/pu/KTPUBoxEmitter.h"
#include "kite/particle3d/pu/PUCircleEmitter.h"
#include "kite/particle3d/pu/PULineEmitter.h"
#include "kite/particle3d/pu/PUMeshSurfaceEmitter.h"
#include "kite/particle3d/pu/PUPointEmitter.h"
#include "kite/particle3d/pu/PUPositionEmitter.h"
#include "kite/particle3d/pu/PUSlaveEmitter.h"
#include "kite/particle3d/pu/PUSphereSurfaceEmitter.h"

namespace kite {

// The instance is built on the first call and lives until the program ends, as do the translators
// it holds.
PUEmitterManager* PUEmitterManager::Instance()
{
    static PUEmitterManager instance;
    return &instance;
}

// The translator belongs to the manager and is shared by all requests for its type, so callers
// must not delete it. An unknown name gives null.
PUScriptTranslator* PUEmitterManager::getTranslator(const std::string& type)
{
    if (type == "Box")
        return &_boxEmitterTranslator;
    if (type == "Circle")
        return &_circleEmitterTranslator;
    if (type == "Line")
        return &_lineEmitterTranslator;
    if (type == "MeshSurface")
        return &_meshSurfaceEmitterTranslator;
    if (type == "Point")
        return &_pointEmitterTranslator;
    if (type == "Position")
        return &_positionEmitterTranslator;
    if (type == "Slave")
        return &_slaveEmitterTranslator;
    if (type == "SphereSurface")
        return &_sphereSurfaceEmitterTranslator;
    return nullptr;
}

// Each call makes another emitter, and an unknown name gives null, which the caller has to check.
PUEmitter* PUEmitterManager::createEmitter(const std::string& type)
{
    if (type == "Box")
        return KTPUBoxEmitter::create();
    if (type == "Circle")
        return PUCircleEmitter::create();
    if (type == "Line")
        return PULineEmitter::create();
    if (type == "MeshSurface")
        return PUMeshSurfaceEmitter::create();
    if (type == "Point")
        return PUPointEmitter::create();
    if (type == "Position")
        return PUPositionEmitter::create();
    if (type == "Slave")
        return PUSlaveEmitter::create();
    if (type == "SphereSurface")
        return PUSphereSurfaceEmitter::create();
    return nullptr;
}

} // namespace kite
