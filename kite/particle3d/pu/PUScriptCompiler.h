#pragma once

#include "kite/particle3d/pu/PUAbstractNode.h"
#include "kite/particle3d/pu/PUConcreteNode.h"
#include "kite/runtime/FileReader.h"

#include <map>
#include <string>

namespace kite {

// Compiles particle and material script files into trees of objects, properties and atoms, once
// per file name: every later request for the same name gets the same node list. The process-wide
// compiler is `Instance()`; a compiler of one's own (a tool, a test) keeps a cache of its own.
class PUScriptCompiler
{
public:
    PUScriptCompiler() = default;
    PUScriptCompiler(const PUScriptCompiler&) = delete;
    PUScriptCompiler& operator=(const PUScriptCompiler&) = delete;
    virtual ~PUScriptCompiler();

    static PUScriptCompiler* Instance();

    // The top-level nodes of `file`, or null when it is missing, empty or holds no statement (such
    // a file is read again by the next call). `isFirstCompile` is true when this call read the
    // file. The list lives as long as the compiler. `kind`, when given, says what the read found:
    // a file the reader refused has its line, and the caller adds none.
    const PUAbstractNodeList* compile(const std::string& file, bool& isFirstCompile,
                                      FileReader::Kind* kind = nullptr);

    // Converts a parsed statement list and caches the result under `file`; false for an empty list.
    bool compileNodes(const PUConcreteNodeList& nodes, const std::string& file);

private:
    void visitList(const PUConcreteNodeList& nodes);
    void visit(const PUConcreteNode* node);
    // Converts an object statement: header words into the name and values, body into children.
    PUAbstractNode* visitObject(const PUConcreteNode* node);
    void append(PUAbstractNode* node);

    std::map<std::string, PUAbstractNodeList> _compiledFiles;
    // While converting: the node receiving new nodes (null at the top level), and the list that
    // receives top-level nodes.
    PUAbstractNode* _current = nullptr;
    PUAbstractNodeList* _targets = nullptr;
};

} // namespace kite
