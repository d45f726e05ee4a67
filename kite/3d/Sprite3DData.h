#pragma once

#include "kite/3d/MaterialDatas.h"
#include "kite/3d/MeshVertexData.h"
#include "kite/3d/NodeDatas.h"
#include "kite/render/GLProgramState.h"
#include "kite/runtime/Vector.h"

#include <memory>

namespace kite {

// What the model cache keeps of one loaded model: its GPU vertex data, the program state of each
// mesh of the node that loaded it, and its node and material records. The mesh records are not
// kept: the vertex data holds their content.
struct Sprite3DData
{
    Vector<MeshVertexData*> meshVertexDatas;
    Vector<GLProgramState*> glProgramStates;
    std::unique_ptr<NodeDatas> nodedatas;
    std::unique_ptr<MaterialDatas> materialdatas;
};

} // namespace kite
