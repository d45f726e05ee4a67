#pragma once

#include "kite/particle3d/pu/PUScriptToken.h"

#include <string>

namespace kite {

// Cuts the text of a particle or material script into tokens. Words, `$` variables, quoted strings,
// braces, colons and line ends are tokens; line and block comments are dropped. It never stops on
// bad input: an unfinished quoted string at the end is dropped with the line "Exception".
class PUScriptLexer
{
public:
    // Appends the tokens of `text` to `tokens` (the caller owns them); `source` names the file.
    void tokenize(const std::string& text, const std::string& source, PUScriptTokenList& tokens);

    // Classifies one lexeme and appends its token. A line end right after another line end is
    // dropped, so a run of blank lines gives one NEWLINE token.
    void setToken(const std::string& lexeme, uint32_t line, const std::string& source,
                  PUScriptTokenList& tokens);
};

} // namespace kite
