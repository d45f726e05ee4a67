#include "kite/actions/TransitionPicture.h"

#include "kite/platform/WindowMetrics.h"
#include "kite/scene/RenderTexture.h"
#include "kite/scene/Sprite.h"

namespace kite {

RenderTexture* TransitionPicture::take(Node* scene, Background background)
{
    const Size& win = WindowMetrics::ofWindow().sizeInPoints;
    auto* picture = RenderTexture::create(static_cast<int>(win.width), static_cast<int>(win.height),
                                          PixelFormat::RGBA8888, GL_DEPTH24_STENCIL8_OES);
    if (!picture)
        return nullptr;
    const Vec2 centre(0.5f, 0.5f);
    picture->getSprite()->setAnchorPoint(centre);
    picture->setPosition(win.width / 2, win.height / 2);
    picture->setAnchorPoint(centre);
    if (background == Background::OPAQUE_BLACK)
        picture->beginWithClear(0, 0, 0, 1);
    else
        picture->begin();
    scene->visit();
    picture->end();
    return picture;
}

} // namespace kite
