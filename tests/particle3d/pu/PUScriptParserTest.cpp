/*
 * Runs the particle script lexer and parser on short texts and compares compact string forms of
 * their results with tables. Lexer tests print each token with its type letter and line; parser
 * tests pass the tokens on to the parser and keep the statement tree as text, its depth and
 * whatever went to standard output. Tokens are freed by ScriptTokens and trees by hand, so the
 * strings are built before either goes away.
 */
#include "kite/particle3d/pu/PUScriptLexer.h"
#include "kite/particle3d/pu/PUScriptParser.h"

#include <gtest/gtest.h>

#include <string>

namespace kite {
namespace {

// Owns the tokens put into its list. A copy would delete the same tokens a second time, so it must
// not be copied.
struct ScriptTokens
{
    PUScriptTokenList list;
    ~ScriptTokens()
    {
        for (PUScriptToken* token : list)
            delete token;
    }
};

// Tokens as "W(a)1 N1 ...": type letter, lexeme (not for line ends) and line.
std::string lexedTokens(const std::string& text)
{
    ScriptTokens tokens;
    PUScriptLexer().tokenize(text, "test.pu", tokens.list);
    std::string out;
    for (const PUScriptToken* token : tokens.list)
    {
        // The token type is the index into this string, so the letters must stay in enum order:
        // type 0 prints {, type 6 prints N.
        static const char LETTERS[] = "{}:VWQN";
        out += out.empty() ? "" : " ";
        out += LETTERS[token->type];
        if (token->type == TOKEN_VARIABLE || token->type == TOKEN_WORD
            || token->type == TOKEN_QUOTE)
            out += "(" + token->lexeme + ")";
        out += std::to_string(token->line);
    }
    return out;
}

// A statement tree as text: words as they stand, quotes in quotes, "#import" and "#set" for
// those statements, braces and colons as themselves, children in parentheses.
std::string treeText(const PUConcreteNodeList& nodes)
{
    std::string out;
    for (const PUConcreteNode* node : nodes)
    {
        out += out.empty() ? "" : " ";
        switch (node->type)
        {
        case CNT_QUOTE:
            out += "\"" + node->token + "\"";
            break;
        case CNT_IMPORT:
        case CNT_VARIABLE_ASSIGN:
            out += "#" + node->token;
            break;
        default:
            out += node->token;
        }
        if (!node->children.empty())
            out += "(" + treeText(node->children) + ")";
    }
    return out;
}

struct ParsedScript
{
    std::string tree;
    std::string printed;
    int depth = 0;
};

// Counts levels of nodes, not of objects: an empty list gives 0, and the statement "a 1" gives 2
// because 1 is a child of a.
int treeDepth(const PUConcreteNodeList& nodes)
{
    int deepest = 0;
    for (const PUConcreteNode* node : nodes)
        deepest = std::max(deepest, 1 + treeDepth(node->children));
    return deepest;
}

ParsedScript parseScript(const std::string& text)
{
    ScriptTokens tokens;
    PUConcreteNodeList nodes;
    // Capture starts before the lexer runs, so messages from both stages land in printed.
    // GoogleTest allows one stdout capture at a time, so a caller must not have its own running.
    testing::internal::CaptureStdout();
    PUScriptLexer().tokenize(text, "test.pu", tokens.list);
    PUScriptParser().parse(nodes, tokens.list);
    ParsedScript parsed;
    parsed.printed = testing::internal::GetCapturedStdout();
    parsed.tree = treeText(nodes);
    parsed.depth = treeDepth(nodes);
    deleteConcreteNodes(nodes);
    return parsed;
}

TEST(PUScriptLexer, CutsTextIntoTokens)
{
    const struct
    {
        const char* text;
        const char* tokens;
    } cases[] = {
        {"a\r\nb", "W(a)1 N1 W(b)2"},
        {"a\n\n\nb", "W(a)1 N1 W(b)4"},
        {"a\n\rb", "W(a)1 N1 W(b)3"},
        {"a/b x//c", "W(a/b)1 W(x//c)1"},
        {"a /", "W(a)1"},
        {"/b /*c*/ d", "W(/b)1 W(d)1"},
        {"/*/ a", "W(a)1"},
        {"/* c *//x\nb", "N1 W(b)2"},
        {"/* c */* d */b", "W(b)1"},
        {"/* one\ntwo */ b", "W(b)2"},
        {R"("a\"b")", R"(Q("a"b")1)"},
        {R"("a\n")", R"(Q("a\n")1)"},
        {"\"a\nb\" c", "Q(\"a\nb\")2 W(c)2"},
        {"$x{", "V($x)1 {1"},
        {"{{", "{1 {1"},
        {"{a", "W({a)1"},
        {"a:b }", "W(a)1 :1 W(b)1 }1"},
        {"a\"b\"", "W(a\"b\")1"},
        {"rate 10 // per second\nttl 5", "W(rate)1 W(10)1 N1 W(ttl)2 W(5)2"},
        {"// only a comment", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(lexedTokens(c.text), c.tokens) << c.text;
}

TEST(PUScriptLexer, UnfinishedQuoteIsDroppedWithALine)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(lexedTokens("a \"b c"), "W(a)1");
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "Exception\n");
}

TEST(PUScriptParser, BuildsStatementTrees)
{
    // Header words and both braces are children of the first word, and the body hangs below the
    // opening brace. Quote tokens have lost their quotes and treeText puts them back, but after a
    // colon the token keeps its own, hence the doubled ones around c. The words set and import are
    // special only at the start of a statement.
    const struct
    {
        const char* text;
        const char* tree;
    } cases[] = {
        {"emitter Box\n{\n}", "emitter(Box { })"},
        {"emitter Box\n\n{\nrate 10\nsize 1 2\n}\n", "emitter(Box {(rate(10) size(1 2)) })"},
        {"emitter Box { rate 10 }", "emitter(Box {(rate(10)) })"},
        {"import * any \"f.pu\"", "#import(* \"f.pu\")"},
        {"import \"a.pu\" from b", "#import(\"a.pu\" b)"},
        {"set $v w", "#set($v w)"},
        {"set $v \"q\"", "#set($v \"q\")"},
        {"a set import", "a(set import)"},
        {"emitter Box n : b \"c\" {\n}", "emitter(Box n :(b \"\"c\"\") { })"},
        {"a $v \"q\"", "a($v \"q\")"},
        {"}\na 1", "} a(1)"},
        {"a {\nb 1\n", "a({(b(1)))"},
        {"{ x\n", "x"},
        {"emission_rate 10 // per second\ntime_to_live 5", "emission_rate(10) time_to_live(5)"},
    };
    for (const auto& c : cases)
    {
        const ParsedScript parsed = parseScript(c.text);
        EXPECT_EQ(parsed.tree, c.tree) << c.text;
        EXPECT_EQ(parsed.printed, "") << c.text;
    }
}

TEST(PUScriptParser, ReportsMissingPartsWithTheirLines)
{
    // In these cases a message does not end the parse: "import a b" still yields #import(a). The
    // output is compared whole, and only some messages end in a line break.
    const struct
    {
        const char* text;
        const char* tree;
        const char* printed;
    } cases[] = {
        {"\nimport", "#import", "Except,expected import target at line :2,ScriptParser::parse"},
        {"import {\n a b", "#import(\"\" a) b",
         "Except,expected import target at line :1,ScriptParser::parse"},
        {"\n\nimport a", "#import(a)", "expected import source at line :3,ScriptParser::parse"},
        {"import a b", "#import(a)", "expected import source at line :1,ScriptParser::parse"},
        {"set w x", "#set(w x)", "Exception"},
        {"set", "#set", "Exception"},
        {"\nset $v {", "#set($v \"\")", "expected variable value at line 2 ScriptParser::parse\n"},
        {"set $v", "#set($v)", "expected variable value at line 1 ScriptParser::parse\n"},
        {"\n\nemitter a :\n{\n}", "emitter(a : { })",
         "expected object identifier at line 3 ScriptParser::parse\n"},
    };
    for (const auto& c : cases)
    {
        const ParsedScript parsed = parseScript(c.text);
        EXPECT_EQ(parsed.tree, c.tree) << c.text;
        EXPECT_EQ(parsed.printed, c.printed) << c.text;
    }
}

// Objects nested past the limit are cut with one line, however deep the script goes.
TEST(PUScriptParser, CutsObjectsNestedTooDeep)
{
    // Puts one opening brace on each line, so the object of level n starts on line n.
    auto nested = [](int levels) {
        std::string text;
        for (int level = 0; level < levels; ++level)
            text += "a {\n";
        text += "b 1\n";
        for (int level = 0; level < levels; ++level)
            text += "}\n";
        return text + "after 2\n";
    };

    const ParsedScript limit = parseScript(nested(PUScriptParser::MAX_OBJECT_DEPTH));
    EXPECT_EQ(limit.printed, "");
    // Each object adds two levels, its name and its brace, and the innermost "b 1" adds two more:
    // 2 * 256 + 2 = 514.
    EXPECT_EQ(limit.depth, 2 * PUScriptParser::MAX_OBJECT_DEPTH + 2);

    const ParsedScript deep = parseScript(nested(100000));
    EXPECT_EQ(deep.printed,
              "objects nested deeper than 256 levels at line 257 ScriptParser::parse\n");
    // The 257th object and everything inside it, b included, is gone, which leaves 2 * 256 = 512
    // levels. treeText and treeDepth recurse once per level, so they depend on this cut too.
    EXPECT_EQ(deep.depth, 2 * PUScriptParser::MAX_OBJECT_DEPTH);
    EXPECT_NE(deep.tree.find(") after(2)"), std::string::npos);
}

} // namespace
} // namespace kite
