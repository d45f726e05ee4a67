#pragma once

#include <cstdint>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace kite {
namespace test {

// Lays out a binary JSON file field by field, exactly as its tables are given, independently of
// the JSON writer: for the reference fixture and for files no sound writer makes.
class RawCsb
{
public:
    // Adds a kind with its (type letter, key) records; returns its index.
    int kind(const std::string& name, const std::vector<std::pair<char, std::string>>& keys)
    {
        _kinds.push_back({str(name), uint32_t(_attributes.size() * 8)});
        for (const auto& key : keys)
            _attributes.push_back({key.first, str(key.second)});
        return int(_kinds.size()) - 1;
    }

    // Adds a node record; children is a byte offset in the node table, or a string offset.
    void node(int objectIndex, int attributeIndex, uint8_t count, const std::string& value,
              uint32_t children = 0)
    {
        _nodes.push_back(
            {int16_t(objectIndex), int16_t(attributeIndex), count, str(value), children});
    }

    uint32_t str(const std::string& text)
    {
        const auto known = _offsets.find(text);
        if (known != _offsets.end())
            return known->second;
        const uint32_t offset = uint32_t(_strings.size());
        _strings += text;
        _strings += '\0';
        _offsets[text] = offset;
        return offset;
    }

    std::vector<char> bytes() const
    {
        std::string body;
        for (const auto& kind : _kinds)
        {
            putU32(body, 0);
            putU32(body, kind.first);
            putU32(body, kind.second);
        }
        const uint32_t attributes = uint32_t(body.size());
        for (const auto& attribute : _attributes)
        {
            body += attribute.first;
            body.append(3, '\0');
            putU32(body, attribute.second);
        }
        const uint32_t nodes = uint32_t(body.size());
        for (const Node& node : _nodes)
        {
            body += char(node.objectIndex & 0xFF);
            body += char((node.objectIndex >> 8) & 0xFF);
            body += char(node.attributeIndex & 0xFF);
            body += char((node.attributeIndex >> 8) & 0xFF);
            body += char(node.count);
            body.append(3, '\0');
            putU32(body, node.value);
            putU32(body, node.children);
        }
        const uint32_t strings = uint32_t(body.size());
        body += _strings;
        std::string header(64, '\0');
        putU32(header, uint32_t(body.size()));
        putU32(header, 0);
        putU32(header, 0);
        putU32(header, attributes);
        putU32(header, nodes);
        putU32(header, strings);
        header += body;
        return std::vector<char>(header.begin(), header.end());
    }

private:
    struct Node
    {
        int16_t objectIndex;
        int16_t attributeIndex;
        uint8_t count;
        uint32_t value;
        uint32_t children;
    };

    static void putU32(std::string& bytes, uint32_t value)
    {
        for (int shift = 0; shift < 32; shift += 8)
            bytes += char((value >> shift) & 0xFF);
    }

    std::vector<std::pair<uint32_t, uint32_t>> _kinds;
    std::vector<std::pair<char, uint32_t>> _attributes;
    std::vector<Node> _nodes;
    std::string _strings;
    std::map<std::string, uint32_t> _offsets;
};

inline void setU32(std::vector<char>& file, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        file[at + i] = char((value >> (8 * i)) & 0xFF);
}

inline uint32_t getU32(const std::vector<char>& file, size_t at)
{
    uint32_t value = 0;
    for (int i = 3; i >= 0; --i)
        value = value << 8 | uint8_t(file[at + i]);
    return value;
}

// A copy of the bytes in a heap block of exactly their size, so that AddressSanitizer catches a
// read one byte past the end.
class ExactBlock
{
public:
    explicit ExactBlock(const std::vector<char>& bytes, size_t size)
        : _block(new char[size])
        , _size(size)
    {
        if (size)
            std::memcpy(_block.get(), bytes.data(), size);
    }
    explicit ExactBlock(const std::vector<char>& bytes)
        : ExactBlock(bytes, bytes.size())
    {
    }

    const char* data() const { return _block.get(); }
    size_t size() const { return _size; }

private:
    std::unique_ptr<char[]> _block;
    size_t _size;
};

} // namespace test
} // namespace kite
