#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kite {

// What a lexeme of a particle or material script is.
enum PUScriptTokenType : uint32_t
{
    TOKEN_LBRACE = 0,
    TOKEN_RBRACE = 1,
    TOKEN_COLON = 2,
    TOKEN_VARIABLE = 3,
    TOKEN_WORD = 4,
    TOKEN_QUOTE = 5,
    TOKEN_NEWLINE = 6,
};

// One token cut from a script; a quoted token keeps its surrounding double quotes.
struct PUScriptToken
{
    std::string lexeme;
    std::string file;
    uint32_t type = TOKEN_WORD;
    uint32_t line = 0;
};

// The tokens of one script in text order, owned by whoever runs the lexer.
using PUScriptTokenList = std::vector<PUScriptToken*>;

} // namespace kite
