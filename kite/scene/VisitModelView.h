#pragma once

#include "kite/render/Renderer.h"
#include "kite/runtime/Mat4.h"

namespace kite {

// For the length of a node's visit, the top of the model-view stack is that node's matrix, so code
// that reads the stack while drawing sees it. The stack is the renderer's, or, for a visit handed
// none (one that only refreshes transforms), the window renderer's when there is one.
class VisitModelView
{
public:
    VisitModelView(Renderer* renderer, const Mat4& modelView)
    {
        if (!renderer)
            renderer = Renderer::getWindowRenderer();
        _matrices = renderer ? &renderer->getMatrixStack() : nullptr;
        if (_matrices)
        {
            _matrices->push(MatrixStackType::MODELVIEW);
            _matrices->load(MatrixStackType::MODELVIEW, modelView);
        }
    }

    ~VisitModelView()
    {
        if (_matrices)
            _matrices->pop(MatrixStackType::MODELVIEW);
    }

    VisitModelView(const VisitModelView&) = delete;
    VisitModelView& operator=(const VisitModelView&) = delete;

private:
    MatrixStack* _matrices = nullptr;
};

} // namespace kite
