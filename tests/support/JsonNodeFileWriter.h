#pragma once

#include <string>
#include <utility>
#include <vector>

namespace kite::test {

// Writes the studio editor's JSON node files: node objects with their class names, options,
// components and children, the sheet lists and the version, and a timeline beside them when asked.
// Options and components are JSON text as the editor writes them.
class JsonNodeFileWriter
{
public:
    struct Node
    {
        Node(std::string className, std::string options = "", std::vector<Node> children = {})
            : className(std::move(className))
            , options(std::move(options))
            , children(std::move(children))
        {
        }

        std::string className;
        // The members of the options object, without its braces.
        std::string options;
        std::vector<Node> children;
        // Component objects, each as JSON text; they go into the options' "components".
        std::vector<std::string> components;
    };

    JsonNodeFileWriter& version(std::string text)
    {
        _version = std::move(text);
        return *this;
    }
    JsonNodeFileWriter& sheet(const std::string& plist, const std::string& image = "")
    {
        _textures.push_back("\"" + plist + "\"");
        if (!image.empty())
            _texturesPng.push_back("\"" + image + "\"");
        return *this;
    }
    // Any JSON value as a "textures" element, for damaged files.
    JsonNodeFileWriter& rawSheet(const std::string& value)
    {
        _textures.push_back(value);
        return *this;
    }
    // The "action" member of the file's timeline, as JSON text.
    JsonNodeFileWriter& timeline(std::string action)
    {
        _action = std::move(action);
        return *this;
    }

    std::string finish(const Node& root) const { return finishWithTree(node(root)); }
    // The file around a node tree given as JSON text of any kind.
    std::string finishWithTree(const std::string& tree) const
    {
        std::string text = "{";
        if (!_version.empty())
            text += "\"kiteVersion\": \"" + _version + "\", ";
        text += "\"textures\": " + list(_textures) + ", \"texturesPng\": " + list(_texturesPng);
        if (!_action.empty())
            text += ", \"action\": " + _action;
        return text + ", \"nodeTree\": " + tree + "}";
    }

    static std::string node(const Node& node)
    {
        std::string options = node.options;
        if (!node.components.empty())
            options += std::string(options.empty() ? "" : ", ")
                       + "\"components\": " + list(node.components);
        std::vector<std::string> children;
        for (const Node& child : node.children)
            children.push_back(JsonNodeFileWriter::node(child));
        return "{\"classname\": \"" + node.className + "\", \"options\": {" + options
               + "}, \"children\": " + list(children) + "}";
    }

    // A chain of plain nodes `depth` deep, each the only child of the one before.
    static std::string chain(size_t depth)
    {
        std::string text;
        text.reserve(depth * 40);
        for (size_t i = 0; i < depth; ++i)
            text += "{\"classname\": \"Node\", \"children\": [";
        for (size_t i = 0; i < depth; ++i)
            text += "]}";
        return text;
    }

private:
    static std::string list(const std::vector<std::string>& elements)
    {
        std::string text = "[";
        for (size_t i = 0; i < elements.size(); ++i)
            text += (i ? ", " : "") + elements[i];
        return text + "]";
    }

    std::string _version = "3.x";
    std::vector<std::string> _textures;
    std::vector<std::string> _texturesPng;
    std::string _action;
};

} // namespace kite::test
