/*
 * Loads a named animation from a 3D model file and turns its keys into curves, held per bone.
 * Creation looks in the shared cache first; on a miss a bundle reads the file into plain key data,
 * from which the translation, rotation and scale curves are built. Callers then look curves up by
 * bone name, and the pointers they get stay owned by the animation.
 */
#include "kite/3d/Animation3D.h"

#include "kite/3d/Animation3DCache.h"
#include "kite/3d/AssetPath.h"
#include "kite/3d/Bundle3D.h"
#include "kite/platform/FileUtils.h"

#include <algorithm>
#include <vector>

namespace kite {
namespace {

// Keys with equal times keep their given order: times 0.5, 0, 0.5 become 0, then the first 0.5,
// then the second.
template <typename Key>
std::vector<Key> sortedByTime(const std::vector<Key>& keys)
{
    std::vector<Key> sorted = keys;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const Key& a, const Key& b) { return a.time < b.time; });
    return sorted;
}

// The values function must append exactly N floats per key, since only the number of times is
// passed on: two vec3 keys give 2 times and 6 floats. N is not deduced, so the caller has to match
// it to the function.
template <int N, typename Key, typename Values>
AnimationCurve<N>* curveFrom(const std::vector<Key>& keys, Values values)
{
    if (keys.empty())
        return nullptr;
    const std::vector<Key> sorted = sortedByTime(keys);
    std::vector<float> times;
    std::vector<float> flat;
    for (const Key& key : sorted)
    {
        times.push_back(key.time);
        values(key, flat);
    }
    AnimationCurve<N>* curve =
        AnimationCurve<N>::create(times.data(), flat.data(), static_cast<int>(times.size()));
    // This reference belongs to the caller and is the one that Curve's destructor releases.
    curve->retain();
    return curve;
}

void vec3Values(const Animation3DData::Vec3Key& key, std::vector<float>& out)
{
    out.insert(out.end(), {key.key.x, key.key.y, key.key.z});
}

void quatValues(const Animation3DData::QuatKey& key, std::vector<float>& out)
{
    out.insert(out.end(), {key.key.x, key.key.y, key.key.z, key.key.w});
}

} // namespace

Animation3D::Curve::~Curve()
{
    // A bone may lack keys for some channels, which leaves those pointers null.
    if (translateCurve)
        translateCurve->release();
    if (rotCurve)
        rotCurve->release();
    if (scaleCurve)
        scaleCurve->release();
}

Animation3D* Animation3D::create(const std::string& filename, const std::string& animationName)
{
    const std::string key =
        FileUtils::getInstance()->fullPathForFilename(filename) + "#" + animationName;
    Animation3DCache* cache = Animation3DCache::getInstance();
    if (Animation3D* cached = cache->getAnimation(key))
        return cached;
    auto* animation = new Animation3D();
    if (!animation->initWithFile(filename, animationName))
    {
        // Not yet autoreleased or cached, so nobody else holds it. A failed load leaves no cache
        // entry, and the next call tries the file again.
        delete animation;
        return nullptr;
    }
    animation->autorelease();
    cache->addAnimation(key, animation);
    return animation;
}

bool Animation3D::initWithFile(const std::string& filename, const std::string& animationName)
{
    const std::string fullPath = fullPathOfExistingFile(filename, "Animation3D");
    if (fullPath.empty())
        return false;
    // The bundle logs the one line of a file it cannot read or that lacks the animation.
    Bundle3D* bundle = Bundle3D::createBundle();
    Animation3DData data;
    const bool loaded = bundle->load(fullPath) && bundle->loadAnimationData(animationName, &data);
    // Destroyed whether or not the load worked; init needs only the data already filled in.
    Bundle3D::destroyBundle(bundle);
    return loaded && init(data);
}

Animation3D::Curve& Animation3D::curveOf(const std::string& boneName)
{
    // A new name inserts an empty pointer, filled just below, so a bone's three channels all land
    // in one Curve.
    std::unique_ptr<Curve>& curve = _boneCurves[boneName];
    if (!curve)
        curve = std::make_unique<Curve>();
    return *curve;
}

bool Animation3D::init(const Animation3DData& data)
{
    _boneCurves.clear();
    _duration = data.totalTime;
    for (const auto& [bone, keys] : data.translationKeys)
    {
        // The entry is made even when the key list is empty, so a found bone can still have null
        // curves.
        Curve& curve = curveOf(bone);
        if (AnimationCurve<3>* made = curveFrom<3>(keys, vec3Values))
            curve.translateCurve = made;
    }
    for (const auto& [bone, keys] : data.rotationKeys)
    {
        Curve& curve = curveOf(bone);
        if (AnimationCurve<4>* made = curveFrom<4>(keys, quatValues))
            curve.rotCurve = made;
    }
    for (const auto& [bone, keys] : data.scaleKeys)
    {
        Curve& curve = curveOf(bone);
        if (AnimationCurve<3>* made = curveFrom<3>(keys, vec3Values))
            curve.scaleCurve = made;
    }
    return true;
}

Animation3D::Curve* Animation3D::getBoneCurveByName(const std::string& name) const
{
    auto found = _boneCurves.find(name);
    return found == _boneCurves.end() ? nullptr : found->second.get();
}

} // namespace kite
