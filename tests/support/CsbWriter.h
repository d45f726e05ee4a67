/*
 * Turns JSON text into the bytes of a binary file: a header followed by a body of kind, attribute,
 * node and string tables. The parsed document is walked breadth first through a queue, and each
 * container's children get a contiguous run of node records. Strings and object kinds are stored
 * once and shared by offset or index. The tables are serialised only after the queue is empty,
 * which also fixes the section offsets that the header then takes. The writer's state is never
 * reset, so one instance serves one file.
 */
#pragma once

#include "kite/runtime/RapidJsonHeaders.h"

#include <zlib.h>

#include <cstdint>
#include <deque>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace kite {
namespace test {

// Writes JSON as a binary JSON file of the studio exporter, stored or zlib-compressed, for the
// fixtures of the studio readers. Every value is stored as text (numbers as their JSON text,
// booleans as "1" and "0"); objects with the same keys and value types share one kind, and
// member order is kept. The fields the readers do not interpret are zeros.
class CsbWriter
{
public:
    enum class Body
    {
        Stored,
        Compressed
    };

    // False (and out untouched) for text that is not JSON, a node of more than 255 children, or
    // more than 32767 kinds or keys in a kind.
    static bool write(const std::string& json, Body body, std::vector<char>& out)
    {
        rapidjson::Document document;
        // Iterative, so that the writer can make deeply nested files.
        if (document.Parse<rapidjson::kParseIterativeFlag>(json.c_str()).HasParseError())
            return false;
        CsbWriter writer;
        return writer.build(document, body, out);
    }

private:
    static const uint32_t kHeaderSize = 88;

    // The last field has two uses: for a container, the byte offset of its first child within the
    // node table; for a plain array element or root, the string offset of its key.
    struct Node
    {
        int16_t objectIndex = -1;
        int16_t attributeIndex = -1;
        uint8_t count = 0;
        uint32_t value = 0;
        uint32_t children = 0;
    };
    // The record is an index, not a pointer, because the node table moves as it grows. The value
    // points into the parsed document, which has to outlive the queue.
    struct Pending
    {
        const rapidjson::Value* value;
        size_t record;
        std::string key;
    };

    bool build(const rapidjson::Value& root, Body body, std::vector<char>& out)
    {
        // The empty text goes in first and so gets offset 0, which is the value that containers
        // and nulls end up with.
        string("");
        _nodes.emplace_back();
        if (!fillElement(_nodes[0], root, ""))
            return false;
        _pending.push_back({&root, 0, ""});
        while (!_pending.empty())
        {
            const Pending next = _pending.front();
            _pending.pop_front();
            if (!expand(next))
                return false;
        }
        // This has to come before the header is filled, since it sets the three section offsets.
        std::string bodyBytes = layout();
        const uint32_t uncompressedSize = uint32_t(bodyBytes.size());
        uint32_t compressedSize = 0;
        if (body == Body::Compressed)
        {
            // The length goes in as the worst-case capacity and comes back as the packed size,
            // hence the resize afterwards.
            uLongf length = compressBound(bodyBytes.size());
            std::string packed(length, '\0');
            compress2(reinterpret_cast<Bytef*>(&packed[0]), &length,
                      reinterpret_cast<const Bytef*>(bodyBytes.data()), bodyBytes.size(), 9);
            packed.resize(length);
            bodyBytes = packed;
            compressedSize = uint32_t(length);
        }
        std::string file(kHeaderSize, '\0');
        // Section offsets count from the start of the uncompressed body, not of the file. A
        // compressed size of 0 goes with a stored body.
        putU32(file, 64, uncompressedSize);
        putU32(file, 68, compressedSize);
        putU32(file, 76, _attributesOffset);
        putU32(file, 80, _nodesOffset);
        putU32(file, 84, _stringsOffset);
        file += bodyBytes;
        out.assign(file.begin(), file.end());
        return true;
    }

    // RapidJSON numbers false and true as separate types, 1 and 2; folding both into 'O' lets
    // objects that differ only in a boolean's value share a kind. The others follow from 'N' for
    // null: 'Q' object, 'R' array, 'S' string, 'T' number.
    static char letter(const rapidjson::Value& value)
    {
        if (value.IsBool())
            return 'O';
        return char('N' + value.GetType());
    }

    static std::string text(const rapidjson::Value& value)
    {
        if (value.IsString())
            return value.GetString();
        if (value.IsBool())
            return value.IsTrue() ? "1" : "0";
        if (!value.IsNumber())
            return "";
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        value.Accept(writer);
        return buffer.GetString();
    }

    static size_t childCount(const rapidjson::Value& value)
    {
        if (value.IsObject())
            return value.MemberCount();
        return value.IsArray() ? value.Size() : 0;
    }

    // The node's own fields; its children are laid out later, breadth first.
    bool fillNode(Node& node, const rapidjson::Value& value, const std::string& key,
                  int objectIndex, int attributeIndex)
    {
        // Checked before the count is narrowed to its single byte.
        const size_t count = childCount(value);
        if (count > 255)
            return false;
        node.objectIndex = int16_t(objectIndex);
        node.attributeIndex = int16_t(attributeIndex);
        node.count = uint8_t(count);
        node.value = string(text(value));
        // A plain value without a kind has no children, so both fields are free: the number 5 in
        // an array under "a" stores type 6 as its count and the offset of "a" as its children.
        if (objectIndex < 0 && attributeIndex >= 0)
        {
            node.count = uint8_t(value.GetType());
            node.children = string(key);
        }
        return true;
    }

    bool expand(const Pending& parent)
    {
        const rapidjson::Value& value = *parent.value;
        // Leaving early keeps the key offset that a plain element already has in its children
        // field.
        if (!value.IsObject() && !value.IsArray())
            return true;
        const size_t first = _nodes.size();
        // A node record takes 16 bytes in layout(), so children starting at record 3 get offset
        // 48.
        _nodes[parent.record].children = uint32_t(first * 16);
        // The whole run is reserved before any reference into the table is taken, as growing it
        // can move the records.
        _nodes.resize(first + childCount(value));
        if (value.IsObject())
        {
            const int kind = kindOf(value, parent.key);
            if (kind < 0)
                return false;
            int index = 0;
            for (auto member = value.MemberBegin(); member != value.MemberEnd(); ++member, ++index)
            {
                const std::string key = member->name.GetString();
                // A member carries its parent's kind and its own position there, which together
                // identify the attribute record with its key and type.
                if (!fillNode(_nodes[first + index], member->value, key, kind, index))
                    return false;
                _pending.push_back({&member->value, first + index, key});
            }
            return true;
        }
        // Elements have no key, so they pass on the array's, also through nested arrays.
        for (rapidjson::SizeType i = 0; i < value.Size(); ++i)
        {
            if (!fillElement(_nodes[first + i], value[i], parent.key))
                return false;
            _pending.push_back({&value[i], first + i, parent.key});
        }
        return true;
    }

    // A node without a key of its own: the root or an array element. An object takes its kind,
    // an array neither index, and a plain value a key index so that its type byte is read.
    bool fillElement(Node& node, const rapidjson::Value& element, const std::string& key)
    {
        const int kind = element.IsObject() ? kindOf(element, key) : -1;
        if (element.IsObject() && kind < 0)
            return false;
        const bool plain = !element.IsObject() && !element.IsArray();
        return fillNode(node, element, key, kind, plain ? 0 : -1);
    }

    // The kind of an object: its keys and their value types, named after where it first appears.
    int kindOf(const rapidjson::Value& object, const std::string& name)
    {
        // Order counts: {"a":1,"b":2} and {"b":2,"a":1} are two kinds, which keeps a member's
        // position equal to its attribute's.
        std::vector<std::pair<std::string, char>> signature;
        for (auto member = object.MemberBegin(); member != object.MemberEnd(); ++member)
            signature.emplace_back(member->name.GetString(), letter(member->value));
        const auto known = _kinds.find(signature);
        if (known != _kinds.end())
            return known->second;
        // Only a new kind can fail here. The limits keep kind and attribute indices within
        // int16_t, with -1 left to mean none.
        if (_kinds.size() >= 32767 || signature.size() > 32767)
            return -1;
        const int index = int(_kinds.size());
        _kinds[signature] = index;
        // The second number is the byte offset of the kind's first attribute, at 8 bytes each:
        // after a kind with three keys, the next one starts at 24.
        _kindRecords.push_back({string(name), uint32_t(_attributeRecords.size() * 8)});
        for (const auto& key : signature)
            _attributeRecords.push_back({key.second, string(key.first)});
        return index;
    }

    // Returns the text's offset in the string table, adding it with a terminating zero on first
    // use. After "" at 0, "ab" gets 1 and the next new text 4.
    uint32_t string(const std::string& text)
    {
        const auto known = _strings.find(text);
        if (known != _strings.end())
            return known->second;
        const uint32_t offset = uint32_t(_stringBytes.size());
        _stringBytes += text;
        _stringBytes += '\0';
        _strings[text] = offset;
        return offset;
    }

    // Record sizes here are 12 bytes for a kind, 8 for an attribute and 16 for a node; expand()
    // and kindOf() compute offsets from the last two, so they must change together.
    std::string layout()
    {
        std::string body;
        for (const auto& kind : _kindRecords)
        {
            body.append(4, '\0');
            appendU32(body, kind.first);
            appendU32(body, kind.second);
        }
        _attributesOffset = uint32_t(body.size());
        for (const auto& attribute : _attributeRecords)
        {
            body += attribute.first;
            body.append(3, '\0');
            appendU32(body, attribute.second);
        }
        _nodesOffset = uint32_t(body.size());
        for (const Node& node : _nodes)
        {
            // An index of -1 is written as 0xFFFF.
            appendU16(body, uint16_t(node.objectIndex));
            appendU16(body, uint16_t(node.attributeIndex));
            body += char(node.count);
            body.append(3, '\0');
            appendU32(body, node.value);
            appendU32(body, node.children);
        }
        _stringsOffset = uint32_t(body.size());
        return body + _stringBytes;
    }

    // Low byte first whatever the host's byte order: 0x1234 becomes 34 12.
    static void appendU16(std::string& bytes, uint16_t value)
    {
        bytes += char(value & 0xFF);
        bytes += char(value >> 8);
    }
    static void appendU32(std::string& bytes, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((value >> shift) & 0xFF);
    }
    static void putU32(std::string& bytes, size_t at, uint32_t value)
    {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = char((value >> (8 * i)) & 0xFF);
    }

    std::vector<Node> _nodes;
    std::deque<Pending> _pending;
    std::map<std::vector<std::pair<std::string, char>>, int> _kinds;
    std::vector<std::pair<uint32_t, uint32_t>> _kindRecords;
    std::vector<std::pair<char, uint32_t>> _attributeRecords;
    std::map<std::string, uint32_t> _strings;
    std::string _stringBytes;
    uint32_t _attributesOffset = 0;
    uint32_t _nodesOffset = 0;
    uint32_t _stringsOffset = 0;
};

} // namespace test
} // namespace kite
