#include "kite/particle3d/pu/PUParticle3DModelRender.h"

#include "kite/3d/Mesh.h"
#include "kite/3d/Sprite3D.h"
#include "kite/particle3d/ParticleSystem3D.h"
#include "kite/particle3d/pu/PUParticleBlend.h"
#include "kite/particle3d/pu/PUParticle3D.h"
#include "kite/particle3d/pu/PUParticle3DEntityRender.h"
#include "kite/render/Texture2D.h"

namespace kite {

namespace {

// A colour channel in [0, 1] as a byte, cut toward zero as the tint has always been.
uint8_t channelByte(float channel)
{
    return static_cast<uint8_t>(std::min(std::max(channel, 0.0f), 1.0f) * 255.0f);
}

} // namespace

PUParticle3DModelRender::PUParticle3DModelRender(const std::string& modelFile,
                                                 const std::string& texFile)
    : _modelFile(modelFile)
    , _texFile(texFile)
{
    // Each model is turned by its particle's orientation, so the system leaves its parent's out.
    _autoRotate = true;
}

PUParticle3DModelRender* PUParticle3DModelRender::create(const std::string& modelFile,
                                                         const std::string& texFile)
{
    auto* render = new PUParticle3DModelRender(modelFile, texFile);
    render->autorelease();
    return render;
}

PUParticle3DModelRender::~PUParticle3DModelRender()
{
    for (Sprite3D* sprite : _spriteList)
        sprite->release();
}

bool PUParticle3DModelRender::loadSprites(unsigned int quota)
{
    // None when the file does not load: the model then keeps its own.
    Texture2D* texture = retainParticleTexture(_texFile);
    for (unsigned int slot = 0; slot < quota; ++slot)
    {
        // Every slot loads the same file: one that fails fails for them all, and is told once.
        Sprite3D* sprite = Sprite3D::create(_modelFile);
        if (!sprite)
            break;
        if (texture)
            sprite->setTexture(texture);
        sprite->retain();
        _spriteList.push_back(sprite);
    }
    if (texture)
        texture->release();
    if (_spriteList.empty())
        return false;
    const AABB& box = _spriteList.front()->getAABB();
    _spriteSize = box._max - box._min;
    return true;
}

void PUParticle3DModelRender::render(Renderer* renderer, const Mat4& transform,
                                     ParticleSystem3D* particleSystem)
{
    if (!_isVisible || !particleSystem)
        return;
    // One model per particle the pool holds, which the particle budget may have made fewer than
    // the quota asks. A model that does not load hides the render for good rather than trying
    // every frame; loading it told why.
    const Particle3DPool& pool = particleSystem->getParticlePool();
    const size_t pooled = pool.getActiveList().size() + pool.getInactiveList().size();
    if (_spriteList.empty()
        && !loadSprites(static_cast<unsigned int>(
            std::min<size_t>(particleSystem->getParticleQuota(), pooled))))
    {
        _isVisible = false;
        return;
    }

    Quaternion systemRotation;
    transform.decompose(nullptr, &systemRotation, nullptr);
    // A flat model has no extent along one axis; it keeps its own size there.
    const auto ratio = [](float size, float extent) {
        return extent > 0.0f ? size / extent : 1.0f;
    };

    size_t k = 0;
    for (Particle3D* base : particleSystem->getParticlePool().getActiveList())
    {
        if (k == _spriteList.size())
            break;
        auto* particle = static_cast<PUParticle3D*>(base);
        Mat4 rotation;
        Mat4::createRotation(systemRotation * particle->orientation, &rotation);
        Mat4 scale;
        Mat4::createScale(ratio(particle->width, _spriteSize.x),
                          ratio(particle->height, _spriteSize.y),
                          ratio(particle->depth, _spriteSize.z), &scale);
        Mat4 matrix = rotation * scale;
        matrix.m[12] = particle->position.x;
        matrix.m[13] = particle->position.y;
        matrix.m[14] = particle->position.z;

        Sprite3D* sprite = _spriteList[k++];
        // The material's blend reaches the models as it reaches every other render's mesh, taken
        // for each mesh's own picture: one whose colours are premultiplied takes source factor one.
        const BlendFunc& blend = particleSystem->getBlendFunc();
        sprite->setBlendFunc(blend);
        for (ssize_t m = 0; m < sprite->getMeshCount(); ++m)
        {
            Mesh* mesh = sprite->getMeshByIndex(static_cast<int>(m));
            mesh->setBlendFunc(particleBlendFor(blend, mesh->getTexture()).blend);
        }
        const Vec4& color = particle->color;
        sprite->setColor(Color3B(channelByte(color.x), channelByte(color.y), channelByte(color.z)));
        sprite->setOpacity(channelByte(color.w));
        sprite->draw(renderer, matrix, 0);
    }
}

PURender* PUParticle3DModelRender::clone()
{
    PUParticle3DModelRender* render = create(_modelFile, _texFile);
    copyAttributesTo(render);
    return render;
}

} // namespace kite
