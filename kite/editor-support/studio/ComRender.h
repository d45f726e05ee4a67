#pragma once

#include "kite/events/Component.h"

#include <string>

namespace kite {
class Node;
}

namespace studio {

class ComponentRecord;

// Owns one render node (a sprite, tile map, particle system, armature or UI widget tree) and makes
// it a child of the node the component is attached to while attached.
class ComRender : public kite::Component
{
public:
    static const char* const DEFAULT_NAME;

    // Autoreleased without a node, or null when memory runs out.
    static ComRender* create();
    // Holds the node (which may be null) under the name.
    static ComRender* create(kite::Node* node, const char* name);
    static kite::Ref* createInstance();

    ~ComRender() override;

    void onEnter() override;
    // Removes the node from the owner with clean-up.
    void onExit() override;
    // Builds the node a scene record (a ComponentSource) names; false when none was made.
    bool serialize(void* source) override;

    virtual kite::Node* getNode() const { return _renderNode; }
    virtual void setNode(kite::Node* node);

protected:
    ComRender() = default;

private:
    kite::Node* createFileNode(const ComponentRecord& record, const std::string& path) const;
    kite::Node* createFrameSprite(const ComponentRecord& record, const std::string& plist) const;
    kite::Node* createArmature(const ComponentRecord& record, const std::string& path) const;
    kite::Node* createWidget(const std::string& path) const;

    kite::Node* _renderNode = nullptr;
};

} // namespace studio
