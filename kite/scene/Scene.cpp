#include "kite/scene/Scene.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/Director.h"

namespace kite {

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Scene::~Scene()
{
    delete _physicsWorld;
}

Scene* Scene::create()
{
    auto* scene = new Scene();
    if (!scene->init()) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

Scene* Scene::createWithSize(const Size& size)
{
    auto* scene = new Scene();
    scene->setContentSize(size);
    scene->autorelease();
    return scene;
}

Scene* Scene::createWithPhysics()
{
    auto* scene = new Scene();
    scene->setContentSize(scene->_director->getWinSize());
    scene->_physicsWorld = PhysicsWorld::construct(*scene);
    if (!scene->_physicsWorld) {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init()
{
    setContentSize(_director->getWinSize());
    return true;
}

std::string Scene::getDescription() const
{
    return "<Scene | tag = " + std::to_string(_tag) + ">";
}

void Scene::addChild(Node* child, int localZOrder, int tag)
{
    Node::addChild(child, localZOrder, tag);
    if (child && child->getParent() == this)
        addChildToPhysicsWorld(child);
}

void Scene::addChild(Node* child, int localZOrder, const std::string& name)
{
    Node::addChild(child, localZOrder, name);
    if (child && child->getParent() == this)
        addChildToPhysicsWorld(child);
}

void Scene::addChildToPhysicsWorld(Node* child)
{
    if (!_physicsWorld)
        return;
    if (PhysicsBody* body = child->getPhysicsBody())
        _physicsWorld->addBody(body);
    for (Node* grandChild : child->getChildren())
        addChildToPhysicsWorld(grandChild);
}

// Draws with the Director's projection; the tree's flags start at 0, so world matrices are rebuilt
// only where something changed.
void Scene::render(Renderer* renderer)
{
    visit(renderer, getNodeToParentTransform(), 0);
    renderer->render();
}

} // namespace kite
