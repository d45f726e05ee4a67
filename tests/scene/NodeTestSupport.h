#pragma once

#include "kite/scene/Node.h"
#include "tests/support/LogCapture.h"

#include <string>
#include <vector>

namespace kite::test {

// A node that writes its name into a shared journal when it draws.
class JournalNode : public Node
{
public:
    static JournalNode* create(const std::string& name, std::vector<std::string>* journal)
    {
        auto* node = new JournalNode();
        node->setName(name);
        node->_journal = journal;
        node->autorelease();
        return node;
    }

    void draw(Renderer*, const Mat4& transform, uint32_t flags) override
    {
        _journal->push_back(getName());
        lastTransform = transform;
        lastFlags = flags;
    }

    Mat4 lastTransform;
    uint32_t lastFlags = 0;

private:
    std::vector<std::string>* _journal = nullptr;
};

} // namespace kite::test
