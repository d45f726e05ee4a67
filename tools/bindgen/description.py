"""The vocabulary of a module description, and its loading.

A description is a Python file that calls, in this order, `module(...)` once and then `cls(...)`
for every script class. Methods are written with `method` (instance), `static`, and `new`
(the constructor); a method with several engine forms lists them with `form`. What departs from
the usual shape is a keyword on the row that needs it (a different engine operation `op`, a
custom `call`, `discard_result`, the wrong-count `count` of an overloaded method, a one-form
method whose failed conversion raises the wrong-count message, `count_on_failure`), never code.
`units` says what a number means where its type does not: every angle gives its unit and
direction (CLOCKWISE_DEGREES and its kin), which the API reference shows.
"""

import runpy

from signature import parse_signature


class Form:
    """One engine signature a Lua method can be called with."""

    def __init__(self, signature, op=None, call=None, discard_result=False):
        self.result, self.params = parse_signature(signature)
        # The engine operation of this form when it differs from the method's.
        self.op = op
        # A C++ expression in place of the call: {self} is the object, {cls} the engine class,
        # {0}, {1}... the converted arguments (omitted ones replaced by their defaults).
        self.call = call
        # The operation's result is not converted: the binding returns position 1.
        self.discard_result = discard_result

    def required_count(self):
        return sum(1 for param in self.params if param.default is None)

    def accepted_counts(self):
        return range(self.required_count(), len(self.params) + 1)


def form(signature, op=None, call=None, discard_result=False):
    return Form(signature, op, call, discard_result)


class Method:
    def __init__(self, kind, lua_name, signatures, op=None, count=None, call=None, discard_result=False,
                 count_on_failure=False, units=None):
        self.kind = kind
        self.lua_name = lua_name
        # The engine operation: it names the binding and stands in the error texts.
        self.op = op or lua_name
        if isinstance(signatures, (str, Form)):
            signatures = [signatures]
        self.forms = [s if isinstance(s, Form) else Form(s, call=call, discard_result=discard_result)
                      for s in signatures]
        self.overloaded = len(self.forms) > 1
        if self.overloaded and count is None:
            raise ValueError("%s: an overloaded method names its wrong-count number" % lua_name)
        self.count = count
        # Converts like an overloaded method: a failed conversion ends in the wrong-count message.
        self.count_on_failure = count_on_failure
        # In a class whose failed conversions end quietly, this method still raises its error.
        self.raises_on_failure = False
        # Its binding is written by hand (`handwritten`).
        self.handwritten = False
        # What a number means where the type does not say it (an angle's unit and direction), by
        # parameter name, and "return" for the result: the API reference shows it.
        self.units = dict(units or {})

    def expected_count(self):
        if self.count is not None:
            return self.count
        return self.forms[0].required_count()

    def nil_refusing_positions(self, count=None):
        """The argument positions (from 0) at which a form that takes `count` arguments (the
        expected count by default) fails on nil: the error of such a call names its nil."""
        count = self.expected_count() if count is None else count
        positions = set()
        for form in self.forms:
            if count in form.accepted_counts():
                positions.update(i for i, param in enumerate(form.params[:count])
                                 if not param.takes_nil())
        return sorted(positions)


def method(lua_name, signatures, op=None, count=None, call=None, discard_result=False, count_on_failure=False,
           raises_on_failure=False, units=None):
    m = Method("instance", lua_name, signatures, op, count, call, discard_result, count_on_failure, units)
    m.raises_on_failure = raises_on_failure
    return m


def static(lua_name, signatures, op=None, count=None, call=None, discard_result=False, count_on_failure=False,
           units=None):
    return Method("static", lua_name, signatures, op, count, call, discard_result, count_on_failure, units)


def new(params="()", call=None):
    return Method("constructor", "new", "void" + params, call=call)


def handwritten(lua_name, static=True):
    """A method whose binding is written by hand under the generated binding's name: the class
    table lists it in its place (modules in the "extra" style only); its documentation and bad-call
    rows are hand-written too (handwritten.py)."""
    m = Method("static" if static else "instance", lua_name, "void()")
    m.handwritten = True
    return m


class Constants:
    """Numbers set in the module table, in the module's registration order ("extra" style)."""

    def __init__(self, values):
        self.values = list(values)


class Class:
    def __init__(self, name, header, methods, base, cpp, includes, quiet_conversions,
                 void_returns_nothing, call_every_form, register=None):
        self.name = name
        # The bad-call table calls every form of this class, as `call_every_form` of the module
        # does for all of its classes.
        self.call_every_form = call_every_form
        # The register function that registers it ("extra" style); None for the module's own.
        self.register = register
        # A failed conversion returns no results instead of raising (overloaded methods and
        # those marked `raises_on_failure` keep their errors).
        self.quiet_conversions = quiet_conversions
        # An operation without result returns no results, not its receiver.
        self.void_returns_nothing = void_returns_nothing
        self.header = header
        # Headers of the other engine classes its methods take or return.
        self.includes = list(includes)
        self.methods = methods
        # The script base's class name; empty for a class without one.
        self.base = base
        self.cpp = cpp or name

    def ordered_methods(self):
        # `new` comes first in every class that has it.
        return sorted(self.methods, key=lambda m: m.kind != "constructor")


class Module:
    def __init__(self, source):
        self.source = source
        self.classes = []
        # Classes and Constants in the order the description gives them.
        self.items = []
        self.order = None
        self.cpp_namespace = "kite"

    def all_headers(self):
        headers = list(self.headers)
        for cls in self.classes:
            for header in [cls.header] + cls.includes:
                if header not in headers:
                    headers.append(header)
        return headers

    def positions_errors(self, cls):
        """Whether the errors of the class's bindings start with the calling line's position."""
        return self.position_prefix or cls.name in self.positioned_classes

    def registration_order(self):
        """Classes in the module's order; each base before its subclasses."""
        by_name = {cls.name: cls for cls in self.classes}
        names = [n for n in (self.order or []) if n in by_name]
        names += [cls.name for cls in self.classes if cls.name not in names]
        seen = set()
        for name in names:
            base = by_name[name].base
            if base in by_name and base not in seen:
                raise ValueError("%s is registered before its base %s" % (name, base))
            seen.add(name)
        return [by_name[n] for n in names]


_current = None


def module(name, lua_module, register_all, headers=(), position_prefix=False, positioned_classes=(),
           lua_types=None, order=None, invalid_self=False, call_every_form=False, raises_errors=True,
           void_returns_nothing=False, cpp_namespace="kite", style="generated"):
    """name: the binding-name prefix ("kite": lua_kite_Node_setTag); lua_module: the module
    table ("kt"), or "" for classes in the global table; position_prefix: every error starts with
    the calling line's position ("main.lua:12: "); positioned_classes: in a module without it, the
    classes (by name) whose errors start with it all the same; lua_types: Lua types of pointer parameters outside the module ("ui::Widget");
    order: the registration order of the module's classes, by class name; invalid_self: a bad
    `self` raises "invalid 'self' in function '<binding>'" alone, not the object check;
    call_every_form: the bad-call table also calls every form of the classes scripts construct with
    good values, on created objects and on objects made by `new` (badcalls.py);
    raises_errors: False for a module whose bindings answer a call they cannot take (wrong count,
    failed conversion, wrong object) with no results instead of an error;
    void_returns_nothing: an operation without result returns no results, not its receiver;
    cpp_namespace: the C++ namespace of the module's engine classes ("studio");
    style: "generated" for the shape every other module shares, "extra" for the extra services'
    own shape (tools/bindgen/extrastyle.py)."""
    m = _current
    m.name = name
    m.lua_module = lua_module
    m.lua_prefix = lua_module + "." if lua_module else ""
    m.register_all = register_all
    m.headers = list(headers)
    m.position_prefix = position_prefix
    m.positioned_classes = set(positioned_classes)
    m.lua_types = dict(lua_types or {})
    m.order = list(order) if order else None
    m.invalid_self = invalid_self
    m.call_every_form = call_every_form
    m.raises_errors = raises_errors
    m.void_returns_nothing = void_returns_nothing
    m.cpp_namespace = cpp_namespace
    m.style = style


def cls(name, header, methods, base="Ref", cpp=None, includes=(), quiet_conversions=False,
        void_returns_nothing=False, call_every_form=False, register=None):
    """base: the script base's class name in the module, or a full Lua type ("kt.Ref") for a base
    of another module; "" for none. quiet_conversions, void_returns_nothing and call_every_form:
    the class departs from the module's shape as their notes on `Class` say."""
    registered = Class(name, header, methods, base, cpp, includes, quiet_conversions,
                       void_returns_nothing, call_every_form, register)
    _current.classes.append(registered)
    _current.items.append(registered)


def constants(values):
    """[(name, number)...], set in the module table where the description lists them."""
    _current.items.append(Constants(values))


# The units of angles, as `units` gives them.
CLOCKWISE_DEGREES = "clockwise degrees"
COUNTER_CLOCKWISE_DEGREES = "counter-clockwise degrees"
COUNTER_CLOCKWISE_RADIANS = "counter-clockwise radians"


def load(path):
    global _current
    _current = Module(path)
    vocabulary = {
        "module": module, "cls": cls, "method": method, "static": static, "new": new, "form": form,
        "handwritten": handwritten, "constants": constants,
        "CLOCKWISE_DEGREES": CLOCKWISE_DEGREES, "COUNTER_CLOCKWISE_DEGREES": COUNTER_CLOCKWISE_DEGREES,
        "COUNTER_CLOCKWISE_RADIANS": COUNTER_CLOCKWISE_RADIANS,
    }
    runpy.run_path(path, init_globals=vocabulary)
    loaded, _current = _current, None
    unknown = loaded.positioned_classes - {cls.name for cls in loaded.classes}
    if unknown:
        raise ValueError("%s: positioned_classes names no described class: %s"
                         % (path, " ".join(sorted(unknown))))
    return loaded
