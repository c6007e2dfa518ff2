#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/anim/Animation.h"
#include "engine/platform/Assets.h"

namespace engine {
namespace {

using nlohmann::json;

struct Ctx {
    const std::string& file;
    std::string& error;
    bool Fail(const std::string& path, const std::string& what) {
        error = file + ": " + path + ": " + what;
        return false;
    }
    bool Num(const json& o, const char* key, float& out, const std::string& path, bool required = false) {
        auto it = o.find(key);
        if (it == o.end()) return required ? Fail(path + "." + key, "missing number") : true;
        if (!it->is_number()) return Fail(path + "." + key, "expected a number");
        out = it->get<float>();
        return true;
    }
    bool Str(const json& o, const char* key, std::string& out, const std::string& path,
             bool required = false) {
        auto it = o.find(key);
        if (it == o.end()) return required ? Fail(path + "." + key, "missing text") : true;
        if (!it->is_string()) return Fail(path + "." + key, "expected text");
        out = it->get<std::string>();
        return true;
    }
    bool Curve(const json& o, CurveType& out, const std::string& path) {
        auto it = o.find("curve");
        if (it == o.end()) return true;
        const std::string c = it->is_string() ? it->get<std::string>() : "";
        if (c == "linear")
            out = CurveType::Linear;
        else if (c == "stepped")
            out = CurveType::Stepped;
        else if (c == "smooth")
            out = CurveType::Smooth;
        else
            return Fail(path + ".curve", "expected \"linear\", \"stepped\" or \"smooth\"");
        return true;
    }
};

template <class K>
void SortKeys(std::vector<K>& keys) {
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
}

bool ReadKeysArray(Ctx& c, const json& arr, const std::string& path) {
    if (!arr.is_array()) return c.Fail(path, "expected an array of keys");
    for (size_t i = 0; i < arr.size(); ++i)
        if (!arr[i].is_object()) return c.Fail(path + "[" + std::to_string(i) + "]", "expected a key object");
    return true;
}

bool ReadAnimation(Ctx& c, const std::string& name, const json& j, SkeletonData& data,
                   const std::string& path, Animation& anim) {
    anim.name = name;
    if (!j.is_object()) return c.Fail(path, "expected an animation object");
    float maxTime = 0;
    if (auto bj = j.find("bones"); bj != j.end()) {
        if (!bj->is_object()) return c.Fail(path + ".bones", "expected an object of bone names");
        for (auto& [boneName, tls] : bj->items()) {
            const std::string bp = path + ".bones." + boneName;
            int bone = data.FindBone(boneName);
            if (bone < 0) return c.Fail(bp, "no bone named \"" + boneName + "\"");
            if (!tls.is_object()) return c.Fail(bp, "expected {\"rotate\"|\"translate\"|\"scale\": [...]}");
            for (auto& [kind, keys] : tls.items()) {
                const std::string kp = bp + "." + kind;
                if (!ReadKeysArray(c, keys, kp)) return false;
                BoneTimeline tl;
                tl.bone = bone;
                if (kind == "rotate") {
                    tl.kind = BoneTimeline::Kind::Rotate;
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const std::string ip = kp + "[" + std::to_string(i) + "]";
                        FloatKey k;
                        if (!c.Num(keys[i], "time", k.time, ip) ||
                            !c.Num(keys[i], "value", k.value, ip, true) || !c.Curve(keys[i], k.curve, ip))
                            return false;
                        maxTime = std::max(maxTime, k.time);
                        tl.rotate.push_back(k);
                    }
                    SortKeys(tl.rotate);
                } else if (kind == "translate" || kind == "scale") {
                    tl.kind = kind == "scale" ? BoneTimeline::Kind::Scale : BoneTimeline::Kind::Translate;
                    const float def = kind == "scale" ? 1.0f : 0.0f;
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const std::string ip = kp + "[" + std::to_string(i) + "]";
                        Vec2Key k;
                        k.value = {def, def};
                        if (!c.Num(keys[i], "time", k.time, ip) || !c.Num(keys[i], "x", k.value.x, ip) ||
                            !c.Num(keys[i], "y", k.value.y, ip) || !c.Curve(keys[i], k.curve, ip))
                            return false;
                        maxTime = std::max(maxTime, k.time);
                        tl.vec.push_back(k);
                    }
                    SortKeys(tl.vec);
                } else {
                    return c.Fail(kp, "unknown bone timeline (rotate, translate, scale)");
                }
                anim.bones.push_back(std::move(tl));
            }
        }
    }
    if (auto sj = j.find("slots"); sj != j.end()) {
        if (!sj->is_object()) return c.Fail(path + ".slots", "expected an object of slot names");
        for (auto& [slotName, tls] : sj->items()) {
            const std::string sp = path + ".slots." + slotName;
            int slot = data.FindSlot(slotName);
            if (slot < 0) return c.Fail(sp, "no slot named \"" + slotName + "\"");
            if (!tls.is_object()) return c.Fail(sp, "expected {\"color\"|\"attachment\": [...]}");
            for (auto& [kind, keys] : tls.items()) {
                const std::string kp = sp + "." + kind;
                if (!ReadKeysArray(c, keys, kp)) return false;
                if (kind == "color") {
                    SlotColorTimeline tl;
                    tl.slot = slot;
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const std::string ip = kp + "[" + std::to_string(i) + "]";
                        ColorKey k;
                        if (!c.Num(keys[i], "time", k.time, ip) || !c.Curve(keys[i], k.curve, ip))
                            return false;
                        auto col = keys[i].find("color");
                        if (col == keys[i].end() || !art::ShapeJson::ParseColor(*col, k.value))
                            return c.Fail(ip + ".color", "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
                        maxTime = std::max(maxTime, k.time);
                        tl.keys.push_back(k);
                    }
                    SortKeys(tl.keys);
                    anim.colors.push_back(std::move(tl));
                } else if (kind == "attachment") {
                    SlotAttachmentTimeline tl;
                    tl.slot = slot;
                    for (size_t i = 0; i < keys.size(); ++i) {
                        const std::string ip = kp + "[" + std::to_string(i) + "]";
                        AttachmentKey k;
                        if (!c.Num(keys[i], "time", k.time, ip) || !c.Str(keys[i], "name", k.name, ip))
                            return false;
                        maxTime = std::max(maxTime, k.time);
                        tl.keys.push_back(k);
                    }
                    SortKeys(tl.keys);
                    anim.attachments.push_back(std::move(tl));
                } else {
                    return c.Fail(kp, "unknown slot timeline (color, attachment)");
                }
            }
        }
    }
    if (auto ej = j.find("events"); ej != j.end()) {
        if (!ReadKeysArray(c, *ej, path + ".events")) return false;
        for (size_t i = 0; i < ej->size(); ++i) {
            const std::string ip = path + ".events[" + std::to_string(i) + "]";
            EventKey k;
            std::string en;
            if (!c.Num((*ej)[i], "time", k.time, ip) || !c.Str((*ej)[i], "name", en, ip, true)) return false;
            k.data = data.FindEvent(en);
            if (!k.data) return c.Fail(ip + ".name", "no event named \"" + en + "\" in \"events\"");
            maxTime = std::max(maxTime, k.time);
            anim.events.push_back(k);
        }
        SortKeys(anim.events);
    }
    anim.duration = maxTime;
    if (!c.Num(j, "duration", anim.duration, path)) return false;
    if (anim.duration < 0) return c.Fail(path + ".duration", "must not be negative");
    return true;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::ReadAsset(const std::string& rel, std::string& error) {
    auto text = Assets::ReadText(rel);
    if (!text) {
        error = rel + ": cannot read the file";
        return nullptr;
    }
    return ReadText(*text, rel, error);
}

std::shared_ptr<SkeletonData> SkeletonJson::ReadText(const std::string& text, const std::string& file,
                                                     std::string& error) {
    json root = json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = file + ": not valid JSON";
        return nullptr;
    }
    return Read(root, file, error);
}

bool SkeletonJson::ReadAnimations(const json& root, SkeletonData& data, const std::string& file,
                                  std::string& error) {
    Ctx c{file, error};
    if (auto ev = root.find("events"); ev != root.end()) {
        if (!ev->is_object()) return c.Fail("events", "expected an object of event names");
        // The event list is fixed before animations point into it.
        for (auto& [name, e] : ev->items()) {
            if (data.FindEvent(name)) continue;
            EventData d;
            d.name = name;
            if (e.is_object()) {
                float f = 0, iv = 0;
                if (!c.Num(e, "float", f, "events." + name) || !c.Num(e, "int", iv, "events." + name) ||
                    !c.Str(e, "string", d.stringValue, "events." + name))
                    return false;
                d.floatValue = f;
                d.intValue = static_cast<int>(iv);
            }
            data.events.push_back(d);
        }
    }
    if (auto an = root.find("animations"); an != root.end()) {
        if (!an->is_object()) return c.Fail("animations", "expected an object of animation names");
        for (auto& [name, aj] : an->items()) {
            auto anim = std::make_shared<Animation>();
            if (!ReadAnimation(c, name, aj, data, "animations." + name, *anim)) return false;
            data.animations.push_back(anim);
        }
    }
    return true;
}

std::shared_ptr<SkeletonData> SkeletonJson::Read(const json& root, const std::string& file,
                                                 std::string& error, const art::ShapeJson::Palette* palette) {
    Ctx c{file, error};
    if (!root.is_object()) {
        c.Fail("(root)", "expected a skeleton object");
        return nullptr;
    }
    auto data = std::make_shared<SkeletonData>();
    data->name = root.value("name", file);
    auto bones = root.find("bones");
    if (bones == root.end() || !bones->is_array() || bones->empty()) {
        c.Fail("bones", "expected a non-empty array of bones");
        return nullptr;
    }
    for (size_t i = 0; i < bones->size(); ++i) {
        const json& b = (*bones)[i];
        const std::string bp = "bones[" + std::to_string(i) + "]";
        if (!b.is_object()) {
            c.Fail(bp, "expected a bone object");
            return nullptr;
        }
        BoneData d;
        std::string parent;
        if (!c.Str(b, "name", d.name, bp, true) || !c.Str(b, "parent", parent, bp) ||
            !c.Num(b, "x", d.x, bp) || !c.Num(b, "y", d.y, bp) || !c.Num(b, "rotation", d.rotation, bp) ||
            !c.Num(b, "scaleX", d.scaleX, bp) || !c.Num(b, "scaleY", d.scaleY, bp))
            return nullptr;
        if (data->FindBone(d.name) >= 0) {
            c.Fail(bp + ".name", "a bone named \"" + d.name + "\" already exists");
            return nullptr;
        }
        if (i == 0 && !parent.empty()) {
            c.Fail(bp + ".parent", "the first bone is the root and has no parent");
            return nullptr;
        }
        if (i > 0) {
            d.parent = data->FindBone(parent);
            if (d.parent < 0) {
                c.Fail(bp + ".parent", parent.empty() ? "missing (every bone but the first has a parent)"
                                                      : "no earlier bone named \"" + parent + "\"");
                return nullptr;
            }
        }
        data->bones.push_back(d);
    }
    if (auto slots = root.find("slots"); slots != root.end()) {
        if (!slots->is_array()) {
            c.Fail("slots", "expected an array of slots");
            return nullptr;
        }
        for (size_t i = 0; i < slots->size(); ++i) {
            const json& s = (*slots)[i];
            const std::string sp = "slots[" + std::to_string(i) + "]";
            if (!s.is_object()) {
                c.Fail(sp, "expected a slot object");
                return nullptr;
            }
            SlotData d;
            std::string bone;
            if (!c.Str(s, "name", d.name, sp, true) || !c.Str(s, "bone", bone, sp, true) ||
                !c.Str(s, "attachment", d.attachment, sp))
                return nullptr;
            d.bone = data->FindBone(bone);
            if (d.bone < 0) {
                c.Fail(sp + ".bone", "no bone named \"" + bone + "\"");
                return nullptr;
            }
            if (auto col = s.find("color"); col != s.end() && !art::ShapeJson::ParseColor(*col, d.color)) {
                c.Fail(sp + ".color", "expected a colour \"#rrggbb\" or \"#rrggbbaa\"");
                return nullptr;
            }
            data->slots.push_back(d);
        }
    }
    if (auto skins = root.find("skins"); skins != root.end()) {
        if (!skins->is_object()) {
            c.Fail("skins", "expected an object of skin names");
            return nullptr;
        }
        // "default" first, so that the skin count and lookups see it as the data's default skin.
        std::vector<std::string> order;
        if (skins->contains("default")) order.push_back("default");
        for (auto& [n, _] : skins->items())
            if (n != "default") order.push_back(n);
        for (const std::string& skinName : order) {
            const json& sj = (*skins)[skinName];
            const std::string kp = "skins." + skinName;
            if (!sj.is_object()) {
                c.Fail(kp, "expected an object of slot names");
                return nullptr;
            }
            Skin& skin = data->AddSkin(skinName);
            for (auto& [slotName, atts] : sj.items()) {
                int slot = data->FindSlot(slotName);
                if (slot < 0) {
                    c.Fail(kp + "." + slotName, "no slot named \"" + slotName + "\"");
                    return nullptr;
                }
                if (!atts.is_object()) {
                    c.Fail(kp + "." + slotName, "expected an object of attachment names");
                    return nullptr;
                }
                for (auto& [attName, shapes] : atts.items()) {
                    auto a = std::make_shared<Attachment>();
                    a->name = attName;
                    if (!art::ShapeJson::Build(shapes, a->mesh, file, kp + "." + slotName + "." + attName,
                                               error, palette))
                        return nullptr;
                    skin.SetAttachment(slot, attName, a);
                }
            }
        }
    }
    if (!ReadAnimations(root, *data, file, error)) return nullptr;
    if (std::string v = data->Validate(); !v.empty()) {
        c.Fail("bones", v);
        return nullptr;
    }
    return data;
}

}  // namespace engine
