#pragma once

#include "kite/particle3d/pu/KTPUBoxEmitterTranslator.h"
#include "kite/particle3d/pu/PUCircleEmitterTranslator.h"
#include "kite/particle3d/pu/PULineEmitterTranslator.h"
#include "kite/particle3d/pu/PUMeshSurfaceEmitterTranslator.h"
#include "kite/particle3d/pu/PUPointEmitterTranslator.h"
#include "kite/particle3d/pu/PUPositionEmitterTranslator.h"
#include "kite/particle3d/pu/PUSlaveEmitterTranslator.h"
#include "kite/particle3d/pu/PUSphereSurfaceEmitterTranslator.h"

#include <string>

namespace kite {

class PUEmitter;

// Creates emitters, and finds their type translators, by the type name of the scripts.
class PUEmitterManager
{
public:
    static PUEmitterManager* Instance();

    // Null for a name no emitter type has.
    PUScriptTranslator* getTranslator(const std::string& type);
    // A new, autoreleased emitter; null for a name no emitter type has.
    PUEmitter* createEmitter(const std::string& type);

private:
    PUEmitterManager() = default;

    KTPUBoxEmitterTranslator _boxEmitterTranslator;
    PUCircleEmitterTranslator _circleEmitterTranslator;
    PULineEmitterTranslator _lineEmitterTranslator;
    PUMeshSurfaceEmitterTranslator _meshSurfaceEmitterTranslator;
    PUPointEmitterTranslator _pointEmitterTranslator;
    PUPositionEmitterTranslator _positionEmitterTranslator;
    PUSlaveEmitterTranslator _slaveEmitterTranslator;
    PUSphereSurfaceEmitterTranslator _sphereSurfaceEmitterTranslator;
};

} // namespace kite
