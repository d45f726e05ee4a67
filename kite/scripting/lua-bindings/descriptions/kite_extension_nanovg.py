# Script classes of the vector-drawing nodes, in the module "kt". Their instance methods return
# no value; errors use the usual texts, after the calling line's position. drawPoints,
# drawPolygon, drawSolidPolygon and setPoints take arrays of points and are hand-written
# (lua_kite_nanovg_manual.cpp).

module(
    name="kite_extension_nanovg",
    lua_module="kt",
    register_all="register_all_kite_extension_nanovg",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_extension_nanovg.h"],
    position_prefix=True,
    void_returns_nothing=True,
    order="NVGNode NVGDrawNode".split(),
)

cls("NVGNode", "kite/scene/vector/NVGNode.h", base="kt.Node", cpp="extension::NVGNode", methods=[])

cls("NVGDrawNode", "kite/scene/vector/NVGDrawNode.h", base="NVGNode", cpp="extension::NVGDrawNode",
    methods=[
        # Angles from the x axis turn clockwise on the screen, as the vector library's y runs down.
        method("drawArc", "void(const Vec2& center, float radius, float startAngle, float endAngle,"
               " int direction, const Color4F& color)",
               units={"startAngle": CLOCKWISE_DEGREES, "endAngle": CLOCKWISE_DEGREES, "direction": "extension::NVGwinding"}),
        method("drawLine", "void(const Vec2& origin, const Vec2& destination, const Color4F& color)"),
        method("drawRect", [
            "void(const Vec2& p1, const Vec2& p2, const Vec2& p3, const Vec2& p4, const Color4F& color)",
            "void(const Vec2& origin, const Vec2& destination, const Color4F& color)",
            "void(const Rect& rect, const Color4F& color)",
        ], count=5),
        method("setLineColor", "void(const Color4F& color)"),
        method("drawSolidCircle", "void(const Vec2& center, float radius, const Color4F& color)"),
        method("setLineWidth", "void(float width)"),
        method("drawDot", "void(const Vec2& center, float radius, const Color4F& color)"),
        method("setOpacityf", "void(float opacity)"),
        method("addPoint", "void(const Vec2& point)"),
        method("setFillColor", "void(const Color4F& color)"),
        method("drawCircle", [
            "void(const Vec2& center, float radius, const Color4F& color)",
            # The two scale numbers only count: the engine draws the same circle.
            form("void(const Vec2& center, float radius, float angle, unsigned int segments,"
                 " bool drawLineToCenter, float scaleX, float scaleY, const Color4F& color)",
                 call="{self}->drawCircle({0}, {1}, {2}, {3}, {4}, {7})"),
        ], count=8, units={"angle": "radians, not read: the circle is whole"}),
        method("drawQuadBezier", "void(const Vec2& origin, const Vec2& control,"
               " const Vec2& destination, const Color4F& color)"),
        method("setColor", "void(const Color4F& color)"),
        method("clear", "void()"),
        method("drawSolidRect", "void(const Vec2& origin, const Vec2& destination, const Color4F& color)"),
        method("drawPoint", "void(const Vec2& position, const Color4F& color)"),
        method("drawCubicBezier", "void(const Vec2& origin, const Vec2& control1,"
               " const Vec2& control2, const Vec2& destination, const Color4F& color)"),
        method("setRadius", "void(float radius)"),
        method("setFill", "void(bool fill)"),
        static("create", "extension::NVGDrawNode*()"),
    ])
