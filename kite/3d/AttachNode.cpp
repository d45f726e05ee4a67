/*
 * Places a node in its bone's space by putting the bone's world matrix before the node's own local
 * transform, and passes dirty flags down on every visit.
 */
#include "kite/3d/AttachNode.h"

#include "kite/3d/Bone3D.h"
#include "kite/runtime/Log.h"

namespace kite {

AttachNode* AttachNode::create(Bone3D* bone)
{
    if (!bone)
    {
        log("AttachNode::create: no bone to follow");
        return nullptr;
    }
    auto* node = new AttachNode();
    node->_attachBone = bone;
    bone->retain();
    node->autorelease();
    return node;
}

AttachNode::~AttachNode()
{
    if (_attachBone)
        _attachBone->release();
}

const Mat4& AttachNode::getNodeToParentTransform() const
{
    const Mat4& local = Node::getNodeToParentTransform();
    // A dirty bone rebuilds its matrix inside this call, so the product uses the current pose.
    Mat4::multiply(_attachBone->getWorldMat(), local, &_transformToParent);
    return _transformToParent;
}

void AttachNode::visit(Renderer* renderer, const Mat4& parentTransform, uint32_t)
{
    Node::visit(renderer, parentTransform, TRANSFORM_DIRTY_BIT | CONTENT_SIZE_DIRTY_BIT);
}

} // namespace kite
