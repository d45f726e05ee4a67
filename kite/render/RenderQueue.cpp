#include "kite/render/RenderQueue.h"

#include "kite/render/GLCapability.h"
#include "kite/render/RenderCommand.h"

#include <algorithm>

namespace kite {

namespace {

bool compareGlobalOrder(const RenderCommand* a, const RenderCommand* b)
{
    return a->getGlobalOrder() < b->getGlobalOrder();
}

bool compareDepthFarthestFirst(const RenderCommand* a, const RenderCommand* b)
{
    return a->getDepth() > b->getDepth();
}

} // namespace

void RenderQueue::push_back(RenderCommand* command)
{
    const float z = command->getGlobalOrder();
    if (z < 0)
        _commandLists[GLOBALZ_NEG].push_back(command);
    else if (z > 0)
        _commandLists[GLOBALZ_POS].push_back(command);
    else if (command->is3D())
        _commandLists[command->isTransparent() ? TRANSPARENT_3D : OPAQUE_3D].push_back(command);
    else
        _commandLists[GLOBALZ_ZERO].push_back(command);
}

void RenderQueue::sort()
{
    std::sort(_commandLists[TRANSPARENT_3D].begin(), _commandLists[TRANSPARENT_3D].end(),
              compareDepthFarthestFirst);
    std::sort(_commandLists[GLOBALZ_NEG].begin(), _commandLists[GLOBALZ_NEG].end(),
              compareGlobalOrder);
    std::sort(_commandLists[GLOBALZ_POS].begin(), _commandLists[GLOBALZ_POS].end(),
              compareGlobalOrder);
}

void RenderQueue::clear()
{
    // The lists keep their storage: the next frame queues about as many commands again.
    for (auto& list : _commandLists)
        list.clear();
}

std::size_t RenderQueue::size() const
{
    std::size_t total = 0;
    for (const auto& list : _commandLists)
        total += list.size();
    return total;
}

void RenderQueue::saveRenderState()
{
    _isDepthEnabled = gl::IsEnabled(GL_DEPTH_TEST) == GL_TRUE;
    _isCullEnabled = gl::IsEnabled(GL_CULL_FACE) == GL_TRUE;
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &_isDepthWrite);
}

void RenderQueue::restoreRenderState()
{
    setGLCapability(GL_CULL_FACE, _isCullEnabled);
    setGLCapability(GL_DEPTH_TEST, _isDepthEnabled);
    gl::DepthMask(_isDepthWrite);
}

} // namespace kite
