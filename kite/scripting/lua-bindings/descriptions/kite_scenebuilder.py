# Script classes of the scene-builder reader (module "kt"): the animation manager of a loaded
# ".sbi" document and the reader itself. The hand-written module adds `load` to the reader and
# `setCallFuncForLuaCallbackNamed` to the manager.
#
# One row per Lua method in registration order. Sequences, sequence properties, loader libraries
# and the three target interfaces have no script class: their Lua type names refuse every value,
# nil included, so the methods taking them never reach the engine and `getSequences` leaves every
# sequence out of its table.
from description import Method

module(
    name="kite_scenebuilder",
    lua_module="kt",
    register_all="register_all_kite_scenebuilder",
    headers=[
        "kite/scripting/lua-bindings/generated/register_all_kite_scenebuilder.h",
        "kite/actions/Sequence.h",
        "kite/scene/Node.h",
        "kite/scripting/lua-bindings/manual/LuaValueFetch.h",
    ],
    position_prefix=True,
    cpp_namespace="scenebuilder",
    lua_types={
        "Node": "kt.Node",
        "Ref": "kt.Ref",
        "Sequence": "kt.Sequence",
        "::scenebuilder::SBSequence": "kt.SBSequence",
        "::scenebuilder::SBSequenceProperty": "kt.SBSequenceProperty",
    },
    order=["SBAnimationManager", "SBReader"],
)

cls("SBAnimationManager", "kite/editor-support/scene-builder/SBAnimationManager.h", base="kt.Ref", methods=[
    new(),
    method("moveAnimationsFromNode", "void(Node* fromNode, Node* toNode)"),
    method("setAutoPlaySequenceId", "void(int autoPlaySequenceId)"),
    method("getDocumentCallbackNames", "ValueVector()"),
    method("actionForSoundChannel", "Sequence*(nonnull ::scenebuilder::SBSequenceProperty* channel)"),
    method("setBaseValue", "void(const Value& value, Node* node, const std::string& propertyName)"),
    method("getDocumentOutletNodes", "Vector<Node*>()"),
    method("getLastCompletedSequenceName", "std::string()"),
    method("setRootNode", "void(Node* rootNode)"),
    method("runAnimationsForSequenceNamedTweenDuration", "void(const char* name, float tweenDuration)"),
    method("addDocumentOutletName", "void(const std::string& name)"),
    method("getSequences", "Vector<::scenebuilder::SBSequence*>()"),
    method("getRootContainerSize", "Size()"),
    method("setDocumentControllerName", "void(const std::string& name)"),
    method("setObject", "void(nonnull Ref* object, Node* node, const std::string& propertyName)"),
    method("getContainerSize", "Size(Node* node)"),
    method("actionForCallbackChannel", "Sequence*(nonnull ::scenebuilder::SBSequenceProperty* channel)"),
    method("getDocumentOutletNames", "ValueVector()"),
    method("addDocumentCallbackControlEvents", "void(int controlEvents)"),
    method("init", "bool()"),
    method("getKeyframeCallbacks", "ValueVector()"),
    method("getDocumentCallbackControlEvents", "ValueVector()"),
    method("setRootContainerSize", "void(const Size& rootContainerSize)"),
    method("runAnimationsForSequenceIdTweenDuration", "void(int sequenceId, float tweenDuration)"),
    method("getRunningSequenceName", "const char*()"),
    method("getAutoPlaySequenceId", "int()"),
    method("addDocumentCallbackName", "void(const std::string& name)"),
    method("getRootNode", "Node*()"),
    method("addDocumentOutletNode", "void(nonnull Node* node)"),
    method("getSequenceDuration", "float(const char* name)"),
    method("addDocumentCallbackNode", "void(nonnull Node* node)"),
    method("runAnimationsForSequenceNamed", "void(const char* name)"),
    method("getSequenceId", "int(const char* name)"),
    method("getDocumentCallbackNodes", "Vector<Node*>()"),
    method("setSequences", "void(const Vector<::scenebuilder::SBSequence*>& sequences)"),
    method("debug", "void()"),
    method("getDocumentControllerName", "std::string()"),
])

# The reader's constructors: a sub-reader of another reader, four forms whose arguments no script
# value is, and the default one. A call no form takes reports the count 0.
reader_new = Method("constructor", "new", [
    form("void(nonnull SBReader* parent)"),
    form("void(unconvertible library)"),
    form("void(unconvertible library, unconvertible assigner)"),
    form("void(unconvertible library, unconvertible assigner, unconvertible resolver)"),
    form("void(unconvertible library, unconvertible assigner, unconvertible resolver, unconvertible listener)"),
    form("void()"),
], count=0)

cls("SBReader", "kite/editor-support/scene-builder/SBReader.h", base="kt.Ref", methods=[
    reader_new,
    method("addOwnerOutletName", "void(const std::string& name)"),
    method("getOwnerCallbackNames", "ValueVector()"),
    method("addDocumentCallbackControlEvents", "void(int controlEvents)"),
    method("setSBRootPath", "void(const char* rootPath)"),
    method("addOwnerOutletNode", "void(Node* node)"),
    method("getOwnerCallbackNodes", "Vector<Node*>()"),
    method("readSoundKeyframesForSeq", "bool(nonnull ::scenebuilder::SBSequence* sequence)"),
    method("getSBRootPath", "std::string()"),
    method("getOwnerCallbackControlEvents", "ValueVector()"),
    method("getOwnerOutletNodes", "Vector<Node*>()"),
    method("readUTF8", "std::string()"),
    method("addOwnerCallbackControlEvents", "void(int controlEvents)"),
    method("getOwnerOutletNames", "ValueVector()"),
    method("setActionManager", "void(SBAnimationManager* animationManager)", op="setAnimationManager"),
    method("readCallbackKeyframesForSeq", "bool(nonnull ::scenebuilder::SBSequence* sequence)"),
    method("getAnimationManagersForNodes", "Vector<SBAnimationManager*>()"),
    method("getNodesWithAnimationManagers", "Vector<Node*>()"),
    method("getActionManager", "SBAnimationManager*()", op="getAnimationManager"),
    static("setResolutionScale", "void(float scale)"),
])
