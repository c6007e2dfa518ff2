/*
 * Turns JSON into checked animation clips, holds them by name in one process-wide library, and
 * samples their tracks. Both loading routes pass through LoadWith, which empties the library, then
 * ReadClips and ReadTrack, which compare the report's problem count before and after to decide
 * what is kept. Find and Add first trigger the default load if nothing has been loaded yet.
 */
#include "engine/ui/UIAnimationClip.h"

#include <algorithm>
#include <iterator>

#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"
#include "engine/system/Assets.h"

namespace engine::ui {

namespace {
constexpr const char* kFile = "ui/animations.json";

struct Library {
    std::map<std::string, UIAnimationClip> clips;
    bool loaded = false;
};
Library& library() {
    static Library l;
    return l;
}

// Same order as the enumerators of UIAnimProperty; t.Enum is given only this list, so keep the two
// in step.
constexpr const char* kProperties[] = {"posX",   "posY",     "scale", "scaleX",
                                       "scaleY", "rotation", "alpha", "color"};

// The eases a track may name, and the engine's ease each name stands for.
constexpr const char* kEaseNames[] = {"Linear",   "InQuad",     "OutQuad",   "InOutQuad", "InCubic",
                                      "OutCubic", "InOutCubic", "InSine",    "OutSine",   "InOutSine",
                                      "InBack",   "OutBack",    "InOutBack", "OutBounce", "OutElastic"};
// Paired with kEaseNames by index; the assertion below compares only the lengths, so a swapped
// entry would still compile.
constexpr Ease kEases[] = {Ease::Linear,    Ease::InQuad,    Ease::OutQuad,    Ease::InOutQuad,
                           Ease::InCubic,   Ease::OutCubic,  Ease::InOutCubic, Ease::InSine,
                           Ease::OutSine,   Ease::InOutSine, Ease::InBack,     Ease::OutBack,
                           Ease::InOutBack, Ease::OutBounce, Ease::OutElastic};
static_assert(std::size(kEaseNames) == std::size(kEases));

// Times and values share the bound of coordinates.
const JsonRange kAny = JsonRange::Between(-1e6, 1e6);

/// One track; false when it had a problem (reported).
bool ReadTrack(JsonObject& t, UIAnimTrack& track) {
    const size_t before = t.report.Count();
    t.Require("property");
    t.Enum("property", track.property, kProperties);
    size_t ease = 0;
    if (const Json* e = t.Take("ease"); e && JsonReadName(t.report, *e, t.At("ease"), kEaseNames, ease))
        track.ease = kEases[ease];
    // Depends on the property read above, so that read has to come first: a colour key has 5
    // elements, time plus 4 values, and any other key has 2.
    const size_t width = track.property == UIAnimProperty::Color ? 4 : 1;
    t.Require("keys");
    t.Array("keys", [&](const Json& k, const std::string& path) {
        if (!k.is_array() || k.size() != width + 1) {
            t.report.Error(path, "expected [time, " + std::string(width == 4 ? "r, g, b, a" : "value") +
                                     "], got " + k.Brief());
            return;
        }
        UIAnimKey key;
        bool ok = JsonReadFloat(t.report, k[0], JsonIndex(path, 0), key.time, kAny);
        // The read stands before `ok` so it still runs after a failure, and each bad number in the
        // key is reported.
        for (size_t i = 0; i < width; ++i)
            ok = JsonReadFloat(t.report, k[i + 1], JsonIndex(path, i + 1), key.v[i], kAny) && ok;
        if (!ok) return;
        // Equal times pass and make a jump: with keys [0, 0], [1, 0], [1, 5], [2, 5], Sample(1)
        // gives 5, the later of the pair.
        if (!track.keys.empty() && key.time < track.keys.back().time) {
            t.report.Error(path, "time goes backwards");
            return;
        }
        track.keys.push_back(key);
    });
    if (t.report.Count() == before && track.keys.empty())
        t.report.Error(t.At("keys"), "must hold at least one key");
    return t.report.Count() == before;
}

/// The clips of a document into the library; a clip with a problem is left out.
void ReadClips(JsonReport& report, const Json& doc) {
    JsonObject root(report, doc, "");
    root.Require("clips");
    root.Array("clips", [&](const Json& j, const std::string& path) {
        const size_t before = report.Count();
        UIAnimationClip clip;
        {
            JsonObject c(report, j, path);
            c.Require("name");
            c.String("name", clip.name);
            if (c.Has("name") && clip.name.empty() && report.Count() == before)
                report.Error(c.At("name"), "must not be empty");
            c.Require("length");
            c.Float("length", clip.length, JsonRange{0, 1e6, true});
            c.Bool("loop", clip.loop);
            c.Array("tracks", [&](const Json& tj, const std::string& tp) {
                JsonObject t(report, tj, tp);
                UIAnimTrack track;
                if (t.valid() && ReadTrack(t, track)) clip.tracks.push_back(std::move(track));
            });
        }
        // A problem inside a track raises the count too, so one bad track drops the whole clip.
        if (report.Count() != before) return;
        // A repeated name replaces the earlier clip.
        library().clips[clip.name] = std::move(clip);
    });
}

void LoadDefaultOnce() {
    if (!library().loaded) UIAnimationLibrary::LoadDefault();
}
}  // namespace

UIAnimKey UIAnimTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    // The returns above leave t strictly between the first and last key times, so hi is neither
    // begin nor end and hi - 1 is valid. This relies on keys being in time order.
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const UIAnimKey& k) { return v < k.time; });
    const UIAnimKey& b = *hi;
    const UIAnimKey& a = *(hi - 1);
    const float span = b.time - a.time;
    // Keys at almost the same time take b's value instead of dividing by nearly zero. Halfway from
    // -1200 to 0 with linear easing, p is 0.5 and the value -600.
    const float p = span > 1e-6f ? Evaluate(ease, (t - a.time) / span) : 1.0f;
    UIAnimKey out;
    out.time = t;
    for (int i = 0; i < 4; ++i) out.v[i] = a.v[i] + (b.v[i] - a.v[i]) * p;
    return out;
}

const UIAnimationClip* UIAnimationLibrary::Find(const std::string& name) {
    LoadDefaultOnce();
    auto& clips = library().clips;
    auto it = clips.find(name);
    // The pointer leads into the map: adding other names leaves it valid, while Clear or any load
    // destroys the clip behind it.
    return it == clips.end() ? nullptr : &it->second;
}

void UIAnimationLibrary::Add(UIAnimationClip clip) {
    // Loading first keeps the added clip: otherwise the first Find would load the file and empty
    // the library.
    LoadDefaultOnce();
    std::string name = clip.name;
    library().clips[name] = std::move(clip);
}

void UIAnimationLibrary::Clear() {
    library().clips.clear();
    library().loaded = false;
}

std::vector<std::string> UIAnimationLibrary::LoadDefault() {
    std::vector<std::string> errors = LoadAsset(kFile);
    for (const std::string& e : errors) Debug::LogError("UI animations: " + e);
    return errors;
}

namespace {

/// Replaces the library with the clips `load` parses into the report; the messages of its problems.
template <class Load>
std::vector<std::string> LoadWith(const std::string& source, Load load) {
    // Set before parsing, so a file that fails to load is not tried again on every Find; the
    // library then stays empty until another load, Add or Clear.
    library().loaded = true;
    library().clips.clear();
    std::vector<JsonError> problems;
    {
        JsonReport report(source, problems);
        if (auto doc = load(report)) ReadClips(report, *doc);
    }
    std::vector<std::string> errors;
    for (const JsonError& e : problems) errors.push_back(e.ToString());
    return errors;
}

}  // namespace

std::vector<std::string> UIAnimationLibrary::LoadAsset(const std::string& relative) {
    return LoadWith(relative, [&](JsonReport& report) { return JsonLoadAsset(relative, report); });
}

int UIAnimationLibrary::LoadFromText(const std::string& text, const std::string& source,
                                     std::vector<std::string>& errors) {
    for (std::string& e :
         LoadWith(source, [&](JsonReport& report) { return JsonParseReported(text, report); }))
        errors.push_back(std::move(e));
    // Counts map entries, so clips sharing a name count once.
    return static_cast<int>(library().clips.size());
}

}  // namespace engine::ui
