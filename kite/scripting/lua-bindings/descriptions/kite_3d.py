# Script classes of the 3D nodes, in the module "kt": models and their meshes, skeletons and
# bones, skeletal animations and the action that plays them, attach nodes, billboards and the
# model cache.
#
# One row per Lua method in registration order. The two-number setBlendFunc, getAABB and the
# background load of a model, which calls a Lua function, are hand-written
# (lua_kite_3d_manual.cpp), as are the box and ray value classes. Indexes outside a sprite's
# meshes, a skeleton's roots or a mesh's attributes give nil without reaching the engine, whose
# accessors do not check them. Bones have no methods: they travel between the skeleton's look-ups,
# getBoneIndex and kt.AttachNode:create. The cache is not reference counted: getInstance hands it
# out as plain user data, which destroyInstance empties.

module(
    name="kite_3d",
    lua_module="kt",
    register_all="register_all_kite_3d",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_3d.h",
        "kite/scripting/lua-bindings/manual/Lua3DGuards.h",
        "kite/render/Texture2D.h",
    ],
    position_prefix=True,
    lua_types={"Texture2D": "kt.Texture2D"},
    order="""Animate3D Sprite3D AttachNode Sprite3DCache BillBoard Animation3D Skeleton3D Mesh
        Bone3D""".split(),
)

# The engine takes the billboard mode as its enumeration; scripts give its number.
MODE = "static_cast<kite::BillBoard::Mode>({%d})"

cls("Animate3D", "kite/actions/Animate3D.h", base="kt.ActionInterval",
    includes=["kite/3d/Animation3D.h"], methods=[
    method("getSpeed", "float()"),
    method("setWeight", "void(float weight)"),
    method("getOriginInterval", "float()"),
    method("setSpeed", "void(float speed)"),
    method("setOriginInterval", "void(float interval)"),
    method("getWeight", "float()"),
    # An action without its animation could not play: nil is refused.
    static("create", [
        "Animate3D*(nonnull Animation3D* animation)",
        "Animate3D*(nonnull Animation3D* animation, float fromTime, float duration)",
    ], count=1),
    static("getTransitionTime", "float()"),
    static("createWithFrames", "Animate3D*(nonnull Animation3D* animation, int startFrame, int endFrame, "
                               "float frameRate = 30.0f)"),
    static("setTransitionTime", "void(float transTime)"),
])

cls("Sprite3D", "kite/3d/Sprite3D.h", base="kt.Node",
    includes=["kite/3d/AttachNode.h", "kite/3d/Mesh.h", "kite/3d/Skeleton3D.h"], methods=[
    method("isForceDepthWrite", "bool()"),
    method("setCullFaceEnabled", "void(bool enable)"),
    # A user data is a texture first; a string or a number then names an image file.
    method("setTexture", [
        "void(nonnull Texture2D* texture)",
        "void(const std::string& texFile)",
    ], count=1),
    method("getLightMask", "unsigned int()"),
    method("removeAllAttachNode", "void()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("getMesh", "Mesh*()", call="kite::luabinding::firstMesh(*{self})"),
    method("setCullFace", "void(unsigned int cullFace)"),
    method("setLightMask", "void(unsigned int mask)"),
    method("getBlendFunc", "BlendFunc()"),
    method("getMeshCount", "ssize_t()"),
    method("removeAttachNode", "void(const std::string& boneName)"),
    method("getSkeleton", "Skeleton3D*()", call="kite::luabinding::skeletonOf(*{self})"),
    method("getMeshByIndex", "Mesh*(int index)", call="kite::luabinding::meshAt(*{self}, {0})"),
    method("setForceDepthWrite", "void(bool value)"),
    method("getMeshByName", "Mesh*(const std::string& name)"),
    method("getAttachNode", "AttachNode*(const std::string& boneName)"),
    static("create", [
        "Sprite3D*()",
        "Sprite3D*(const std::string& modelPath, const std::string& texturePath)",
        "Sprite3D*(const std::string& modelPath)",
    ], count=2),
])

# An attach node always follows a bone: nil is refused.
cls("AttachNode", "kite/3d/AttachNode.h", base="kt.Node", includes=["kite/3d/Bone3D.h"], methods=[
    static("create", "AttachNode*(nonnull Bone3D* bone)"),
])

cls("Sprite3DCache", "kite/3d/Sprite3DCache.h", base="", methods=[
    method("removeSprite3DData", "void(const std::string& key)"),
    method("removeAllSprite3DData", "void()"),
    static("destroyInstance", "void()"),
    static("getInstance", "Sprite3DCache*()"),
])

# With one argument a string or a number is always a file name: the (mode) form is reached only
# by a value that names no file, which no number does.
cls("BillBoard", "kite/3d/BillBoard.h", base="kt.Sprite", methods=[
    method("getMode", "int()", call="static_cast<int>({self}->getMode())"),
    method("setMode", "void(int mode)", call="{self}->setMode(%s)" % (MODE % 0)),
    static("create", [
        form("BillBoard*()"),
        form("BillBoard*(const std::string& filename)"),
        form("BillBoard*(int mode)", call="{cls}::create(%s)" % (MODE % 0)),
        form("BillBoard*(const std::string& filename, int mode)",
             call="{cls}::create({0}, %s)" % (MODE % 1)),
        form("BillBoard*(const std::string& filename, const Rect& rect)"),
        form("BillBoard*(const std::string& filename, const Rect& rect, int mode)",
             call="{cls}::create({0}, {1}, %s)" % (MODE % 2)),
    ], count=2),
    static("createWithTexture", "BillBoard*(nonnull Texture2D* texture, int mode = 0)",
           call="{cls}::createWithTexture({0}, %s)" % (MODE % 1)),
])

cls("Animation3D", "kite/3d/Animation3D.h", base="kt.Ref", methods=[
    method("getDuration", "float()"),
    static("create", "Animation3D*(const std::string& filename, const std::string& animationName = \"\")"),
])

cls("Skeleton3D", "kite/3d/Skeleton3D.h", base="kt.Ref", includes=["kite/3d/Bone3D.h"], methods=[
    method("getBoneByName", "Bone3D*(const std::string& name)"),
    method("getRootBone", "Bone3D*(int index)", call="kite::luabinding::rootBoneAt(*{self}, {0})"),
    method("updateBoneMatrix", "void()"),
    method("getBoneByIndex", "Bone3D*(unsigned int index)"),
    method("getRootCount", "ssize_t()"),
    method("getBoneIndex", "int(Bone3D* bone)"),
    method("getBoneCount", "ssize_t()"),
])

cls("Mesh", "kite/3d/Mesh.h", base="kt.Ref", methods=[
    method("getMeshVertexAttribCount", "ssize_t()"),
    method("setTexture", [
        "void(nonnull Texture2D* texture)",
        "void(const std::string& path)",
    ], count=1),
    method("getTexture", "Texture2D*()"),
    method("getName", "std::string()"),
    method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
    method("getVertexSizeInBytes", "int()"),
    method("getBlendFunc", "BlendFunc()"),
    method("getMeshVertexAttribute", "std::optional<kite::luabinding::VertexAttribResult>(int index)",
           call="kite::luabinding::vertexAttribAt(*{self}, {0})"),
    method("isVisible", "bool()"),
    method("setVisible", "void(bool visible)"),
])

cls("Bone3D", "kite/3d/Bone3D.h", base="kt.Ref", methods=[])
