#pragma once

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kite::test {

// Writes ".sbi" scene-builder documents from readable descriptions: gamma-coded integers, coded
// floats in their short forms, and a string table made of the strings the document uses (in the
// order first used). Tests, fuzz seeds, the benchmark and the demo's asset tool follow it.
class SbiWriter
{
public:
    using Bytes = std::vector<uint8_t>;
    // Writes one value (of a property or keyframe) into the body.
    using Field = std::function<void(SbiWriter&)>;

    struct Callback
    {
        float time;
        std::string selector;
        int targetType;
    };
    struct Sound
    {
        float time;
        std::string file;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
    };
    struct Sequence
    {
        float duration;
        std::string name;
        int id;
        int chainedId = -1;
        std::vector<Callback> callbacks;
        std::vector<Sound> sounds;
    };
    struct Keyframe
    {
        float time;
        Field value;
        int easing = 1;
        float option = 0.0f;
    };
    struct Animated
    {
        std::string name;
        int type;
        std::vector<Keyframe> keyframes;
    };
    struct Property
    {
        int type;
        std::string name;
        Field value;
        int platform = 0;
    };
    struct Node
    {
        std::string className = "KTNode";
        std::vector<Property> properties;
        std::vector<Node> children;
        std::map<int, std::vector<Animated>> sequences;
        std::vector<Property> extras;
        int assignmentType = 0;
        std::string member;
        std::string controller;
    };

    // Unsigned n as the gamma code of n + 1.
    static Bytes unsignedCode(uint32_t value) { return gamma(static_cast<uint64_t>(value) + 1); }
    static Bytes signedCode(int32_t value)
    {
        const int64_t v = value;
        return gamma(v > 0    ? static_cast<uint64_t>(2 * v + 1)
                     : v == 0 ? 1u
                              : static_cast<uint64_t>(-2 * v));
    }

    // ---- body primitives ----
    SbiWriter& u(uint32_t value) { return append(unsignedCode(value)); }
    SbiWriter& s(int32_t value) { return append(signedCode(value)); }
    SbiWriter& byte(uint8_t value) { return append({value}); }
    SbiWriter& flag(bool value) { return byte(value ? 1 : 0); }
    SbiWriter& f(float value)
    {
        if (value == 0.0f)
            return byte(0);
        if (value == 1.0f)
            return byte(1);
        if (value == -1.0f)
            return byte(2);
        if (value == 0.5f)
            return byte(3);
        if (value == std::floor(value) && std::fabs(value) < 1e6f)
            return byte(4).s(static_cast<int32_t>(value));
        uint32_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        return append({5, static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                       static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)});
    }
    // An indexed string: its place in the string table, added on first use.
    SbiWriter& str(const std::string& text) { return u(static_cast<uint32_t>(indexOf(text))); }
    SbiWriter& raw(const Bytes& bytes) { return append(bytes); }

    // ---- values ----
    static Field pair(float x, float y)
    {
        return [=](SbiWriter& w) { w.f(x).f(y); };
    }
    static Field typedPair(float x, float y, int type)
    {
        return [=](SbiWriter& w) { w.f(x).f(y).u(type); };
    }
    static Field number(float value)
    {
        return [=](SbiWriter& w) { w.f(value); };
    }
    static Field scaledNumber(float value, int type)
    {
        return [=](SbiWriter& w) { w.f(value).u(type); };
    }
    static Field integer(int value)
    {
        return [=](SbiWriter& w) { w.s(value); };
    }
    static Field boolean(bool value)
    {
        return [=](SbiWriter& w) { w.flag(value); };
    }
    static Field byteValue(uint8_t value)
    {
        return [=](SbiWriter& w) { w.byte(value); };
    }
    static Field color(uint8_t r, uint8_t g, uint8_t b)
    {
        return [=](SbiWriter& w) { w.byte(r).byte(g).byte(b); };
    }
    static Field text(const std::string& value)
    {
        return [=](SbiWriter& w) { w.str(value); };
    }
    static Field frame(const std::string& sheet, const std::string& file)
    {
        return [=](SbiWriter& w) { w.str(sheet).str(file); };
    }
    static Field callback(const std::string& selector, int targetType)
    {
        return [=](SbiWriter& w) { w.str(selector).u(targetType); };
    }
    static Field controlCallback(const std::string& selector, int targetType, int events)
    {
        return [=](SbiWriter& w) { w.str(selector).u(targetType).u(events); };
    }
    static Field blend(uint32_t source, uint32_t destination)
    {
        return [=](SbiWriter& w) { w.u(source).u(destination); };
    }

    // ---- records ----
    SbiWriter& sequences(const std::vector<Sequence>& list, int autoPlayId = -1)
    {
        u(static_cast<uint32_t>(list.size()));
        for (const auto& sequence : list)
        {
            f(sequence.duration).str(sequence.name).u(sequence.id).s(sequence.chainedId);
            u(static_cast<uint32_t>(sequence.callbacks.size()));
            for (const auto& callback : sequence.callbacks)
                f(callback.time).str(callback.selector).u(callback.targetType);
            u(static_cast<uint32_t>(sequence.sounds.size()));
            for (const auto& sound : sequence.sounds)
                f(sound.time).str(sound.file).f(sound.pitch).f(sound.pan).f(sound.gain);
        }
        return s(autoPlayId);
    }

    SbiWriter& node(const Node& record)
    {
        str(record.className);
        if (_scriptControlled)
            str(record.controller);
        u(record.assignmentType);
        if (record.assignmentType != 0)
            str(record.member);
        u(static_cast<uint32_t>(record.sequences.size()));
        for (const auto& [id, properties] : record.sequences)
        {
            u(id).u(static_cast<uint32_t>(properties.size()));
            for (const auto& property : properties)
            {
                str(property.name)
                    .u(property.type)
                    .u(static_cast<uint32_t>(property.keyframes.size()));
                for (const auto& keyframe : property.keyframes)
                {
                    f(keyframe.time).u(keyframe.easing);
                    if (keyframe.easing >= 2 && keyframe.easing <= 7)
                        f(keyframe.option);
                    if (keyframe.value)
                        keyframe.value(*this);
                }
            }
        }
        propertyBlock(record.properties, record.extras);
        u(static_cast<uint32_t>(record.children.size()));
        for (const auto& child : record.children)
            node(child);
        return *this;
    }

    SbiWriter& propertyBlock(const std::vector<Property>& regular,
                             const std::vector<Property>& extras = {})
    {
        u(static_cast<uint32_t>(regular.size())).u(static_cast<uint32_t>(extras.size()));
        for (const auto* list : {&regular, &extras})
            for (const auto& property : *list)
            {
                u(property.type).str(property.name).byte(static_cast<uint8_t>(property.platform));
                if (property.value)
                    property.value(*this);
            }
        return *this;
    }

    explicit SbiWriter(bool scriptControlled = false)
        : _scriptControlled(scriptControlled)
    {
    }

    // Header, string table and body, as one document.
    std::string document(uint32_t version = 5) const
    {
        Bytes out = {0x69, 0x62, 0x63, 0x63};
        const Bytes versionCode = unsignedCode(version);
        out.insert(out.end(), versionCode.begin(), versionCode.end());
        out.push_back(_scriptControlled ? 1 : 0);
        const Bytes count = unsignedCode(static_cast<uint32_t>(_strings.size()));
        out.insert(out.end(), count.begin(), count.end());
        for (const auto& text : _strings)
        {
            out.push_back(static_cast<uint8_t>(text.size() >> 8));
            out.push_back(static_cast<uint8_t>(text.size()));
            out.insert(out.end(), text.begin(), text.end());
        }
        out.insert(out.end(), _body.begin(), _body.end());
        return std::string(out.begin(), out.end());
    }

    // A whole plain or script-controlled document: sequences, then the root record.
    static std::string write(const Node& root, const std::vector<Sequence>& list = {},
                             int autoPlayId = -1, bool scriptControlled = false)
    {
        SbiWriter writer(scriptControlled);
        writer.sequences(list, autoPlayId).node(root);
        return writer.document();
    }

    size_t indexOf(const std::string& text)
    {
        for (size_t i = 0; i < _strings.size(); ++i)
            if (_strings[i] == text)
                return i;
        _strings.push_back(text);
        return _strings.size() - 1;
    }

private:
    // 2^n + low bits: n zero bits, a one, then the n low bits from the highest; least significant
    // bit of each byte first, padded to whole bytes.
    static Bytes gamma(uint64_t coded)
    {
        int n = 0;
        while ((coded >> (n + 1)) != 0)
            ++n;
        std::vector<bool> bits(static_cast<size_t>(n), false);
        bits.push_back(true);
        for (int i = n - 1; i >= 0; --i)
            bits.push_back((coded >> i) & 1);
        Bytes out((bits.size() + 7) / 8, 0);
        for (size_t i = 0; i < bits.size(); ++i)
            if (bits[i])
                out[i / 8] |= static_cast<uint8_t>(1u << (i % 8));
        return out;
    }

    SbiWriter& append(const Bytes& bytes)
    {
        _body.insert(_body.end(), bytes.begin(), bytes.end());
        return *this;
    }

    bool _scriptControlled;
    std::vector<std::string> _strings;
    Bytes _body;
};

} // namespace kite::test
