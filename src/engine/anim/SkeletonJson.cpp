/*
 * Turns skeleton JSON into a SkeletonData, gathering problems in a JsonReport instead of stopping
 * at the first one. Read takes bones, slots, skins, events and animations in that order, because
 * the later steps turn names into indices by looking them up in what the earlier ones stored.
 * ReadAsset and ReadText wrap Read, supply the report and flatten its errors into one text.
 * ReadAnimations also works alone on data whose bones and slots already exist. Success means that
 * the report did not grow, so the helpers may store half-read items and go on.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>

#include "engine/anim/Animation.h"
#include "engine/json/JsonReader.h"

namespace engine {
namespace {

using Range = JsonRange;

// Offsets, angles and scales share the bound of coordinates; key times run from 0.
const Range kAny = Range::Between(-1e6, 1e6);
const Range kTime = Range::Between(0, 1e6);
constexpr const char* kCurves[] = {"linear", "stepped", "smooth"};

/// Reads the key array `kind` of `o` into `keys`, sorted by time: fill(key object, key) reads what a
/// key holds beside its time. False when `o` has no such array.
template <class K, class F>
bool ReadKeys(JsonObject& o, const std::string& kind, float& maxTime, std::vector<K>& keys, F fill) {
    // Only a missing field gives false. An array that is present but empty still gives true, so
    // the caller adds a timeline without keys.
    if (!o.Has(kind)) return false;
    o.Array(kind, [&](const Json& j, const std::string& path) {
        JsonObject k(o.report, j, path);
        if (!k.valid()) return;
        K key;
        k.Float("time", key.time, kTime);
        // The caller passes the same maxTime for all timelines of an animation, so it ends as the
        // latest key time of any of them: last keys at 0.3 and 0.5 leave 0.5.
        maxTime = std::max(maxTime, key.time);
        // A key is stored even when `fill` reported a problem with it; the grown report is what
        // fails the load.
        fill(k, key);
        keys.push_back(key);
    });
    // Keys may be written in any time order. The stable sort keeps keys with equal times in file
    // order, so of two keys at 0.3 the one written first stays first.
    std::stable_sort(keys.begin(), keys.end(), [](const K& a, const K& b) { return a.time < b.time; });
    return true;
}

/// The object `key` of `o` whose fields are names (of bones, slots, events, animations): each(name,
/// value, path) for every field.
template <class F>
void ForEachNamed(JsonObject& o, const std::string& key, F each) {
    o.Object(key, [&](JsonObject& named) {
        // Field names here are chosen by the data, so the check for unknown fields has to be off
        // at this level.
        named.AllowAll();
        for (const Json::Member& m : named.Value().Members()) each(m.first, m.second, named.At(m.first));
    });
}

void ReadBoneTimelines(JsonObject& t, int bone, Animation& anim, float& maxTime) {
    // In name order, as the timelines of a bone have always been listed.
    BoneTimeline rotate;
    rotate.bone = bone;
    rotate.kind = BoneTimeline::Kind::Rotate;
    if (ReadKeys(t, "rotate", maxTime, rotate.rotate, [](JsonObject& k, FloatKey& key) {
            // A rotation key must state its value, whereas the axes of scale and translate keys
            // below have a neutral fallback.
            k.Require("value");
            k.Float("value", key.value, kAny);
            k.Enum("curve", key.curve, kCurves);
        }))
        anim.bones.push_back(std::move(rotate));
    for (const char* kind : {"scale", "translate"}) {
        const bool scale = std::string(kind) == "scale";
        BoneTimeline tl;
        tl.bone = bone;
        tl.kind = scale ? BoneTimeline::Kind::Scale : BoneTimeline::Kind::Translate;
        // An axis left out of a key has no effect: {"x": 2} becomes (2, 1) for scale and (2, 0)
        // for translate.
        const float def = scale ? 1.0f : 0.0f;
        if (ReadKeys(t, kind, maxTime, tl.vec, [def](JsonObject& k, Vec2Key& key) {
                key.value = {def, def};
                k.Float("x", key.value.x, kAny);
                k.Float("y", key.value.y, kAny);
                k.Enum("curve", key.curve, kCurves);
            }))
            anim.bones.push_back(std::move(tl));
    }
}

void ReadSlotTimelines(JsonObject& t, int slot, Animation& anim, float& maxTime) {
    SlotAttachmentTimeline attachments;
    attachments.slot = slot;
    // The name is not required, so a key holding only a time is accepted and keeps the default
    // name of AttachmentKey.
    if (ReadKeys(t, "attachment", maxTime, attachments.keys,
                 [](JsonObject& k, AttachmentKey& key) { k.String("name", key.name); }))
        anim.attachments.push_back(std::move(attachments));
    SlotColorTimeline colors;
    colors.slot = slot;
    if (ReadKeys(t, "color", maxTime, colors.keys, [](JsonObject& k, ColorKey& key) {
            k.Enum("curve", key.curve, kCurves);
            k.Require("color");
            // Take gives null when the field is absent; Require has already dealt with that case.
            if (const Json* c = k.Take("color"))
                art::ShapeJson::ReadColor(k.report, *c, k.At("color"), key.value);
        }))
        anim.colors.push_back(std::move(colors));
}

/// The timelines of an animation under "bones" or "slots": read(index, timelines) for every bone or
/// slot named there that `find` knows.
template <class Find, class Read>
void ForEachTimelines(JsonObject& o, const std::string& key, const char* what, Find find, Read read) {
    ForEachNamed(o, key, [&](const std::string& name, const Json& j, const std::string& path) {
        const int index = find(name);
        // An unknown name is reported and skipped, so `read` gets valid indices only and the
        // remaining names are still checked in the same run.
        if (index < 0) {
            o.report.Error(path, std::string("no ") + what + " named \"" + name + "\"");
            return;
        }
        JsonObject t(o.report, j, path);
        if (t.valid()) read(index, t);
    });
}

void ReadAnimation(JsonObject& o, const std::string& name, SkeletonData& data, Animation& anim) {
    anim.name = name;
    float maxTime = 0;
    ForEachTimelines(
        o, "bones", "bone", [&](const std::string& n) { return data.FindBone(n); },
        [&](int bone, JsonObject& t) { ReadBoneTimelines(t, bone, anim, maxTime); });
    ForEachTimelines(
        o, "slots", "slot", [&](const std::string& n) { return data.FindSlot(n); },
        [&](int slot, JsonObject& t) { ReadSlotTimelines(t, slot, anim, maxTime); });
    // Event keys also raise maxTime, so an event after the last pose key lengthens the animation.
    ReadKeys(o, "events", maxTime, anim.events, [&](JsonObject& k, EventKey& key) {
        std::string en;
        k.Require("name");
        const Json* n = k.Take("name");
        // A missing or non-string name ends here, which avoids a second, misleading "no event
        // named" error for the same key.
        if (!n || !JsonReadString(o.report, *n, k.At("name"), en)) return;
        key.data = data.FindEvent(en);
        if (!key.data) o.report.Error(k.At("name"), "no event named \"" + en + "\" in \"events\"");
    });
    // The last key time is the default and an explicit "duration" replaces it: keys ending at 0.3
    // with "duration": 0.6 give 0.6, and without the field 0.3. The two are not compared.
    anim.duration = maxTime;
    o.Float("duration", anim.duration, kTime);
}

void ReadBone(JsonObject& b, size_t i, SkeletonData& data) {
    BoneData d;
    std::string parent;
    b.Require("name");
    b.String("name", d.name);
    const Json* p = b.Take("parent");
    // False only when "parent" is present but unreadable. That has been reported already, so the
    // lookup below stays quiet; an absent parent counts as fine here and gets the "missing"
    // message.
    const bool parentOk = !p || JsonReadString(b.report, *p, b.At("parent"), parent);
    b.Float("x", d.x, kAny);
    b.Float("y", d.y, kAny);
    b.Float("rotation", d.rotation, kAny);
    b.Float("scaleX", d.scaleX, kAny);
    b.Float("scaleY", d.scaleY, kAny);
    // The check runs before this bone is pushed, otherwise the bone would find itself.
    if (!d.name.empty() && data.FindBone(d.name) >= 0)
        b.report.Error(b.At("name"), "a bone named \"" + d.name + "\" already exists");
    if (i == 0 && !parent.empty())
        b.report.Error(b.At("parent"), "the first bone is the root and has no parent");
    if (i > 0) {
        // Only bones already pushed can be found, so a parent's index is below its child's, and
        // naming itself or a later bone is an error. For "root" then "tail", tail has index 1 and
        // parent 0.
        d.parent = data.FindBone(parent);
        if (d.parent < 0 && parentOk)
            b.report.Error(b.At("parent"), parent.empty() ? "missing (every bone but the first has a parent)"
                                                          : "no earlier bone named \"" + parent + "\"");
    }
    // Pushed even after an error, so that children naming this bone still resolve and do not add
    // errors of their own.
    data.bones.push_back(d);
}

void ReadSlot(JsonObject& s, SkeletonData& data) {
    SlotData d;
    std::string bone;
    s.Require("name");
    s.Require("bone");
    s.String("name", d.name);
    s.String("bone", bone);
    s.String("attachment", d.attachment);
    d.bone = data.FindBone(bone);
    // Without the Has test a slot lacking "bone" would be reported twice, once by Require and once
    // here.
    if (s.Has("bone") && d.bone < 0) s.report.Error(s.At("bone"), "no bone named \"" + bone + "\"");
    if (const Json* c = s.Take("color")) art::ShapeJson::ReadColor(s.report, *c, s.At("color"), d.color);
    data.slots.push_back(d);
}

// Reads the two levels of a skin, slot name and then attachment name, and builds each attachment's
// mesh from its shapes at load. Slots must be read before this, since the skin stores attachments
// by slot index.
void ReadSkin(JsonObject& skinObject, const std::string& skinName, SkeletonData& data,
              const art::ShapeJson::Palette* palette) {
    Skin& skin = data.AddSkin(skinName);
    skinObject.AllowAll();
    for (const Json::Member& m : skinObject.Value().Members()) {
        const std::string sp = skinObject.At(m.first);
        const int slot = data.FindSlot(m.first);
        if (slot < 0) {
            skinObject.report.Error(sp, "no slot named \"" + m.first + "\"");
            continue;
        }
        JsonObject atts(skinObject.report, m.second, sp);
        // Members() is called on this value below, so anything that is not an object must be left
        // out first.
        if (!atts.valid()) continue;
        atts.AllowAll();
        for (const Json::Member& a : m.second.Members()) {
            auto att = std::make_shared<Attachment>();
            att->name = a.first;
            art::ShapeJson::Build(atts.report, a.second, atts.At(a.first), att->mesh, palette);
            skin.SetAttachment(slot, a.first, att);
        }
    }
}

}  // namespace

namespace {

/// Reads through `load` (which parses into the report) and hands back every problem as one text.
template <class Load>
std::shared_ptr<SkeletonData> ReadReported(const std::string& file, std::string& error, Load load) {
    std::vector<JsonError> errors;
    std::shared_ptr<SkeletonData> data;
    {
        // The inner block ends the report's life before `errors` is turned into text and tested.
        JsonReport report(file, errors);
        if (auto j = load(report)) data = SkeletonJson::Read(report, *j);
    }
    error = JsonErrorText(errors);
    // Data that came with any error is dropped, so the caller gets a complete skeleton or null.
    return errors.empty() ? data : nullptr;
}

}  // namespace

std::shared_ptr<SkeletonData> SkeletonJson::ReadAsset(const std::string& rel, std::string& error) {
    return ReadReported(rel, error, [&](JsonReport& report) { return JsonLoadAsset(rel, report); });
}

std::shared_ptr<SkeletonData> SkeletonJson::ReadText(const std::string& text, const std::string& file,
                                                     std::string& error) {
    return ReadReported(file, error, [&](JsonReport& report) { return JsonParseReported(text, report); });
}

bool SkeletonJson::ReadAnimations(JsonReport& report, const Json& root, SkeletonData& data) {
    // The report may already hold problems from earlier reading, so success is judged by growth
    // and not by an empty report.
    const size_t before = report.Count();
    // The last argument lets other fields of the root pass, such as the "bones" and "slots" that
    // Read handles itself.
    JsonObject o(report, root, "", true);
    if (!o.valid()) return false;
    // The event list is complete before animations point into it.
    ForEachNamed(o, "events", [&](const std::string& name, const Json& j, const std::string& path) {
        // An event the data already has keeps its values, and the file's entry of that name is
        // ignored.
        if (data.FindEvent(name)) return;
        EventData d;
        d.name = name;
        JsonObject e(report, j, path);
        e.Float("float", d.floatValue, kAny);
        e.Int("int", d.intValue);
        e.String("string", d.stringValue);
        data.events.push_back(d);
    });
    ForEachNamed(o, "animations", [&](const std::string& name, const Json& j, const std::string& path) {
        JsonObject a(report, j, path);
        if (!a.valid()) return;
        auto anim = std::make_shared<Animation>();
        ReadAnimation(a, name, data, *anim);
        data.animations.push_back(anim);
    });
    // Nothing is rolled back on false: events and animations added during the call stay in `data`.
    return report.Count() == before;
}

std::shared_ptr<SkeletonData> SkeletonJson::Read(JsonReport& report, const Json& root,
                                                 const art::ShapeJson::Palette* palette) {
    const size_t before = report.Count();
    auto data = std::make_shared<SkeletonData>();
    {
        JsonObject o(report, root, "");
        if (!o.valid()) return nullptr;
        data->name = report.File();
        o.String("name", data->name);
        o.Require("bones");
        o.Array(
            "bones",
            [&](const Json& j, const std::string& path) {
                // The current bone count is the index the new bone will get, and 0 marks the root.
                JsonObject b(report, j, path);
                if (b.valid()) ReadBone(b, data->bones.size(), *data);
            },
            MAX_BONES);
        // An empty array satisfies Require and runs no callback, so it needs a check of its own.
        if (const Json* b = o.Value().Find("bones"); b && b->is_array() && b->empty())
            report.Error("bones", "must hold at least one bone (the root)");
        o.Array(
            "slots",
            [&](const Json& j, const std::string& path) {
                JsonObject s(report, j, path);
                if (s.valid()) ReadSlot(s, *data);
            },
            MAX_BONES);
        o.Object("skins", [&](JsonObject& skins) {
            skins.AllowAll();
            // "default" first, then in name order, so that the skin count and lookups see it as the
            // data's default skin.
            std::vector<const Json::Member*> order;
            for (const Json::Member& m : skins.Value().Members()) order.push_back(&m);
            // When exactly one of the two is "default" it goes first, otherwise names compare as
            // text: "2", "default", "10" become "default", "10", "2".
            std::stable_sort(order.begin(), order.end(), [](const Json::Member* a, const Json::Member* b) {
                return (a->first == "default") != (b->first == "default") ? a->first == "default"
                                                                          : a->first < b->first;
            });
            for (const Json::Member* m : order) {
                JsonObject s(report, m->second, skins.At(m->first));
                if (s.valid()) ReadSkin(s, m->first, *data, palette);
            }
        });
        // ReadAnimations reads these two from the same root later; allowing them here keeps them
        // from being reported as unknown fields.
        o.Allow("events");
        o.Allow("animations");
    }
    // The result can be ignored because the count comparison below covers these problems too.
    ReadAnimations(report, root, *data);
    if (report.Count() != before) return nullptr;
    // Validate runs only on data that was read without a problem, so it need not cope with
    // unresolved names.
    if (std::string v = data->Validate(); !v.empty()) {
        report.Error("bones", v);
        return nullptr;
    }
    return data;
}

}  // namespace engine
