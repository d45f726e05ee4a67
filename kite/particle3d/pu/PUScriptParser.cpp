/*
 * Turns a flat token list into a tree of statement nodes with a two-state loop. In the ready state
 * a word opens a statement node, and the tokens after it become that node's children until a line
 * end or a brace returns the run to the ready state. `_parent` is the insertion point both states
 * share: an opening brace moves it down into the body, a closing brace or a line end moves it back
 * up. Import and set statements are read whole in one step. Malformed statements may print a
 * diagnostic, but they do not stop the run.
 */
#include "kite/particle3d/pu/PUScriptParser.h"

#include "kite/particle3d/pu/PUScriptDiagnostic.h"

namespace kite {

namespace {

bool isWordOrQuote(const PUScriptToken* token)
{
    return token->type == TOKEN_WORD || token->type == TOKEN_QUOTE;
}

// The text of a quoted token without its quotes.
std::string stripped(const std::string& lexeme)
{
    // A lexeme of fewer than two characters has no pair of quotes to remove. Without the check
    // `size() - 2` would wrap around, and `substr` from index 1 would throw for an empty lexeme.
    return lexeme.size() < 2 ? std::string() : lexeme.substr(1, lexeme.size() - 2);
}

// One run of the parser over a token list: the position, the node that receives new nodes and
// the list of top-level nodes.
class ParseRun
{
public:
    ParseRun(PUConcreteNodeList& nodes, const PUScriptTokenList& tokens)
        : _nodes(nodes)
        , _tokens(tokens)
    {
    }

    // Each handler moves `_position` forward by at least one token, which is what ends this loop;
    // a new branch must do the same.
    void run()
    {
        while (_position < _tokens.size())
        {
            if (_inObject)
                objectToken();
            else
                readyToken();
        }
    }

private:
    PUConcreteNode* makeNode(uint32_t type, const std::string& text, const PUScriptToken* token)
    {
        // The node is a raw allocation that belongs to no list until `insert` or `addChild` links
        // it.
        auto* node = new PUConcreteNode;
        node->type = type;
        node->token = text;
        node->file = token->file;
        node->line = token->line;
        return node;
    }

    // A value in an import or set statement: a word as it stands, anything else as a quote.
    PUConcreteNode* makeValueNode(const PUScriptToken* token)
    {
        if (token->type == TOKEN_WORD)
            return makeNode(CNT_WORD, token->lexeme, token);
        return makeNode(CNT_QUOTE, stripped(token->lexeme), token);
    }

    static void addChild(PUConcreteNode* parent, PUConcreteNode* child)
    {
        // Both links must agree: `moveUp` climbs by `parent`, while `cutNestedObject` relies on
        // the newest child being the last one in `children`.
        child->parent = parent;
        parent->children.push_back(child);
    }

    void insert(PUConcreteNode* node)
    {
        if (_parent)
            addChild(_parent, node);
        else
        {
            node->parent = nullptr;
            _nodes.push_back(node);
        }
    }

    void moveUp()
    {
        // At the top level `_parent` is null and stays null, so a surplus closing brace cannot
        // climb past the root.
        if (_parent)
            _parent = _parent->parent;
    }

    const PUScriptToken* tokenAt(size_t position) const
    {
        return position < _tokens.size() ? _tokens[position] : nullptr;
    }

    void readyToken()
    {
        const PUScriptToken* token = _tokens[_position];
        // `import` and `set` act as keywords only at the start of a statement; later in a
        // statement `objectToken` takes them as plain words.
        if (token->type == TOKEN_WORD && token->lexeme == "import")
            importStatement(token);
        else if (token->type == TOKEN_WORD && token->lexeme == "set")
            setStatement(token);
        else if (token->type == TOKEN_WORD)
        {
            PUConcreteNode* node = makeNode(CNT_WORD, token->lexeme, token);
            insert(node);
            _parent = node;
            _inObject = true;
            ++_position;
        }
        else if (token->type == TOKEN_RBRACE)
        {
            // Inside a body `_parent` is the brace node here. The first step reaches the header,
            // which receives the closing brace as a child beside the opening one; the second step
            // leaves the object.
            moveUp();
            insert(makeNode(CNT_RBRACE, "}", token));
            moveUp();
            ++_position;
        }
        else
            ++_position;
    }

    // import <target> <skipped> <source>. A statement cut off by the end of the tokens ends there.
    void importStatement(const PUScriptToken* token)
    {
        PUConcreteNode* node = makeNode(CNT_IMPORT, "import", token);
        const size_t targetPosition = _position + 1;
        const PUScriptToken* target = tokenAt(targetPosition);
        if (!target || !isWordOrQuote(target))
            printScriptDiagnostic("Except,expected import target at line :%u,ScriptParser::parse",
                                  token->line);
        // With `import` at index 0 the target is at 1, the skipped token at 2 and the source at 3,
        // so reading resumes at 4.
        const size_t sourcePosition = targetPosition + 2;
        const PUScriptToken* source = tokenAt(sourcePosition);
        if (target)
        {
            addChild(node, makeValueNode(target));
            if (!source || !isWordOrQuote(source))
                printScriptDiagnostic("expected import source at line :%u,ScriptParser::parse",
                                      token->line);
            if (source)
                addChild(node, makeValueNode(source));
        }
        insert(node);
        _position = source ? sourcePosition + 1 : _tokens.size();
    }

    // set <$variable> <value>.
    void setStatement(const PUScriptToken* token)
    {
        PUConcreteNode* node = makeNode(CNT_VARIABLE_ASSIGN, "set", token);
        const size_t variablePosition = _position + 1;
        const PUScriptToken* variable = tokenAt(variablePosition);
        if (!variable || variable->type != TOKEN_VARIABLE)
            printScriptDiagnostic("Exception");
        const PUScriptToken* value = tokenAt(variablePosition + 1);
        if (variable)
        {
            addChild(node, makeNode(CNT_VARIABLE, variable->lexeme, variable));
            if (!value || !isWordOrQuote(value))
                printScriptDiagnostic("expected variable value at line %u ScriptParser::parse\n",
                                      token->line);
            if (value)
                addChild(node, makeValueNode(value));
        }
        insert(node);
        // With `set` at index 0 the variable is at 1 and the value at 2, so reading resumes at 3.
        _position = value ? variablePosition + 2 : _tokens.size();
    }

    void objectToken()
    {
        const PUScriptToken* token = _tokens[_position];
        switch (token->type)
        {
        case TOKEN_NEWLINE:
        {
            // An opening brace may stand on a later line than its header.
            size_t next = _position + 1;
            while (next < _tokens.size() && _tokens[next]->type == TOKEN_NEWLINE)
                ++next;
            // A line end closes the statement unless the next token other than a line end is an
            // opening brace. In that case the run stays in the object state with `_parent`
            // unchanged, so the brace attaches to its header.
            if (next >= _tokens.size() || _tokens[next]->type != TOKEN_LBRACE)
            {
                moveUp();
                _inObject = false;
            }
            ++_position;
        }
        break;
        case TOKEN_COLON:
            colonHeader(token);
            break;
        case TOKEN_LBRACE:
            // Up to 256 nested bodies are built; a brace met with 256 already open is cut together
            // with its statement.
            if (objectDepth() >= PUScriptParser::MAX_OBJECT_DEPTH)
            {
                cutNestedObject(token);
                break;
            }
            {
                PUConcreteNode* node = makeNode(CNT_LBRACE, "{", token);
                insert(node);
                _parent = node;
                // The body starts in the ready state, so its first word opens a child statement
                // under the brace node.
                _inObject = false;
                ++_position;
            }
            break;
        case TOKEN_RBRACE:
            moveUp();
            // The brace ended a statement on its own line, as in `system a { rate 10 }`. The climb
            // goes from `rate` to the brace node and, by this second step, to `system`, so the
            // closing brace lands beside the opening one, as in `readyToken`.
            if (_parent && _parent->type == CNT_LBRACE && _parent->parent)
                moveUp();
            insert(makeNode(CNT_RBRACE, "}", token));
            moveUp();
            _inObject = false;
            ++_position;
            break;
        case TOKEN_VARIABLE:
            insert(makeNode(CNT_VARIABLE, token->lexeme, token));
            ++_position;
            break;
        case TOKEN_QUOTE:
            insert(makeNode(CNT_QUOTE, stripped(token->lexeme), token));
            ++_position;
            break;
        default:
            insert(makeNode(CNT_WORD, token->lexeme, token));
            ++_position;
            break;
        }
    }

    // ": base names" in a header: the words and quotes after the colon, quotes kept.
    void colonHeader(const PUScriptToken* token)
    {
        PUConcreteNode* node = makeNode(CNT_COLON, ":", token);
        size_t next = _position + 1;
        // Line ends after the colon are skipped, so the base names may start on a later line. The
        // loop further down stops at the first token that is neither word nor quote, which
        // `objectToken` then handles.
        while (next < _tokens.size() && _tokens[next]->type == TOKEN_NEWLINE)
            ++next;
        if (next >= _tokens.size() || !isWordOrQuote(_tokens[next]))
            printScriptDiagnostic("expected object identifier at line %u ScriptParser::parse\n",
                                  token->line);
        for (; next < _tokens.size() && isWordOrQuote(_tokens[next]); ++next)
        {
            const PUScriptToken* base = _tokens[next];
            addChild(node,
                     makeNode(base->type == TOKEN_WORD ? CNT_WORD : CNT_QUOTE, base->lexeme, base));
        }
        insert(node);
        _position = next;
    }

    // How many objects enclose the statement being read.
    int objectDepth() const
    {
        int depth = 0;
        for (const PUConcreteNode* node = _parent; node; node = node->parent)
            depth += node->type == CNT_LBRACE;
        return depth;
    }

    // Drops the statement being read with its whole braced body: no real script nests this deep.
    void cutNestedObject(const PUScriptToken* brace)
    {
        if (!_reportedDepth)
        {
            printScriptDiagnostic(
                "objects nested deeper than %d levels at line %u ScriptParser::parse\n",
                PUScriptParser::MAX_OBJECT_DEPTH, brace->line);
            _reportedDepth = true;
        }
        // Counting starts on the opening brace itself, so the loop ends just past the matching
        // closing brace, or at the end of the tokens when there is none. For `{ a { } }` the count
        // goes 1, 2, 1, 0.
        int open = 0;
        do
        {
            const uint32_t type = _tokens[_position]->type;
            open += type == TOKEN_LBRACE ? 1 : type == TOKEN_RBRACE ? -1 : 0;
            ++_position;
        } while (open > 0 && _position < _tokens.size());

        // The statement's node is the last child of its parent (never a top-level node here).
        PUConcreteNode* statement = _parent;
        // `_parent` has to leave the statement and the child entry has to be popped along with the
        // delete, or the run and the tree would keep dangling pointers.
        _parent = statement->parent;
        _parent->children.pop_back();
        delete statement;
        _inObject = false;
    }

    // Both lists are held by reference and must outlive the run, as they do inside `parse`.
    PUConcreteNodeList& _nodes;
    const PUScriptTokenList& _tokens;
    size_t _position = 0;
    PUConcreteNode* _parent = nullptr;
    bool _inObject = false;
    // Set by the first cut, so one run prints the depth message once however many objects it
    // drops.
    bool _reportedDepth = false;
};

} // namespace

void PUScriptParser::parse(PUConcreteNodeList& nodes, const PUScriptTokenList& tokens)
{
    ParseRun(nodes, tokens).run();
}

} // namespace kite
