#pragma once

#include "kite/editor-support/studio/armature/MovementBoneData.h"
#include "kite/runtime/Ref.h"

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

namespace studio {

// What the three armature file forms share while decoding: ownership of half-built objects and
// the key-frame timeline of a movement bone.
namespace decode {

struct ReleaseRef
{
    void operator()(kite::Ref* object) const { object->release(); }
};

// A new object's one reference, released unless handed on with release().
template <class T>
using Owned = std::unique_ptr<T, ReleaseRef>;

template <class T>
Owned<T> make()
{
    return Owned<T>(new T());
}

// A file is taken whole or not at all: what a refused file decoded before its fault is dropped
// when the whole-file decode ends.
template <class Context>
class DropObjectsIfRefused
{
public:
    explicit DropObjectsIfRefused(Context* context)
        : _context(context)
    {
    }
    ~DropObjectsIfRefused()
    {
        if (_context->refused())
            _context->dropObjects();
    }
    DropObjectsIfRefused(const DropObjectsIfRefused&) = delete;
    DropObjectsIfRefused& operator=(const DropObjectsIfRefused&) = delete;

private:
    Context* _context;
};

// Key-frame indexes accumulated from frame durations. Durations come from the file: a negative
// one, or a total past the int range, would make indexes run backwards or overflow, so both
// refuse the file.
class FrameTimeline
{
public:
    // The index of a frame lasting duration, or false (with the reason) when the file is broken.
    bool place(int64_t duration, int32_t& keyFrameIndex, std::string& reason)
    {
        if (duration < 0)
        {
            reason = "a key frame has a negative duration";
            return false;
        }
        keyFrameIndex = static_cast<int32_t>(_total);
        _total += duration;
        if (_total > std::numeric_limits<int32_t>::max())
        {
            reason = "the key frame durations add up past 2147483647";
            return false;
        }
        return true;
    }
    int64_t total() const { return _total; }

private:
    int64_t _total = 0;
};

// Walking back from the last frame, each skew step larger than half a turn is brought within
// it by turning the earlier frame a whole turn; the walk uses the frame just corrected, so a
// chain of wraps unrolls across the list.
inline void unrollSkews(MovementBoneData* movementBone)
{
    const double pi = 3.141592653589793;
    const double turn = 6.283185307179586;
    kite::Vector<FrameData*>& frames = movementBone->frameList;
    for (ssize_t j = static_cast<ssize_t>(frames.size()) - 1; j > 0; --j)
    {
        FrameData* earlier = frames.at(j - 1);
        const FrameData* later = frames.at(j);
        const double stepX = double(later->skewX - earlier->skewX);
        if (stepX < -pi || stepX > pi)
            earlier->skewX = float(double(earlier->skewX) + (stepX < 0 ? -turn : turn));
        const double stepY = double(later->skewY - earlier->skewY);
        if (stepY < -pi || stepY > pi)
            earlier->skewY = float(double(earlier->skewY) + (stepY < 0 ? -turn : turn));
    }
}

// A copy of the last frame at the movement bone's end, so the last key frame holds its pose. The
// end comes from the exact total: the float duration can round past the int range.
inline void appendClosingFrame(MovementBoneData* movementBone, const FrameTimeline& timeline)
{
    if (movementBone->frameList.empty())
        return;
    Owned<FrameData> closing = make<FrameData>();
    closing->copy(movementBone->frameList.back());
    closing->keyFrameIndex = static_cast<int32_t>(timeline.total());
    movementBone->addFrameData(closing.get());
}

// The frames of a movement bone in the JSON forms, by the file's data version: below 0.3 frame
// indexes come from the durations and a closing frame ends the list; below 1.0 skews unroll.
class VersionedFrames
{
public:
    explicit VersionedFrames(float armatureVersion)
        : _version(armatureVersion)
    {
    }
    // False (with the reason) when the frame's duration breaks the file.
    bool add(MovementBoneData* movementBone, FrameData* frame, std::string& reason)
    {
        if (_version < 0.3f)
        {
            if (!_timeline.place(frame->duration, frame->keyFrameIndex, reason))
                return false;
            movementBone->duration = static_cast<float>(_timeline.total());
        }
        movementBone->addFrameData(frame);
        return true;
    }
    void finish(MovementBoneData* movementBone) const
    {
        if (_version < 1.0f)
            unrollSkews(movementBone);
        if (_version < 0.3f)
            appendClosingFrame(movementBone, _timeline);
    }

private:
    float _version;
    FrameTimeline _timeline;
};

// The text without its last '.' and what follows; a text without '.' whole.
inline std::string withoutExtension(const std::string& path)
{
    const size_t dot = path.find_last_of('.');
    return dot == std::string::npos ? path : path.substr(0, dot);
}

} // namespace decode
} // namespace studio
