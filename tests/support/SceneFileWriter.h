#pragma once

#include "tests/support/CsbWriter.h"

#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// Writes studio scene files: game objects with their attributes, components (with their file
// data), children and canvas size, and the root's trigger list, as JSON text and as the same tree
// in binary JSON. The binary form reads some children by position, so every record is written in
// the member order those positions need, padded with members no reader looks at:
//   root:        11 "gameobjects", 13 "Triggers", 15 "components"
//   game object:  1 "classname", 12 "gameobjects", 13 "components"
//   component:    1 "classname", 2 "name", 3 attribute file data, 4 file data, 5 "loop",
//                 6 "selectedactionname"
// It also writes the damaged files of the readers' refusal tests.
class SceneFileWriter
{
public:
    struct Component
    {
        std::string className;
        std::string name;
        // Without file data the component has no "fileData" member at all.
        bool hasFileData = true;
        std::string path;
        std::string plist;
        // Written only when not -1.
        int resourceType = 0;
        int loop = 0;
        std::string action;
    };

    struct GameObject
    {
        std::string className = "KTNode";
        // Member name and JSON value text, for example {"objecttag", "7"}; at most ten.
        std::vector<std::pair<std::string, std::string>> attributes;
        std::vector<Component> components;
        std::vector<GameObject> children;
        // "CanvasSize" when width is not negative.
        int canvasWidth = -1;
        int canvasHeight = 0;
    };

    enum class Damage
    {
        RootNotObject,
        RootWithThreeChildren,
        ObjectWithOneChild,
        ComponentWithoutFileDataChild,
        TriggersNotArray,
    };

    // triggers: the JSON array text of the root's "Triggers", or empty for an empty list.
    static std::string json(const GameObject& root, const std::string& triggers = "")
    {
        return object(root, true, triggers);
    }

    // The binary twin of a JSON scene text; empty when the writer cannot store it.
    static std::vector<char> binary(const std::string& jsonText)
    {
        std::vector<char> bytes;
        CsbWriter::write(jsonText, CsbWriter::Body::Stored, bytes);
        return bytes;
    }

    // A chain of depth game objects, each the only child of the one before, the root included.
    static std::string nested(int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += R"({"classname":"KTNode","gameobjects":[)";
        for (int i = 0; i < depth; ++i)
            text += "]}";
        return text;
    }

    // A scene whose one flaw is the damage; every other part reads.
    static std::string damaged(Damage damage)
    {
        GameObject root;
        GameObject child;
        root.children.push_back(child);
        switch (damage)
        {
        case Damage::RootNotObject:
            return "[" + json(root) + "]";
        case Damage::RootWithThreeChildren:
            return R"({"classname":"KTNode","gameobjects":[],"x":1})";
        case Damage::ObjectWithOneChild:
        {
            const std::string text = json(root);
            const std::string marker = R"("gameobjects":[)";
            const size_t at = text.find(marker) + marker.size();
            return text.substr(0, at) + R"({"classname":"KTNode"},)" + text.substr(at);
        }
        case Damage::ComponentWithoutFileDataChild:
            root.children[0].components.push_back({"KTSprite", "s", false});
            return json(root);
        case Damage::TriggersNotArray:
            return json(root, R"({"id":1})");
        }
        return std::string();
    }

private:
    static std::string quoted(const std::string& text)
    {
        std::string out = "\"";
        for (char c : text)
        {
            if (c == '"' || c == '\\')
                out += '\\';
            out += c;
        }
        return out + "\"";
    }

    static std::string member(const std::string& name, const std::string& value)
    {
        return quoted(name) + ":" + value;
    }

    static std::string pad(int slot) { return member("pad" + std::to_string(slot), "0"); }

    static std::string fileData(const Component& component)
    {
        std::string text = "{" + member("path", quoted(component.path)) + ","
                           + member("plistFile", quoted(component.plist));
        if (component.resourceType != -1)
            text += "," + member("resourceType", std::to_string(component.resourceType));
        return text + "}";
    }

    static std::string component(const Component& c)
    {
        const bool attributes = c.className == "KTComAttribute";
        std::vector<std::string> members = {pad(0), member("classname", quoted(c.className)),
                                            member("name", quoted(c.name))};
        if (c.hasFileData)
        {
            members.push_back(attributes ? member("fileData", fileData(c)) : pad(3));
            members.push_back(attributes ? pad(4) : member("fileData", fileData(c)));
        }
        else
            members.push_back(pad(3));
        if (c.hasFileData)
        {
            members.push_back(member("loop", std::to_string(c.loop)));
            members.push_back(member("selectedactionname", quoted(c.action)));
        }
        return "{" + join(members) + "}";
    }

    static std::string list(const std::vector<std::string>& items)
    {
        return "[" + join(items) + "]";
    }

    static std::string join(const std::vector<std::string>& items)
    {
        std::string text;
        for (const std::string& item : items)
            text += (text.empty() ? "" : ",") + item;
        return text;
    }

    static std::string object(const GameObject& o, bool root, const std::string& triggers)
    {
        // Slots 0 and 2 to 10 hold the attributes, in the order given.
        std::vector<std::string> members(16);
        size_t next = 0;
        for (int slot : {0, 2, 3, 4, 5, 6, 7, 8, 9, 10})
        {
            if (next < o.attributes.size())
            {
                members[slot] = member(o.attributes[next].first, o.attributes[next].second);
                ++next;
            }
            else
                members[slot] = pad(slot);
        }
        members[1] = member("classname", quoted(o.className));
        std::vector<std::string> children;
        for (const GameObject& child : o.children)
            children.push_back(object(child, false, ""));
        std::vector<std::string> components;
        for (const Component& c : o.components)
            components.push_back(component(c));
        std::string canvas;
        if (o.canvasWidth >= 0)
            canvas =
                member("CanvasSize", "{" + member("_width", std::to_string(o.canvasWidth)) + ","
                                         + member("_height", std::to_string(o.canvasHeight)) + "}");
        if (root)
        {
            members[11] = member("gameobjects", list(children));
            members[12] = canvas.empty() ? pad(12) : canvas;
            members[13] = member("Triggers", triggers.empty() ? "[]" : triggers);
            members[14] = pad(14);
            members[15] = member("components", list(components));
        }
        else
        {
            members.resize(14);
            members[11] = canvas.empty() ? pad(11) : canvas;
            members[12] = member("gameobjects", list(children));
            members[13] = member("components", list(components));
        }
        return "{" + join(members) + "}";
    }
};

} // namespace kite::test
