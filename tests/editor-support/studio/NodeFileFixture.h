#pragma once

#include "kite/editor-support/studio/CSLoader.h"
#include "kite/editor-support/studio/CsbSchema_generated.h"
#include "kite/editor-support/studio/NodeReader.h"
#include "kite/editor-support/studio/WidgetCallBackHandlerProtocol.h"
#include "kite/editor-support/studio/WidgetOptionsCheck.h"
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

// Reads plain common options into a node of a class of the tests' own. Widgets also take their
// callback name and type, and become touchable at their own size.
template <class NodeClass>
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
        return studio::NodeReader::getInstance()->createOptionsWithFlatBuffers(objectData, builder);
    }
    void setPropsWithFlatBuffers(Node* node, const flatbuffers::Table* table) override
    {
        auto* widget = dynamic_cast<ui::Widget*>(node);
        if (widget)
            widget->ignoreContentAdaptWithSize(false);
        studio::NodeReader::getInstance()->setPropsWithFlatBuffers(node, table);
        const auto* options = reinterpret_cast<const flatbuffers::WidgetOptions*>(table);
        if (widget)
        {
            widget->setTouchEnabled(options->touchEnabled());
            if (options->callBackName())
                widget->setCallbackName(options->callBackName()->str());
            if (options->callBackType())
                widget->setCallbackType(options->callBackType()->str());
        }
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
        return studio::WidgetOptionsCheck::passes(
            verifier, reinterpret_cast<const flatbuffers::WidgetOptions*>(options));
    }
};

using HandlerNode = RecordingHandler<Node>;
using HandlerWidget = RecordingHandler<ui::Widget>;

// Reader names the tests' node classes are found under: class "HandlerNode" is read by
// "HandlerNodeReader" and so on.
inline void registerTestNodeReaders()
{
    static const ObjectFactory::TypeInfo readers[] = {
        {"HandlerNodeReader", &TestNodeReader<HandlerNode>::createInstance},
        {"HandlerWidgetReader", &TestNodeReader<HandlerWidget>::createInstance},
        {"TestWidgetReader", &TestNodeReader<ui::Widget>::createInstance},
        {"SheetProbeReader", &TestNodeReader<SheetProbe>::createInstance},
    };
    (void)readers;
}

// Options of a touchable widget at (x, y) of size 16 x 16, anchored at its bottom left, with a
// callback type and name, as a widget reader writes them.
inline flatbuffers::Offset<flatbuffers::Table>
widgetOptions(flatbuffers::FlatBufferBuilder& builder, const std::string& name,
              const std::string& callbackType, const std::string& callbackName, float x, float y)
{
    const flatbuffers::RotationSkew rotationSkew(0, 0);
    const flatbuffers::Position position(x, y);
    const flatbuffers::Scale scale(1, 1);
    const flatbuffers::AnchorPoint anchor(0, 0);
    const flatbuffers::Color color(255, 255, 255, 255);
    const flatbuffers::FlatSize size(16, 16);
    const auto table = flatbuffers::CreateWidgetOptions(
        builder, builder.CreateString(name), 0, &rotationSkew, 0, true, 255, 0, &position, &scale,
        &anchor, &color, &size, false, false, false, true, 0, builder.CreateString(""),
        builder.CreateString(callbackType), builder.CreateString(callbackName));
    return flatbuffers::Offset<flatbuffers::Table>(table.o);
}

// A test with a resource folder for node files, a fresh sprite-frame cache and loader, and the
// tests' reader classes registered.
class NodeFileTest : public DirectorFixture
{
protected:
    void SetUp() override
    {
        DirectorFixture::SetUp();
        registerTestNodeReaders();
        SpriteFrameCache::destroyInstance();
        handlerCalls().clear();
    }

    void TearDown() override
    {
        CSLoader::destroyInstance();
        SpriteFrameCache::destroyInstance();
        DirectorFixture::TearDown();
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
