#include "kite/particle3d/pu/PUScriptCompiler.h"

#include "kite/particle3d/pu/PUAtomAbstractNode.h"
#include "kite/particle3d/pu/PUObjectAbstractNode.h"
#include "kite/particle3d/pu/PUPropertyAbstractNode.h"
#include "kite/particle3d/pu/PUScriptLexer.h"
#include "kite/particle3d/pu/PUScriptParser.h"
#include "kite/platform/FileUtils.h"

#include <iterator>

namespace kite {

PUScriptCompiler::~PUScriptCompiler()
{
    for (auto& entry : _compiledFiles)
        deleteAbstractNodes(entry.second);
}

PUScriptCompiler* PUScriptCompiler::Instance()
{
    static PUScriptCompiler instance;
    return &instance;
}

const PUAbstractNodeList* PUScriptCompiler::compile(const std::string& file, bool& isFirstCompile,
                                                    FileReader::Kind* kind)
{
    const auto cached = _compiledFiles.find(file);
    if (cached != _compiledFiles.end())
    {
        isFirstCompile = false;
        if (kind)
            *kind = FileReader::Kind::Regular;
        return &cached->second;
    }

    const std::string text = FileUtils::getInstance()->readStringFromFile(file, kind);
    PUScriptTokenList tokens;
    PUScriptLexer().tokenize(text, file, tokens);
    PUConcreteNodeList nodes;
    PUScriptParser().parse(nodes, tokens);
    const bool compiled = compileNodes(nodes, file);
    deleteConcreteNodes(nodes);
    for (PUScriptToken* token : tokens)
        delete token;

    isFirstCompile = true;
    return compiled ? &_compiledFiles[file] : nullptr;
}

bool PUScriptCompiler::compileNodes(const PUConcreteNodeList& nodes, const std::string& file)
{
    if (nodes.empty())
        return false;
    PUAbstractNodeList compiled;
    _current = nullptr;
    _targets = &compiled;
    visitList(nodes);
    _targets = nullptr;
    PUAbstractNodeList& cached = _compiledFiles[file];
    deleteAbstractNodes(cached);
    cached = std::move(compiled);
    return true;
}

void PUScriptCompiler::visitList(const PUConcreteNodeList& nodes)
{
    for (const PUConcreteNode* node : nodes)
        visit(node);
}

void PUScriptCompiler::visit(const PUConcreteNode* node)
{
    PUAbstractNode* result;
    if (node->children.empty())
    {
        auto* atom = new PUAtomAbstractNode(_current);
        atom->value = node->token;
        result = atom;
    }
    else if (node->children.size() >= 2 && node->children.back()->type == CNT_RBRACE
             && (*std::next(node->children.rbegin()))->type == CNT_LBRACE)
    {
        result = visitObject(node);
    }
    else
    {
        auto* property = new PUPropertyAbstractNode(_current);
        property->name = node->token;
        _current = property;
        visitList(node->children);
        _current = property->parent;
        result = property;
    }
    result->file = node->file;
    result->line = node->line;
    append(result);
}

PUAbstractNode* PUScriptCompiler::visitObject(const PUConcreteNode* node)
{
    auto* object = new PUObjectAbstractNode(_current);
    object->cls = node->token;
    auto item = node->children.begin();
    if ((*item)->type == CNT_WORD)
    {
        object->name = (*item)->token;
        ++item;
    }
    // The base names below a colon are not kept: the colon stays as the atom ":".
    for (; item != node->children.end() && (*item)->type != CNT_LBRACE; ++item)
    {
        auto* atom = new PUAtomAbstractNode(object);
        atom->file = (*item)->file;
        atom->line = (*item)->line;
        atom->value = (*item)->token;
        object->values.push_back(atom);
    }

    _current = object;
    visitList((*std::next(node->children.rbegin()))->children);
    _current = object->parent;
    return object;
}

void PUScriptCompiler::append(PUAbstractNode* node)
{
    if (!_current)
        _targets->push_back(node);
    else if (_current->type == ANT_PROPERTY)
        static_cast<PUPropertyAbstractNode*>(_current)->values.push_back(node);
    else
        static_cast<PUObjectAbstractNode*>(_current)->children.push_back(node);
}

} // namespace kite
