#pragma once

#include "kite/runtime/Mat4.h"
#include "kite/scene/Node.h"

namespace kite {

class Bone3D;

// A node that rides on one bone of a model's skeleton: whatever hangs below it (a weapon, a part,
// an effect) moves with the bone. The model node makes one per bone on request and keeps it as a
// child.
class AttachNode : public Node
{
public:
    // Null, with a log line, for a null bone.
    static AttachNode* create(Bone3D* bone);
    ~AttachNode() override;

    Bone3D* getAttachedBone() const { return _attachBone; }

    // The bone's world matrix times the node's own local transform.
    const Mat4& getNodeToParentTransform() const override;
    // Every visit recomputes the transforms below: the bone may have moved without any node
    // changing.
    void visit(Renderer* renderer, const Mat4& parentTransform, uint32_t parentFlags) override;

protected:
    AttachNode() = default;

private:
    // Counted: a holder of the attach node (its children, a script) may outlive the model and its
    // skeleton, and the next visit still reads the bone.
    Bone3D* _attachBone = nullptr;
    mutable Mat4 _transformToParent;
};

} // namespace kite
