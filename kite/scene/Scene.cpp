#include "kite/scene/Scene.h"

#include "kite/render/Renderer.h"

namespace kite {

Scene* Scene::create()
{
    Scene* scene = new Scene();
    scene->autorelease();
    return scene;
}

void Scene::render(Renderer* renderer)
{
    visit(renderer, Mat4::IDENTITY, 0);
    renderer->render();
}

} // namespace kite
