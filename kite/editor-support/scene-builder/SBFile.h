#pragma once

#include "kite/scene/Node.h"

namespace scenebuilder {

// Stands for a nested document while its record is read; the nested root then takes its place.
class SBFile : public kite::Node
{
public:
    static SBFile* create();
    ~SBFile() override;

    kite::Node* getEmbeddedNode() const { return _embeddedNode; }
    // Retains the new node, releases the old one; null allowed.
    void setEmbeddedNode(kite::Node* node) { kite::assignRetained(_embeddedNode, node); }

private:
    SBFile() = default;

    kite::Node* _embeddedNode = nullptr;
};

} // namespace scenebuilder
