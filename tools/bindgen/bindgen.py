#!/usr/bin/env python3
"""Generates the engine's Lua bindings from a module description.

A description (kite/scripting/lua-bindings/descriptions/<module>.py) is Python that calls the
functions of `description.py`: one `module(...)` and one `cls(...)` per script class, each method
written as its Lua name, engine operation, kind and signatures. This tool turns it into one C++
source with a binding per method, a register function per class and the module's register-all
function. Everything the bindings share is the hand-written helper layer
(kite/scripting/lua-bindings/manual/LuaBindingHelpers.h); the code written here is only what
differs from method to method.

The generated sources are kept in the repository, next to the descriptions, so that a reader can
grep them: `make bindings` rewrites them, and a test fails while they differ from what this tool
makes of the descriptions.

Usage: bindgen.py <description.py> <output.cpp>
       bindgen.py --all <descriptions dir> <generated dir>    every <module>.py to lua_<module>_auto.cpp
       bindgen.py --check <descriptions dir> <generated dir>  exits 1 when any of those is out of date
"""

import os
import sys

# The generator runs from the source tree; it leaves no byte code there.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import description  # noqa: E402

NS = "kite::luabinding::"

# Types that live outside the engine's namespace.
BUILTIN_TYPES = {
    "bool", "int", "long", "unsigned long", "float", "double", "unsigned int", "unsigned short",
    "unsigned char",
    "ssize_t", "int16_t", "int32_t", "uint32_t", "uint16_t", "uint8_t", "GLubyte", "GLuint", "GLenum",
}


class Writer:
    def __init__(self):
        self.lines = []
        self.depth = 0

    def line(self, text=""):
        self.lines.append(("    " * self.depth + text) if text else "")

    def open(self, text=None):
        if text:
            self.line(text)
        self.line("{")
        self.depth += 1

    def close(self, suffix=""):
        self.depth -= 1
        self.line("}" + suffix)

    def text(self):
        return "\n".join(self.lines) + "\n"


class Generator:
    def __init__(self, mod):
        self.mod = mod
        self.out = Writer()
        self.own_classes = {cls.cpp for cls in mod.classes}

    # Names ---------------------------------------------------------------------------------

    def lua_type(self, cls):
        return self.mod.lua_prefix + cls.name

    def lua_type_of_pointer(self, cpp_class):
        if cpp_class in self.mod.lua_types:
            return self.mod.lua_types[cpp_class]
        return self.mod.lua_prefix + cpp_class.split("::")[-1]

    def binding_name(self, cls, method):
        if method.kind == "constructor":
            return "lua_%s_%s_constructor" % (self.mod.name, cls.name)
        return "lua_%s_%s_%s" % (self.mod.name, cls.name, method.op)

    def signature_text(self, cls, method):
        op = cls.name if method.kind == "constructor" else method.op
        return "%s%s:%s" % (self.mod.lua_prefix, cls.name, op)

    # Pieces of a binding -------------------------------------------------------------------

    def declare_and_fetch(self, param, index, signature):
        """The local of one argument and the expression that fetches it (None when unread)."""
        lo = index + 2
        var = "arg%d" % index
        if param.kind in ("any", "callback"):
            return None, None
        if param.kind == "object":
            lua_type = self.lua_type_of_pointer(param.cls)
            fetcher = "fetchRequiredObject" if param.nonnull else "fetchObject"
            return ("%s* %s = nullptr;" % (self.qualify(param.cls), var),
                    '%s%s(L, %d, "%s", &%s, "%s")' % (NS, fetcher, lo, lua_type, var, signature))
        if param.kind == "objects":
            lua_type = self.lua_type_of_pointer(param.cls)
            return ("kite::Vector<%s*> %s;" % (self.qualify(param.cls), var),
                    '%sfetchObjects(L, %d, "%s", &%s, "%s")' % (NS, lo, lua_type, var, signature))
        if param.kind == "unconvertible":
            return ("%sUnconvertible %s;" % (NS, var),
                    '%sfetch(L, %d, &%s, "%s")' % (NS, lo, var, signature))
        local_type = "std::string" if param.kind == "cstring" else self.qualify(param.value_type)
        fetcher = "fetchLuaNumber" if param.number_only else "fetch"
        return ("%s %s{};" % (local_type, var), '%s%s(L, %d, &%s, "%s")' % (NS, fetcher, lo, var, signature))

    def call_arguments(self, params, count):
        """The given arguments, then the description's defaults for the omitted ones."""
        args = []
        for index, param in enumerate(params):
            if param.kind == "any":
                continue
            if index >= count:
                args.append(param.default)
            elif param.kind == "callback":
                args.append("{}")
            elif param.kind == "cstring":
                args.append("arg%d.c_str()" % index)
            else:
                args.append("arg%d" % index)
        return args

    def qualify(self, cpp_type):
        """Engine types are written without their namespace in descriptions: the module's own
        classes live in its namespace (`cpp_namespace`), every other type in the engine's; a type
        outside both is written from the global one ("::PlatformDelegate")."""
        if cpp_type in BUILTIN_TYPES or cpp_type.startswith(("std::", "kite::", "::")):
            return cpp_type
        if cpp_type in self.own_classes:
            return "%s::%s" % (self.mod.cpp_namespace, cpp_type)
        return "kite::" + cpp_type

    def call_expression(self, cls, method, form, count):
        args = self.call_arguments(form.params, count)
        if form.call:
            return form.call.format(*args, self="self", cls=self.qualify(cls.cpp))
        op = form.op or method.op
        if method.kind == "constructor":
            return "new %s(%s)" % (self.qualify(cls.cpp), ", ".join(args))
        if method.kind == "static":
            return "%s::%s(%s)" % (self.qualify(cls.cpp), op, ", ".join(args))
        return "self->%s(%s)" % (op, ", ".join(args))

    def emit_call_and_push(self, cls, method, form, count):
        w = self.out
        expr = self.call_expression(cls, method, form, count)
        if method.kind == "constructor":
            w.line('return %spushConstructed(L, %s, "%s");' % (NS, expr, self.lua_type(cls)))
            return
        result = form.result
        if (result.kind == "void" or form.discard_result) and (self.mod.void_returns_nothing
                                                                 or cls.void_returns_nothing):
            w.line("%s;" % expr)
            w.line("return 0;")
        elif result.kind == "void" or form.discard_result:
            w.line("return %sreturnSelfAfter(L, [&] { %s; });" % (NS, expr))
        elif result.kind == "object":
            w.line('%spushObject(L, %s, "%s");' % (NS, expr, self.lua_type_of_pointer(result.cls)))
            w.line("return 1;")
        else:
            w.line("%spush(L, %s);" % (NS, expr))
            w.line("return 1;")

    def emit_fetches(self, form, count, signature, all_then_test):
        """Declares the locals and returns the success condition (None when nothing converts)."""
        w = self.out
        fetches = []
        for index, param in enumerate(form.params[:count]):
            decl, fetch = self.declare_and_fetch(param, index, signature)
            if decl:
                w.line(decl)
            if fetch:
                fetches.append(fetch)
        if not fetches:
            return None
        if all_then_test:
            # Every conversion runs, then the results are tested together.
            w.line("bool ok = true;")
            for fetch in fetches:
                w.line("ok = %s && ok;" % fetch)
            return "ok"
        return " && ".join(fetches)

    @staticmethod
    def nil_mask(method, count=None):
        """The raise's last argument naming the positions that refuse nil, or "" for none."""
        mask = sum(1 << i for i in method.nil_refusing_positions(count) if i < 32)
        return ", 0x%xu" % mask if mask else ""

    def wrong_count_form(self, method):
        if method.kind == "static":
            return "OverloadedStatic" if method.overloaded else "Static"
        return "Instance"

    # A binding -----------------------------------------------------------------------------

    def emit_binding(self, cls, method):
        w = self.out
        name = self.binding_name(cls, method)
        signature = self.signature_text(cls, method)
        style = self.style_name(cls)
        w.open("int %s(lua_State* L)" % name)
        if method.kind == "instance":
            # A custom call may leave the object out, and a form with an argument no value converts
            # to never reaches it: the object is checked all the same.
            unused = all((form.call and "{self}" not in form.call)
                         or any(param.kind == "unconvertible" for param in form.params)
                         for form in method.forms)
            w.line('%sauto* self = %scheckSelf<%s>(L, %s, "%s", "%s");'
                   % ("[[maybe_unused]] " if unused else "", NS, self.qualify(cls.cpp), style,
                      self.lua_type(cls), name))
            if not self.mod.raises_errors:
                w.line("if (!self)")
                w.line("    return 0;")
        w.line("const int argc = %sargumentCount(L);" % NS)
        if method.overloaded and any(param.kind == "object" for form in method.forms for param in form.params):
            # Each form converts its object arguments again: a nil or dead one is noticed once.
            w.line("const kite::OneInvalidObjectNotice oneNotice;")
        for form in method.forms:
            unconvertible = any(param.kind == "unconvertible" for param in form.params)
            if unconvertible and method.overloaded:
                continue
            for count in form.accepted_counts():
                if unconvertible:
                    # No value converts to this parameter: the form can only fail.
                    w.open("if (argc == %d)" % count)
                    w.line('return %sraiseInvalidArguments(L, %s, "%s");' % (NS, style, name))
                    w.close()
                    continue
                w.open("if (argc == %d)" % count)
                if method.overloaded or method.count_on_failure:
                    # A form converts until its first failure, then the next form is tried.
                    condition = self.emit_fetches(form, count, signature, all_then_test=False)
                    if condition:
                        w.open("if (%s)" % condition)
                        self.emit_call_and_push(cls, method, form, count)
                        w.close()
                    else:
                        self.emit_call_and_push(cls, method, form, count)
                else:
                    condition = self.emit_fetches(form, count, signature, all_then_test=True)
                    if condition:
                        w.open("if (!%s)" % condition)
                        if cls.quiet_conversions and not method.raises_on_failure:
                            w.line("return 0;")
                        else:
                            w.line('return %sraiseInvalidArguments(L, %s, "%s"%s);'
                                   % (NS, style, name, self.nil_mask(method, count)))
                        w.close()
                    self.emit_call_and_push(cls, method, form, count)
                w.close()
        expected = method.expected_count()
        # A call of the expected count fails there only on its arguments: the error names a nil.
        names_nil = self.nil_mask(method) if method.overloaded or method.count_on_failure else ""
        w.line('return %sraiseWrongCount(L, %s, %sWrongCount::%s, "%s", argc, %d%s);'
               % (NS, style, NS, self.wrong_count_form(method), signature, expected, names_nil))
        w.close()
        w.line()

    def emit_register(self, cls):
        w = self.out
        w.open("const luaL_Reg k%sMethods[] =" % cls.name)
        for method in cls.ordered_methods():
            w.line('{"%s", %s},' % (method.lua_name, self.binding_name(cls, method)))
        w.line("{nullptr, nullptr},")
        w.close(";")
        w.line()

    def generate(self):
        mod = self.mod
        w = self.out
        w.line("// Generated by tools/bindgen from %s; `make bindings` rewrites it. Do not edit."
               % os.path.basename(mod.source))
        w.line("// clang-format off")
        w.line()
        for header in mod.all_headers():
            w.line('#include "%s"' % header)
        w.line('#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"')
        w.line()
        w.line("namespace {")
        w.line()
        w.line("const kite::luabinding::ModuleStyle kStyle{%s};" % self.style_fields(mod.position_prefix))
        if any(mod.positions_errors(cls) != mod.position_prefix for cls in mod.classes):
            w.line("// The classes whose errors start with the calling line's position all the same.")
            w.line("const kite::luabinding::ModuleStyle kPositionedStyle{%s};" % self.style_fields(True))
        w.line()
        for cls in mod.classes:
            for method in cls.ordered_methods():
                self.emit_binding(cls, method)
            self.emit_register(cls)
        w.line("} // namespace")
        w.line()
        w.line("namespace kite {")
        w.line()
        for cls in mod.classes:
            w.open("int lua_register_%s_%s(lua_State* L)" % (mod.name, cls.name))
            # Only a class that scripts construct has objects Lua may own, and so a collector.
            constructed = any(method.kind == "constructor" for method in cls.methods)
            w.line('return luabinding::registerClass<%s%s>(L, "%s", "%s", "%s", k%sMethods);'
                   % (self.qualify(cls.cpp), "" if constructed else ", false", cls.name,
                      self.lua_type(cls), self.base_type(cls), cls.name))
            w.close()
            w.line()
        w.open("int %s(lua_State* L)" % mod.register_all)
        w.line("tolua_open(L);")
        w.line("// The module table lives in the global table, whatever the caller left on the stack.")
        w.line("tolua_module(L, nullptr, 0);")
        w.line("tolua_beginmodule(L, nullptr);")
        if mod.lua_module:
            w.line('tolua_module(L, "%s", 0);' % mod.lua_module)
            w.line('tolua_beginmodule(L, "%s");' % mod.lua_module)
        for cls in mod.registration_order():
            w.line("lua_register_%s_%s(L);" % (mod.name, cls.name))
        if mod.lua_module:
            w.line("tolua_endmodule(L);")
        w.line("tolua_endmodule(L);")
        w.line("return 1;")
        w.close()
        w.line()
        w.line("} // namespace kite")
        return w.text()

    def style_fields(self, positioned):
        mod = self.mod
        style = ["true" if positioned else "false"]
        if mod.invalid_self or not mod.raises_errors:
            style.append("%sSelfCheck::%s" % (NS, "InvalidSelf" if mod.invalid_self else "ObjectCheck"))
        if not mod.raises_errors:
            style.append("false")
        return ", ".join(style)

    def style_name(self, cls):
        """The style constant of the class's bindings (`generate` writes both)."""
        if self.mod.positions_errors(cls) != self.mod.position_prefix:
            return "kPositionedStyle"
        return "kStyle"

    def base_type(self, cls):
        if not cls.base or "." in cls.base:
            return cls.base
        return self.mod.lua_prefix + cls.base


def generate(description_path):
    mod = description.load(description_path)
    if mod.style == "extra":
        from extrastyle import ExtraGenerator
        return ExtraGenerator(mod, Generator(mod)).generate()
    return Generator(mod).generate()


def write_if_changed(text, output_path):
    """Rewrites the file only when it changes, so a touched description rebuilds no more than it
    must."""
    try:
        with open(output_path) as existing:
            if existing.read() == text:
                return
    except OSError:
        pass
    os.makedirs(os.path.dirname(os.path.abspath(output_path)), exist_ok=True)
    with open(output_path, "w") as output:
        output.write(text)


def module_outputs(descriptions_dir, generated_dir):
    """(description, generated source) of every module description in the folder."""
    pairs = []
    for entry in sorted(os.listdir(descriptions_dir)):
        module, extension = os.path.splitext(entry)
        if extension == ".py":
            pairs.append((os.path.join(descriptions_dir, entry),
                          os.path.join(generated_dir, "lua_%s_auto.cpp" % module)))
    return pairs


def check(descriptions_dir, generated_dir):
    stale = []
    for description_path, output_path in module_outputs(descriptions_dir, generated_dir):
        try:
            with open(output_path) as existing:
                current = existing.read()
        except OSError:
            current = None
        if current != generate(description_path):
            stale.append(output_path)
    for output_path in stale:
        sys.stderr.write("%s differs from what tools/bindgen makes of its description: "
                         "run `make bindings` and commit the result\n" % output_path)
    return 1 if stale else 0


def main(argv):
    if len(argv) == 4 and argv[1] == "--all":
        for description_path, output_path in module_outputs(argv[2], argv[3]):
            write_if_changed(generate(description_path), output_path)
        return 0
    if len(argv) == 4 and argv[1] == "--check":
        return check(argv[2], argv[3])
    if len(argv) == 3 and not argv[1].startswith("--"):
        write_if_changed(generate(argv[1]), argv[2])
        return 0
    sys.stderr.write(__doc__)
    return 2


if __name__ == "__main__":
    sys.exit(main(sys.argv))
