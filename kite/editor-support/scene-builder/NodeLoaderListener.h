#pragma once

namespace kite {
class Node;
}

namespace scenebuilder {

class NodeLoader;

// Told about each node once its record, children included, is read.
class NodeLoaderListener
{
public:
    virtual ~NodeLoaderListener() = default;
    virtual void handleNodeLoaded(kite::Node* node, NodeLoader* nodeLoader) = 0;
};

} // namespace scenebuilder
