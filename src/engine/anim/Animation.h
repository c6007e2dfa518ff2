#pragma once
// A named animation: keyframed timelines for bone rotation, translation and scale (relative to the
// setup pose, as offsets and factors), slot colour and attachment, and named events at times.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Skeleton;
struct EventData;

/// How a key blends to the next: linear, held until the next key (stepped), or eased in and out.
enum class CurveType { Linear, Stepped, Smooth };

struct FloatKey {
    float time = 0;
    float value = 0;
    CurveType curve = CurveType::Linear;
};
struct Vec2Key {
    float time = 0;
    Vec2 value{};
    CurveType curve = CurveType::Linear;
};
struct ColorKey {
    float time = 0;
    Color value{};
    CurveType curve = CurveType::Linear;
};
struct AttachmentKey {
    float time = 0;
    std::string name;  // empty hides the slot
};

struct BoneTimeline {
    enum class Kind { Rotate, Translate, Scale };
    Kind kind = Kind::Rotate;
    int bone = 0;
    std::vector<FloatKey> rotate;  // degrees added to the setup rotation
    std::vector<Vec2Key> vec;      // translate: offset added; scale: factor multiplied
};
struct SlotColorTimeline {
    int slot = 0;
    std::vector<ColorKey> keys;  // replaces the slot colour
};
struct SlotAttachmentTimeline {
    int slot = 0;
    std::vector<AttachmentKey> keys;
};
struct EventKey {
    float time = 0;
    const EventData* data = nullptr;  // points into the owning SkeletonData
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotColorTimeline> colors;
    std::vector<SlotAttachmentTimeline> attachments;
    std::vector<EventKey> events;  // sorted by time

    /// Poses `skeleton` at `time` (seconds into the animation, already wrapped for loops), blended
    /// over the current pose with weight `alpha` (1 replaces it).
    void Apply(Skeleton& skeleton, float time, float alpha = 1) const;
    /// Appends the events with from < time <= to (from inclusive when `includeFrom`).
    void CollectEvents(float from, float to, bool includeFrom, std::vector<const EventKey*>& out) const;

    /// Interpolation used by the timelines (exposed for tests and tools).
    static float CurveValue(CurveType curve, float t);
    static float SampleFloat(const std::vector<FloatKey>& keys, float time, float fallback);
    static Vec2 SampleVec2(const std::vector<Vec2Key>& keys, float time, Vec2 fallback);
    static Color SampleColor(const std::vector<ColorKey>& keys, float time, Color fallback);
};

}  // namespace engine
