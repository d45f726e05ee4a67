#!/usr/bin/env python3
"""Writes the bad-call table of the generated bindings: every bound method and creator called with
nil, with a value of the wrong Lua type in each argument position, and every instance method
with a `self` of another class and with a nil `self`; and, for the classes scripts construct in
a module that asks for it (`call_every_form`), every form once with values it takes, on a created
object and on one made by `new`.

Each row is the Lua call and what the binding must do with it: the exact error text it raises,
or nothing, when the conversions take the value (nil as false, the empty string or a null
object) and the engine operation runs. The expected outcome follows the binding shape the
generator writes (bindgen.py): which forms are tried at the call's count, in which order, and
which Lua values each parameter's conversion accepts.

The calls name their objects as `sample('<Lua type>')`: the test supplies a live object of that
type, or nil for a type without a script class; `unready('<Lua type>')` is one made by `new`,
on which no init has run.

Usage: badcalls.py <output.inc> <description.py>...
"""

import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import description  # noqa: E402
import handwritten  # noqa: E402
from bindgen import Generator  # noqa: E402

NIL, WRONG, VALID = "nil", "wrong", "valid"

NUMBER_TYPES = {
    "int", "long", "unsigned long", "float", "double", "unsigned int", "unsigned short", "unsigned char",
    "ssize_t",
    "int16_t", "int32_t", "uint32_t", "uint16_t", "uint8_t", "GLubyte", "GLuint", "GLenum",
}

# A value each table-converted parameter takes.
TABLE_VALUES = {
    "Vec2": "{x = 1, y = 1}",
    "Vec3": "{x = 1, y = 1, z = 1}",
    "Vec4": "{x = 1, y = 1, z = 1, w = 1}",
    "Size": "{width = 1, height = 1}",
    "Rect": "{x = 0, y = 0, width = 1, height = 1}",
    "Color3B": "{r = 1, g = 1, b = 1}",
    "Color4B": "{r = 1, g = 1, b = 1, a = 1}",
    "Color4F": "{r = 1, g = 1, b = 1, a = 1}",
    "BlendFunc": "{src = 1, dst = 771}",
    "Mat4": "{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}",
    "TTFConfig": "{fontFilePath = 'x', fontSize = 12}",
    "FontDefinition": "{fontName = 'Arial', fontSize = 12}",
    "std::vector<std::string>": "{'x'}",
    "std::vector<float>": "{1, 2}",
    "std::vector<int>": "{0}",
    "::studio::timeline::AnimationInfo": "{name = 'x', startIndex = 0, endIndex = 1}",
    "ValueMap": "{a = 1}",
    "PhysicsMaterial": "{density = 1, restitution = 0, friction = 0}",
}

INSTANCE_WRONG_COUNT = "%s has wrong number of arguments: %d, was expecting %d%s \n"
STATIC_WRONG_COUNT = "%s has wrong number of arguments: %d, was expecting %d%s\n "
OVERLOADED_STATIC_WRONG_COUNT = "%s has wrong number of arguments: %d, was expecting %d%s"
NIL_ARGUMENT = " (argument %d is nil)"
INVALID_ARGUMENTS = "invalid arguments in function '%s'"
OBJECT_CHECK = "error in function '%s'.\n     argument #1 is '%s'; '%s' expected.\n"
INVALID_SELF = "invalid 'self' in function '%s'"


def script_classes(mod):
    """{Lua type: Lua base type or None} of every class the module registers."""
    names = Generator(mod)
    return {names.lua_type(cls): (names.base_type(cls) or None) for cls in mod.classes}


class BadCalls:
    def __init__(self, mod, classes):
        """classes: the script classes of every module the table covers (script_classes), so that
        a method may take and be called on objects of another module."""
        self.mod = mod
        self.names = Generator(mod)
        self.registered = set(classes)
        self.bases = classes
        self.rows = []

    # Values ---------------------------------------------------------------------------------

    def object_type(self, param):
        return self.names.lua_type_of_pointer(param.cls)

    def valid_value(self, param):
        """A value the parameter's conversion takes, and its kind (a sample of a class without
        a script class is nil)."""
        if param.kind in ("any", "unconvertible"):
            return "0", VALID
        if param.kind == "callback":
            return "function() end", VALID
        if param.kind == "object":
            lua_type = self.object_type(param)
            return "sample('%s')" % lua_type, VALID if lua_type in self.registered else NIL
        if param.kind == "objects":
            return "{sample('%s')}" % self.object_type(param), VALID
        if param.kind == "cstring" or param.value_type == "std::string":
            return "'x'", VALID
        if param.value_type == "bool":
            return "true", VALID
        if param.value_type in TABLE_VALUES:
            return TABLE_VALUES[param.value_type], VALID
        if param.value_type in NUMBER_TYPES:
            return "1", VALID
        # Enumerations travel as numbers; 0 is the first of each.
        return "0", VALID

    def wrong_value(self, param):
        """A value of a Lua type the parameter's conversion refuses."""
        if param.kind == "value" and param.value_type == "bool":
            return "5"
        return "true"

    def accepts(self, param, kind, value=None):
        # Any script value converts to an engine value (the self-holding table aside).
        if param.kind in ("any", "callback") or param.value_type == "Value":
            return True
        if param.kind == "unconvertible":
            return False
        # The value written for another form's parameter is judged by its Lua type.
        literal = self.literal_type(value)
        if literal is not None and param.kind != "object":
            return literal in self.lua_types_taken(param)
        # An object parameter takes no plain value, only nil where null is allowed.
        if literal is not None and literal != "nil":
            return False
        if kind == VALID:
            return True
        if kind == WRONG:
            return False
        return param.takes_nil()

    @staticmethod
    def literal_type(value):
        if value is None or value.startswith("sample(") or value.startswith("{sample("):
            return None
        if value == "nil":
            return "nil"
        if value in ("true", "false"):
            return "boolean"
        if value.startswith("'"):
            return "string"
        if value.startswith("function"):
            return "function"
        if value.startswith("{"):
            return "table"
        return "number"

    @staticmethod
    def lua_types_taken(param):
        if param.kind == "cstring" or param.value_type == "std::string":
            return ("string", "number", "nil")
        if param.value_type == "bool":
            return ("boolean", "nil")
        if param.value_type in TABLE_VALUES:
            return ("table",)
        if param.kind == "objects":
            return ("table",)
        return ("number",)

    # Outcomes -------------------------------------------------------------------------------

    def wrong_count_text(self, cls, method, argc, kinds=()):
        if method.kind == "static":
            text = OVERLOADED_STATIC_WRONG_COUNT if method.overloaded else STATIC_WRONG_COUNT
        else:
            text = INSTANCE_WRONG_COUNT
        expected = method.expected_count()
        note = ""
        if argc == expected and (method.overloaded or method.count_on_failure):
            note = self.nil_note(method, kinds)
        return text % (self.names.signature_text(cls, method), argc, expected, note)

    @staticmethod
    def nil_note(method, kinds):
        """What the error adds for the first nil argument that a form of the call's count refuses."""
        refusing = method.nil_refusing_positions(len(kinds))
        nils = [i for i, kind in enumerate(kinds) if kind == NIL and i in refusing]
        return NIL_ARGUMENT % (nils[0] + 1) if nils else ""

    def outcome(self, cls, method, kinds, values=None):
        """The error text the call raises, or None when it raises none (an engine operation
        runs, or, in a module that raises no errors, the call returns no results)."""
        if not self.mod.raises_errors:
            return None
        argc = len(kinds)
        values = values or [None] * argc
        binding = self.names.binding_name(cls, method)
        if method.overloaded or method.count_on_failure:
            for form in method.forms:
                if any(p.kind == "unconvertible" for p in form.params) and method.overloaded:
                    continue
                if argc not in form.accepted_counts():
                    continue
                if any(p.kind == "unconvertible" for p in form.params):
                    return INVALID_ARGUMENTS % binding
                if all(self.accepts(p, k, v) for p, k, v in zip(form.params, kinds, values)):
                    return None
            return self.wrong_count_text(cls, method, argc, kinds)
        for form in method.forms:
            if argc in form.accepted_counts():
                if all(self.accepts(p, k) for p, k in zip(form.params, kinds)):
                    return None
                if cls.quiet_conversions and not method.raises_on_failure:
                    return None
                if any(p.kind == "unconvertible" for p in form.params):
                    # The form fails whatever the values: its error names none of them.
                    return INVALID_ARGUMENTS % binding
                return INVALID_ARGUMENTS % binding + self.nil_note(method, kinds)
        return self.wrong_count_text(cls, method, argc)

    # Calls ------------------------------------------------------------------------------------

    def callee(self, cls, method):
        return "%s['%s']" % (self.names.lua_type(cls), method.lua_name)

    def invocation(self, cls, method, arguments):
        """The call as a row runs it. A method that hands the script a reference of its own has
        its result given back (`releaseHanded`), as a script must, so rows leak nothing."""
        call = "%s(%s)" % (self.callee(cls, method), ", ".join(arguments))
        if any(form.call and "adoptFromScript" in form.call for form in method.forms):
            return "releaseHanded(%s)" % call
        return call

    def other_class(self, cls):
        """A registered class that is neither this class nor derived from it: one of the core
        module's, which every other module registers after."""
        own = self.names.lua_type(cls)
        core = self.mod.name == "kite"
        for candidate in ("kt.Touch", "kt.Director"):
            lua_type = candidate
            while lua_type and lua_type != own:
                lua_type = self.bases.get(lua_type)
            if lua_type != own and (candidate in self.registered or not core):
                return candidate
        raise ValueError("no class unrelated to %s" % own)

    def add(self, cls, label, call, error, valid=False):
        self.rows.append((label, call, error, valid, self.mod.positions_errors(cls)))

    def add_method(self, cls, method):
        own = self.names.lua_type(cls)
        signature = self.names.signature_text(cls, method)
        binding = self.names.binding_name(cls, method)
        first = "sample('%s')" % own if method.kind == "instance" else own
        seen = set()
        for form in method.forms:
            params = form.params
            valid = [self.valid_value(p) for p in params]
            for position, param in enumerate(params):
                for kind, value in ((NIL, "nil"), (WRONG, self.wrong_value(param))):
                    values = [v for v, _ in valid]
                    values[position] = value
                    kinds = [k for _, k in valid]
                    kinds[position] = kind
                    call = self.invocation(cls, method, [first] + values)
                    if call in seen:
                        continue
                    seen.add(call)
                    label = "%s %s #%d" % (signature, kind, position + 1)
                    self.add(cls, label, call, self.outcome(cls, method, kinds, values))
        self.add_valid_calls(cls, method)
        if method.kind != "instance":
            return
        # The object check comes before any conversion: valid arguments of the first form.
        arguments = [self.valid_value(p)[0] for p in method.forms[0].params]
        other = self.other_class(cls)
        for label, value, found in (("nil self", "nil", "nil"),
                                    ("self of " + other, "sample('%s')" % other, other)):
            call = self.invocation(cls, method, [value] + arguments)
            if not self.mod.raises_errors:
                error = None
            elif self.mod.invalid_self:
                error = INVALID_SELF % binding
            else:
                error = OBJECT_CHECK % (binding, found, own)
            self.add(cls, "%s %s" % (signature, label), call, error)

    def add_valid_calls(self, cls, method):
        """Each form once with values it takes, on a created object and, for a class with a
        constructor, on one that `new` made, on which no init has run (`unready('<type>')`)."""
        # Only objects scripts make themselves: a shared engine object (the Director) must not
        # be stopped or purged by a row.
        constructors = [m for m in cls.methods if m.kind == "constructor"]
        if not (self.mod.call_every_form or cls.call_every_form) or not constructors:
            return
        own = self.names.lua_type(cls)
        signature = self.names.signature_text(cls, method)
        if method.kind != "instance":
            receivers = [("", own)]
        else:
            receivers = [("created", "sample('%s')" % own)]
            if constructors[0].forms[0].required_count() == 0:
                receivers.append(("unready", "unready('%s')" % own))
        for number, form in enumerate(method.forms, 1):
            valid = [self.valid_value(p) for p in form.params]
            values = [v for v, _ in valid]
            kinds = [k for _, k in valid]
            for name, first in receivers:
                call = self.invocation(cls, method, [first] + values)
                label = "%s form %d %s" % (signature, number, name)
                self.add(cls, label.rstrip(), call, self.outcome(cls, method, kinds, values), valid=True)

    # The extra services' shape (extrastyle.py) ------------------------------------------------

    @staticmethod
    def extra_valid_value(param):
        if param.kind == "callback":
            return "function() end"
        if param.kind in ("cstring", "bytes") or param.value_type == "std::string":
            return "'x'"
        if param.value_type == "bool":
            return "true"
        return "1"

    @staticmethod
    def extra_needs_text(param):
        """Whether the argument must be text: a string that the row does not accept as null."""
        return param.kind == "bytes" or (param.kind == "cstring" and not param.nullable
                                         and param.default is None)

    def add_extra_method(self, cls, method):
        """Only the limits raise: a string argument that is absent or not text, and a self that is
        not a live object of the class; every other value reads as its type's default."""
        where = "%s.%s" % (self.names.lua_type(cls), method.lua_name)
        own = self.names.lua_type(cls)
        first = "sample('%s')" % own if method.kind == "instance" else own
        params = method.forms[0].params
        valid = [self.extra_valid_value(p) for p in params]
        for position, param in enumerate(params):
            for kind, value in ((NIL, "nil"), (WRONG, "true")):
                values = list(valid)
                values[position] = value
                error = ("%s: argument %d is not a string" % (where, position + 1)
                         if self.extra_needs_text(param) else None)
                self.add(cls, "%s %s #%d" % (where, kind, position + 1),
                         self.invocation(cls, method, [first] + values), error)
        if method.kind != "instance":
            return
        error = "%s: self is not a live %s" % (where, cls.name)
        other = "kt.Director"
        for label, value in (("nil self", "nil"), ("self of " + other, "sample('%s')" % other)):
            self.add(cls, "%s %s" % (where, label), self.invocation(cls, method, [value] + valid), error)

    def collect(self):
        # A module whose texts carry the calling line's position gets the test's own chunk
        # position, which the test takes off before it compares.
        for cls in self.mod.classes:
            # An entry the hand-written layer registers over never reaches scripts; the hand-written
            # one has rows of its own beside the other hand-written methods.
            replaced = {name for name, _ in handwritten.METHODS.get(self.names.lua_type(cls), [])}
            for method in cls.ordered_methods():
                if method.lua_name in replaced or method.handwritten:
                    continue
                if self.mod.style == "extra":
                    self.add_extra_method(cls, method)
                else:
                    self.add_method(cls, method)
        return self.rows


def c_string(text):
    escaped = text.replace("\\", "\\\\").replace('"', '\\"').replace("\n", "\\n")
    return '"%s"' % escaped


def main(argv):
    if len(argv) < 3:
        sys.stderr.write(__doc__)
        return 2
    lines = ["// Generated by tools/bindgen/badcalls.py. Do not edit.",
             "// {Lua call, error text or nullptr when the engine operation runs, label, whether every"
             "// argument is one the call takes, whether the error starts with the calling line's position}"]
    modules = [description.load(path) for path in argv[2:]]
    classes = {}
    for mod in modules:
        classes.update(script_classes(mod))
    for mod in modules:
        for label, call, error, valid, positioned in BadCalls(mod, classes).collect():
            position = "Unchecked" if error is None else "Present" if positioned else "Absent"
            lines.append("{%s, %s, %s, %s, test::ErrorPosition::%s}," % (
                c_string(call), c_string(error) if error is not None else "nullptr", c_string(label),
                "true" if valid else "false", position))
    text = "\n".join(lines) + "\n"
    try:
        with open(argv[1]) as existing:
            if existing.read() == text:
                return 0
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(argv[1])), exist_ok=True)
    with open(argv[1], "w") as output:
        output.write(text)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
