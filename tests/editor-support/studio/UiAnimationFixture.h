#pragma once

#include "kite/editor-support/studio/CsbLoader.h"
#include "kite/scene/Scene.h"
#include "kite/ui/Layout.h"
#include "kite/runtime/Vector.h"
#include "kite/ui/Widget.h"
#include "tests/support/CsbWriter.h"
#include "tests/support/DirectorFixture.h"

#include <gtest/gtest.h>
#include <rapidjson/document.h>

#include <memory>
#include <string>
#include <vector>

namespace kite::test {

// A JSON text read both ways the studio readers take it: parsed, and as the binary twin that the
// exporter would write, loaded.
class AnimationSource
{
public:
    explicit AnimationSource(const std::string& json)
    {
        document.Parse(json.c_str());
        EXPECT_FALSE(document.HasParseError()) << json;
        EXPECT_TRUE(CsbWriter::write(json, CsbWriter::Body::Stored, _bytes)) << json;
        EXPECT_TRUE(loader.readBinaryBuffer(_bytes.data(), _bytes.size()));
    }
    const studio::stExpCsbNode* binaryRoot() const { return loader.getRootNode(); }

    rapidjson::Document document;
    studio::CsbLoader loader;

private:
    std::vector<char> _bytes;
};

// A Director, and a panel whose children are widgets with action tags 1, 2 and 3, the third one
// level down; the panel itself has action tag 10.
class UiAnimationFixture : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        root = ui::Layout::create();
        root->setActionTag(10);
        root->retain();
        for (int tag = 1; tag <= 3; ++tag)
        {
            widgets[tag] = ui::Widget::create();
            widgets[tag]->setActionTag(tag);
        }
        root->addChild(widgets[1]);
        root->addChild(widgets[2]);
        widgets[2]->addChild(widgets[3]);
    }
    void TearDown() override
    {
        held.clear();
        if (root)
            root->release();
        DirectorFixture::TearDown();
    }

    // Puts the panel into a running scene, so that actions run as frames are stepped.
    void runScene()
    {
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        scene->addChild(root);
        stepFrames(1);
    }

    // A new object the test holds until it ends; the frames' pool drains would free it otherwise.
    template <class T>
    T* make()
    {
        auto* object = new T();
        held.pushBack(object);
        object->release();
        return object;
    }

    Vector<Ref*> held;
    ui::Layout* root = nullptr;
    ui::Widget* widgets[4] = {};
};

} // namespace kite::test
