"""Reads the enumerations the engine's headers declare, with the number of every enumerator, so the
Lua API reference gives the numbers a script passes and receives from the code itself: a changed
number changes the reference, and the test that keeps the reference up to date fails.

Only what the engine's headers use is understood: namespaces, classes and structs (nested too),
`enum` and `enum class` with or without an underlying type, and enumerator values written as
integer literals, earlier enumerators, other enumerations' enumerators and the operators
`| & ^ ~ << >> + - * ( )`, with `static_cast<...>(...)` around any of them. Anything else in the
value of an enumerator the reference needs is an error naming the header and the enumerator:
the reference never shows a guessed number.
"""

import os
import re

# Comments, strings, character literals and preprocessor lines go first; then the tokens.
_COMMENTS = re.compile(r"//[^\n]*|/\*.*?\*/", re.S)
_LITERALS = re.compile(r'"(?:\\.|[^"\\])*"' + r"|'(?:\\.|[^'\\])*'")
_PREPROCESSOR = re.compile(r"^\s*#(?:[^\n]*\\\n)*[^\n]*", re.M)
_TOKEN = re.compile(r"[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*|::[A-Za-z_]\w*(?:::[A-Za-z_]\w*)*"
                    r"|0[xX][0-9a-fA-F']+[uUlL]*|\d[\d']*[uUlL]*|<<|>>|::|\S")
_INTEGER = re.compile(r"^(0[xX][0-9a-fA-F']+|\d[\d']*)[uUlL]*$")


class Enumeration:
    """One enumeration: its qualified name, the header declaring it and its enumerators' value
    expressions, evaluated on demand."""

    def __init__(self, name, header, scope, entries, underlying):
        self.name = name
        self.header = header
        # The namespaces and classes it is declared in, innermost last ("kite", "ui", "Widget").
        self.scope = scope
        # [(enumerator, [value tokens] or None for "one more than the previous")]
        self.entries = entries
        # The declared underlying type's words ("uint32_t", "std::int32_t"), empty for none.
        self.underlying = underlying
        self._values = None

    def values(self, index):
        """[(enumerator, number)] in declaration order."""
        if self._values is None:
            self._values = []
            known = {}
            following = 0
            for enumerator, tokens in self.entries:
                value = following if tokens is None else self._evaluate(tokens, known, index, enumerator)
                value = self._wrapped(value)
                known[enumerator] = value
                self._values.append((enumerator, value))
                following = value + 1
        return self._values

    def _wrapped(self, value):
        """An unsigned underlying type keeps the low bits, as the compiler does (~x of a uint32_t
        enumeration is positive)."""
        words = " ".join(self.underlying)
        bits = re.search(r"uint(\d+)_t", words)
        if bits:
            return value % (1 << int(bits.group(1)))
        if "unsigned" in words:
            return value % (1 << 32)
        return value

    def _evaluate(self, tokens, known, index, enumerator):
        expression = []
        position = 0
        while position < len(tokens):
            token = tokens[position]
            if token in ("static_cast", "std::int32_t", "int32_t") and position + 1 < len(tokens) \
                    and tokens[position + 1] == "<":
                # static_cast<T>(x): keep the parenthesised x.
                closing = tokens.index(">", position)
                position = closing + 1
                continue
            if _INTEGER.match(token):
                digits = _INTEGER.match(token).group(1).replace("'", "")
                if len(digits) > 1 and digits[0] == "0" and digits[1] not in "xX":
                    digits = "0o" + digits[1:]
                expression.append(digits)
            elif token in known:
                expression.append(str(known[token]))
            elif re.match(r"^[A-Za-z_:]", token):
                expression.append(str(index.enumerator_value(token, self)))
            elif token in ("|", "&", "^", "~", "<<", ">>", "+", "-", "*", "(", ")"):
                expression.append(token)
            else:
                raise ValueError("%s: the value of %s::%s is not understood: %s"
                                 % (self.header, self.name, enumerator, " ".join(tokens)))
            position += 1
        return int(eval(" ".join(expression), {"__builtins__": {}}, {}))


class EnumIndex:
    """Every enumeration declared in the headers below the given folders, by qualified name."""

    def __init__(self, root, folders):
        self.root = root
        self.by_name = {}
        # `using Name = Other;` declarations: qualified name -> (its scope, the name it stands for).
        self.aliases = {}
        for folder in folders:
            for directory, subdirectories, files in os.walk(os.path.join(root, folder)):
                subdirectories.sort()
                for entry in sorted(files):
                    if entry.endswith(".h"):
                        path = os.path.join(directory, entry)
                        self._read(path, os.path.relpath(path, root))

    def _read(self, path, header):
        with open(path, encoding="utf-8", errors="replace") as source:
            text = source.read()
        if "enum" not in text and "using" not in text:
            return
        text = _PREPROCESSOR.sub(" ", _LITERALS.sub('""', _COMMENTS.sub(" ", text)))
        tokens = _TOKEN.findall(text)
        # Scopes: (name or None for a plain block, whether it names a namespace or class).
        scope = []
        pending = None  # the name of the namespace, class or struct whose "{" comes next
        position = 0
        while position < len(tokens):
            token = tokens[position]
            if token in ("namespace", "class", "struct", "union") and position + 1 < len(tokens):
                following = tokens[position + 1]
                if token == "namespace" or not _is_enum_keyword(tokens, position - 1):
                    pending = following if re.match(r"^[A-Za-z_]", following) else None
            elif token == "enum":
                position = self._read_enum(tokens, position, scope, header)
                continue
            elif token == "using" and position + 3 < len(tokens) and tokens[position + 2] == "=" \
                    and tokens[position + 4 if position + 4 < len(tokens) else position] == ";":
                names = [part for part in scope if part is not None]
                self.aliases["::".join(names + [tokens[position + 1]])] = (names, tokens[position + 3])
            elif token == ";":
                pending = None
            elif token == "{":
                scope.append(pending)
                pending = None
            elif token == "}":
                if scope:
                    scope.pop()
            position += 1

    def _read_enum(self, tokens, position, scope, header):
        """Reads `enum [class|struct] Name [: type] { ... }` from `position`; returns where reading
        goes on."""
        position += 1
        if tokens[position] in ("class", "struct"):
            position += 1
        name = tokens[position] if re.match(r"^[A-Za-z_]\w*$", tokens[position]) else None
        underlying = []
        while position < len(tokens) and tokens[position] not in ("{", ";"):
            if underlying or tokens[position] == ":":
                underlying.append(tokens[position])
            position += 1
        if position >= len(tokens) or tokens[position] == ";" or name is None:
            return position + 1
        position += 1
        entries = []
        current = None
        value = None
        depth = 0
        while position < len(tokens):
            token = tokens[position]
            if depth == 0 and token in (",", "}"):
                if current is not None:
                    entries.append((current, value))
                current, value = None, None
                if token == "}":
                    break
            elif current is None:
                current = token
            elif token == "=" and value is None:
                value = []
            elif value is not None:
                depth += token == "("
                depth -= token == ")"
                value.append(token)
            position += 1
        names = [part for part in scope if part is not None]
        # A name reached through several namespaces of the same name keeps the innermost
        # declaration; the engine's headers declare each enumeration once.
        qualified = "::".join(names + [name])
        self.by_name[qualified] = Enumeration(qualified, header, names, entries, underlying[1:])
        return position + 1

    def find(self, name, namespaces=("kite",)):
        """The enumeration a description names: "TextHAlignment", "ui::Widget::TextureSource",
        "::studio::SceneReader::AttachComponentType"; looked up in the given namespaces first."""
        bare = name[2:] if name.startswith("::") else name
        candidates = [bare] if name.startswith("::") else [ns + "::" + bare for ns in namespaces] + [bare]
        for candidate in candidates:
            if candidate in self.by_name:
                return self.by_name[candidate]
            if candidate in self.aliases:
                scope, target = self.aliases[candidate]
                return self.find(target, ["::".join(scope[:depth]) for depth in range(len(scope), 0, -1)])
        raise KeyError("no header below %s declares the enumeration %s" % (self.root, name))

    def enumerator_value(self, token, context):
        """The number of a qualified enumerator ("Type::NAME") seen from the enumeration `context`."""
        owner, _, enumerator = token.lstrip(":").rpartition("::")
        for depth in range(len(context.scope), -1, -1):
            candidate = "::".join(context.scope[:depth] + [owner])
            found = self.by_name.get(candidate)
            if found is not None:
                return dict(found.values(self))[enumerator]
        raise ValueError("%s: the value of an enumerator of %s names %s, which is not an enumerator "
                         "of a known enumeration" % (context.header, context.name, token))


def _is_enum_keyword(tokens, position):
    return position >= 0 and tokens[position] == "enum"
