#include "kite/particle3d/pu/PUScriptLexer.h"

#include "kite/particle3d/pu/PUScriptDiagnostic.h"

namespace kite {

namespace {

enum class LexerState
{
    READY,
    LINE_COMMENT,
    BLOCK_COMMENT,
    POSSIBLE_COMMENT,
    WORD,
    VARIABLE,
    QUOTE,
};

bool isLineEnd(char c)
{
    return c == '\r' || c == '\n';
}

// Tested only after isLineEnd, so a carriage return always ends a line.
bool isWhitespace(char c)
{
    return c == '\t' || c == '\r' || c == ' ';
}

bool isStandalone(char c)
{
    return c == '{' || c == '}' || c == ':';
}

} // namespace

void PUScriptLexer::tokenize(const std::string& text, const std::string& source,
                             PUScriptTokenList& tokens)
{
    LexerState state = LexerState::READY;
    std::string lexeme;
    uint32_t line = 1;
    char previous = '\0';

    auto emit = [&](const std::string& value) { setToken(value, line, source, tokens); };
    // Words and variables end at whitespace, a line end or a brace or colon, which is a token too.
    auto continueWord = [&](char c, LexerState nextState) {
        if (isLineEnd(c))
        {
            emit(lexeme);
            emit(std::string(1, c));
            return LexerState::READY;
        }
        if (isWhitespace(c))
        {
            emit(lexeme);
            return LexerState::READY;
        }
        if (isStandalone(c))
        {
            emit(lexeme);
            emit(std::string(1, c));
            return LexerState::READY;
        }
        lexeme += c;
        return nextState;
    };

    for (const char c : text)
    {
        switch (state)
        {
        case LexerState::READY:
            if (previous == '/' && c == '/')
            {
                lexeme.clear();
                state = LexerState::LINE_COMMENT;
            }
            else if (previous == '/' && c == '*')
            {
                lexeme.clear();
                state = LexerState::BLOCK_COMMENT;
            }
            else if (c == '"')
            {
                lexeme.assign(1, c);
                state = LexerState::QUOTE;
            }
            else if (c == '$')
            {
                lexeme.assign(1, c);
                state = LexerState::VARIABLE;
            }
            else if (isLineEnd(c))
            {
                emit(std::string(1, c));
            }
            else if (!isWhitespace(c))
            {
                lexeme.assign(1, c);
                state = c == '/' ? LexerState::POSSIBLE_COMMENT : LexerState::WORD;
            }
            break;
        case LexerState::LINE_COMMENT:
            // The line end closing a comment still ends the statement before it.
            if (isLineEnd(c))
            {
                emit(std::string(1, c));
                state = LexerState::READY;
            }
            break;
        case LexerState::BLOCK_COMMENT:
            if (previous == '*' && c == '/')
                state = LexerState::READY;
            break;
        case LexerState::POSSIBLE_COMMENT:
            if (c == '/')
            {
                lexeme.clear();
                state = LexerState::LINE_COMMENT;
            }
            else if (c == '*')
            {
                lexeme.clear();
                state = LexerState::BLOCK_COMMENT;
            }
            else
            {
                state = continueWord(c, LexerState::WORD);
            }
            break;
        case LexerState::WORD:
        case LexerState::VARIABLE:
            state = continueWord(c, state);
            break;
        case LexerState::QUOTE:
            if (c == '\\')
            {
                // Decided by the next character.
            }
            else if (previous == '\\' && c == '"')
            {
                lexeme += c;
            }
            else if (c == '"')
            {
                lexeme += c;
                emit(lexeme);
                state = LexerState::READY;
            }
            else if (previous == '\\')
            {
                lexeme += '\\';
                lexeme += c;
            }
            else
            {
                lexeme += c;
            }
            break;
        }

        // A token carries the line it was emitted on, counted before its ending character.
        if (c == '\r' || (c == '\n' && previous != '\r'))
            ++line;
        previous = c;
    }

    if ((state == LexerState::WORD || state == LexerState::VARIABLE) && !lexeme.empty())
        emit(lexeme);
    else if (state == LexerState::QUOTE)
        printScriptDiagnostic("Exception\n");
}

void PUScriptLexer::setToken(const std::string& lexeme, uint32_t line, const std::string& source,
                             PUScriptTokenList& tokens)
{
    uint32_t type;
    if (lexeme.size() == 1 && isLineEnd(lexeme[0]))
    {
        if (!tokens.empty() && tokens.back()->type == TOKEN_NEWLINE)
            return;
        type = TOKEN_NEWLINE;
    }
    else if (lexeme == "{")
        type = TOKEN_LBRACE;
    else if (lexeme == "}")
        type = TOKEN_RBRACE;
    else if (lexeme == ":")
        type = TOKEN_COLON;
    else if (!lexeme.empty() && lexeme[0] == '$')
        type = TOKEN_VARIABLE;
    else if (lexeme.size() >= 2 && lexeme.front() == '"' && lexeme.back() == '"')
        type = TOKEN_QUOTE;
    else
        type = TOKEN_WORD;

    auto* token = new PUScriptToken;
    token->lexeme = lexeme;
    token->file = source;
    token->type = type;
    token->line = line;
    tokens.push_back(token);
}

} // namespace kite
