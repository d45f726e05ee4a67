"""Parses the C++-like signatures of a description: "Vec2(const Vec2& point, bool = true)".

Parameter and result types are written as the engine declares them, without the engine's
namespace. Besides C++ types a parameter may be `any` (an argument that must be present but is
not read) or `unconvertible` (an argument no value converts to). A `std::function` parameter is
counted like `any` and the engine receives an empty callback: scripts cannot hand native code a
function through a generated binding. A pointer parameter written
`nonnull T*` refuses nil: its conversion fails where the engine operation needs a real object. A
number parameter written `luanumber T` takes only a Lua number, not a string that reads as one, so
that an overload can tell a number from a name by the argument's Lua type. A
parameter's default, after "=", is the C++ expression passed when a script omits it.
"""

import re


# Records the engine hands out by pointer: a result of such a type is a table of the record's
# fields (nil for null), not an object.
RECORD_POINTER_RESULTS = {"PhysicsContactData"}

# The words a built-in type is made of ("unsigned long", "long long", "signed char").
BUILTIN_TYPE_WORDS = {"int", "long", "short", "char", "unsigned", "signed", "double", "float"}


class Param:
    def __init__(self, kind, value_type=None, cls=None, default=None, nonnull=False, name=None,
                 number_only=False):
        # kind: value, cstring, object, objects, any, callback, unconvertible (parameters);
        #       void, value, object (results).
        self.kind = kind
        self.value_type = value_type
        self.cls = cls
        self.default = default
        # An object parameter that nil does not convert to.
        self.nonnull = nonnull
        # A number parameter that a numeric string does not convert to.
        self.number_only = number_only
        # The parameter's name where the signature gives one (for the API reference).
        self.name = name
        # "extra" style: a string argument that may be absent or not text (read as null).
        self.nullable = False

    def takes_nil(self):
        """Whether a nil argument converts: to an empty string, false, null or an empty value.
        An argument that is not read takes anything."""
        if self.kind in ("any", "callback", "cstring") or self.value_type == "Value":
            return True
        if self.kind == "object":
            return not self.nonnull
        return self.kind == "value" and self.value_type in ("bool", "std::string")


def split_top_level(text):
    parts, depth, current = [], 0, ""
    for char in text:
        if char in "<(":
            depth += 1
        elif char in ">)":
            depth -= 1
        if char == "," and depth == 0:
            parts.append(current)
            current = ""
        else:
            current += char
    if current.strip():
        parts.append(current)
    return [part.strip() for part in parts]


def bare_type(text):
    """Drops const, references and a trailing parameter name."""
    text = re.sub(r"\bconst\b", "", text).replace("&", " ").strip()
    text = re.sub(r"\s*\*", "*", text)
    words = text.split()
    # "unsigned long x" keeps "unsigned long": a last word that is not one of the built-in type
    # words, after a complete type, is a name.
    if len(words) > 1 and not words[-1].endswith("*") and words[-1] not in BUILTIN_TYPE_WORDS:
        words = words[:-1]
    return " ".join(words)


def classify(text, is_result):
    raw = text.strip()
    # "extra" style: a string argument where null is accepted, and a string read with its length.
    if re.match(r"^nullable\s+", raw):
        param = classify(raw[len("nullable"):], is_result)
        param.nullable = True
        return param
    if re.match(r"^bytes\b", raw) and not is_result:
        return Param("bytes", value_type="const char*")
    if raw == "void" and is_result:
        return Param("void")
    if raw.split()[0] in ("any", "unconvertible"):
        return Param(raw.split()[0])
    if re.match(r"^(const\s+)?std::function\s*<", raw) and not is_result:
        return Param("callback")
    if re.match(r"^(const\s+)?char\s*\*", raw):
        return Param("value" if is_result else "cstring", value_type="const char*")
    vector = re.match(r"^(const\s+)?Vector<\s*([\w:]+)\s*\*\s*>", raw)
    if vector:
        if is_result:
            return Param("value", value_type="Vector<%s*>" % vector.group(2))
        return Param("objects", cls=vector.group(2))
    number_only = re.match(r"^luanumber\s+", raw)
    if number_only:
        return Param("value", value_type=bare_type(raw[number_only.end():]), number_only=True)
    nonnull = re.match(r"^nonnull\s+", raw)
    if nonnull:
        raw = raw[nonnull.end():]
    pointer = re.match(r"^(const\s+)?([\w:]+)\s*\*", raw)
    if pointer and is_result and pointer.group(2) in RECORD_POINTER_RESULTS:
        return Param("value", value_type="const %s*" % pointer.group(2))
    if pointer:
        return Param("object", cls=pointer.group(2), nonnull=bool(nonnull))
    if nonnull:
        raise ValueError("only a pointer parameter can be nonnull: %r" % text)
    return Param("value", value_type=bare_type(raw))


def declared_name(declaration):
    """The name after a parameter's type ("const Vec2& point" gives "point"), or None."""
    match = re.match(r"^(.*[\s*&>])([A-Za-z_]\w*)$", declaration.strip())
    if not match:
        return None
    head, name = match.group(1).strip(), match.group(2)
    if head in ("", "const", "nonnull", "luanumber") or name in BUILTIN_TYPE_WORDS:
        return None
    return name


def parse_signature(text):
    """Returns (result, [params]) for "result(param, param = default, ...)"."""
    match = re.match(r"^\s*(.*?)\s*\((.*)\)\s*$", text)
    if not match:
        raise ValueError("not a signature: %r" % text)
    result = classify(match.group(1), is_result=True)
    params = []
    for part in split_top_level(match.group(2)):
        declaration, _, default = part.partition("=")
        param = classify(declaration, is_result=False)
        param.default = default.strip() or None
        param.name = declared_name(declaration)
        params.append(param)
    return result, params
