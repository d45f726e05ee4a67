#pragma once

#include "kite/render/RenderCommand.h"

#include <cstdint>

namespace kite {

// STAND-IN until 3D meshes land: the calls through which the renderer draws and batches meshes.
// The renderer ends a pending mesh batch (postBatchDraw on the command that opened it) before any
// other kind of command draws, since the batch keeps its buffers bound.
class MeshCommand : public RenderCommand
{
public:
    MeshCommand() { _type = Type::MESH_COMMAND; }

    std::uint32_t getMaterialID() const { return _materialID; }

    void preBatchDraw() {}
    void batchDraw() {}
    void postBatchDraw() {}
    void execute() {}

private:
    std::uint32_t _materialID = 0;
};

} // namespace kite
