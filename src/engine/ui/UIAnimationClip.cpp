#include "engine/ui/UIAnimationClip.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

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

std::optional<UIAnimProperty> PropertyNamed(const std::string& s) {
    static const std::map<std::string, UIAnimProperty> names = {
        {"posX", UIAnimProperty::PosX},     {"posY", UIAnimProperty::PosY},
        {"scale", UIAnimProperty::Scale},   {"scaleX", UIAnimProperty::ScaleX},
        {"scaleY", UIAnimProperty::ScaleY}, {"rotation", UIAnimProperty::Rotation},
        {"alpha", UIAnimProperty::Alpha},   {"color", UIAnimProperty::Color}};
    auto it = names.find(s);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

std::optional<Ease> EaseNamed(const std::string& s) {
    static const std::map<std::string, Ease> names = {
        {"Linear", Ease::Linear},         {"InQuad", Ease::InQuad},       {"OutQuad", Ease::OutQuad},
        {"InOutQuad", Ease::InOutQuad},   {"InCubic", Ease::InCubic},     {"OutCubic", Ease::OutCubic},
        {"InOutCubic", Ease::InOutCubic}, {"InSine", Ease::InSine},       {"OutSine", Ease::OutSine},
        {"InOutSine", Ease::InOutSine},   {"InBack", Ease::InBack},       {"OutBack", Ease::OutBack},
        {"InOutBack", Ease::InOutBack},   {"OutBounce", Ease::OutBounce}, {"OutElastic", Ease::OutElastic}};
    auto it = names.find(s);
    if (it == names.end()) return std::nullopt;
    return it->second;
}

void LoadDefaultOnce() {
    if (!library().loaded) UIAnimationLibrary::LoadDefault();
}
}  // namespace

UIAnimKey UIAnimTrack::Sample(float t) const {
    if (keys.empty()) return {};
    if (t <= keys.front().time) return keys.front();
    if (t >= keys.back().time) return keys.back();
    auto hi =
        std::upper_bound(keys.begin(), keys.end(), t, [](float v, const UIAnimKey& k) { return v < k.time; });
    const UIAnimKey& b = *hi;
    const UIAnimKey& a = *(hi - 1);
    const float span = b.time - a.time;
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
    return it == clips.end() ? nullptr : &it->second;
}

void UIAnimationLibrary::Add(UIAnimationClip clip) {
    LoadDefaultOnce();
    std::string name = clip.name;
    library().clips[name] = std::move(clip);
}

void UIAnimationLibrary::Clear() {
    library().clips.clear();
    library().loaded = false;
}

std::vector<std::string> UIAnimationLibrary::LoadDefault() {
    std::vector<std::string> errors;
    library().clips.clear();
    library().loaded = true;
    auto text = Assets::ReadText(kFile);
    if (!text)
        errors.push_back(Assets::Path(kFile) + ": cannot be read");
    else
        LoadFromText(*text, Assets::Path(kFile), errors);
    for (const std::string& e : errors) Debug::LogError("UI animations: " + e);
    return errors;
}

int UIAnimationLibrary::LoadFromText(const std::string& text, const std::string& source,
                                     std::vector<std::string>& errors) {
    using nlohmann::json;
    library().loaded = true;
    library().clips.clear();
    json doc = json::parse(text, nullptr, false, true);
    if (doc.is_discarded() || !doc.is_object()) {
        errors.push_back(source + ": not a JSON object");
        return 0;
    }
    if (!doc.contains("clips") || !doc["clips"].is_array()) {
        errors.push_back(source + ": clips: missing or not a list");
        return 0;
    }
    int count = 0;
    const json& list = doc["clips"];
    for (size_t ci = 0; ci < list.size(); ++ci) {
        const json& c = list[ci];
        std::string where = source + ": clips[" + std::to_string(ci) + "]";
        auto fail = [&](const std::string& field, const std::string& problem) {
            errors.push_back(where + (field.empty() ? "" : "." + field) + ": " + problem);
        };
        if (!c.is_object() || !c.contains("name") || !c["name"].is_string() ||
            c["name"].get<std::string>().empty()) {
            fail("name", "missing or not a text");
            continue;
        }
        UIAnimationClip clip;
        clip.name = c["name"].get<std::string>();
        where += " (" + clip.name + ")";
        if (!c.contains("length") || !c["length"].is_number() || c["length"].get<float>() <= 0) {
            fail("length", "missing or not a positive number");
            continue;
        }
        clip.length = c["length"].get<float>();
        clip.loop = c.value("loop", false);
        bool ok = true;
        const json tracks = c.value("tracks", json::array());
        if (!tracks.is_array()) {
            fail("tracks", "not a list");
            continue;
        }
        for (size_t ti = 0; ti < tracks.size() && ok; ++ti) {
            const json& t = tracks[ti];
            const std::string tf = "tracks[" + std::to_string(ti) + "]";
            if (!t.is_object()) {
                fail(tf, "not an object");
                ok = false;
                break;
            }
            UIAnimTrack track;
            auto prop = PropertyNamed(t.value("property", std::string{}));
            if (!prop) {
                fail(tf + ".property", "unknown property \"" + t.value("property", std::string{}) + "\"");
                ok = false;
                break;
            }
            track.property = *prop;
            if (t.contains("ease")) {
                auto e = t["ease"].is_string() ? EaseNamed(t["ease"].get<std::string>()) : std::nullopt;
                if (!e) {
                    fail(tf + ".ease", "unknown ease");
                    ok = false;
                    break;
                }
                track.ease = *e;
            }
            const size_t width = track.property == UIAnimProperty::Color ? 4 : 1;
            const json keys = t.value("keys", json::array());
            if (!keys.is_array() || keys.empty()) {
                fail(tf + ".keys", "missing or empty");
                ok = false;
                break;
            }
            for (size_t ki = 0; ki < keys.size(); ++ki) {
                const json& k = keys[ki];
                const std::string kf = tf + ".keys[" + std::to_string(ki) + "]";
                if (!k.is_array() || k.size() != width + 1 ||
                    !std::all_of(k.begin(), k.end(), [](const json& v) { return v.is_number(); })) {
                    fail(kf, "expected [time, " + std::string(width == 4 ? "r, g, b, a" : "value") + "]");
                    ok = false;
                    break;
                }
                UIAnimKey key;
                key.time = k[0].get<float>();
                for (size_t i = 0; i < width; ++i) key.v[i] = k[i + 1].get<float>();
                if (!track.keys.empty() && key.time < track.keys.back().time) {
                    fail(kf, "time goes backwards");
                    ok = false;
                    break;
                }
                track.keys.push_back(key);
            }
            if (ok) clip.tracks.push_back(std::move(track));
        }
        if (!ok) continue;
        library().clips[clip.name] = std::move(clip);
        ++count;
    }
    return count;
}

}  // namespace engine::ui
