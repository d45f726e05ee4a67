#include "kite/scene/Scene.h"

#include "kite/physics/PhysicsBody.h"
#include "kite/physics/PhysicsWorld.h"
#include "kite/render/Renderer.h"
#include "kite/runtime/FrameLoop.h"
#include "kite/runtime/Log.h"
#include "kite/events/EventDispatcher.h"
#include "kite/events/EventListenerCustom.h"
#include "kite/scene/BaseLight.h"
#include "kite/scene/Camera.h"
#include "kite/scene/DirectionLight.h"
#include "kite/scene/PointLight.h"
#include "kite/scene/SpotLight.h"
#include "kite/scene/SceneDebugCanvas.h"

#include "kite/platform/WindowMetrics.h"
#include <algorithm>

namespace kite {

Scene::Scene()
{
    _ignoreAnchorPointForPosition = true;
    setAnchorPoint(Vec2(0.5f, 0.5f));

    _defaultCamera = Camera::create();
    addChild(_defaultCamera);

    _projectionListener =
        EventListenerCustom::create(FrameLoop::EVENT_PROJECTION_CHANGED,
                                    [this](EventCustom* event) { onProjectionChanged(event); });
    _projectionListener->retain();
    _eventDispatcher->addEventListenerWithFixedPriority(_projectionListener, 1);
}

Scene::~Scene()
{
    // A light kept alive elsewhere must not leave this list once it is gone.
    for (BaseLight* light : _lights)
        light->_scene = nullptr;
    delete _physicsWorld;
    _eventDispatcher->removeEventListener(_projectionListener);
    _projectionListener->release();
}

Scene* Scene::create()
{
    auto* scene = new Scene();
    if (!scene->init())
    {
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
    scene->setContentSize(WindowMetrics::ofWindow().sizeInPoints);
    scene->_physicsWorld = PhysicsWorld::construct(*scene);
    if (!scene->_physicsWorld)
    {
        delete scene;
        return nullptr;
    }
    scene->autorelease();
    return scene;
}

bool Scene::init()
{
    setContentSize(WindowMetrics::ofWindow().sizeInPoints);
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

void Scene::syncPhysicsBodiesToNodes()
{
    updatePhysicsBodyTransform(getNodeToParentTransform(), 0, 1.0f, 1.0f);
}

std::unique_ptr<PhysicsDebugCanvas> Scene::createPhysicsDebugCanvas()
{
    return SceneDebugCanvas::create(*this);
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

void Scene::removeAllChildren()
{
    // The removal releases every child; the extra reference carries the default camera across it.
    Camera* camera = _defaultCamera;
    camera->retain();
    Node::removeAllChildren();
    addChild(camera);
    camera->release();
}

void Scene::onProjectionChanged(EventCustom*)
{
    if (_defaultCamera)
        _defaultCamera->initDefault();
}

// The scene is the root, so its local matrix is its world matrix. The tree's flags start at 0, so
// world matrices are rebuilt only where something changed.
void Scene::render(Renderer* renderer)
{
    // Scripts can call it with nil: there is nothing to draw for.
    if (!renderer)
    {
        log("Scene::render: the renderer is null");
        return;
    }
    const Mat4 transform = getNodeToParentTransform();
    if (_cameraOrderDirty)
    {
        // Stable, so cameras of equal depth keep the order in which they joined.
        std::stable_sort(_cameras.begin(), _cameras.end(), [](const Camera* a, const Camera* b) {
            return a->getDepth() < b->getDepth();
        });
        _cameraOrderDirty = false;
    }

    // Each camera's pass draws for that camera, on top of the window's, which the renderer holds
    // again after.
    const FrameState window = renderer->getFrameState();
    gatherFrameLights();
    // By index: code run while drawing may add or remove cameras.
    for (size_t i = 0; i < _cameras.size(); ++i)
    {
        Camera* camera = _cameras[i];
        if (!camera->isVisible())
            continue;
        FrameState pass = window;
        pass.view = camera->getViewMatrix();
        pass.viewProjection = camera->getViewProjectionMatrix();
        pass.cullsToWindow = camera == _defaultCamera;
        pass.camera = camera;
        pass.lights = _frameLights.data();
        pass.lightCount = _frameLights.size();
        renderer->pushFrameState(pass);
        visit(renderer, transform, 0);
        // Each camera's commands are drawn before the next camera's, which may draw over them.
        renderer->render();
        renderer->popFrameState();
    }
}

void Scene::gatherFrameLights()
{
    _frameLights.resize(_lights.size());
    for (size_t i = 0; i < _lights.size(); ++i)
    {
        const BaseLight* light = _lights[i];
        FrameLight& record = _frameLights[i];
        record = FrameLight();
        record.kind = static_cast<FrameLight::Kind>(light->getLightType());
        record.enabled = light->isEnabled();
        record.flag = static_cast<std::uint32_t>(light->getLightFlag());
        const Color3B& color = light->getDisplayedColor();
        record.color = Vec3(color.r, color.g, color.b) * (light->getIntensity() / 255.0f);
        const Mat4& world = light->getNodeToWorldTransform();
        record.position.set(world.m[12], world.m[13], world.m[14]);
        switch (light->getLightType())
        {
        case BaseLight::LightType::DIRECTIONAL:
            record.direction =
                static_cast<const DirectionLight*>(light)->getDirectionInWorld().getNormalized();
            break;
        case BaseLight::LightType::POINT:
            record.rangeInverse = 1.0f / static_cast<const PointLight*>(light)->getRange();
            break;
        case BaseLight::LightType::SPOT:
        {
            const auto* spot = static_cast<const SpotLight*>(light);
            record.direction = spot->getDirectionInWorld().getNormalized();
            record.rangeInverse = 1.0f / spot->getRange();
            record.innerAngleCos = spot->getCosInnerAngle();
            record.outerAngleCos = spot->getCosOuterAngle();
            break;
        }
        case BaseLight::LightType::AMBIENT:
            break;
        }
    }
}

} // namespace kite
