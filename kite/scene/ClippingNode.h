#pragma once

#include "kite/platform/GL.h"
#include "kite/render/CustomCommand.h"
#include "kite/render/GroupCommand.h"
#include "kite/scene/Node.h"

#include <utility>
#include <vector>

namespace kite {

// Clips its children by the shape another node (the stencil, not a child) draws, with one bit of
// the stencil buffer per nesting level: the children show where the stencil drew, or everywhere
// else when inverted. Below an alpha threshold of 1, stencil texels at or under it do not count.
// The GL work happens in commands queued around the stencil's and the children's.
class ClippingNode : public Node
{
public:
    static ClippingNode* create();
    static ClippingNode* create(Node* stencil);
    ~ClippingNode() override;

    bool init() override;
    virtual bool init(Node* stencil);

    Node* getStencil() const { return _stencil; }
    // On a running clipping node the old stencil exits and the new one enters.
    void setStencil(Node* stencil);
    virtual bool hasContent() const { return !_children.empty(); }
    float getAlphaThreshold() const { return _alphaThreshold; }
    void setAlphaThreshold(float alphaThreshold) { _alphaThreshold = alphaThreshold; }
    bool isInverted() const { return _inverted; }
    void setInverted(bool inverted) { _inverted = inverted; }

    void onEnter() override;
    void onEnterTransitionDidFinish() override;
    void onExitTransitionDidStart() override;
    void onExit() override;
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void setCameraMask(unsigned short mask, bool applyChildren = true) override;

protected:
    ClippingNode() = default;

private:
    // Visits the stencil with the alpha-test program on its whole subtree, each node's own state
    // put back afterwards: the stencil keeps no program it was lent.
    void visitStencilWithAlphaTest(Renderer* renderer, uint32_t flags);
    void applyAlphaThreshold();

    void onBeforeVisit(Renderer& renderer);
    void onAfterDrawStencil();
    void onAfterVisit();

    Node* _stencil = nullptr;
    float _alphaThreshold = 0;
    bool _inverted = false;
    // Whether this frame's layer got a stencil bit of its own.
    bool _layerOpened = false;
    // The threshold of the last visit, which its commands apply.
    float _visitedAlphaThreshold = 1;
    std::vector<std::pair<Node*, GLProgramState*>> _swappedStates;

    GLboolean _savedStencilEnabled = GL_FALSE;
    GLuint _savedStencilWriteMask = ~0u;
    GLenum _savedStencilFunc = GL_ALWAYS;
    GLint _savedStencilRef = 0;
    GLuint _savedStencilValueMask = ~0u;
    GLenum _savedStencilFail = GL_KEEP;
    GLenum _savedStencilPassDepthFail = GL_KEEP;
    GLenum _savedStencilPassDepthPass = GL_KEEP;
    GLboolean _savedDepthWriteMask = GL_TRUE;
    GLuint _layerMask = 0;

    GroupCommand _groupCommand;
    CustomCommand _beforeVisitCommand;
    CustomCommand _afterDrawStencilCommand;
    CustomCommand _afterVisitCommand;
};

} // namespace kite
