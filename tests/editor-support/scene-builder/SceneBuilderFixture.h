#pragma once

#include "kite/editor-support/scene-builder/NodeLoaderLibrary.h"
#include "kite/editor-support/scene-builder/SBReader.h"
#include "kite/runtime/Data.h"
#include "kite/scene/Node.h"
#include "tests/support/SbiWriter.h"
#include "tests/ui/WidgetScreenSupport.h"

#include <memory>
#include <sstream>
#include <string>

namespace kite::test {

// A running scene on the shared 64 x 48 headless view, and documents read from memory through a
// reader of the built-in loaders.
class SceneBuilderFixture : public WidgetScreenFixture
{
protected:
    using W = SbiWriter;

    void TearDown() override
    {
        scenebuilder::SBReader::setResolutionScale(1.0f);
        if (reader)
            reader->release();
        reader = nullptr;
        WidgetScreenFixture::TearDown();
    }

    static std::shared_ptr<Data> dataOf(const std::string& bytes)
    {
        auto data = std::make_shared<Data>();
        data->copy(reinterpret_cast<const unsigned char*>(bytes.data()),
                   static_cast<int64_t>(bytes.size()));
        return data;
    }

    // A fresh reader (kept by the fixture) reads the document in a container of `parentSize`.
    Node* load(const std::string& document, Size parentSize = Size(480, 320), Ref* owner = nullptr)
    {
        if (reader)
            reader->release();
        reader = new scenebuilder::SBReader(scenebuilder::NodeLoaderLibrary::getInstance());
        return reader->loadFromData(dataOf(document), owner, parentSize);
    }

    // Loads the document and puts its root on the running scene, so its actions run.
    Node* show(const std::string& document, Size parentSize = Size(480, 320), Ref* owner = nullptr)
    {
        Node* root = load(document, parentSize, owner);
        if (root)
            scene->addChild(root);
        return root;
    }

    scenebuilder::SBAnimationManager* manager() const { return reader->getAnimationManager(); }

    // The document of one root record and its sequences.
    static std::string document(const W::Node& root, const std::vector<W::Sequence>& sequences = {},
                                int autoPlayId = -1, bool scriptControlled = false)
    {
        return W::write(root, sequences, autoPlayId, scriptControlled);
    }

    static int lineCount(const std::string& text)
    {
        std::istringstream lines(text);
        int count = 0;
        for (std::string line; std::getline(lines, line);)
            if (!line.empty())
                ++count;
        return count;
    }

    scenebuilder::SBReader* reader = nullptr;
};

} // namespace kite::test
