#pragma once

#include "tests/support/CsbFileWriter.h"

#include <tinyxml2.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace kite::test {

// Writes the studio editor's source documents (XML) for tests, fuzz seeds and benchmarks: a
// "PropertyGroup" with the version, then a "Content" element (carrying a "ctype", as the editor
// writes it) around the attribute-less "Content" the converter reads, which holds the
// "Animation", the "AnimationList" and the root "ObjectData". Nodes are the NodeElement
// descriptions CsbFileWriter::tree writes as a .csb twin: each snippet becomes the node's element,
// renamed, with its "ctype" and a "Children" element. The static helpers write the timelines and
// frames, and the damaged variants for refusals. Needs no test framework.
class CsdDocumentWriter
{
public:
    CsdDocumentWriter& version(std::string text)
    {
        _version = std::move(text);
        return *this;
    }
    // The "Animation" element: its duration and speed, and timelines written by timeline().
    CsdDocumentWriter& animation(int duration, const std::string& speed,
                                 const std::vector<std::string>& timelines,
                                 const std::string& activedAnimationName = "")
    {
        _animation = "<Animation Duration=\"" + std::to_string(duration) + "\" Speed=\"" + speed
                     + "\" ActivedAnimationName=\"" + activedAnimationName + "\">";
        for (const std::string& timeline : timelines)
            _animation += timeline;
        _animation += "</Animation>";
        return *this;
    }
    // One named range of the "AnimationList".
    CsdDocumentWriter& range(const std::string& name, int startIndex, int endIndex)
    {
        _ranges += "<AnimationInfo Name=\"" + name + "\" StartIndex=\"" + std::to_string(startIndex)
                   + "\" EndIndex=\"" + std::to_string(endIndex) + "\"/>";
        return *this;
    }

    // The document whose root "ObjectData" is root.
    std::string finish(const NodeElement& root) const
    {
        std::string content = _animation;
        if (!_ranges.empty())
            content += "<AnimationList>" + _ranges + "</AnimationList>";
        return finishWithContent(content + element(root, "ObjectData"));
    }
    // The document around any text as the inner "Content" element's children.
    std::string finishWithContent(const std::string& content) const
    {
        return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<GameFile>"
               "<PropertyGroup Name=\"document\" Type=\"Node\" Version=\""
               + _version + "\"/><Content ctype=\"GameProjectContent\"><Content>" + content
               + "</Content></Content></GameFile>";
    }

    // A node's element under that name: its snippet renamed, its ctype, its children.
    static std::string element(const NodeElement& node, const char* name)
    {
        tinyxml2::XMLDocument document;
        appendElement(document, document, node, name);
        tinyxml2::XMLPrinter printer(nullptr, true);
        document.Print(&printer);
        return printer.CStr();
    }

    // A timeline of frames written by frame().
    static std::string timeline(int actionTag, const std::string& property,
                                const std::vector<std::string>& frames)
    {
        std::string text = "<Timeline ActionTag=\"" + std::to_string(actionTag) + "\" Property=\""
                           + property + "\">";
        for (const std::string& frame : frames)
            text += frame;
        return text + "</Timeline>";
    }
    // A frame element: its index, whether it tweens, its own attributes (as XML text) and child
    // elements.
    static std::string frame(int frameIndex, const std::string& attributes, bool tween = true,
                             const std::string& children = "")
    {
        return "<Frame FrameIndex=\"" + std::to_string(frameIndex) + "\" Tween=\""
               + (tween ? "True" : "False") + "\" " + attributes + ">" + children + "</Frame>";
    }

    // Damaged and unusual documents.
    // Elements nested that deep, with a content element at the bottom.
    static std::string nestedElements(int depth)
    {
        std::string text;
        for (int i = 0; i < depth; ++i)
            text += "<E>";
        text += "<Content/>";
        for (int i = 0; i < depth; ++i)
            text += "</E>";
        return "<GameFile>" + text + "</GameFile>";
    }
    // A document whose every "Content" element carries attributes.
    static std::string contentWithAttributesOnly()
    {
        return "<GameFile><Content ctype=\"GameProjectContent\"><Animation Duration=\"1\"/>"
               "<ObjectData Name=\"root\"/></Content></GameFile>";
    }

private:
    static void appendElement(tinyxml2::XMLDocument& document, tinyxml2::XMLNode& parent,
                              const NodeElement& node, const char* name)
    {
        tinyxml2::XMLDocument snippet;
        if (snippet.Parse(node.element.c_str()) != tinyxml2::XML_SUCCESS || !snippet.RootElement())
            throw std::invalid_argument("no XML element: " + node.element);
        tinyxml2::XMLElement* element = snippet.RootElement()->DeepClone(&document)->ToElement();
        element->SetName(name);
        if (!node.ctype.empty())
            element->SetAttribute("ctype", node.ctype.c_str());
        parent.InsertEndChild(element);
        if (node.children.empty())
            return;
        tinyxml2::XMLElement* children = document.NewElement("Children");
        element->InsertEndChild(children);
        for (const NodeElement& child : node.children)
            appendElement(document, *children, child, "AbstractNodeData");
    }

    std::string _version = "3.10.0.0";
    // The editor writes an animation into every document, an empty one at least.
    std::string _animation = "<Animation Duration=\"0\" Speed=\"1.0000\"/>";
    std::string _ranges;
};

} // namespace kite::test
