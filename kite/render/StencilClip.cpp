#include "kite/render/StencilClip.h"
#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLStateCache.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Log.h"

namespace kite {

int StencilClip::s_layer = -1;

void StencilClip::SavedState::read()
{
    testEnabled = gl::IsEnabled(GL_STENCIL_TEST);
    gl::GetIntegerv(GL_STENCIL_WRITEMASK, &writeMask);
    gl::GetIntegerv(GL_STENCIL_FUNC, &function);
    gl::GetIntegerv(GL_STENCIL_REF, &reference);
    gl::GetIntegerv(GL_STENCIL_VALUE_MASK, &valueMask);
    gl::GetIntegerv(GL_STENCIL_FAIL, &fail);
    gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &depthFail);
    gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &depthPass);
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &depthWriteMask);
}

void StencilClip::SavedState::restoreFunctionAndOperations() const
{
    gl::StencilFunc(static_cast<GLenum>(function), reference, static_cast<GLuint>(valueMask));
    gl::StencilOp(static_cast<GLenum>(fail), static_cast<GLenum>(depthFail),
                  static_cast<GLenum>(depthPass));
    gl::StencilMask(static_cast<GLuint>(writeMask));
}

void StencilClip::beforeShape(Renderer* renderer)
{
    ++s_layer;
    _saved.read();
    gl::Enable(GL_STENCIL_TEST);
    gl::DepthMask(GL_FALSE);
    if (s_layer >= kMaxLayers)
    {
        static bool logged = false;
        if (!logged)
        {
            log("StencilClip: clips nested deeper than %d share the enclosing clips' layers",
                kMaxLayers);
            logged = true;
        }
        _layerBit = 0;
        // The shape draws nothing and marks nothing.
        gl::StencilMask(0);
        gl::StencilFunc(GL_NEVER, 0, 0);
        return;
    }
    _layerBit = 1u << s_layer;
    _layerMask = _layerBit | (_layerBit - 1);
    gl::StencilMask(_layerBit);
    gl::StencilFunc(GL_NEVER, static_cast<GLint>(_layerBit), _layerBit);
    gl::StencilOp(GL_ZERO, GL_KEEP, GL_KEEP);
    clearLayerBit(_layerBit, renderer);
    gl::StencilFunc(GL_NEVER, static_cast<GLint>(_layerBit), _layerBit);
    gl::StencilOp(GL_REPLACE, GL_KEEP, GL_KEEP);
}

void StencilClip::afterShape()
{
    gl::DepthMask(_saved.depthWriteMask);
    if (_layerBit == 0)
    {
        // The enclosing clip's test goes on for this content.
        _saved.restoreFunctionAndOperations();
        return;
    }
    gl::StencilFunc(GL_EQUAL, static_cast<GLint>(_layerMask), _layerMask);
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void StencilClip::afterContent()
{
    _saved.restoreFunctionAndOperations();
    if (!_saved.testEnabled)
        gl::Disable(GL_STENCIL_TEST);
    --s_layer;
}

void StencilClip::clearLayerBit(GLuint layerBit, Renderer* renderer)
{
    GLProgram* program = GLProgramCache::getInstance()->getGLProgram("ShaderPosition_uColor");
    if (!program)
    {
        log("StencilClip: the program \"ShaderPosition_uColor\" is missing; the layer stays as it "
            "is");
        return;
    }
    // The quad's corners are given in clip space.
    renderer->getMatrixStack().push(MatrixStackType::PROJECTION);
    renderer->getMatrixStack().loadIdentity(MatrixStackType::PROJECTION);
    program->use();
    program->setUniformsForBuiltins(*renderer, Mat4::IDENTITY);
    program->setUniformLocationWith4f(program->getUniformLocationForName("u_color"), 1, 1, 1, 1);
    renderer->getMatrixStack().pop(MatrixStackType::PROJECTION);

    static const GLfloat corners[] = {-1, -1, 1, -1, 1, 1, -1, 1};
    GLStateCache::enableVertexAttribs(1u << GLProgram::VERTEX_ATTRIB_POSITION);
    gl::BindBuffer(GL_ARRAY_BUFFER, 0);
    gl::VertexAttribPointer(GLProgram::VERTEX_ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, 0, corners);
    gl::DrawArrays(GL_TRIANGLE_FAN, 0, 4);
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(4);
}

} // namespace kite
