"""The script methods written by hand (kite/scripting/lua-bindings/manual/), as the Lua API
reference shows them beside the generated ones (apidocs.py).

The generator knows nothing of these: they take Lua functions, tables of any length or any number
of arguments. Each is written here as its Lua call forms and what each gives back, from its source.
The test LuaApiReference checks the reference against the classes a running engine registers, so a
hand-written method added or removed without its row here fails it.
"""

# Classes registered by hand: Lua type -> (base Lua type, engine class, header).
CLASSES = {
    "kt.GLNode": ("kt.Node", "GLNode", "kite/scripting/lua-bindings/manual/GLNode.h"),
    "kt.XMLHttpRequest": ("kt.Ref", "LuaMinXmlHttpRequest",
                          "kite/scripting/lua-bindings/manual/LuaMinXmlHttpRequest.h"),
    "kt.WebSocket": (None, "LuaWebSocket", "kite/scripting/lua-bindings/manual/LuaWebSocket.h"),
    "kt.SBProxy": ("kt.Layer", "SBProxy", "kite/scripting/lua-bindings/manual/SBProxy.h"),
    "kts.CustomGUIReader": ("kt.Ref", "CustomGUIReader",
                            "kite/scripting/lua-bindings/manual/CustomGUIReader.h"),
    "kt.AABB": (None, "AABB", "kite/runtime/AABB.h"),
    "kt.OBB": (None, "OBB", "kite/3d/OBB.h"),
    "kt.Ray": (None, "Ray", "kite/3d/Ray.h"),
}

# Lua type -> [(method, [(call, result)])]; a result of None gives nothing back. In a call or a
# result, "{handler:NAME}" is the number of the handler type NAME (ScriptHandlerType), read from
# its header, "{handler:NAME-BASE}" its offset from the type BASE, and "{handler}" links the
# table of handler types; "integer (Enumeration)" links the enumeration's numbers.


def _listener(cls, handler, types):
    """An event listener's creator, handler registration (the handler's signature and the types it
    is registered under) and clone."""
    return [
        ("create", [("kt.%s:create()" % cls, "`kt.%s`" % cls)]),
        ("registerScriptHandler", [("obj:registerScriptHandler(handler: %s, type: integer (%s){handler})"
                                    % (handler, types), None)]),
        ("clone", [("obj:clone()", "`kt.%s or nil`" % cls)]),
    ]


def _creator(cls, *forms):
    return [("create", [("kt.%s:create(%s)" % (cls, args), "`kt.%s or nil`" % cls) for args in forms])]


_LAYER_SWITCHES = [
    ("setTouchEnabled", "enabled: boolean"), ("setSwallowsTouches", "swallow: boolean"),
    ("setKeyboardEnabled", "enabled: boolean"), ("setAccelerometerEnabled", "enabled: boolean"),
    ("setAccelerometerInterval", "seconds: number"), ("setTouchMode", "mode: integer"),
]
_LAYER_QUERIES = [
    ("isTouchEnabled", "boolean"), ("isSwallowsTouches", "boolean"), ("isKeyboardEnabled", "boolean"),
    ("isAccelerometerEnabled", "boolean"), ("getTouchMode", "integer"),
]
_NODE_TOUCH_SWITCHES = ["setTouchEnabled", "setTouchSwallowEnabled", "setTouchCaptureEnabled"]
_NODE_TOUCH_QUERIES = ["isTouchEnabled", "isTouchSwallowEnabled", "isTouchCaptureEnabled"]

_POINTS = "points: {{x, y}, ...}, count: integer"
_POINT_LIST = "points: {{x, y}, ...}"
_MATERIAL = "{density, restitution, friction}"
_COLOR = "{r, g, b, a} (0-1)"

METHODS = {
    # Its fields are properties: responseType, withCredentials and timeout (read and written);
    # readyState, status, statusText, responseText and response (read only).
    "kt.XMLHttpRequest": [
        ("new", [("kt.XMLHttpRequest:new()", "`kt.XMLHttpRequest`")]),
        ("open", [("obj:open(method: string, url: string, async: boolean = true)", None)]),
        ("send", [("obj:send(body: string = nil)", None)]),
        ("abort", [("obj:abort()", None)]),
        ("setRequestHeader", [("obj:setRequestHeader(field: string, value: string)", None)]),
        ("getAllResponseHeaders", [("obj:getAllResponseHeaders()", "`string`")]),
        ("getResponseHeader", [("obj:getResponseHeader(name: string)", "`string or nil`")]),
        ("registerScriptHandler", [("obj:registerScriptHandler(handler: function(event: string))", None)]),
        ("unregisterScriptHandler", [("obj:unregisterScriptHandler()", None)]),
    ],
    # Lua owns a socket: collecting it closes the connection. Handler types: 0 open, 1 message (a
    # string for text, an array of byte values for binary), 2 close, 3 error.
    "kt.WebSocket": [
        ("create", [("kt.WebSocket:create(url: string)", "`kt.WebSocket`")]),
        ("createByAProtocol", [("kt.WebSocket:createByAProtocol(url: string, protocol: string)",
                                "`kt.WebSocket`")]),
        ("createByProtocolArray", [("kt.WebSocket:createByProtocolArray(url: string, protocols: KTArray)",
                                    "`kt.WebSocket`")]),
        ("getReadyState", [("obj:getReadyState()", "`integer` (0 connecting, 1 open, 2 closing, 3 closed)")]),
        ("close", [("obj:close()", None)]),
        ("sendString", [("obj:sendString(data: string)", None)]),
        ("registerScriptHandler", [("obj:registerScriptHandler(handler: function(data), type: integer "
                                    "({handler:WEBSOCKET_OPEN-WEBSOCKET_OPEN} open, "
                                    "{handler:WEBSOCKET_MESSAGE-WEBSOCKET_OPEN} message, "
                                    "{handler:WEBSOCKET_CLOSE-WEBSOCKET_OPEN} close, "
                                    "{handler:WEBSOCKET_ERROR-WEBSOCKET_OPEN} error){handler})", None)]),
        ("unregisterScriptHandler", [("obj:unregisterScriptHandler(type: integer)", None)]),
    ],
    "kt.GLNode": [
        ("create", [("kt.GLNode:create()", "`kt.GLNode`")]),
        ("setShaderProgram", [("obj:setShaderProgram(program: kt.GLProgram or nil)", None)]),
        ("registerScriptDrawHandler", [("obj:registerScriptDrawHandler(handler: function(transform, flags))",
                                        None)]),
        ("unregisterScriptDrawHandler", [("obj:unregisterScriptDrawHandler()", None)]),
    ],
    "kt.Node": [
        ("registerScriptHandler", [("obj:registerScriptHandler(handler: function(event: string))", None)]),
        ("unregisterScriptHandler", [("obj:unregisterScriptHandler()", None)]),
        ("scheduleUpdateWithPriorityLua", [("obj:scheduleUpdateWithPriorityLua(update: function(dt), "
                                            "priority: integer)", None)]),
        ("unscheduleUpdate", [("obj:unscheduleUpdate()", None)]),
        ("getPosition", [("obj:getPosition()", "`x, y` (two numbers)")]),
        ("setContentSize", [("obj:setContentSize(size: {width, height})", "`self`"),
                            ("obj:setContentSize(width: number, height: number)", "`self`")]),
        ("setAnchorPoint", [("obj:setAnchorPoint(point: {x, y})", "`self`"),
                            ("obj:setAnchorPoint(x: number, y: number)", "`self`")]),
        ("enumerateChildren", [("obj:enumerateChildren(name: string, visit: function(node): boolean)",
                                "`self`")]),
        ("setAdditionalTransform", [("obj:setAdditionalTransform(transform: {a, b, c, d, tx, ty})", "`self`"),
                                    ("obj:setAdditionalTransform(matrix: {16 numbers})", "`self`")]),
        ("setRotationQuat", [("obj:setRotationQuat(rotation: {x, y, z, w})", "`self`")]),
        ("setPhysicsBody", [("obj:setPhysicsBody(body: kt.PhysicsBody or nil)", "`self`")]),
        ("getPhysicsBody", [("obj:getPhysicsBody()", "`kt.PhysicsBody or nil`")]),
        ("removeFromPhysicsWorld", [("obj:removeFromPhysicsWorld()", "`self`")]),
        ("removeTouchEvent", [("obj:removeTouchEvent()", "`self`")]),
        ("getCascadeBoundingBox", [("obj:getCascadeBoundingBox()", "`{x, y, width, height}`")]),
        ("setTouchMode", [("obj:setTouchMode(mode: integer)", None)]),
        ("getTouchMode", [("obj:getTouchMode()", "`integer`")]),
    ] + [(name, [("obj:%s(enabled: boolean)" % name, None)]) for name in _NODE_TOUCH_SWITCHES]
      + [(name, [("obj:%s()" % name, "`boolean`")]) for name in _NODE_TOUCH_QUERIES],
    "kt.Scene": [
        ("createWithPhysics", [("kt.Scene:createWithPhysics()", "`kt.Scene or nil`")]),
        ("getPhysicsWorld", [("obj:getPhysicsWorld()", "`kt.PhysicsWorld or nil`")]),
    ],
    "kt.Application": [("isIOS64bit", [("obj:isIOS64bit()", "`boolean`")])],
    "kt.Camera": [("unproject", [
        ("obj:unproject(viewport: {width, height}, source: {x, y, z}, destination: {x, y, z})", "`{x, y, z}`"),
        ("obj:unproject(point: {x, y, z})", "`{x, y, z}`")])],
    "kt.GLView": [("getAllTouches", [("obj:getAllTouches()", "`{kt.Touch, ...}`")])],
    "kt.Layer": [
        ("registerScriptTouchHandler", [("obj:registerScriptTouchHandler(handler: function(phase: string, x, y), "
                                         "[multiTouch: boolean], [priority: integer], [swallow: boolean])",
                                         None)]),
        ("unregisterScriptTouchHandler", [("obj:unregisterScriptTouchHandler()", None)]),
        ("registerScriptKeypadHandler", [("obj:registerScriptKeypadHandler(handler: function(event: string))",
                                          None)]),
        ("unregisterScriptKeypadHandler", [("obj:unregisterScriptKeypadHandler()", None)]),
        ("registerScriptAccelerateHandler", [("obj:registerScriptAccelerateHandler(handler: "
                                              "function(x, y, z, timestamp))", None)]),
        ("unregisterScriptAccelerateHandler", [("obj:unregisterScriptAccelerateHandler()", None)]),
    ] + [(name, [("obj:%s(%s)" % (name, args), None)]) for name, args in _LAYER_SWITCHES]
      + [(name, [("obj:%s()" % name, "`%s`" % result)]) for name, result in _LAYER_QUERIES],
    "kt.LayerMultiplex": [("create", [("kt.LayerMultiplex:create(layer: kt.Layer, ...)",
                                       "`kt.LayerMultiplex or nil`")])],
    "kt.Scheduler": [
        ("scheduleScriptFunc", [("obj:scheduleScriptFunc(tick: function(dt), interval: number, paused: boolean)",
                                 "`integer` (the entry id)")]),
        ("unscheduleScriptEntry", [("obj:unscheduleScriptEntry(entry: integer)", None)]),
    ],
    "kt.CallFunc": [("create", [("kt.CallFunc:create(handler: function(target, data), [data: table])",
                                 "`kt.CallFunc`")])],
    "kt.Sequence": [("create", [("kt.Sequence:create(action: kt.FiniteTimeAction, ...)", "`kt.Sequence or nil`"),
                                ("kt.Sequence:create(actions: {kt.FiniteTimeAction, ...})", "`kt.Sequence or nil`")])],
    "kt.Spawn": [("create", [("kt.Spawn:create(action: kt.FiniteTimeAction, ...)", "`kt.Spawn or nil`"),
                             ("kt.Spawn:create(actions: {kt.FiniteTimeAction, ...})", "`kt.Spawn or nil`")])],
    "kt.CardinalSplineBy": _creator("CardinalSplineBy", "duration: number, points: {{x, y}, ...}, tension: number"),
    "kt.CatmullRomBy": _creator("CatmullRomBy", "duration: number, points: {{x, y}, ...}"),
    "kt.CatmullRomTo": _creator("CatmullRomTo", "duration: number, points: {{x, y}, ...}"),
    "kt.BezierBy": _creator("BezierBy", "duration: number, points: {control1, control2, end}"),
    "kt.BezierTo": _creator("BezierTo", "duration: number, points: {control1, control2, end}"),
    "kt.ActionCamera": [("reverse", [("obj:reverse()", "`kt.ActionCamera or kt.ActionInterval`")])],
    "kt.GridAction": [("reverse", [("obj:reverse()", "`kt.GridAction or kt.ActionInterval`")])],
    "kt.OrbitCamera": [("sphericalRadius", [("obj:sphericalRadius(radius: number, zenith: number, "
                                             "azimuth: number)", "`radius, zenith, azimuth` (the eye's, whatever the arguments: "
                                             "the zenith in radians from the z axis, the azimuth in "
                                             "counter-clockwise radians from the x axis)")])],
    "kt.Console": [
        ("wait", [("obj:wait(seconds: integer)", None)]),
        ("send", [("obj:send(client: integer, text: string)", None)]),
        ("addCommand", [("obj:addCommand({name = string, help = string}, handler: function(client, args))",
                         None)]),
    ],
    "kt.DrawNode": [
        ("drawPolygon", [("obj:drawPolygon(%s, fill: %s, borderWidth: number, border: %s)"
                          % (_POINTS, _COLOR, _COLOR), None)]),
        ("drawSolidPoly", [("obj:drawSolidPoly(%s, color: %s)" % (_POINTS, _COLOR), None)]),
        ("drawPoints", [("obj:drawPoints(%s, color: %s)" % (_POINTS, _COLOR), None)]),
        ("drawPoly", [("obj:drawPoly(%s, closed: boolean, color: %s)" % (_POINTS, _COLOR), None)]),
        ("drawCardinalSpline", [("obj:drawCardinalSpline(points: {{x, y}, ...}, tension: number, "
                                 "segments: integer, color: %s)" % _COLOR, None)]),
        ("drawCatmullRom", [("obj:drawCatmullRom(points: {{x, y}, ...}, segments: integer, color: %s)"
                             % _COLOR, None)]),
    ],
    "kt.NVGDrawNode": [
        ("drawPoints", [("obj:drawPoints(%s, color: %s)" % (_POINTS, _COLOR), None)]),
        ("drawPolygon", [("obj:drawPolygon(%s, closed: boolean, color: %s)" % (_POINTS, _COLOR), None)]),
        ("drawSolidPolygon", [("obj:drawSolidPolygon(%s, color: %s)" % (_POINTS, _COLOR), None)]),
        ("setPoints", [("obj:setPoints(%s)" % _POINTS, None)]),
    ],
    "kt.FileUtils": [("getStringFromFile", [("obj:getStringFromFile(path: string)", "`string or nil`")])],
    "kt.UserDefault": [("getInstance", [("kt.UserDefault:getInstance()", "`kt.UserDefault`")])],
    "kt.GLProgram": [
        ("create", [("kt.GLProgram:create(vertexFile: string, fragmentFile: string)", "`kt.GLProgram or nil`")]),
        ("getProgram", [("obj:getProgram()", "`integer`")]),
        ("getUniform", [("obj:getUniform(name: string)", "`{location, size, type} or nil`")]),
        ("getVertexAttrib", [("obj:getVertexAttrib(name: string)", "`{index, size, type} or nil`")]),
        ("setUniformLocationF32", [("obj:setUniformLocationF32(location: integer, value: number, ...)",
                                    None)]),
    ] + [("setUniformLocationWith%s" % kind, [("obj:setUniformLocationWith%s(location: integer, "
                                                "values: {number, ...}, count: integer)" % kind, "`self`")])
         for kind in ("Matrix2fv", "Matrix3fv", "Matrix4fv", "2iv", "3iv", "4iv")],
    "kt.GLProgramState": [("setVertexAttribPointer", [
        ("obj:setVertexAttribPointer(name: string, size: integer, type: integer, normalized: boolean, "
         "stride: integer, offset: number)", "`self`"),
        ("obj:setVertexAttribPointer(name: string, size: integer, type: integer, normalized: boolean, "
         "stride: integer, data: {number, ...}, length: integer)", "`self`")])],
    "kt.Texture2D": [("setTexParameters", [("obj:setTexParameters(minFilter: integer, magFilter: integer, "
                                            "wrapS: integer, wrapT: integer)", None)])],
    "kt.Label": [("createWithTTF", [
        ("kt.Label:createWithTTF(text: string, fontFile: string, size: number, [dimensions: {width, height}], "
         "[hAlignment: integer], [vAlignment: integer])", "`kt.Label or nil`"),
        ("kt.Label:createWithTTF(config: {fontFilePath, fontSize, ...}, text: string, [alignment: integer], "
         "[maxLineWidth: integer])", "`kt.Label or nil`")])],
    "kt.MenuItem": [
        ("registerScriptTapHandler", [("obj:registerScriptTapHandler(handler: function(tag, item))", None)]),
        ("unregisterScriptTapHandler", [("obj:unregisterScriptTapHandler()", None)]),
    ],
    "kt.MenuItemImage": _creator("MenuItemImage", "", "normal: string, selected: string",
                                 "normal: string, selected: string, disabled: string"),
    "kt.MenuItemLabel": _creator("MenuItemLabel", "label: kt.Node"),
    "kt.MenuItemFont": _creator("MenuItemFont", "text: string"),
    "kt.MenuItemSprite": _creator("MenuItemSprite", "normal: kt.Node, selected: kt.Node, [disabled: kt.Node]"),
    "kt.MenuItemToggle": _creator("MenuItemToggle", "item: kt.MenuItem, ..."),
    "kt.Menu": [
        ("create", [("kt.Menu:create([item: kt.MenuItem, ...])", "`kt.Menu or nil`")]),
        ("alignItemsInRows", [("obj:alignItemsInRows(count: integer, ...)", None)]),
        ("alignItemsInColumns", [("obj:alignItemsInColumns(count: integer, ...)", None)]),
    ],
    "kt.EventListenerKeyboard": _listener(
        "EventListenerKeyboard", "function(keyCode: integer (EventKeyboard::KeyCode), event: kt.EventKeyboard)",
        "{handler:EVENT_KEYBOARD_PRESSED} pressed, {handler:EVENT_KEYBOARD_RELEASED} released"),
    "kt.EventListenerMouse": _listener(
        "EventListenerMouse", "function(event: kt.EventMouse)",
        "{handler:EVENT_MOUSE_DOWN} down, {handler:EVENT_MOUSE_UP} up, {handler:EVENT_MOUSE_MOVE} move, "
        "{handler:EVENT_MOUSE_SCROLL} scroll"),
    "kt.EventListenerTouchOneByOne": _listener(
        "EventListenerTouchOneByOne",
        "function(touch: kt.Touch, event: kt.EventTouch): boolean (true at began claims the touch)",
        "{handler:EVENT_TOUCH_BEGAN} began, {handler:EVENT_TOUCH_MOVED} moved, {handler:EVENT_TOUCH_ENDED} "
        "ended, {handler:EVENT_TOUCH_CANCELLED} cancelled"),
    "kt.EventListenerTouchAllAtOnce": _listener(
        "EventListenerTouchAllAtOnce", "function(touches: {kt.Touch, ...}, event: kt.EventTouch)",
        "{handler:EVENT_TOUCHES_BEGAN} began, {handler:EVENT_TOUCHES_MOVED} moved, "
        "{handler:EVENT_TOUCHES_ENDED} ended, {handler:EVENT_TOUCHES_CANCELLED} cancelled"),
    "kt.EventListenerCustom": [("create", [("kt.EventListenerCustom:create(eventName: string, "
                                            "handler: function(event: kt.EventCustom))", "`kt.EventListenerCustom or nil`")])],
    "kt.EventListenerAcceleration": [("create", [("kt.EventListenerAcceleration:create(handler: "
                                                  "function(event: kt.EventAcceleration, x, y, z, timestamp))",
                                                  "`kt.EventListenerAcceleration or nil`")])],
    "kt.Control": [
        ("registerControlEventHandler",
         [("obj:registerControlEventHandler(handler: function(control, events: integer (extension::ControlEvent)), "
           "events: integer (extension::ControlEvent))", None)]),
        ("unregisterControlEventHandler", [("obj:unregisterControlEventHandler(events: integer "
                                            "(extension::ControlEvent))", None)]),
    ],
    "kt.ScrollView": [
        ("setDelegate", [("obj:setDelegate()", None)]),
        ("registerScriptHandler",
         [("obj:registerScriptHandler(handler: function(empty: string), kind: integer "
           "({handler:SCROLLVIEW_SCROLL-SCROLLVIEW_SCROLL} scrolled, {handler:SCROLLVIEW_ZOOM-SCROLLVIEW_SCROLL} "
           "zoomed){handler})", None)]),
        ("unregisterScriptHandler", [("obj:unregisterScriptHandler(kind: integer)", None)]),
    ],
    # The pool handle keeps the system alive; getActiveDataList() on it gives an array of
    # {position = {x, y, z}, color = {r, g, b, a}, width, height, depth}, one per live particle.
    "kt.ParticleSystem3D": [
        ("getParticlePool", [("obj:getParticlePool()", "`kt.ParticlePool`")]),
    ],
    "kt.TableView": [
        ("setDelegate", [("obj:setDelegate()", None)]),
        ("setDataSource", [("obj:setDataSource()", None)]),
        ("create", [("kt.TableView:create(viewSize: Size, container?: kt.Node)", "`kt.TableView or nil`")]),
        ("registerScriptHandler",
         [("obj:registerScriptHandler(handler: function(table, [cell or index]), kind: integer "
           "(the handler type less {handler:SCROLLVIEW_SCROLL}){handler})", None)]),
        ("unregisterScriptHandler", [("obj:unregisterScriptHandler(kind: integer)", None)]),
    ],
    # Kinds: 0 progress (percent), 1 success (no argument), 2 error (code).
    "kt.AssetsManager": [
        ("setDelegate", [("obj:setDelegate(handler: function([value]), kind: integer "
                         "(the handler type less {handler:ASSETSMANAGER_PROGRESS}){handler})", None)]),
    ],
    "kt.EventListenerAssetsManagerEx": [
        ("create", [("kt.EventListenerAssetsManagerEx:create(manager: kt.AssetsManagerEx, handler: function(event))",
                     "`kt.EventListenerAssetsManagerEx or nil`")]),
    ],
    "kt.EventListenerFocus": [
        ("create", [("kt.EventListenerFocus:create()", "`kt.EventListenerFocus`")]),
        ("registerScriptHandler", [("obj:registerScriptHandler(handler: function(lost, gained))", None)]),
        ("clone", [("obj:clone()", "`kt.EventListenerFocus or nil`")]),
    ],
    "kt.TextureCache": [("addImageAsync", [("obj:addImageAsync(path: string, loaded: function(texture))",
                                            None)])],
    "kt.SpriteBatchNode": [("getDescendants", [("obj:getDescendants()", "`{kt.Sprite, ...}`")])],
    "kt.TMXTiledMap": [("getPropertiesForGID", [("obj:getPropertiesForGID(gid: integer)", "`table or nil`")])],
    "kt.TMXLayer": [
        ("getTileGIDAt", [("obj:getTileGIDAt(tile: {x, y})", "`gid, 0`"),
                          ("obj:getTileGIDAt(tile: {x, y}, flags: integer)", "`gid, flags`")]),
        ("setTiles", [("obj:setTiles(gids: {integer, ...})", None)]),
    ],
    "ktexp.AudioEngine": [("setFinishCallback", [("ktexp.AudioEngine:setFinishCallback(audioId: integer, "
                                                  "handler: function(audioId, filePath))", None)])],
    "ktexp.VideoPlayer": [("addEventListener", [("obj:addEventListener(handler: function(player, "
                                                 "event: integer (experimental::ui::VideoPlayer::EventType)))",
                                                 None)])],
    "ktexp.TMXLayer": [("getTileGIDAt", [("obj:getTileGIDAt(tile: {x, y})", "`gid, 0`"),
                                         ("obj:getTileGIDAt(tile: {x, y}, flags: integer)", "`gid, flags`")])],
    "kt.CSLoader": [("createTimeline", [("kt.CSLoader:createTimeline(fileName: string)",
                                         "`kts.ActionTimeline or nil`")])],
    "kt.SBProxy": [
        ("create", [("kt.SBProxy:create()", "`kt.SBProxy`")]),
        ("createSBReader", [("obj:createSBReader()", "`kt.SBReader`")]),
        ("readSBFromFile", [("obj:readSBFromFile(fileName: string, reader: kt.SBReader)", "`kt.Node or nil`"),
                            ("obj:readSBFromFile(fileName: string, reader: kt.SBReader, ownedByProxy: boolean)",
                             "`kt.Node or nil`")]),
        ("getNodeTypeName", [("obj:getNodeTypeName(node: kt.Node)", "`string or nil`")]),
        ("setCallback", [("obj:setCallback(node: kt.Node, handler: function)", None),
                         ("obj:setCallback(node: kt.Node, handler: function, controlEvents: integer)", None)]),
    ],
    "kt.SBReader": [("load", [("obj:load(fileName: string)", "`kt.Node or nil`"),
                              ("obj:load(fileName: string, owner: kt.Ref)", "`kt.Node or nil`"),
                              ("obj:load(fileName: string, owner: kt.Ref, parentSize: {width, height})",
                               "`kt.Node or nil`")])],
    "kt.SBAnimationManager": [("setCallFuncForLuaCallbackNamed",
                               [("obj:setCallFuncForLuaCallbackNamed(function: kt.CallFunc, key: string)", None)])],
    "kts.ActionTimeline": [("setFrameEventCallFunc", [("obj:setFrameEventCallFunc(handler: function(frame))",
                                                       None)])],
    "kts.ActionTimelineCache": [("getInstance", [("kts.ActionTimelineCache:getInstance()",
                                                  "`kts.ActionTimelineCache`")])],
    "kts.ArmatureAnimation": [
        ("setMovementEventCallFunc",
         [("obj:setMovementEventCallFunc(handler: function(armature, movementType: integer "
           "(::studio::MovementEventType), movementId))", None)]),
        ("setFrameEventCallFunc",
         [("obj:setFrameEventCallFunc(handler: function(bone, eventName, originIndex, currentIndex))",
           None)]),
    ],
    "kts.ArmatureDataManager": [("addArmatureFileInfoAsync", [
        ("obj:addArmatureFileInfoAsync(configFilePath: string, handler: function(progress))", None),
        ("obj:addArmatureFileInfoAsync(imagePath: string, plistPath: string, configFilePath: string, "
         "handler: function(progress))", None)])],
    "kts.Bone": [
        ("setIgnoreMovementBoneData", [("obj:setIgnoreMovementBoneData(ignore: boolean)", None)]),
        ("getIgnoreMovementBoneData", [("obj:getIgnoreMovementBoneData()", "`boolean`")]),
    ],
    "kts.CustomGUIReader": [("create", [
        ("kts.CustomGUIReader:create(className: string, create: function(), "
         "setProperties: function(className, widget, json))", "`kts.CustomGUIReader`")])],
    "kt.PhysicsBody": [
        ("getJoints", [("obj:getJoints()", "`{kt.PhysicsJoint, ...}`")]),
        ("createPolygon", [("kt.PhysicsBody:createPolygon(%s, [material: %s], [offset: {x, y}])"
                            % (_POINT_LIST, _MATERIAL), "`kt.PhysicsBody or nil`")]),
        ("createEdgeChain", [("kt.PhysicsBody:createEdgeChain(%s, [material: %s], [border: number])"
                              % (_POINT_LIST, _MATERIAL), "`kt.PhysicsBody or nil`")]),
        ("createEdgePolygon", [("kt.PhysicsBody:createEdgePolygon(%s, [material: %s], [border: number])"
                                % (_POINT_LIST, _MATERIAL), "`kt.PhysicsBody or nil`")]),
    ],
    "kt.PhysicsShape": [
        ("recenterPoints", [("kt.PhysicsShape:recenterPoints(%s, [center: {x, y}])" % _POINT_LIST,
                             "`{{x, y}, ...}`")]),
        ("getPolyonCenter", [("kt.PhysicsShape:getPolyonCenter(%s)" % _POINT_LIST, "`{x, y}`")]),
    ],
    "kt.PhysicsShapeBox": [("getPoints", [("obj:getPoints()", "`{{x, y}, ...}` (the four corners)")])],
    "kt.PhysicsShapeEdgeBox": [("getPoints", [("obj:getPoints()", "`{{x, y}, ...}`")])],
    "kt.PhysicsShapePolygon": [
        ("getPoints", [("obj:getPoints()", "`{{x, y}, ...}`")]),
        ("create", [("kt.PhysicsShapePolygon:create(%s, [material: %s], [offset: {x, y}])"
                     % (_POINT_LIST, _MATERIAL), "`kt.PhysicsShapePolygon or nil`")]),
        ("calculateArea", [("kt.PhysicsShapePolygon:calculateArea(%s)" % _POINT_LIST, "`number`")]),
        ("calculateMoment", [("kt.PhysicsShapePolygon:calculateMoment(mass: number, %s)" % _POINT_LIST,
                              "`number`")]),
    ],
    "kt.PhysicsShapeEdgePolygon": [
        ("getPoints", [("obj:getPoints()", "`{{x, y}, ...}`")]),
        ("create", [("kt.PhysicsShapeEdgePolygon:create(%s, [material: %s], [border: number])"
                     % (_POINT_LIST, _MATERIAL), "`kt.PhysicsShapeEdgePolygon or nil`")]),
    ],
    "kt.PhysicsShapeEdgeChain": [
        ("getPoints", [("obj:getPoints()", "`{{x, y}, ...}`")]),
        ("create", [("kt.PhysicsShapeEdgeChain:create(%s, [material: %s], [border: number])"
                     % (_POINT_LIST, _MATERIAL), "`kt.PhysicsShapeEdgeChain or nil`")]),
    ],
    "kt.EventListenerPhysicsContact": [
        ("registerScriptHandler", [("obj:registerScriptHandler(handler: function(contact, [solve]): boolean, "
                                    "type: integer ({handler:EVENT_PHYSICS_CONTACT_BEGIN} begin, "
                                    "{handler:EVENT_PHYSICS_CONTACT_PRESOLVE} pre-solve, "
                                    "{handler:EVENT_PHYSICS_CONTACT_POSTSOLVE} post-solve, "
                                    "{handler:EVENT_PHYSICS_CONTACT_SEPARATE} separate){handler})",
                                    None)]),
    ],
    "kt.PhysicsWorld": [
        ("getScene", [("obj:getScene()", "`kt.Scene`")]),
        ("queryPoint", [("obj:queryPoint(handler: function(world, shape): boolean, point: {x, y})", "`self`")]),
        ("queryRect", [("obj:queryRect(handler: function(world, shape): boolean, "
                        "rect: {x, y, width, height})", "`self`")]),
        ("rayCast", [("obj:rayCast(handler: function(world, {shape, start, ended, contact, normal, "
                      "fraction}): boolean, start: {x, y}, ended: {x, y})", "`self`")]),
    ],
    # Handler tables: {type = "start" | "end" | "complete" | "event", trackIndex, animation,
    # loopCount, eventData = {name, intValue, floatValue, stringValue} for "event" only}.
    "sp.SkeletonAnimation": [
        ("create", [("sp.SkeletonAnimation:create(skeletonFile: string, atlasFile: string, scale: number = 1)",
                     "`sp.SkeletonAnimation or nil`")]),
        ("registerSpineEventHandler",
         [("obj:registerSpineEventHandler(handler: function(event: table), kind: integer "
           "({handler:EVENT_SPINE_ANIMATION_START-EVENT_SPINE_ANIMATION_START} start, "
           "{handler:EVENT_SPINE_ANIMATION_END-EVENT_SPINE_ANIMATION_START} end, "
           "{handler:EVENT_SPINE_ANIMATION_COMPLETE-EVENT_SPINE_ANIMATION_START} complete, "
           "{handler:EVENT_SPINE_ANIMATION_EVENT-EVENT_SPINE_ANIMATION_START} event){handler})", None)]),
        ("unregisterSpineEventHandler", [("obj:unregisterSpineEventHandler(kind: integer)", None)]),
        ("setBlendFunc", [("obj:setBlendFunc(src: integer, dst: integer)", None),
                          ("obj:setBlendFunc({src, dst})", "`self`")]),
        ("addAnimation", [("obj:addAnimation(track: integer, name: string, loop: boolean, delay: number = 0)",
                           "`self`")]),
        ("setAnimation", [("obj:setAnimation(track: integer, name: string, loop: boolean)", "`self`")]),
    ],
    # Box and ray values belong to the script that made them. Their point variables read as new
    # {x, y, z} tables and take one when written: AABB _min, _max; OBB _center, _xAxis, _yAxis,
    # _zAxis, _extents; Ray _origin, _direction.
    "kt.Sprite3D": [
        ("setBlendFunc", [("obj:setBlendFunc(src: integer, dst: integer)", "`self`"),
                          ("obj:setBlendFunc({src, dst})", "`self`")]),
        ("getAABB", [("obj:getAABB()", "`kt.AABB` (a copy of the box as it is now)")]),
        ("createAsync", [("kt.Sprite3D:createAsync(modelPath: string, [texturePath: string], "
                          "callback: function(sprite: kt.Sprite3D))", "`kt.Sprite3D` (the class table)")]),
    ],
    "kt.AABB": [
        ("new", [("kt.AABB:new()", "`kt.AABB` (empty)"), ("kt.AABB:new(min: {x, y, z}, max: {x, y, z})", "`kt.AABB`")]),
        ("reset", [("obj:reset()", "`self`")]),
        ("set", [("obj:set(min: {x, y, z}, max: {x, y, z})", None)]),
        ("transform", [("obj:transform(matrix: {16 numbers})", None)]),
        ("getCenter", [("obj:getCenter()", "`{x, y, z}`")]),
        ("isEmpty", [("obj:isEmpty()", "`boolean`")]),
        ("getCorners", [("obj:getCorners()", "`{{x, y, z}, ...}` (eight corners)")]),
        ("updateMinMax", [("obj:updateMinMax(points: {{x, y, z}, ...}, [count: integer])", None)]),
        ("containPoint", [("obj:containPoint(point: {x, y, z})", "`boolean`")]),
    ],
    "kt.OBB": [
        ("new", [("kt.OBB:new()", "`kt.OBB`"), ("kt.OBB:new(box: kt.AABB)", "`kt.OBB`"),
                 ("kt.OBB:new(points: {{x, y, z}, ...}, [count: integer])", "`kt.OBB`")]),
        ("reset", [("obj:reset()", "`self`")]),
        ("set", [("obj:set(center, xAxis, yAxis, zAxis, extents: {x, y, z})", None)]),
        ("transform", [("obj:transform(matrix: {16 numbers})", None)]),
        ("containPoint", [("obj:containPoint(point: {x, y, z})", "`boolean`")]),
        ("intersects", [("obj:intersects(other: kt.OBB)", "`boolean`")]),
        ("getCorners", [("obj:getCorners(points: {{x, y, z}, ...})",
                         "`{{x, y, z}, ...}` (the eight corners, then the table's further entries)")]),
    ],
    "kt.Ray": [
        ("new", [("kt.Ray:new()", "`kt.Ray`"), ("kt.Ray:new(origin: {x, y, z}, direction: {x, y, z})", "`kt.Ray`")]),
        ("set", [("obj:set(origin: {x, y, z}, direction: {x, y, z})", None)]),
        ("transform", [("obj:transform(matrix: {16 numbers})", None)]),
        ("intersects", [("obj:intersects(box: kt.OBB)", "`boolean`")]),
    ],
    "ktui.Widget": [
        ("addTouchEventListener", [("obj:addTouchEventListener(handler: function(sender, event: integer "
                                    "(ui::Widget::TouchEventType)))",
                                    None)]),
        ("addClickEventListener", [("obj:addClickEventListener(handler: function(sender))", None)]),
    ],
    "ktui.CheckBox": [("addEventListener", [("obj:addEventListener(handler: function(sender, event: integer (ui::CheckBox::EventType)))",
                                             None)])],
    "ktui.Slider": [("addEventListener", [("obj:addEventListener(handler: function(sender, event: integer (ui::Slider::EventType)))",
                                           None)])],
    "ktui.TextField": [("addEventListener", [("obj:addEventListener(handler: function(sender, event: integer (ui::TextField::EventType)))",
                                              None)])],
    "ktui.PageView": [("addEventListener", [("obj:addEventListener(handler: function(sender, event: integer (ui::PageView::EventType)))",
                                             None)])],
    "ktui.ScrollView": [("addEventListener", [("obj:addEventListener(handler: function(sender, event: integer (ui::ScrollView::EventType)))",
                                               None)])],
    "ktui.ListView": [
        ("addEventListener", [("obj:addEventListener(handler: function(sender, event: integer "
                               "(ui::ListView::EventType)))", None)]),
        ("addScrollViewEventListener",
         [("obj:addScrollViewEventListener(handler: function(sender, event: integer (ui::ScrollView::EventType)))",
           None)]),
    ],
    "ktui.LayoutParameter": [
        ("setMargin", [("obj:setMargin({left, top, right, bottom})", None)]),
        ("getMargin", [("obj:getMargin()", "`{left, top, right, bottom}`")]),
    ],
    "ktui.EditBox": [
        ("registerScriptEditBoxHandler",
         [("obj:registerScriptEditBoxHandler(handler: function(event: string, sender))", None)]),
        ("unregisterScriptEditBoxHandler", [("obj:unregisterScriptEditBoxHandler()", None)]),
    ],
    # The extra services (kite_extra.py): each pushes its own result; a length argument may not
    # exceed its string's byte length, and a string argument must be text.
    "kt.Crypto": [
        (name, [("kt.Crypto:%s(data: string, length: integer, key: string, keyLength: integer)" % name,
                 "`string or nil`")])
        for name in ("encryptAES256", "decryptAES256", "encryptXXTEA", "decryptXXTEA")
    ] + [
        ("encodeBase64", [("kt.Crypto:encodeBase64(data: string, length: integer)", "`string or nil`")]),
        ("decodeBase64", [("kt.Crypto:decodeBase64(text: string)", "`string or nil`")]),
        ("MD5", [("kt.Crypto:MD5(data: string, raw: boolean = false)",
                  "`string` (32 hex digits, or 16 bytes when raw)")]),
        ("MD5File", [("kt.Crypto:MD5File(path: string)", "`string or nil` (32 hex digits)")]),
    ],
    # Listener tables: {name = "progress", total, dltotal, request} every frame of the transfer,
    # then {name = "completed" | "failed" | "cancelled", request}.
    "kt.HTTPRequest": [
        ("createWithUrl", [("kt.HTTPRequest:createWithUrl(listener: function(event: table), url: string, "
                            "method: integer)", "`HTTPRequest` (not started)")]),
        ("getResponseData", [("obj:getResponseData()", "`string` (the whole body)")]),
    ],
    "kt.HelperFunc": [
        ("getFileData", [("kt.HelperFunc:getFileData(path: string)", "`string or nil`")]),
    ],
    # Listener table: {action = "clicked", buttonIndex} (the cancel button is 1).
    "kt.Native": [
        ("showAlert", [("kt.Native:showAlert(listener: function(event: table))", None)]),
    ],
    "kt.Network": [
        ("createHTTPRequest", [("kt.Network:createHTTPRequest(listener: function(event: table), url: string, "
                                "method: integer)", "`HTTPRequest` (started)")]),
    ],
    # Listener tables: {transaction = T} for each transaction; {products, invalidProductsId} or
    # {errorCode, errorString} once per products request.
    "kt.Store": [
        ("postInitWithTransactionListener",
         [("obj:postInitWithTransactionListener(listener: function(event: table))", None)]),
        ("loadProducts", [("obj:loadProducts(productIds: {string, ...}, listener: function(event: table))", None)]),
    ],
}


# What each handler type (ScriptHandlerType) serves, for the table of handler types: how a script
# registers a function under it, and what the function is called with. Every type the header
# declares has a row, and every row a type.
_CONTROL_EVENTS = ["TOUCH_DOWN", "TOUCH_DRAG_INSIDE", "TOUCH_DRAG_OUTSIDE", "TOUCH_DRAG_ENTER",
                   "TOUCH_DRAG_EXIT", "TOUCH_UP_INSIDE", "TOUCH_UP_OUTSIDE", "TOUCH_CANCEL", "VALUE_CHANGED"]
_VIEW_KINDS = [
    ("SCROLLVIEW_SCROLL", "a scroll view: the empty string; a table view: the table"),
    ("SCROLLVIEW_ZOOM", "a scroll view: the empty string; a table view: the table"),
    ("TABLECELL_TOUCHED", "the table, the cell"),
    ("TABLECELL_HIGHLIGHT", "the table, the cell"),
    ("TABLECELL_UNHIGHLIGHT", "the table, the cell"),
    ("TABLECELL_WILL_RECYCLE", "the table, the cell"),
    ("TABLECELL_SIZE_FOR_INDEX", "the table, the index; returns the cell's height, then its width"),
    ("TABLECELL_AT_INDEX", "the table, the index; returns a `kt.TableViewCell`"),
    ("TABLEVIEW_NUMS_OF_CELLS", "the table; returns the number of cells"),
]
_LISTENER_TYPES = [
    ("EVENT_KEYBOARD_PRESSED", "kt.EventListenerKeyboard", "the key code ([key codes](#key-codes)), the event"),
    ("EVENT_KEYBOARD_RELEASED", "kt.EventListenerKeyboard", "the key code ([key codes](#key-codes)), the event"),
] + [("EVENT_TOUCH_%s" % phase, "kt.EventListenerTouchOneByOne",
      "the `kt.Touch`, the event" + ("; true claims the touch" if phase == "BEGAN" else ""))
     for phase in ("BEGAN", "MOVED", "ENDED", "CANCELLED")] + [
    ("EVENT_TOUCHES_%s" % phase, "kt.EventListenerTouchAllAtOnce", "an array of `kt.Touch`, the event")
    for phase in ("BEGAN", "MOVED", "ENDED", "CANCELLED")] + [
    ("EVENT_MOUSE_%s" % kind, "kt.EventListenerMouse", "the `kt.EventMouse`")
    for kind in ("DOWN", "UP", "MOVE", "SCROLL")] + [
    ("EVENT_PHYSICS_CONTACT_BEGIN", "kt.EventListenerPhysicsContact", "the contact; returns true to let it take effect"),
    ("EVENT_PHYSICS_CONTACT_PRESOLVE", "kt.EventListenerPhysicsContact",
     "the contact, its `kt.PhysicsContactPreSolve`; returns true to let it take effect"),
    ("EVENT_PHYSICS_CONTACT_POSTSOLVE", "kt.EventListenerPhysicsContact",
     "the contact, its `kt.PhysicsContactPostSolve`"),
    ("EVENT_PHYSICS_CONTACT_SEPARATE", "kt.EventListenerPhysicsContact", "the contact"),
]
_SPINE_KINDS = ["START", "END", "COMPLETE", "EVENT"]
_WEBSOCKET_KINDS = [("OPEN", "the empty string"),
                    ("MESSAGE", "a string for a text message, an array of byte values for a binary one"),
                    ("CLOSE", "the empty string"),
                    ("ERROR", "the empty string, before the close handler")]

HANDLER_TYPES = [
    ("NODE", "`node:registerScriptHandler(handler)`",
     "\"enter\", \"exit\", \"enterTransitionFinish\", \"exitTransitionStart\" or \"cleanup\""),
    ("MENU_CLICKED", "`item:registerScriptTapHandler(handler)`", "the item's tag, the item"),
    ("CALLFUNC", "`kt.CallFunc:create(handler[, data])`", "the target node, the data table"),
    ("TOUCHES", "`layer:registerScriptTouchHandler(handler[, multiTouch, ...])`",
     "the phase (\"began\", \"moved\", \"ended\", \"cancelled\"), then x, y; with multiTouch, the phase "
     "and {x1, y1, id1, x2, y2, id2, ...}"),
    ("KEYPAD", "`layer:registerScriptKeypadHandler(handler)`", "\"backClicked\" or \"menuClicked\""),
    ("ACCELEROMETER", "`layer:registerScriptAccelerateHandler(handler)`", "x, y, z, timestamp"),
] + [("CONTROL_%s" % event, "`control:registerControlEventHandler(handler, events)`, bit "
      "{handler:CONTROL_%s-CONTROL_TOUCH_DOWN} of `events` (extension::ControlEvent)" % event,
      "the control, the events") for event in _CONTROL_EVENTS] + [
    ("WEBSOCKET_%s" % kind, "`socket:registerScriptHandler(handler, {handler:WEBSOCKET_%s-WEBSOCKET_OPEN})`"
     % kind, argument) for kind, argument in _WEBSOCKET_KINDS] + [
    ("GL_NODE_DRAW", "`glNode:registerScriptDrawHandler(handler)`", "the transform (16 numbers), the flags"),
] + [(name, "`view:registerScriptHandler(handler, {handler:%s-SCROLLVIEW_SCROLL})` of a `kt.ScrollView` or "
      "`kt.TableView`" % name, arguments) for name, arguments in _VIEW_KINDS] + [
    ("XMLHTTPREQUEST_READY_STATE_CHANGE", "`request:registerScriptHandler(handler)`", "the empty string"),
    ("ASSETSMANAGER_PROGRESS", "`manager:setDelegate(handler, "
     "{handler:ASSETSMANAGER_PROGRESS-ASSETSMANAGER_PROGRESS})`", "the percent"),
    ("ASSETSMANAGER_SUCCESS", "`manager:setDelegate(handler, "
     "{handler:ASSETSMANAGER_SUCCESS-ASSETSMANAGER_PROGRESS})`", "nothing"),
    ("ASSETSMANAGER_ERROR", "`manager:setDelegate(handler, {handler:ASSETSMANAGER_ERROR-ASSETSMANAGER_PROGRESS})`",
     "the error code"),
    ("ARMATURE_EVENT", "`animation:setMovementEventCallFunc(handler)`, `setFrameEventCallFunc(handler)`, "
     "`kts.ArmatureDataManager`'s `addArmatureFileInfoAsync(..., handler)`",
     "movement: the armature, the movement type, the movement's name; frame: the bone, the event's name, "
     "the origin and current frame indexes; loading: the progress"),
    ("EVENT_ACC", "`kt.EventListenerAcceleration:create(handler)`", "the event, x, y, z, timestamp"),
    ("EVENT_CUSTOM", "`kt.EventListenerCustom:create(name, handler)`", "the `kt.EventCustom`"),
] + [(name, "`listener:registerScriptHandler(handler, {handler:%s})` of a `%s`" % (name, listener), arguments)
     for name, listener, arguments in _LISTENER_TYPES] + [
    ("EVENT_FOCUS", "`focusListener:registerScriptHandler(handler)`", "the widget losing the focus, the one gaining it"),
] + [("EVENT_SPINE_ANIMATION_%s" % kind, "`skeleton:registerSpineEventHandler(handler, "
      "{handler:EVENT_SPINE_ANIMATION_%s-EVENT_SPINE_ANIMATION_START})`" % kind,
      "the event table {type, trackIndex, animation, loopCount, eventData}") for kind in _SPINE_KINDS] + [
    ("EVENT_CUSTOM_BEGAN", "this number and the next ones, handed out in turn per object: the widgets' "
     "`addTouchEventListener`, `addClickEventListener` and `addEventListener`, the console's `addCommand`",
     "widgets: the sender and, but for a click, the event's number; console commands: the client, the "
     "argument text"),
]
