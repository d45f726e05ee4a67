"""The extra services' binding shape (modules described with style="extra"): classes registered
with their bare names as Lua name and type name and no collector, each in the module table; no
type-name map entries; arguments read by position from 2, the count never examined, an absent
argument taking its default; only three limits raised as Lua errors (a self that is not a live
object of the class, a string argument that is absent or not text unless the row accepts null, a
length longer than its string); constants set in the module table in the description's order.
An object result is pushed under its class's type name: a reference-counted one ("kt.Ref" base)
as an engine object, any other as plain user data that is emptied when the object is deleted.

The helpers the bindings call are kite/scripting/lua-bindings/manual/ExtraBindingHelpers.h.
"""

from bindgen import BUILTIN_TYPES, Writer  # noqa: F401

EB = "kite::extrabinding::"


class ExtraGenerator:
    def __init__(self, mod, names):
        self.mod = mod
        # The shared naming of every style (binding names, Lua types, qualified engine types).
        self.names = names
        self.out = Writer()

    def where(self, cls, method):
        """How the limits' errors name the method: "<Lua class>.<method>"."""
        return "%s.%s" % (self.names.lua_type(cls), method.lua_name)

    def fetch(self, param, index, where):
        """The local of one argument, or None when it is not read (a Lua function arrives as
        its handler id)."""
        position = index + 2
        var = "arg%d" % index
        absent = "lua_gettop(L) < %d" % position
        if param.kind == "bytes":
            return ("size_t %s_length = 0;\n" % var
                    + 'const char* %s = %srequiredBytes(L, %d, "%s", &%s_length);'
                    % (var, EB, position, where, var))
        if param.kind == "callback":
            return "const int %s = %sfunction(L, %d);" % (var, EB, position)
        if param.kind == "cstring":
            if param.default is not None:
                return ("const char* %s = %s ? %s : %soptionalString(L, %d);"
                        % (var, absent, param.default, EB, position))
            if param.nullable:
                return "const char* %s = %soptionalString(L, %d);" % (var, EB, position)
            return 'const char* %s = %srequiredString(L, %d, "%s");' % (var, EB, position, where)
        value_type = self.names.qualify(param.value_type)
        if param.value_type == "bool":
            read = "%sboolean(L, %d)" % (EB, position)
        else:
            read = "static_cast<%s>(%snumber(L, %d))" % (value_type, EB, position)
        if param.default is not None:
            read = "%s ? %s : %s" % (absent, param.default, read)
        return "const %s %s = %s;" % (value_type, var, read)

    def arguments(self, params):
        args = []
        for index, param in enumerate(params):
            if param.kind == "bytes":
                args.append("arg%d, arg%d_length" % (index, index))
            else:
                args.append("arg%d" % index)
        return args

    def call(self, cls, method, form):
        args = self.arguments(form.params)
        if form.call:
            return form.call.format(*args, self="self", cls=self.names.qualify(cls.cpp))
        op = form.op or method.op
        if method.kind == "static":
            return "%s::%s(%s)" % (self.names.qualify(cls.cpp), op, ", ".join(args))
        return "self->%s(%s)" % (op, ", ".join(args))

    def push(self, result, expr):
        w = self.out
        if result.kind == "void":
            w.line("%s;" % expr)
            w.line("return 0;")
            return
        if result.value_type == "bool":
            w.line("tolua_pushboolean(L, %s);" % expr)
        elif result.value_type == "const char*":
            w.line("%spushString(L, %s);" % (EB, expr))
        elif result.kind == "object":
            target = self.object_class(result.cls)
            pusher = "toluafix_pushusertype_ktobject" if target.base == "kt.Ref" else "tolua_pushusertype"
            w.line('%s(L, %s, "%s");' % (pusher, expr, target.name))
        elif result.value_type == "std::string":
            w.line("tolua_pushstring(L, (%s).c_str());" % expr)
        else:
            w.line("tolua_pushnumber(L, static_cast<lua_Number>(%s));" % expr)
        w.line("return 1;")

    def object_class(self, name):
        for cls in self.mod.classes:
            if cls.name == name:
                return cls
        raise ValueError("%s: an object result must be a class of the module" % name)

    def plain_result_classes(self):
        """The classes some row returns as plain user data (not reference counted)."""
        returned = {form.result.cls for cls in self.mod.classes for method in cls.methods
                    if not method.handwritten for form in method.forms if form.result.kind == "object"}
        return [cls for cls in self.mod.classes if cls.name in returned and cls.base != "kt.Ref"]

    def emit_binding(self, cls, method):
        w = self.out
        form = method.forms[0]
        where = self.where(cls, method)
        w.open("int %s(lua_State* L)" % self.names.binding_name(cls, method))
        if method.kind == "instance":
            w.line('auto* self = %scheckSelf<%s>(L, "%s", "%s");'
                   % (EB, self.names.qualify(cls.cpp), cls.name, where))
        for index, param in enumerate(form.params):
            for line in self.fetch(param, index, where).split("\n"):
                w.line(line)
        self.push(form.result, self.call(cls, method, form))
        w.close()
        w.line()

    def emit_methods_table(self, cls):
        w = self.out
        w.open("const luaL_Reg k%sMethods[] =" % cls.name)
        for method in cls.methods:
            name = self.names.binding_name(cls, method)
            w.line('{"%s", %s%s},' % (method.lua_name, "kite::" if method.handwritten else "", name))
        w.line("{nullptr, nullptr},")
        w.close(";")
        w.line()

    def register_groups(self):
        """[(register function, [items])] in the description's order; the module's own first."""
        groups = {self.mod.register_all: []}
        for item in self.mod.items:
            name = getattr(item, "register", None) or self.mod.register_all
            groups.setdefault(name, []).append(item)
        return list(groups.items())

    def emit_register(self, function, items):
        w = self.out
        classes = [item for item in items if hasattr(item, "methods")]
        w.open("int %s(lua_State* L)" % function)
        w.line("tolua_open(L);")
        if function == self.mod.register_all:
            # Requests and the like are reference counted: their class table's base.
            w.line('tolua_usertype(L, "kt.Ref");')
        for cls in classes:
            w.line('tolua_usertype(L, "%s");' % cls.name)
        w.line("tolua_module(L, nullptr, 0);")
        w.line("tolua_beginmodule(L, nullptr);")
        w.line('tolua_module(L, "%s", 0);' % self.mod.lua_module)
        w.line('tolua_beginmodule(L, "%s");' % self.mod.lua_module)
        for item in items:
            if hasattr(item, "methods"):
                base = self.names.base_type(item) if item.base else ""
                w.line('kite::luabinding::registerClassTable(L, "%s", "%s", "%s", k%sMethods, nullptr);'
                       % (item.name, item.name, base, item.name))
            else:
                for name, value in item.values:
                    w.line('tolua_constant(L, "%s", %s);' % (name, value))
        for cls in self.plain_result_classes():
            if cls in classes:
                w.line('kite::extrabinding::emptiedWhenDeleted<%s>("%s");'
                       % (self.names.qualify(cls.cpp), cls.name))
        w.line("tolua_endmodule(L);")
        w.line("tolua_endmodule(L);")
        w.line("return 1;")
        w.close()
        w.line()
        w.open("int %s(lua_State* L)" % function.replace("register_all_", "luaopen_"))
        w.line("return %s(L);" % function)
        w.close()
        w.line()

    def generate(self):
        mod = self.mod
        w = self.out
        w.line("// Generated by tools/bindgen from %s; `make bindings` rewrites it. Do not edit."
               % mod.source.rsplit("/", 1)[-1])
        w.line("// clang-format off")
        w.line()
        for header in mod.all_headers():
            w.line('#include "%s"' % header)
        w.line('#include "kite/scripting/lua-bindings/manual/ExtraBindingHelpers.h"')
        w.line('#include "kite/scripting/lua-bindings/manual/LuaBindingHelpers.h"')
        w.line('#include "kite/scripting/lua-bindings/manual/tolua_fix.h"')
        w.line()
        w.line("namespace {")
        w.line()
        for cls in mod.classes:
            for method in cls.methods:
                if not method.handwritten:
                    self.emit_binding(cls, method)
            self.emit_methods_table(cls)
        w.line("} // namespace")
        w.line()
        w.line("namespace kite {")
        w.line()
        for function, items in self.register_groups():
            self.emit_register(function, items)
        w.line("} // namespace kite")
        return w.text()
