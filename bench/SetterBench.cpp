// CPU cost of the setters a game calls every frame: a sprite's transform setters (free and in a
// batch, where each also marks the quad for re-placing) and a program's cached uniform writes, on the
// no-op GL back end.

#include "bench/NoopGL.h"
#include "kite/render/GLProgram.h"
#include "kite/render/Texture2D.h"
#include "kite/runtime/AutoreleasePool.h"
#include "kite/frame/Director.h"
#include "kite/runtime/PoolManager.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"

#include <benchmark/benchmark.h>

namespace {

using namespace kite;

// Position, scale, rotation and skew of one sprite, each to a new value every round.
void spriteSetters(benchmark::State& state, bool batched)
{
    bench::useNoopGL();
    Director::getInstance();
    const unsigned char white[4] = {255, 255, 255, 255};
    auto* texture = new Texture2D();
    texture->initWithData(white, sizeof(white), Texture2D::PixelFormat::RGBA8888, 1, 1, Size(1, 1));
    texture->autorelease();
    SpriteBatchNode* batch = SpriteBatchNode::createWithTexture(texture, 1);
    batch->retain();
    Sprite* sprite = Sprite::createWithTexture(texture);
    sprite->retain();
    if (batched)
        batch->addChild(sprite);
    PoolManager::getInstance()->getCurrentPool()->clear();

    float value = 0;
    for (auto _ : state)
    {
        value += 1;
        sprite->setPosition(value, value);
        sprite->setScale(value);
        sprite->setRotation(value);
        sprite->setSkewX(value);
        // A batch re-places the quad only once the sprite was marked dirty again.
        sprite->setDirty(false);
        sprite->setDirtyRecursively(false);
    }
    state.SetItemsProcessed(state.iterations() * 4);
    sprite->release();
    batch->release();
}

void BM_SpriteSetters(benchmark::State& state)
{
    spriteSetters(state, false);
}
BENCHMARK(BM_SpriteSetters);

void BM_BatchedSpriteSetters(benchmark::State& state)
{
    spriteSetters(state, true);
}
BENCHMARK(BM_BatchedSpriteSetters);

// A vector and a matrix uniform written with a changed value and again with the same one: the second
// write of each is stopped by the cache.
void BM_GLProgramUniformWrites(benchmark::State& state)
{
    bench::useNoopGL();
    Director::getInstance();
    auto* program = new GLProgram();
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    float value = 0;
    for (auto _ : state)
    {
        value += 1;
        matrix[12] = value;
        program->setUniformLocationWith4f(1, value, value, value, value);
        program->setUniformLocationWith4f(1, value, value, value, value);
        program->setUniformLocationWithMatrix4fv(2, matrix, 1);
        program->setUniformLocationWithMatrix4fv(2, matrix, 1);
        program->setUniformLocationWith1i(3, static_cast<int>(value));
        program->setUniformLocationWith1i(3, static_cast<int>(value));
    }
    state.SetItemsProcessed(state.iterations() * 6);
    program->release();
}
BENCHMARK(BM_GLProgramUniformWrites);

} // namespace
