/*
 * Turns queued animation values into bone matrices. Writers queue values under their tags,
 * setWorldMatDirty marks the tree, and the next getWorldMat blends the queue into the local matrix
 * and multiplies it onto the parent's world matrix. Queuing alone does not mark a bone, so values
 * wait until it is dirty. The blend empties the queue, so writers must supply values again for
 * each rebuild.
 */
#include "kite/3d/Bone3D.h"

#include <algorithm>

namespace kite {

Bone3D* Bone3D::create(const std::string& name)
{
    auto* bone = new Bone3D(name);
    bone->autorelease();
    return bone;
}

Bone3D::~Bone3D()
{
    // Parents go first (each holds its children), so this bone is already cut loose and its world
    // matrix is final before its children settle theirs on it.
    for (Bone3D* child : _children)
    {
        if (child->_parent != this)
            continue;
        // Must come before the link is cut: a dirty child still needs this bone's matrix to work
        // out its own.
        child->getWorldMat();
        child->_parent = nullptr;
    }
}

void Bone3D::addChildBone(Bone3D* bone)
{
    // Sets only the downward link; the child's parent pointer is set separately through
    // setParentBone, and without it the child's world matrix leaves this bone out.
    if (bone != nullptr && !_children.contains(bone))
        _children.pushBack(bone);
}

void Bone3D::setAnimationValue(const float* translation, const float* rotation, const float* scale,
                               const void* tag, float weight)
{
    auto state = std::find_if(_blendStates.begin(), _blendStates.end(),
                              [tag](const BoneBlendState& pending) { return pending.tag == tag; });
    if (state == _blendStates.end())
    {
        // A new entry starts with no translation, no rotation and scale 1, which stand for
        // whatever the writer leaves null.
        _blendStates.emplace_back();
        state = _blendStates.end() - 1;
        state->tag = tag;
    }
    if (translation != nullptr)
        state->localTranslate.set(translation[0], translation[1], translation[2]);
    if (rotation != nullptr)
        state->localRot.set(rotation[0], rotation[1], rotation[2], rotation[3]);
    if (scale != nullptr)
        state->localScale.set(scale[0], scale[1], scale[2]);
    state->weight = weight;
}

void Bone3D::resetPose()
{
    // Cached world matrices stay as they are until marked dirty, and values still queued will
    // replace this pose at the next rebuild.
    _localMat = _initialPose;
    for (Bone3D* child : _children)
        child->resetPose();
}

void Bone3D::setWorldMatDirty(bool dirty)
{
    _worldDirty = dirty;
    for (Bone3D* child : _children)
        child->setWorldMatDirty(dirty);
}

const Mat4& Bone3D::getWorldMat()
{
    // The call climbs through dirty parents and stops at the first clean one, so siblings share a
    // parent's single rebuild.
    if (_worldDirty)
    {
        updateLocalMat();
        if (_parent != nullptr)
            Mat4::multiply(_parent->getWorldMat(), _localMat, &_worldMat);
        else
            _worldMat = _localMat;
        _worldDirty = false;
    }
    return _worldMat;
}

void Bone3D::updateWorldMat()
{
    getWorldMat();
    for (Bone3D* child : _children)
        child->updateWorldMat();
}

void Bone3D::updateLocalMat()
{
    // A bone that no writer touched keeps its last local matrix.
    if (_blendStates.empty())
        return;
    Vec3 translation;
    Quaternion rotation(0.0f, 0.0f, 0.0f, 0.0f);
    Vec3 scale;
    float total = 0.0f;
    for (const BoneBlendState& state : _blendStates)
        total += state.weight;
    if (total != 0.0f)
    {
        if (_blendStates.size() == 1)
        {
            // A lone writer's values stand as they are, whatever its weight.
            translation = _blendStates[0].localTranslate;
            rotation = _blendStates[0].localRot;
            scale = _blendStates[0].localScale;
        }
        else
        {
            for (const BoneBlendState& state : _blendStates)
            {
                // Weights count as shares of their total: 1 and 3 become 0.25 and 0.75, so x
                // translations of 4 and 8 blend to 7.
                float weight = state.weight / total;
                translation += state.localTranslate * weight;
                scale += state.localScale * weight;
                // Blend along the shorter arc: q and -q are the same rotation, so a state pointing
                // away from the running sum joins it negated.
                const Quaternion& q = state.localRot;
                const float dot =
                    q.x * rotation.x + q.y * rotation.y + q.z * rotation.z + q.w * rotation.w;
                // With equal weights, w = 1 and w = -1 add up to 1 after the flip; unflipped they
                // would cancel to zero. The first state meets a zero sum and is taken as it is.
                if (!rotation.isZero() && dot < 0.0f)
                    weight = -weight;
                rotation.set(
                    rotation.x + weight * state.localRot.x, rotation.y + weight * state.localRot.y,
                    rotation.z + weight * state.localRot.z, rotation.w + weight * state.localRot.w);
            }
            // A weighted sum of differing unit quaternions is shorter than 1, and only a unit one
            // is a pure rotation.
            rotation.normalize();
        }
    }
    Mat4::createTranslation(translation, &_localMat);
    _localMat.rotate(rotation);
    _localMat.scale(scale);
    _blendStates.clear();
}

} // namespace kite
