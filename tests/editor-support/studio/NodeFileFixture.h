#pragma once

#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/WidgetCallBackHandlerProtocol.h"
#include "kite/editor-support/studio/WidgetReader.h"
#include "kite/runtime/ObjectFactory.h"
#include "kite/scene/Node.h"
#include "kite/scene/SpriteFrameCache.h"
#include "kite/ui/Widget.h"
#include "tests/scene/DrawnSceneSupport.h"
#include "tests/support/CsbFileWriter.h"
#include "tests/support/LogCapture.h"

#include <algorithm>
#include <new>
#include <string>
#include <vector>
#include "tests/support/SceneWithoutDirector.h"

namespace kite::test {

// What the test handlers heard, in order: "<handler> <kind> <callback name>".
inline std::vector<std::string>& handlerCalls()
{
    static std::vector<std::string> calls;
    return calls;
}

// Hands out a callback for every name starting with "on"; each call is recorded with the
// handler's name.
template <class Base>
class RecordingHandler : public Base, public studio::WidgetCallBackHandlerProtocol
{
public:
    static RecordingHandler* create()
    {
        auto* handler = new (std::nothrow) RecordingHandler();
        if (handler && handler->init())
        {
            handler->autorelease();
            return handler;
        }
        delete handler;
        return nullptr;
    }

    ui::Widget::TouchCallback findTouchCallback(const std::string& name) override
    {
        if (!known(name))
            return nullptr;
        return [this, name](Ref*, ui::Widget::TouchEventType type) {
            if (type == ui::Widget::TouchEventType::ENDED)
                record("touch", name);
        };
    }
    ui::Widget::ClickCallback findClickCallback(const std::string& name) override
    {
        if (!known(name))
            return nullptr;
        return [this, name](Ref*) { record("click", name); };
    }
    ui::Widget::WidgetEventCallback findEventCallback(const std::string& name) override
    {
        if (!known(name))
            return nullptr;
        return [this, name](Ref*, int) { record("event", name); };
    }

private:
    static bool known(const std::string& name) { return name.rfind("on", 0) == 0; }
    void record(const char* kind, const std::string& name)
    {
        handlerCalls().push_back(this->getName() + " " + kind + " " + name);
    }
};

// A plain node that notes, when made, whether the sprite frame "f.png" was already cached.
class SheetProbe : public Node
{
public:
    static SheetProbe* create()
    {
        auto* probe = new (std::nothrow) SheetProbe();
        if (!probe || !probe->init())
        {
            delete probe;
            return nullptr;
        }
        probe->autorelease();
        probe->sawFrame = SpriteFrameCache::getInstance()->getSpriteFrameByName("f.png") != nullptr;
        return probe;
    }

    bool sawFrame = false;
};

// Makes a node of a class of the tests' own and hands its options to an engine reader: the
// common options of NodeReader, or a widget's of WidgetReader.
template <class NodeClass, class PropertiesReader>
class TestNodeReader : public Ref, public studio::NodeReaderProtocol
{
public:
    static Ref* createInstance()
    {
        static TestNodeReader* reader = new TestNodeReader();
        return reader;
    }

    flatbuffers::Offset<flatbuffers::Table>
    createOptionsWithFlatBuffers(const tinyxml2::XMLElement* objectData,
                                 flatbuffers::FlatBufferBuilder* builder) override
    {
        return PropertiesReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    }
    void setPropsWithFlatBuffers(Node* node, const flatbuffers::Table* options) override
    {
        PropertiesReader::getInstance()->setPropsWithFlatBuffers(node, options);
    }
    Node* createNodeWithFlatBuffers(const flatbuffers::Table* options) override
    {
        NodeClass* node = NodeClass::create();
        if (node)
            setPropsWithFlatBuffers(node, options);
        return node;
    }
    bool verifyOptions(flatbuffers::Verifier& verifier, const flatbuffers::Table* options) override
    {
        return PropertiesReader::getInstance()->verifyOptions(verifier, options);
    }
};

using HandlerNode = RecordingHandler<Node>;
using HandlerWidget = RecordingHandler<ui::Widget>;

// Reader names the tests' node classes are found under: custom class "HandlerNode" is read by
// "HandlerNodeReader" and so on.
inline void registerTestNodeReaders()
{
    static const ObjectFactory::TypeInfo readers[] = {
        {"HandlerNodeReader", &TestNodeReader<HandlerNode, studio::NodeReader>::createInstance},
        {"HandlerWidgetReader",
         &TestNodeReader<HandlerWidget, studio::WidgetReader>::createInstance},
        {"SheetProbeReader", &TestNodeReader<SheetProbe, studio::NodeReader>::createInstance},
    };
    (void)readers;
}

// A test with a resource folder for node files, a fresh sprite-frame cache and loader, and the
// tests' reader classes registered.
class NodeFileTest : public SceneWithoutDirector
{
protected:
    void SetUp() override
    {
        SceneWithoutDirector::SetUp();
        registerTestNodeReaders();
        SpriteFrameCache::destroyInstance();
        // A preview run earlier in the process leaves it set.
        studio::CsdToFlatBuffersConverter::getInstance()->setSimulatorMode(false);
        handlerCalls().clear();
    }

    void TearDown() override
    {
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        SceneWithoutDirector::TearDown();
    }

    // A plain node read by "NodeReader" with that name, and children.
    CsbFileWriter::Tree plain(CsbFileWriter& writer, const std::string& name,
                              const std::vector<CsbFileWriter::Tree>& children = {})
    {
        return writer.node("Node", writer.options("NodeReader", "<X Name=\"" + name + "\"/>"),
                           children);
    }

    // Writes the writer's file around root under that name in the resource folder.
    void save(const std::string& name, CsbFileWriter& writer, CsbFileWriter::Tree root)
    {
        pictures.writeText(name, writer.finish(root));
    }

    static std::vector<std::string> childNames(const Node* node)
    {
        std::vector<std::string> names;
        for (const Node* child : node->getChildren())
            names.push_back(child->getName());
        return names;
    }

    static size_t lineCount(const LogCapture& log)
    {
        const std::string text = log.text();
        return static_cast<size_t>(std::count(text.begin(), text.end(), '\n'));
    }

    PictureFolder pictures;
};

} // namespace kite::test
