#pragma once

#include "kite/runtime/RapidJsonHeaders.h"
#include "tests/support/CsbWriter.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kite {
namespace test {

// A skeletal figure as an artist's exporter sees it: angles in degrees, y pointing up, delays
// from 0. ArmatureFileWriter writes it in each armature file form with that form's conventions.
struct ArmatureFigure
{
    struct Display
    {
        std::string name;
        int type = 0;
        // Sprite displays of the JSON and binary forms only.
        bool hasSkin = false;
        float skinX = 0, skinY = 0, skinScaleX = 1, skinScaleY = 1;
        // Written only when set; radians.
        bool hasSkinSkew = false;
        float skinSkewX = 0, skinSkewY = 0;
    };
    struct Bone
    {
        std::string name;
        std::string parent;
        int z = 0;
        std::vector<Display> displays;
        // JSON and binary forms only.
        float x = 0, y = 0;
        bool hasColor = false;
        int a = 255, r = 255, g = 255, b = 255;
    };
    struct Frame
    {
        int duration = 1;
        float x = 0, y = 0, skewX = 0, skewY = 0, scaleX = 1, scaleY = 1;
        int z = 0;
        int displayIndex = 0;
        int easing = 0;
        bool tween = true;
        std::string event;
        uint32_t blendSrc = 1, blendDst = 0x303;
        // JSON and binary forms only.
        bool hasColor = false;
        int a = 255, r = 255, g = 255, b = 255;
        std::vector<float> easingParams;
    };
    struct MovementBone
    {
        std::string name;
        float delay = 0;
        std::vector<Frame> frames;
    };
    struct Movement
    {
        std::string name;
        int duration = 0, durationTo = 0, durationTween = 0;
        bool loop = true;
        int easing = 0;
        float scale = 1;
        std::vector<MovementBone> bones;
    };
    struct Texture
    {
        std::string name;
        // Pixels for the XML form; the JSON forms store the pivot as fractions of the size.
        float width = 0, height = 0, pivotX = 0, pivotY = 0;
        std::vector<std::vector<std::pair<float, float>>> contours;
    };

    std::string name = "hero";
    // The armature's data version in the JSON forms.
    float version = 0.2f;
    float contentScale = 1;
    std::vector<Bone> bones;
    std::vector<Movement> movements;
    std::vector<Texture> textures;
    // Sprite sheets the file names (JSON and binary forms).
    std::vector<std::string> sheets;
};

class ArmatureFileWriter
{
public:
    static std::string xml(const ArmatureFigure& figure)
    {
        std::string out = "<?xml version=\"1.0\"?>\n<skeleton name=\"" + figure.name
                          + "\" version=\"2.0\">\n<armatures>\n<armature name=\"" + figure.name
                          + "\">\n";
        for (const ArmatureFigure::Bone& bone : figure.bones)
        {
            out += "<b name=\"" + bone.name + "\"";
            if (!bone.parent.empty())
                out += " parent=\"" + bone.parent + "\"";
            out += " z=\"" + std::to_string(bone.z) + "\">";
            for (const ArmatureFigure::Display& display : bone.displays)
                out += "<d name=\"" + display.name + "\" isArmature=\""
                       + std::to_string(display.type == 1 ? 1 : 0) + "\"/>";
            out += "</b>\n";
        }
        out +=
            "</armature>\n</armatures>\n<animations>\n<animation name=\"" + figure.name + "\">\n";
        for (const ArmatureFigure::Movement& movement : figure.movements)
        {
            out += "<mov name=\"" + movement.name + "\" dr=\"" + std::to_string(movement.duration)
                   + "\" to=\"" + std::to_string(movement.durationTo) + "\" drTW=\""
                   + std::to_string(movement.durationTween) + "\" lp=\""
                   + (movement.loop ? "1" : "0") + "\" twE=\"" + std::to_string(movement.easing)
                   + "\">\n";
            for (const ArmatureFigure::MovementBone& bone : movement.bones)
            {
                // The XML form counts delays from 1.
                const float delay = bone.delay > 0 ? bone.delay + 1 : bone.delay;
                out += "<b name=\"" + bone.name + "\" dl=\"" + number(delay) + "\">";
                for (const ArmatureFigure::Frame& frame : bone.frames)
                    out += xmlFrame(frame);
                out += "</b>\n";
            }
            out += "</mov>\n";
        }
        out += "</animation>\n</animations>\n<TextureAtlas>\n";
        for (const ArmatureFigure::Texture& texture : figure.textures)
        {
            out += "<SubTexture name=\"" + texture.name + "\" kite_pX=\""
                   + number(texture.pivotX * texture.width) + "\" kite_pY=\""
                   + number(texture.height - texture.pivotY * texture.height) + "\" width=\""
                   + number(texture.width) + "\" height=\"" + number(texture.height) + "\">";
            for (const auto& contour : texture.contours)
            {
                out += "<con>";
                for (const auto& vertex : contour)
                    out += "<con_vt x=\"" + number(vertex.first) + "\" y=\""
                           + number(-vertex.second) + "\"/>";
                out += "</con>";
            }
            out += "</SubTexture>\n";
        }
        return out + "</TextureAtlas>\n</skeleton>\n";
    }

    static std::string json(const ArmatureFigure& figure)
    {
        rapidjson::StringBuffer buffer;
        rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
        const bool keyFrameIndexes = figure.version >= 0.3f;
        const bool namedColor = figure.version >= 1.1f;
        w.StartObject();
        member(w, "content_scale", double(figure.contentScale));
        w.Key("armature_data");
        w.StartArray();
        w.StartObject();
        // The binary form reads these four by position.
        member(w, "strVersion", std::to_string(figure.version));
        member(w, "version", double(figure.version));
        member(w, "name", figure.name);
        w.Key("bone_data");
        w.StartArray();
        for (const ArmatureFigure::Bone& bone : figure.bones)
        {
            w.StartObject();
            member(w, "name", bone.name);
            member(w, "parent", bone.parent);
            member(w, "x", double(bone.x));
            member(w, "y", double(bone.y));
            member(w, "z", bone.z);
            if (bone.hasColor && namedColor)
                color(w, bone.a, bone.r, bone.g, bone.b);
            w.Key("display_data");
            w.StartArray();
            for (const ArmatureFigure::Display& display : bone.displays)
            {
                w.StartObject();
                member(w, "name", display.name);
                member(w, "displayType", display.type);
                w.Key("skin_data");
                w.StartArray();
                if (display.hasSkin)
                {
                    w.StartObject();
                    member(w, "x", double(display.skinX));
                    member(w, "y", double(display.skinY));
                    member(w, "cX", double(display.skinScaleX));
                    member(w, "cY", double(display.skinScaleY));
                    if (display.hasSkinSkew)
                    {
                        member(w, "kX", double(display.skinSkewX));
                        member(w, "kY", double(display.skinSkewY));
                    }
                    w.EndObject();
                }
                w.EndArray();
                w.EndObject();
            }
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        w.EndArray();

        w.Key("animation_data");
        w.StartArray();
        w.StartObject();
        member(w, "name", figure.name);
        w.Key("mov_data");
        w.StartArray();
        for (const ArmatureFigure::Movement& movement : figure.movements)
        {
            w.StartObject();
            member(w, "name", movement.name);
            member(w, "dr", movement.duration);
            member(w, "to", movement.durationTo);
            member(w, "drTW", movement.durationTween);
            member(w, "lp", movement.loop);
            member(w, "sc", double(movement.scale));
            member(w, "twE", movement.easing);
            w.Key("mov_bone_data");
            w.StartArray();
            for (const ArmatureFigure::MovementBone& bone : movement.bones)
            {
                w.StartObject();
                member(w, "name", bone.name);
                member(w, "dl", double(bone.delay));
                w.Key("frame_data");
                w.StartArray();
                int index = 0;
                for (const ArmatureFigure::Frame& frame : bone.frames)
                {
                    w.StartObject();
                    member(w, "x", double(frame.x));
                    member(w, "y", double(frame.y));
                    member(w, "z", frame.z);
                    member(w, "kX", double(radians(frame.skewX)));
                    member(w, "kY", double(-radians(frame.skewY)));
                    member(w, "cX", double(frame.scaleX));
                    member(w, "cY", double(frame.scaleY));
                    if (frame.hasColor && namedColor)
                        color(w, frame.a, frame.r, frame.g, frame.b);
                    member(w, "dI", frame.displayIndex);
                    member(w, "twE", frame.easing);
                    member(w, "tweenFrame", frame.tween);
                    member(w, "bd_src", int(frame.blendSrc));
                    member(w, "bd_dst", int(frame.blendDst));
                    if (!frame.event.empty())
                    {
                        member(w, "evt", frame.event);
                    }
                    if (keyFrameIndexes)
                    {
                        member(w, "fi", index);
                    }
                    else
                    {
                        member(w, "dr", frame.duration);
                    }
                    if (!frame.easingParams.empty())
                    {
                        w.Key("twEP");
                        w.StartArray();
                        for (float param : frame.easingParams)
                            w.Double(param);
                        w.EndArray();
                    }
                    w.EndObject();
                    index += frame.duration;
                }
                w.EndArray();
                w.EndObject();
            }
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.EndObject();
        w.EndArray();

        w.Key("texture_data");
        w.StartArray();
        for (const ArmatureFigure::Texture& texture : figure.textures)
        {
            w.StartObject();
            member(w, "name", texture.name);
            member(w, "pX", double(texture.pivotX));
            member(w, "pY", double(texture.pivotY));
            w.Key("contour_data");
            w.StartArray();
            for (const auto& contour : texture.contours)
            {
                w.StartObject();
                w.Key("vertex");
                w.StartArray();
                // Stored from the last vertex to the first.
                for (auto vertex = contour.rbegin(); vertex != contour.rend(); ++vertex)
                {
                    w.StartObject();
                    member(w, "x", double(vertex->first));
                    member(w, "y", double(vertex->second));
                    w.EndObject();
                }
                w.EndArray();
                w.EndObject();
            }
            w.EndArray();
            w.EndObject();
        }
        w.EndArray();
        w.Key("config_file_path");
        w.StartArray();
        for (const std::string& sheet : figure.sheets)
            w.String(sheet.c_str());
        w.EndArray();
        w.EndObject();
        return buffer.GetString();
    }

    // The binary twin of a JSON armature file text.
    static std::string binary(const std::string& jsonText,
                              CsbWriter::Body body = CsbWriter::Body::Stored)
    {
        std::vector<char> bytes;
        if (!CsbWriter::write(jsonText, body, bytes))
            return "";
        return std::string(bytes.begin(), bytes.end());
    }

    static std::string binary(const ArmatureFigure& figure,
                              CsbWriter::Body body = CsbWriter::Body::Stored)
    {
        return binary(json(figure), body);
    }

    // Degrees to radians as the XML reader turns them, so the forms agree to the bit.
    static float radians(float degrees) { return degrees * 0.017453292f; }

    // A figure within what all three forms carry: one armature with sprite and armature
    // displays, eased, tweened and event frames, and a texture with a contour.
    static ArmatureFigure twinFigure()
    {
        ArmatureFigure figure;
        ArmatureFigure::Display body{"body.png"};
        ArmatureFigure::Display arm{"arm.png"};
        ArmatureFigure::Display rider{"rider", 1};
        figure.bones = {{"body", "", 1, {body, rider}}, {"arm", "", 2, {arm}}};
        ArmatureFigure::Frame still;
        still.duration = 4;
        still.x = 10;
        still.y = 20;
        still.skewX = 170;
        still.skewY = 30;
        still.scaleX = 1.5f;
        still.easing = 4;
        still.z = 3;
        ArmatureFigure::Frame turned = still;
        turned.duration = 6;
        turned.skewX = -170;
        turned.tween = false;
        turned.event = "step";
        turned.displayIndex = 1;
        turned.blendSrc = 0x302;
        turned.blendDst = 1;
        ArmatureFigure::Movement walk;
        walk.name = "walk";
        walk.duration = 10;
        walk.durationTo = 2;
        walk.durationTween = 12;
        walk.easing = 1;
        walk.bones = {{"body", 0, {still, turned}}, {"arm", 2, {turned, still}}};
        ArmatureFigure::Movement stand;
        stand.name = "stand";
        stand.loop = false;
        stand.bones = {{"body", 0, {still}}};
        figure.movements = {walk, stand};
        figure.textures = {{"body", 40, 60, 0.25f, 0.5f, {{{1, 2}, {3, 4}, {5, 6}}}}};
        return figure;
    }

private:
    static std::string number(float value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.9g", double(value));
        return text;
    }

    static std::string xmlFrame(const ArmatureFigure::Frame& frame)
    {
        std::string out =
            "<f dr=\"" + std::to_string(frame.duration) + "\" kite_x=\"" + number(frame.x)
            + "\" kite_y=\"" + number(-frame.y) + "\" kX=\"" + number(frame.skewX) + "\" kY=\""
            + number(frame.skewY) + "\" cX=\"" + number(frame.scaleX) + "\" cY=\""
            + number(frame.scaleY) + "\" z=\"" + std::to_string(frame.z) + "\" dI=\""
            + std::to_string(frame.displayIndex) + "\" twE=\"" + std::to_string(frame.easing)
            + "\" tweenFrame=\"" + (frame.tween ? "true" : "false") + "\"";
        if (!frame.event.empty())
            out += " evt=\"" + frame.event + "\"";
        const int word = blendWord(frame.blendSrc, frame.blendDst);
        if (word != 0)
            out += " bd=\"" + std::to_string(word) + "\"";
        return out + "/>";
    }

    // The XML form's blend words; 0 for the default blend, which needs none.
    static int blendWord(uint32_t src, uint32_t dst)
    {
        if (src == 0x306 && dst == 0x303)
            return 3;
        if (src == 1 && dst == 0x301)
            return 5;
        if (src == 0x302 && dst == 1)
            return 8;
        return 0;
    }

    using JsonWriter = rapidjson::Writer<rapidjson::StringBuffer>;

    static void member(JsonWriter& w, const char* key, double value)
    {
        w.Key(key);
        w.Double(value);
    }
    static void member(JsonWriter& w, const char* key, int value)
    {
        w.Key(key);
        w.Int(value);
    }
    static void member(JsonWriter& w, const char* key, bool value)
    {
        w.Key(key);
        w.Bool(value);
    }
    static void member(JsonWriter& w, const char* key, const std::string& value)
    {
        w.Key(key);
        w.String(value.c_str());
    }

    static void color(JsonWriter& w, int a, int r, int g, int b)
    {
        w.Key("color");
        w.StartObject();
        member(w, "a", a);
        member(w, "r", r);
        member(w, "g", g);
        member(w, "b", b);
        w.EndObject();
    }
};

} // namespace test
} // namespace kite
