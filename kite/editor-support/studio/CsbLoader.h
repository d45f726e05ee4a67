#pragma once

#include "kite/editor-support/studio/stExpCsbNode.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace studio {

// Reads a binary JSON file of the older studio exporter: a header, then a body, stored or
// zlib-compressed, holding a table of object kinds, a table of their keys, a table of node
// records and a table of strings. A stored file is read in place from the caller's buffer, which
// must outlive the nodes; a compressed one is inflated into a buffer the loader owns.
//
// The files arrive from outside (hot updates), so every offset, index and count is checked at
// load time against its table; a file that fails any check is refused with a log line and leaves
// the loader empty. After a successful load the node accessors read only checked memory.
class CsbLoader
{
public:
    static const size_t kHeaderSize = 88;

    CsbLoader() = default;
    CsbLoader(const CsbLoader&) = delete;
    CsbLoader& operator=(const CsbLoader&) = delete;

    // Reads the file of size bytes at buffer. A loader that already holds a file keeps it and
    // returns true. A refused file gives false and leaves the loader empty.
    bool readBinaryBuffer(const char* buffer, size_t size);

    // The file's name in the refusal line, for readers that know it.
    void setSourceName(const std::string& name) { _sourceName = name; }

    const stExpCsbNode* getRootNode() const { return _root; }
    const char* getHeader() const { return _header; }
    // The object table lies at the start of the body.
    const char* getObjectTable() const { return _body; }
    const char* getBody() const { return _body; }
    uint32_t getBodySize() const { return _bodySize; }

    // The 8-byte attribute record of key attributeIndex of kind objectIndex, or null when either
    // lies outside its table.
    const unsigned char* getAttributeRecord(int objectIndex, int attributeIndex) const;
    // The name string offset of kind objectIndex; the kind must lie inside the object table.
    uint32_t getKindNameOffset(int objectIndex) const;
    // The string at offset in the string table; checked at load time for every offset a node uses.
    const char* getString(uint32_t offset) const { return _body + _strings.begin + offset; }
    // The node record at offset in the node table.
    const stExpCsbNode* getNode(uint32_t offset) const;

private:
    std::string _sourceName;

    struct Table
    {
        uint32_t begin = 0;
        uint32_t size = 0;
        bool holds(uint64_t offset, uint64_t length) const { return offset + length <= size; }
    };

    const char* inflateBody(const char* buffer, size_t size);
    bool locateTables(uint32_t attributes, uint32_t nodes, uint32_t strings);
    bool validateTree();
    bool validateNode(const stExpCsbNode& node, const char** reason) const;
    bool isString(uint32_t offset) const;
    bool isKind(int objectIndex) const;
    void clear();

    const char* _header = nullptr;
    const char* _body = nullptr;
    uint32_t _bodySize = 0;
    std::unique_ptr<char[]> _ownedBody;
    const stExpCsbNode* _root = nullptr;
    Table _objects;
    Table _attributes;
    Table _nodes;
    Table _strings;
};

} // namespace studio
