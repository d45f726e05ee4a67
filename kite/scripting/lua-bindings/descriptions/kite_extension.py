# Script classes of the extension, registered into the module "kt" beside the core classes: the
# control widgets and their colour pickers (and, as they come, the layer scroll view and table view,
# the assets managers and the 3D particle systems).
#
# Rows follow the conventions of kite_ui.py. The extension's own classes live in
# "kite::extension"; other engine types are written without "kite::".

module(
    name="kite_extension",
    lua_module="kt",
    register_all="register_all_kite_extension",
    headers=["kite/scripting/lua-bindings/generated/register_all_kite_extension.h"],
    cpp_namespace="kite::extension",
    # Errors carry the calling script line's position, and a bad self is reported alone.
    position_prefix=True,
    invalid_self=True,
    # Controls made by `new` have no sprites: every operation must still be safe on them.
    call_every_form=True,
    lua_types={
        "Ref": "kt.Ref",
        "Node": "kt.Node",
        "Sprite": "kt.Sprite",
        "SpriteFrame": "kt.SpriteFrame",
        "Label": "kt.Label",
        "Touch": "kt.Touch",
        "ProgressTimer": "kt.ProgressTimer",
        "ui::Scale9Sprite": "ktui.Scale9Sprite",
    },
    # Every class of the module in its registration order; a class is registered once it is
    # described below.
    order="""
    AssetsManagerEx ParticleSystem3D Control ControlHuePicker TableViewCell ControlStepper
    AssetsManager ControlColourPicker PUParticleSystem3D ControlButton ControlSlider
    ControlSaturationBrightnessPicker ScrollView Manifest ControlPotentiometer EventAssetsManagerEx
    TableView EventListenerAssetsManagerEx ControlSwitch
    """.split(),
)

STATE = "extension::ControlState state"

# The control base ---------------------------------------------------------------------------------

cls("Control", "kite/ui/controls/Control.h", base="kt.Layer", includes=["kite/events/Touch.h"], methods=[
    method("setEnabled", "void(bool enabled)"),
    method("getState", "extension::ControlState()"),
    method("sendActionsForControlEvents", "void(int events)"),
    method("setSelected", "void(bool selected)"),
    method("isEnabled", "bool()"),
    method("needsLayout", "void()"),
    method("hasVisibleParents", "bool()"),
    method("isSelected", "bool()"),
    method("isTouchInside", "bool(Touch* touch)"),
    method("setHighlighted", "void(bool highlighted)"),
    method("getTouchLocation", "Vec2(Touch* touch)"),
    method("isHighlighted", "bool()"),
    static("create", "Control*()"),
])

# The push button ----------------------------------------------------------------------------------

cls("ControlButton", "kite/ui/controls/ControlButton.h", base="Control",
    includes=["kite/ui/Scale9Sprite.h", "kite/scene/SpriteFrame.h"], methods=[
        method("isPushed", "bool()"),
        method("setTitleLabelForState", "void(Node* label, %s)" % STATE),
        method("setAdjustBackgroundImage", "void(bool adjust)"),
        method("setTitleForState", "void(const std::string& title, %s)" % STATE),
        method("setLabelAnchorPoint", "void(const Vec2& anchor)"),
        method("getLabelAnchorPoint", "Vec2()"),
        method("getTitleTTFSizeForState", "float(%s)" % STATE),
        method("setTitleTTFForState", "void(const std::string& fontName, %s)" % STATE),
        method("setTitleTTFSizeForState", "void(float size, %s)" % STATE),
        method("setTitleLabel", "void(Node* label)"),
        method("setPreferredSize", "void(const Size& size)"),
        method("getCurrentTitleColor", "Color3B()"),
        method("setZoomOnTouchDown", "void(bool zoom)"),
        method("getBackgroundSpriteForState", "ui::Scale9Sprite*(%s)" % STATE),
        method("getHorizontalOrigin", "int()"),
        method("setTitleBMFontForState", "void(const std::string& fontFile, %s)" % STATE),
        method("getScaleRatio", "float()"),
        method("getTitleTTFForState", "std::string(%s)" % STATE),
        method("getBackgroundSprite", "ui::Scale9Sprite*()"),
        method("getTitleColorForState", "Color3B(%s)" % STATE),
        method("setTitleColorForState", "void(const Color3B& color, %s)" % STATE),
        method("doesAdjustBackgroundImage", "bool()"),
        method("setBackgroundSpriteFrameForState", "void(SpriteFrame* spriteFrame, %s)" % STATE),
        method("setBackgroundSpriteForState", "void(ui::Scale9Sprite* sprite, %s)" % STATE),
        method("setScaleRatio", "void(float ratio)"),
        method("setBackgroundSprite", "void(ui::Scale9Sprite* sprite)"),
        method("getTitleLabel", "Node*()"),
        method("getPreferredSize", "Size()"),
        method("getVerticalMargin", "int()"),
        method("getTitleLabelForState", "Node*(%s)" % STATE),
        method("setMargins", "void(int marginH, int marginV)"),
        method("getCurrentTitle", "std::string()"),
        method("getTitleBMFontForState", "std::string(%s)" % STATE),
        method("getZoomOnTouchDown", "bool()"),
        method("getTitleForState", "std::string(%s)" % STATE),
        # The count alone picks the form; a failed conversion raises the wrong-count message.
        static("create", [
            "ControlButton*()",
            "ControlButton*(ui::Scale9Sprite* background)",
            "ControlButton*(Node* label, ui::Scale9Sprite* background)",
            "ControlButton*(const std::string& title, const std::string& fontName, float fontSize)",
        ], count=3),
    ])

# The colour pickers ------------------------------------------------------------------------------

cls("ControlHuePicker", "kite/ui/controls/ControlHuePicker.h", base="Control",
    includes=["kite/scene/Sprite.h"], methods=[
        new(),
        method("initWithTargetAndPos", "bool(Node* target, Vec2 position)"),
        method("setHue", "void(float hue)"),
        method("getStartPos", "Vec2()"),
        method("getHue", "float()"),
        method("getSlider", "Sprite*()"),
        method("setBackground", "void(Sprite* sprite)"),
        method("setHuePercentage", "void(float percentage)"),
        method("getBackground", "Sprite*()"),
        method("getHuePercentage", "float()"),
        method("setSlider", "void(Sprite* sprite)"),
        static("create", "ControlHuePicker*(Node* target, Vec2 position)"),
    ])

cls("ControlSaturationBrightnessPicker", "kite/ui/controls/ControlSaturationBrightnessPicker.h", base="Control",
    methods=[
        new(),
        method("getShadow", "Sprite*()"),
        method("initWithTargetAndPos", "bool(Node* target, Vec2 position)"),
        method("getStartPos", "Vec2()"),
        method("getOverlay", "Sprite*()"),
        method("getSlider", "Sprite*()"),
        method("getBackground", "Sprite*()"),
        method("getSaturation", "float()"),
        method("getBrightness", "float()"),
        static("create", "ControlSaturationBrightnessPicker*(Node* target, Vec2 position)"),
    ])

cls("ControlColourPicker", "kite/ui/controls/ControlColourPicker.h", base="Control",
    includes=["kite/ui/controls/ControlHuePicker.h", "kite/ui/controls/ControlSaturationBrightnessPicker.h"],
    methods=[
        new(),
        method("hueSliderValueChanged", "void(Ref* sender, extension::ControlEvent event)"),
        method("getHuePicker", "ControlHuePicker*()"),
        method("getcolourPicker", "ControlSaturationBrightnessPicker*()"),
        method("setBackground", "void(Sprite* sprite)"),
        method("init", "bool()"),
        method("setcolourPicker", "void(ControlSaturationBrightnessPicker* picker)"),
        method("colourSliderValueChanged", "void(Ref* sender, extension::ControlEvent event)"),
        method("setHuePicker", "void(ControlHuePicker* picker)"),
        method("getBackground", "Sprite*()"),
        static("create", "ControlColourPicker*()"),
    ])

# The value controls ------------------------------------------------------------------------------

cls("ControlPotentiometer", "kite/ui/controls/ControlPotentiometer.h", base="Control",
    includes=["kite/scene/ProgressTimer.h", "kite/scene/Sprite.h"], methods=[
        new(),
        method("setPreviousLocation", "void(const Vec2& location)"),
        method("setValue", "void(float value)"),
        method("getProgressTimer", "ProgressTimer*()"),
        method("getMaximumValue", "float()"),
        method("angleInDegreesBetweenLineFromPoint_toPoint_toLineFromPoint_toPoint",
               "float(const Vec2& beginLineA, const Vec2& endLineA, const Vec2& beginLineB, const Vec2& endLineB)",
               units={"return": "clockwise degrees from line B to line A"}),
        method("potentiometerBegan", "void(const Vec2& location)"),
        method("setMaximumValue", "void(float value)"),
        method("getMinimumValue", "float()"),
        method("setThumbSprite", "void(Sprite* sprite)"),
        method("getValue", "float()"),
        method("getPreviousLocation", "Vec2()"),
        method("distanceBetweenPointAndPoint", "float(const Vec2& a, const Vec2& b)"),
        method("potentiometerEnded", "void(const Vec2& location)"),
        method("setProgressTimer", "void(ProgressTimer* timer)"),
        method("setMinimumValue", "void(float value)"),
        method("getThumbSprite", "Sprite*()"),
        method("initWithTrackSprite_ProgressTimer_ThumbSprite",
               "bool(Sprite* track, ProgressTimer* progressTimer, Sprite* thumb)"),
        method("potentiometerMoved", "void(const Vec2& location)"),
        static("create", "ControlPotentiometer*(const std::string& trackFile, const std::string& progressFile, "
                         "const std::string& thumbFile)"),
    ])

THREE_SPRITES = "Sprite* background, Sprite* progress, Sprite* thumb"
FOUR_SPRITES = THREE_SPRITES + ", Sprite* selectedThumb"
THREE_FILES = "const std::string& background, const std::string& progress, const std::string& thumb"
FOUR_FILES = THREE_FILES + ", const std::string& selectedThumb"

cls("ControlSlider", "kite/ui/controls/ControlSlider.h", base="Control",
    includes=["kite/scene/Sprite.h"], methods=[
        new(),
        method("setBackgroundSprite", "void(Sprite* sprite)"),
        method("getMaximumAllowedValue", "float()"),
        method("initWithSprites", ["bool(%s)" % THREE_SPRITES, "bool(%s)" % FOUR_SPRITES], count=3),
        method("getMinimumAllowedValue", "float()"),
        method("getMaximumValue", "float()"),
        method("getSelectedThumbSprite", "Sprite*()"),
        method("setProgressSprite", "void(Sprite* sprite)"),
        method("setMaximumValue", "void(float value)"),
        method("getMinimumValue", "float()"),
        method("setThumbSprite", "void(Sprite* sprite)"),
        method("getValue", "float()"),
        method("getBackgroundSprite", "Sprite*()"),
        method("getThumbSprite", "Sprite*()"),
        method("setValue", "void(float value)"),
        method("locationFromTouch", "Vec2(Touch* touch)"),
        method("setMinimumValue", "void(float value)"),
        method("setMinimumAllowedValue", "void(float value)"),
        method("getProgressSprite", "Sprite*()"),
        method("setSelectedThumbSprite", "void(Sprite* sprite)"),
        method("setMaximumAllowedValue", "void(float value)"),
        # Sprites are tried before names with three arguments, names before sprites with four.
        static("create", [
            "ControlSlider*(%s)" % THREE_SPRITES,
            "ControlSlider*(%s)" % FOUR_FILES,
            "ControlSlider*(%s)" % THREE_FILES,
            "ControlSlider*(%s)" % FOUR_SPRITES,
        ], count=4),
    ])

cls("ControlStepper", "kite/ui/controls/ControlStepper.h", base="Control",
    includes=["kite/scene/Sprite.h", "kite/text/Label.h"], methods=[
        new(),
        method("getMinusSprite", "Sprite*()"),
        method("setValue", "void(double value)"),
        method("setStepValue", "void(double step)"),
        method("initWithMinusSpriteAndPlusSprite", "bool(Sprite* minusSprite, Sprite* plusSprite)"),
        method("setValueWithSendingEvent", "void(double value, bool send)"),
        method("setMaximumValue", "void(double value)"),
        method("getMinusLabel", "Label*()"),
        method("getPlusLabel", "Label*()"),
        method("setWraps", "void(bool wraps)"),
        method("setMinusLabel", "void(Label* label)"),
        method("startAutorepeat", "void()"),
        method("updateLayoutUsingTouchLocation", "void(const Vec2& location)"),
        method("isContinuous", "bool()"),
        method("stopAutorepeat", "void()"),
        method("setMinimumValue", "void(double value)"),
        method("setPlusLabel", "void(Label* label)"),
        method("getValue", "double()"),
        method("getPlusSprite", "Sprite*()"),
        method("setPlusSprite", "void(Sprite* sprite)"),
        method("setMinusSprite", "void(Sprite* sprite)"),
        static("create", "ControlStepper*(Sprite* minusSprite, Sprite* plusSprite)"),
    ])

SWITCH_SPRITES = "Sprite* mask, Sprite* onSprite, Sprite* offSprite, Sprite* thumb"
SWITCH_LABELS = SWITCH_SPRITES + ", Label* onLabel, Label* offLabel"

cls("ControlSwitch", "kite/ui/controls/ControlSwitch.h", base="Control",
    includes=["kite/scene/Sprite.h", "kite/text/Label.h"], methods=[
        new(),
        method("setOn", ["void(bool on, bool animated)", "void(bool on)"], count=2),
        method("locationFromTouch", "Vec2(Touch* touch)"),
        method("isOn", "bool()"),
        method("initWithMaskSprite", ["bool(%s)" % SWITCH_LABELS, "bool(%s)" % SWITCH_SPRITES], count=4),
        method("hasMoved", "bool()"),
        static("create", ["ControlSwitch*(%s)" % SWITCH_SPRITES, "ControlSwitch*(%s)" % SWITCH_LABELS], count=6),
    ])

# The layer scroll view and the table view -------------------------------------------------------
# Their delegates, the table's data source and the table's `create` are hand-written.

cls("ScrollView", "kite/ui/controls/ScrollView.h", base="kt.Layer", methods=[
    new(),
    method("isClippingToBounds", "bool()"),
    method("setContainer", "void(Node* container)"),
    method("setContentOffsetInDuration", "void(Vec2 offset, float dt)"),
    method("setZoomScaleInDuration", "void(float scale, float dt)"),
    method("updateTweenAction", "void(float value, const std::string& key)"),
    method("setMaxScale", "void(float scale)"),
    method("hasVisibleParents", "bool()"),
    method("getDirection", "int()"),
    method("getContainer", "Node*()"),
    method("setMinScale", "void(float scale)"),
    method("getZoomScale", "float()"),
    method("updateInset", "void()"),
    method("initWithViewSize", "bool(Size size, Node* container = nullptr)"),
    method("pause", "void(Ref* sender)"),
    method("setDirection", "void(int direction)"),
    method("init", "bool()"),
    method("setContentOffset", "void(Vec2 offset, bool animated = false)"),
    method("isDragging", "bool()"),
    method("isTouchEnabled", "bool()"),
    method("isBounceable", "bool()"),
    method("setTouchEnabled", "void(bool enabled)"),
    method("getContentOffset", "Vec2()"),
    method("resume", "void(Ref* sender)"),
    method("setClippingToBounds", "void(bool clipping)"),
    method("setViewSize", "void(Size size)"),
    method("getViewSize", "Size()"),
    method("maxContainerOffset", "Vec2()"),
    method("setBounceable", "void(bool bounceable)"),
    method("isTouchMoved", "bool()"),
    method("isNodeVisible", "bool(Node* node)"),
    method("minContainerOffset", "Vec2()"),
    method("setZoomScale", ["void(float scale)", "void(float scale, bool animated)"], count=1),
    static("create", ["ScrollView*(Size viewSize, Node* container)", "ScrollView*(Size viewSize)",
                      "ScrollView*()"], count=1),
])

cls("TableViewCell", "kite/ui/controls/TableViewCell.h", base="kt.Node", methods=[
    new(),
    method("reset", "void()"),
    method("getIdx", "ssize_t()"),
    method("setIdx", "void(ssize_t index)"),
    static("create", "TableViewCell*()"),
])

cls("TableView", "kite/ui/controls/TableView.h", base="ScrollView", methods=[
    new(),
    method("updateCellAtIndex", "void(ssize_t index)"),
    method("setVerticalFillOrder", "void(int order)"),
    method("scrollViewDidZoom", "void(ScrollView* view)"),
    method("_updateContentSize", "void()"),
    method("getVerticalFillOrder", "int()"),
    method("removeCellAtIndex", "void(ssize_t index)"),
    method("initWithViewSize", "bool(Size size, Node* container = nullptr)"),
    method("scrollViewDidScroll", "void(ScrollView* view)"),
    method("reloadData", "void()"),
    method("insertCellAtIndex", "void(ssize_t index)"),
    method("cellAtIndex", "TableViewCell*(ssize_t index)"),
    method("dequeueCell", "TableViewCell*()"),
])

# The single-package manager ------------------------------------------------------------------------
# Its delegate is hand-written (`setDelegate`); the callbacks of `create` are counted, not read.

cls("AssetsManager", "kite/network/AssetsManager.h", base="kt.Node", methods=[
    new("(const char* packageUrl = nullptr, const char* versionFileUrl = nullptr, const char* storagePath = nullptr)"),
    method("setStoragePath", "void(const char* storagePath)"),
    method("setPackageUrl", "void(const char* packageUrl)"),
    method("checkUpdate", "bool()"),
    method("getStoragePath", "const char*()"),
    method("update", "void()"),
    method("setConnectionTimeout", "void(unsigned int seconds)"),
    method("setVersionFileUrl", "void(const char* versionFileUrl)"),
    method("getPackageUrl", "const char*()"),
    method("getConnectionTimeout", "unsigned int()"),
    method("getVersion", "std::string()"),
    method("getVersionFileUrl", "const char*()"),
    method("deleteVersion", "void()"),
    static("create", "AssetsManager*(const char* packageUrl, const char* versionFileUrl, const char* storagePath, "
                     "const std::function<void(int)>& errorCallback, const std::function<void(int)>& progressCallback, "
                     "const std::function<void()>& successCallback)"),
])

# The 3D particle systems -------------------------------------------------------------------------------

# Their parts (renders, emitters, affectors, listeners, observers, behaviours) have no script
# class: those parameters take only nil, which the systems treat as "none".
cls("ParticleSystem3D", "kite/particle3d/ParticleSystem3D.h", base="kt.Node", cpp="kite::ParticleSystem3D",
    includes=["kite/particle3d/Particle3DAffector.h", "kite/particle3d/Particle3DEmitter.h",
              "kite/particle3d/Particle3DRender.h"],
    methods=[
        method("setKeepLocal", "void(bool keepLocal)"),
        method("getParticleQuota", "unsigned int()"),
        method("getBlendFunc", "BlendFunc()"),
        method("setParticleQuota", "void(unsigned int quota)"),
        method("startParticleSystem", "void()"),
        method("setBlendFunc", "void(const BlendFunc& blendFunc)"),
        method("setRender", "void(Particle3DRender* render)"),
        method("isEnabled", "bool()"),
        method("stopParticleSystem", "void()"),
        method("setEnabled", "void(bool enabled)"),
        method("setEmitter", "void(Particle3DEmitter* emitter)"),
        method("removeAffector", "void(int index)"),
        method("pauseParticleSystem", "void()"),
        method("resumeParticleSystem", "void()"),
        method("getState", "int()", call="static_cast<int>({self}->getState())"),
        method("isKeepLocal", "bool()"),
        method("removeAllAffector", "void()"),
        method("addAffector", "void(Particle3DAffector* affector)"),
        method("getAliveParticleCount", "int()"),
    ])

cls("PUParticleSystem3D", "kite/particle3d/pu/PUParticleSystem3D.h", base="ParticleSystem3D",
    cpp="kite::PUParticleSystem3D",
    includes=["kite/particle3d/Particle3DBudget.h", "kite/particle3d/pu/PUBehaviour.h",
              "kite/particle3d/pu/PUEmitter.h", "kite/particle3d/pu/PUListener.h",
              "kite/particle3d/pu/PUObserver.h"],
    methods=[
        method("getParticleSystemScaleVelocity", "float()"),
        method("setEmittedSystemQuota", "void(unsigned int quota)"),
        method("getDefaultDepth", "float()"),
        method("getEmittedSystemQuota", "unsigned int()"),
        method("clearAllParticles", "void()"),
        method("getMaterialName", "const std::string&()"),
        method("calulateRotationOffset", "void()"),
        method("getMaxVelocity", "float()"),
        method("forceUpdate", "void(float delta)"),
        method("getTimeElapsedSinceStart", "float()"),
        method("removeAllBehaviourTemplate", "void()"),
        method("getEmittedEmitterQuota", "unsigned int()"),
        method("forceEmission", "void(PUEmitter* emitter, unsigned int count)"),
        method("addListener", "void(PUListener* listener)"),
        method("isMarkedForEmission", "bool()"),
        method("getDefaultWidth", "float()"),
        method("setEmittedEmitterQuota", "void(unsigned int quota)"),
        method("setMarkedForEmission", "void(bool marked)"),
        method("clone", "PUParticleSystem3D*()"),
        method("addEmitter", "void(PUEmitter* emitter)"),
        method("addBehaviourTemplate", "void(PUBehaviour* behaviour)"),
        method("setDefaultWidth", "void(float width)"),
        method("copyAttributesTo", "void(PUParticleSystem3D* system)"),
        method("setMaterialName", "void(const std::string& name)"),
        method("getParentParticleSystem", "PUParticleSystem3D*()"),
        method("removeListener", "void(PUListener* listener)"),
        method("setMaxVelocity", "void(float maxVelocity)"),
        method("getDefaultHeight", "float()"),
        method("getDerivedPosition", "Vec3()"),
        # The engine turns a copy of the position, which the script never sees.
        method("rotationOffset", "void(Vec3& position)"),
        method("removeAllEmitter", "void()"),
        method("setParticleSystemScaleVelocity", "void(float scaleVelocity)"),
        method("getDerivedScale", "Vec3()"),
        method("setDefaultHeight", "void(float height)"),
        method("removeAllListener", "void()"),
        # A particle has no script form: no argument converts, so the engine is never reached.
        method("makeParticleLocal", "void(unconvertible particle)"),
        method("removerAllObserver", "void()"),
        method("setDefaultDepth", "void(float depth)"),
        method("addObserver", "void(PUObserver* observer)"),
        static("create", [
            "PUParticleSystem3D*()",
            "PUParticleSystem3D*(const std::string& filePath, const std::string& materialPath)",
            "PUParticleSystem3D*(const std::string& filePath)",
        ], count=2),
        # The ceilings every effect's script is held to, for the effects made afterwards.
        static("getMaxParticlesPerSystem", "unsigned int()",
               call="static_cast<unsigned int>(kite::Particle3DBudget::getMaxParticlesPerSystem())"),
        static("setMaxParticlesPerSystem", "void(unsigned int count)",
               call="kite::Particle3DBudget::setMaxParticlesPerSystem({0})"),
        static("getMaxParticlesPerScene", "unsigned int()",
               call="static_cast<unsigned int>(kite::Particle3DBudget::getMaxParticlesPerScene())"),
        static("setMaxParticlesPerScene", "void(unsigned int count)",
               call="kite::Particle3DBudget::setMaxParticlesPerScene({0})"),
        static("getMaxNoiseOctaves", "unsigned int()",
               call="static_cast<unsigned int>(kite::Particle3DBudget::getMaxNoiseOctaves())"),
        static("setMaxNoiseOctaves", "void(unsigned int octaves)",
               call="kite::Particle3DBudget::setMaxNoiseOctaves("
                    "static_cast<uint16_t>({0} < 65535u ? {0} : 65535u))"),
    ])

# The hot updater, its manifests and its events ------------------------------------------------------

MANAGER_EX = "kite/network/AssetsManagerEx.h"

cls("AssetsManagerEx", MANAGER_EX, base="kt.Ref", includes=["kite/network/Manifest.h"], methods=[
    method("getState", "int()", call="static_cast<int>({self}->getState())"),
    method("checkUpdate", "void()"),
    method("getStoragePath", "const std::string&()"),
    method("update", "void()"),
    # Scripts read manifests, never change them: the manager's own objects are handed out.
    method("getLocalManifest", "Manifest*()", call="const_cast<kite::extension::Manifest*>({self}->getLocalManifest())"),
    method("getRemoteManifest", "Manifest*()",
           call="const_cast<kite::extension::Manifest*>({self}->getRemoteManifest())"),
    method("downloadFailedAssets", "void()"),
    static("create", "AssetsManagerEx*(const std::string& manifestUrl, const std::string& storagePath)"),
])

cls("Manifest", "kite/network/Manifest.h", base="kt.Ref", methods=[
    method("getManifestFileUrl", "const std::string&()"),
    method("isVersionLoaded", "bool()"),
    method("isLoaded", "bool()"),
    method("getPackageUrl", "const std::string&()"),
    method("getVersion", "const std::string&()"),
    method("getVersionFileUrl", "const std::string&()"),
    method("getSearchPaths", "std::vector<std::string>()"),
])

cls("EventAssetsManagerEx", "kite/network/EventAssetsManagerEx.h", base="kt.EventCustom", includes=[MANAGER_EX],
    methods=[
        method("getAssetsManagerEx", "AssetsManagerEx*()"),
        method("getAssetId", "const std::string&()"),
        method("getCURLECode", "int()"),
        method("getMessage", "const std::string&()"),
        method("getCURLMCode", "int()"),
        method("getPercentByFile", "float()"),
        method("getEventCode", "int()", call="static_cast<int>({self}->getEventCode())"),
        method("getPercent", "float()"),
    ])

# Made only by the hand-written `create`, which wraps a script function.
cls("EventListenerAssetsManagerEx", "kite/network/EventListenerAssetsManagerEx.h", base="kt.EventListenerCustom",
    methods=[])
