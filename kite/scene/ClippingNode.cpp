/*
 * Queues the GL stencil work of a clip and forwards the node life cycle to a stencil node that is
 * retained but is not a child. A visit draws nothing itself: it adds a before command, the
 * stencil's commands, an after-stencil command, the children's commands and a closing command, all
 * in one group. When the renderer runs them, the first saves the GL state and prepares a stencil
 * bit, the second switches from writing that bit to testing it, and the last puts the state back.
 * They share the saved values and the layer mask through fields, so they must run in that order.
 */
#include "kite/scene/ClippingNode.h"

#include "kite/render/GLProgram.h"
#include "kite/render/GLProgramCache.h"
#include "kite/render/GLProgramState.h"
#include "kite/render/Renderer.h"
#include "kite/render/StencilLayers.h"
#include "kite/scene/DrawPrimitives.h"

namespace kite {

namespace {

// Covers the whole viewport whatever the matrices, touching only the stencil (the caller has set
// its function to NEVER).
void drawFullScreenQuad(Renderer& renderer)
{
    MatrixStack& matrices = renderer.getMatrixStack();
    matrices.push(MatrixStackType::MODELVIEW);
    // With both matrices at identity, corners at -1 and 1 are the edges of clip space.
    matrices.loadIdentity(MatrixStackType::MODELVIEW);
    matrices.push(MatrixStackType::PROJECTION);
    matrices.loadIdentity(MatrixStackType::PROJECTION);
    const Vec2 corners[4] = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
    DrawPrimitives::drawSolidPoly(corners, 4, Color4F(1, 1, 1, 1));
    matrices.pop(MatrixStackType::PROJECTION);
    matrices.pop(MatrixStackType::MODELVIEW);
}

// Lists the node before its descendants, so the whole subtree can be given another program state
// and restored.
void collectSubtree(Node* node, std::vector<Node*>& nodes)
{
    nodes.push_back(node);
    for (Node* child : node->getChildren())
        collectSubtree(child, nodes);
}

} // namespace

ClippingNode* ClippingNode::create()
{
    return create(nullptr);
}

ClippingNode* ClippingNode::create(Node* stencil)
{
    auto* node = new ClippingNode();
    if (!node->init(stencil))
    {
        delete node;
        return nullptr;
    }
    node->autorelease();
    return node;
}

ClippingNode::~ClippingNode()
{
    // The stencil is not among the children, so its actions and the reference taken on it are
    // dropped here.
    if (_stencil)
    {
        _stencil->stopAllActions();
        _stencil->release();
    }
}

bool ClippingNode::init()
{
    return init(nullptr);
}

bool ClippingNode::init(Node* stencil)
{
    // Retaining before releasing keeps the node alive when the same stencil is passed again.
    if (stencil)
        stencil->retain();
    if (_stencil)
        _stencil->release();
    _stencil = stencil;
    // A threshold of 1 turns the alpha test off: whatever the stencil draws counts.
    _alphaThreshold = 1;
    _inverted = false;
    return true;
}

void ClippingNode::setStencil(Node* stencil)
{
    if (stencil == _stencil)
        return;
    if (stencil)
        stencil->retain();
    // The old stencil is released only at the end, since its exit callbacks still have to run on
    // it.
    Node* old = _stencil;
    _stencil = stencil;
    if (_running)
    {
        if (old)
        {
            old->onExitTransitionDidStart();
            old->onExit();
        }
        if (_stencil)
        {
            _stencil->onEnter();
            _stencil->onEnterTransitionDidFinish();
        }
    }
    if (old)
        old->release();
}

void ClippingNode::onEnter()
{
    Node::onEnter();
    if (_stencil)
        _stencil->onEnter();
}

void ClippingNode::onEnterTransitionDidFinish()
{
    Node::onEnterTransitionDidFinish();
    if (_stencil)
        _stencil->onEnterTransitionDidFinish();
}

void ClippingNode::onExitTransitionDidStart()
{
    // Leaving mirrors entering: the stencil goes first here and the node's own subtree after it.
    if (_stencil)
        _stencil->onExitTransitionDidStart();
    Node::onExitTransitionDidStart();
}

void ClippingNode::onExit()
{
    if (_stencil)
        _stencil->onExit();
    Node::onExit();
}

// The stencil has to carry the same mask as the children, and the base call does not reach it
// because it is not a child.
void ClippingNode::setCameraMask(unsigned short mask, bool applyChildren)
{
    Node::setCameraMask(mask, applyChildren);
    if (_stencil)
        _stencil->setCameraMask(mask, applyChildren);
}

void ClippingNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags)
{
    // Without children there is nothing to clip, so not even the stencil is visited.
    if (!_visible || !hasContent())
        return;
    uint32_t flags = processParentFlags(parentTransform, parentFlags);
    renderer->getMatrixStack().push(MatrixStackType::MODELVIEW);
    renderer->getMatrixStack().load(MatrixStackType::MODELVIEW, _modelViewTransform);

    // Commands added after pushGroup go to the group's own queue, so the steps of this clip are
    // ordered among themselves and not mixed with the rest of the frame.
    _groupCommand.init(_globalZOrder);
    renderer->addCommand(&_groupCommand);
    renderer->pushGroup(_groupCommand.getRenderQueueID());

    _beforeVisitCommand.init(_globalZOrder);
    // The callbacks hold this node, which must still exist when the renderer runs them.
    _beforeVisitCommand.func = [this](Renderer* running) { onBeforeVisit(*running); };
    renderer->addCommand(&_beforeVisitCommand);

    // The commands run after the visit, so they use this copy and not a threshold changed in
    // between. Without a stencil it is 1, which skips the alpha test.
    _visitedAlphaThreshold = _stencil ? _alphaThreshold : 1;
    if (_stencil)
    {
        if (_alphaThreshold < 1)
            visitStencilWithAlphaTest(renderer, flags);
        else
            _stencil->visit(renderer, _modelViewTransform, flags);
    }

    _afterDrawStencilCommand.init(_globalZOrder);
    _afterDrawStencilCommand.func = [this] { onAfterDrawStencil(); };
    renderer->addCommand(&_afterDrawStencilCommand);

    visitChildrenAndSelf(renderer, flags);

    _afterVisitCommand.init(_globalZOrder);
    _afterVisitCommand.func = [this] { onAfterVisit(); };
    renderer->addCommand(&_afterVisitCommand);

    renderer->popGroup();
    renderer->getMatrixStack().pop(MatrixStackType::MODELVIEW);
}

void ClippingNode::visitStencilWithAlphaTest(Renderer* renderer, uint32_t flags)
{
    GLProgramState* alphaTest =
        GLProgramState::getOrCreateWithGLProgramName("ShaderPositionTextureColorAlphaTest_NoMV");
    // Without the alpha-test program the stencil is drawn with its own programs and its full shape
    // counts.
    if (!alphaTest)
    {
        _stencil->visit(renderer, _modelViewTransform, flags);
        return;
    }
    std::vector<Node*> nodes;
    collectSubtree(_stencil, nodes);
    _swappedStates.clear();
    for (Node* node : nodes)
    {
        GLProgramState* own = node->getGLProgramState();
        // The extra reference keeps the node's own state alive while the node holds the lent one.
        // A node with no state is recorded with null and gets null back.
        if (own)
            own->retain();
        _swappedStates.emplace_back(node, own);
        node->setGLProgramState(alphaTest);
    }
    _stencil->visit(renderer, _modelViewTransform, flags);
    for (auto& [node, own] : _swappedStates)
    {
        node->setGLProgramState(own);
        if (own)
            own->release();
    }
    _swappedStates.clear();
}

// The threshold goes into the shared program right before this node's stencil draws, so that
// every clipping node of a frame tests its own.
void ClippingNode::applyAlphaThreshold()
{
    GLProgram* program =
        GLProgramCache::getInstance()->getGLProgram("ShaderPositionTextureColorAlphaTest_NoMV");
    if (!program)
        return;
    program->use();
    program->setUniformLocationWith1f(program->getUniformLocationForName("KT_alpha_value"),
                                      _visitedAlphaThreshold);
}

void ClippingNode::onBeforeVisit(Renderer& renderer)
{
    // Each open is matched by the close in onAfterVisit, even when no bit was left for this layer.
    const int layer = StencilLayers::open();
    _layerOpened = StencilLayers::hasBitFor(layer);
    const GLuint layerBit = _layerOpened ? 1u << layer : 0u;
    // The mask joins this layer's bit with those of the layers around it: for layer 2 the bit is 4
    // and the mask is 4 | 3 = 7.
    _layerMask = layerBit | (layerBit - 1);

    _savedStencilEnabled = gl::IsEnabled(GL_STENCIL_TEST);
    GLint value = 0;
    gl::GetIntegerv(GL_STENCIL_WRITEMASK, &value);
    _savedStencilWriteMask = GLuint(value);
    gl::GetIntegerv(GL_STENCIL_FUNC, &value);
    _savedStencilFunc = GLenum(value);
    gl::GetIntegerv(GL_STENCIL_REF, &_savedStencilRef);
    gl::GetIntegerv(GL_STENCIL_VALUE_MASK, &value);
    _savedStencilValueMask = GLuint(value);
    gl::GetIntegerv(GL_STENCIL_FAIL, &value);
    _savedStencilFail = GLenum(value);
    gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_FAIL, &value);
    _savedStencilPassDepthFail = GLenum(value);
    gl::GetIntegerv(GL_STENCIL_PASS_DEPTH_PASS, &value);
    _savedStencilPassDepthPass = GLenum(value);
    gl::GetBooleanv(GL_DEPTH_WRITEMASK, &_savedDepthWriteMask);

    gl::Enable(GL_STENCIL_TEST);
    // The stencil shape must not leave depth values behind; the saved mask returns before the
    // children draw.
    gl::DepthMask(GL_FALSE);
    if (!_layerOpened)
    {
        // No bit left: the stencil draws nowhere and the children keep the enclosing clip.
        gl::StencilMask(0);
        gl::StencilFunc(GL_NEVER, 0, 0);
        return;
    }
    // Writing is limited to this layer's bit, so the bits of enclosing clips survive.
    gl::StencilMask(layerBit);
    gl::StencilFunc(GL_NEVER, layerBit, layerBit);
    // NEVER fails each fragment, so no colour is drawn and only the first operation applies. The
    // quad first resets the bit everywhere, to 0 normally or to 1 when inverted; the stencil then
    // writes the opposite value where it draws.
    gl::StencilOp(_inverted ? GL_REPLACE : GL_ZERO, GL_KEEP, GL_KEEP);
    drawFullScreenQuad(renderer);
    gl::StencilFunc(GL_NEVER, layerBit, layerBit);
    gl::StencilOp(_inverted ? GL_ZERO : GL_REPLACE, GL_KEEP, GL_KEEP);
    if (_visitedAlphaThreshold < 1)
        applyAlphaThreshold();
}

void ClippingNode::onAfterDrawStencil()
{
    gl::DepthMask(_savedDepthWriteMask);
    if (!_layerOpened)
    {
        // The children are tested against the enclosing clip alone, or not at all if the stencil
        // test was off. The write mask stays 0 until onAfterVisit.
        gl::StencilFunc(_savedStencilFunc, _savedStencilRef, _savedStencilValueMask);
        if (!_savedStencilEnabled)
            gl::Disable(GL_STENCIL_TEST);
        return;
    }
    // A child's pixel passes only where this bit and all the enclosing ones are set: at layer 1
    // the mask is 3, so a pixel holding 2 is rejected because it lies outside the outer clip.
    gl::StencilFunc(GL_EQUAL, GLint(_layerMask), _layerMask);
    // Drawing the children must leave the bits as they are, since later children are tested
    // against them too.
    gl::StencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
}

void ClippingNode::onAfterVisit()
{
    // Puts back what onBeforeVisit saved, so an enclosing clip goes on testing its own mask for
    // its remaining children.
    gl::StencilFunc(_savedStencilFunc, _savedStencilRef, _savedStencilValueMask);
    gl::StencilOp(_savedStencilFail, _savedStencilPassDepthFail, _savedStencilPassDepthPass);
    gl::StencilMask(_savedStencilWriteMask);
    if (_savedStencilEnabled)
        gl::Enable(GL_STENCIL_TEST);
    else
        gl::Disable(GL_STENCIL_TEST);
    StencilLayers::close();
}

} // namespace kite
