// The transitions that fade: through a colour, and from one still picture into another.
#include "kite/actions/CallFunc.h"
#include "kite/actions/FadeIn.h"
#include "kite/actions/FadeOut.h"
#include "kite/actions/FadeTo.h"
#include "kite/actions/Sequence.h"
#include "kite/actions/TransitionCrossFade.h"
#include "kite/actions/TransitionFade.h"
#include "kite/actions/TransitionPicture.h"
#include "kite/scene/LayerColor.h"
#include "kite/scene/RenderTexture.h"
#include "kite/scene/Sprite.h"

namespace kite {

namespace {

// The fades' layer, drawn over both scenes.
const int kFadeLayerTag = static_cast<int>(0xFADEFADEu);
constexpr int kFadeLayerZ = 2;

} // namespace

TransitionFade* TransitionFade::create(float duration, Scene* scene, const Color3B& color)
{
    return initialised(new TransitionFade(), duration, scene, color);
}

TransitionFade* TransitionFade::create(float duration, Scene* scene)
{
    return create(duration, scene, Color3B::BLACK);
}

bool TransitionFade::initWithDuration(float duration, Scene* scene, const Color3B& color)
{
    if (!TransitionScene::initWithDuration(duration, scene))
        return false;
    _color = Color4B(color.r, color.g, color.b, 0);
    return true;
}

void TransitionFade::onEnter()
{
    TransitionScene::onEnter();
    auto* layer = LayerColor::create(_color);
    _inScene->setVisible(false);
    addChild(layer, kFadeLayerZ, kFadeLayerTag);
    Node* fading = getChildByTag(kFadeLayerTag);
    const float half = _duration / 2;
    fading->runAction(
        Sequence::create(FadeIn::create(half), CallFunc::create([this] { hideOutShowIn(); }),
                         FadeOut::create(half), CallFunc::create([this] { finish(); })));
}

// The layer goes with its actions stopped: cut short, they would otherwise keep it alive and later
// call back into a transition that is gone.
void TransitionFade::onExit()
{
    TransitionScene::onExit();
    removeChildByTag(kFadeLayerTag, true);
}

TransitionCrossFade* TransitionCrossFade::create(float duration, Scene* scene)
{
    return initialised(new TransitionCrossFade(), duration, scene);
}

void TransitionCrossFade::onEnter()
{
    TransitionScene::onEnter();
    auto* layer = LayerColor::create(Color4B(0, 0, 0, 0));
    RenderTexture* inPicture =
        TransitionPicture::take(_inScene, TransitionPicture::Background::KEEP);
    RenderTexture* outPicture =
        inPicture ? TransitionPicture::take(_outScene, TransitionPicture::Background::KEEP)
                  : nullptr;
    if (!outPicture)
    {
        // Without its pictures there is nothing to blend: the in scene takes over at once.
        finish();
        return;
    }
    inPicture->getSprite()->setBlendFunc(BlendFunc{GL_ONE, GL_ONE});
    outPicture->getSprite()->setBlendFunc(BlendFunc::ALPHA_NON_PREMULTIPLIED);
    layer->addChild(inPicture);
    layer->addChild(outPicture);
    inPicture->getSprite()->setOpacity(255);
    outPicture->getSprite()->setOpacity(255);
    outPicture->getSprite()->runAction(Sequence::create(
        FadeTo::create(_duration, 0), CallFunc::create([this] { hideOutShowIn(); }),
        CallFunc::create([this] { finish(); })));
    addChild(layer, kFadeLayerZ, kFadeLayerTag);
}

void TransitionCrossFade::onExit()
{
    removeChildByTag(kFadeLayerTag, true);
    TransitionScene::onExit();
}

void TransitionCrossFade::draw(Renderer*, const Mat4&, uint32_t)
{
}

} // namespace kite
