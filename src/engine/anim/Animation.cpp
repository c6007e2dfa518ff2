/*
 * Samples keyframed timelines at a given time and blends the result into a skeleton's current
 * pose. KeyBefore finds the segment, Sample interpolates in it with the earlier key's curve, and
 * Apply writes bones, then slot colours, then attachments. Keys must be sorted by time. Bones and
 * slots without a timeline keep their current pose.
 */
#include "engine/anim/Animation.h"

#include "engine/anim/Skeleton.h"

namespace engine {
namespace {

// Index of the key at or before `time` (keys sorted by time); -1 before the first key.
template <class K>
int KeyBefore(const std::vector<K>& keys, float time) {
    if (keys.empty() || time < keys.front().time) return -1;
    // Key `lo` is at or before `time`, and `hi` is the end or a later key. With keys at 0, 1 and 2
    // and time 1.5, `lo` becomes 1, then `hi` becomes 2, giving 1. Of keys with equal times the
    // last wins.
    size_t lo = 0, hi = keys.size();
    while (hi - lo > 1) {
        size_t mid = (lo + hi) / 2;
        if (keys[mid].time <= time)
            lo = mid;
        else
            hi = mid;
    }
    return static_cast<int>(lo);
}

template <class K, class V, class L>
V Sample(const std::vector<K>& keys, float time, V fallback, L lerp) {
    // No keys give the fallback; times outside the keys hold the first or last value.
    if (keys.empty()) return fallback;
    int i = KeyBefore(keys, time);
    if (i < 0) return keys.front().value;
    if (i + 1 >= static_cast<int>(keys.size())) return keys.back().value;
    const K& a = keys[static_cast<size_t>(i)];
    const K& b = keys[static_cast<size_t>(i) + 1];
    float span = b.time - a.time;
    // A tiny gap counts as already crossed, which avoids dividing by almost zero.
    float t = span > 1e-9f ? (time - a.time) / span : 1.0f;
    return lerp(a.value, b.value, Animation::CurveValue(a.curve, t));
}

}  // namespace

float Animation::CurveValue(CurveType curve, float t) {
    t = Mathf::Clamp01(t);
    switch (curve) {
        case CurveType::Linear:
            return t;
        case CurveType::Stepped:
            // Holds the earlier key's value; the change comes when KeyBefore moves on to the next
            // key.
            return 0;
        case CurveType::Smooth:
            // Flat at both ends: 0.25 gives 0.156 and 0.5 gives 0.5.
            return t * t * (3 - 2 * t);
    }
    return t;
}

float Animation::SampleFloat(const std::vector<FloatKey>& keys, float time, float fallback) {
    return Sample(keys, time, fallback, [](float a, float b, float t) { return a + (b - a) * t; });
}

Vec2 Animation::SampleVec2(const std::vector<Vec2Key>& keys, float time, Vec2 fallback) {
    return Sample(keys, time, fallback, [](Vec2 a, Vec2 b, float t) { return Vec2::Lerp(a, b, t); });
}

Color Animation::SampleColor(const std::vector<ColorKey>& keys, float time, Color fallback) {
    return Sample(keys, time, fallback, [](Color a, Color b, float t) { return Color::Lerp(a, b, t); });
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha) const {
    auto& bonesNow = skeleton.bones();
    for (const BoneTimeline& tl : bones) {
        if (tl.bone < 0 || tl.bone >= static_cast<int>(bonesNow.size())) continue;
        Bone& b = bonesNow[static_cast<size_t>(tl.bone)];
        const BoneData& s = *b.data;
        switch (tl.kind) {
            case BoneTimeline::Kind::Rotate: {
                // Setup 10 plus a key of 20 makes a target of 30; from a current 0 with alpha 0.5
                // the bone turns to 15.
                float r = s.rotation + SampleFloat(tl.rotate, time, 0);
                b.rotation += (r - b.rotation) * alpha;
                break;
            }
            case BoneTimeline::Kind::Translate: {
                Vec2 v = SampleVec2(tl.vec, time, {});
                b.x += (s.x + v.x - b.x) * alpha;
                b.y += (s.y + v.y - b.y) * alpha;
                break;
            }
            case BoneTimeline::Kind::Scale: {
                // The fallback is 1, not 0, because the keys multiply the setup scale.
                Vec2 v = SampleVec2(tl.vec, time, {1, 1});
                b.scaleX += (s.scaleX * v.x - b.scaleX) * alpha;
                b.scaleY += (s.scaleY * v.y - b.scaleY) * alpha;
                break;
            }
        }
    }
    auto& slotsNow = skeleton.slots();
    for (const SlotColorTimeline& tl : colors) {
        if (tl.slot < 0 || tl.slot >= static_cast<int>(slotsNow.size())) continue;
        Slot& sl = slotsNow[static_cast<size_t>(tl.slot)];
        // The slot's own colour is the fallback, so a timeline without keys changes nothing.
        sl.color = Color::Lerp(sl.color, SampleColor(tl.keys, time, sl.color), alpha);
    }
    // Attachment names cannot be blended, so they switch only at half weight or more.
    if (alpha < 0.5f) return;
    for (const SlotAttachmentTimeline& tl : attachments) {
        if (tl.slot < 0 || tl.slot >= static_cast<int>(slotsNow.size())) continue;
        int i = KeyBefore(tl.keys, time);
        // Before the first key the slot keeps what it shows, unlike the sampled values, which take
        // the first key's.
        if (i < 0) continue;
        const std::string& n = tl.keys[static_cast<size_t>(i)].name;
        if (slotsNow[static_cast<size_t>(tl.slot)].attachmentName != n) skeleton.SetAttachment(tl.slot, n);
    }
}

void Animation::CollectEvents(float from, float to, bool includeFrom,
                              std::vector<const EventKey*>& out) const {
    for (const EventKey& e : events) {
        // Leaving out `from` lets back-to-back windows share an edge: an event at 0.1 falls in 0
        // to 0.1 and not again in 0.1 to 0.2. An event at time 0 needs `includeFrom`.
        if (e.time < from || (e.time == from && !includeFrom)) continue;
        if (e.time <= to) out.push_back(&e);
    }
}

}  // namespace engine
