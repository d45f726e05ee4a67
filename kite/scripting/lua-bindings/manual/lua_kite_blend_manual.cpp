/*
 * Wraps the generated setBlendFunc of eight node classes so that scripts can also pass the two
 * factors as numbers. It has to run after the generated bindings are registered: a class whose
 * table or own plain C setBlendFunc is not found is skipped without an error.
 */
#include "kite/scripting/lua-bindings/manual/lua_kite_blend_manual.h"

#include "kite/particles/ParticleBatchNode.h"
#include "kite/particles/ParticleSystem.h"
#include "kite/scene/AtlasNode.h"
#include "kite/scene/DrawNode.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/MotionStreak.h"
#include "kite/scene/Sprite.h"
#include "kite/scene/SpriteBatchNode.h"

namespace kite::luabinding {

void addBlendManualMethods(lua_State* L)
{
    wrapSetBlendFunc<DrawNode>(L, "kt.DrawNode");
    wrapSetBlendFunc<Sprite>(L, "kt.Sprite");
    wrapSetBlendFunc<LayerColor>(L, "kt.LayerColor");
    wrapSetBlendFunc<SpriteBatchNode>(L, "kt.SpriteBatchNode");
    wrapSetBlendFunc<MotionStreak>(L, "kt.MotionStreak");
    wrapSetBlendFunc<AtlasNode>(L, "kt.AtlasNode");
    wrapSetBlendFunc<ParticleSystem>(L, "kt.ParticleSystem");
    wrapSetBlendFunc<ParticleBatchNode>(L, "kt.ParticleBatchNode");
}

} // namespace kite::luabinding
