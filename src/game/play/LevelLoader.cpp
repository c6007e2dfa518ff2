// A long file on purpose: it reads every part of the level file format (fields, entities, spawn
// tables, layers, the level, the catalogue) in one place and in the file's own order, with the small
// field readers they share at the top, so the whole format reads from top to bottom here.
#include "game/play/LevelLoader.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <set>

#include "engine/system/Assets.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/SpawnTables.h"

namespace reefbite {

namespace {

using Json = engine::Json;
using Obj = engine::JsonObject;
using Range = engine::JsonRange;

/// The report of one level file, with the entity ids seen so far and where.
struct LevelReport : engine::JsonReport {
    using engine::JsonReport::JsonReport;
    // Entity id to the JSON path where it was first used. One map serves the whole file, so an id
    // repeated in another layer, among the pearls or on the boss is still found.
    std::map<std::string, std::string> ids;
};

LevelReport& Report(Obj& o) {
    // The downcast holds because ParseWith starts each parse with a LevelReport and the nested
    // readers pass that same report on. An Obj built on a plain JsonReport must not reach ReadId.
    return static_cast<LevelReport&>(o.report);
}

template <class E>
void Enum(Obj& o, const std::string& key, E& out) {
    // The name table is chosen by the type of the field, so a reader cannot pair a field with
    // another enum's names.
    o.Enum(key, out, EnumNames<E>());
}

// Replaces the whole list or leaves it alone: a missing key or one bad element keeps the default
// in out. An empty array has no bad element and so replaces the default with an empty list.
void ReadIntArray(Obj& o, const std::string& key, std::vector<int>& out, Range r) {
    auto* v = o.Take(key);
    if (!v) return;
    if (!v->is_array()) {
        o.report.Error(o.At(key), "expected an array of integers, got " + v->Describe());
        return;
    }
    std::vector<int> values;
    bool ok = true;
    for (size_t i = 0; i < v->size(); ++i) {
        int x = 0;
        // The read stands before "&& ok" so that it still runs after a failure and later bad
        // elements are reported in the same pass.
        ok = engine::JsonReadInt(o.report, (*v)[i], engine::JsonIndex(o.At(key), i), x, r) && ok;
        values.push_back(x);
    }
    if (ok) out = std::move(values);
}

// Fields the file leaves out keep what the caller put into z, so the caller chooses the default
// box.
void ReadZone(Obj& o, ZoneData& z) {
    o.Vec("center", z.center);
    o.Vec("size", z.size, true);
}

// --- entities ---------------------------------------------------------------------------------------

/// Which entities a list may hold.
enum class Place { Layer, PearlParent, Hazards, Boss };

void ReadId(Obj& o, std::string& id) {
    auto* v = o.Take("id");
    // Without an id the entity keeps the empty string, which means it has none. An id that is
    // written but empty is an error further down.
    if (!v) return;
    if (!v->is_string()) {
        o.report.Error(o.At("id"), "expected a string, got " + v->Describe());
        return;
    }
    id = v->AsString();
    // The length is counted in bytes, so a character outside ASCII counts more than once in UTF-8.
    if (id.size() > LevelLoader::MAX_ID_BYTES) {
        o.report.Error(o.At("id"), "too long (" + std::to_string(id.size()) + " bytes; at most " +
                                       std::to_string(LevelLoader::MAX_ID_BYTES) + ")");
        // The refused id is dropped and never enters the map, so it cannot cause a duplicate
        // report too.
        id.clear();
        return;
    }
    if (id.empty()) {
        o.report.Error(o.At("id"), "must not be empty");
        return;
    }
    // emplace leaves an existing entry untouched, so a third use of an id is reported against the
    // first place, not the second.
    auto [it, fresh] = Report(o).ids.emplace(id, o.At("id"));
    if (!fresh) o.report.Error(o.At("id"), "id \"" + id + "\" is already used at " + it->second);
}

// The two counts accept -1 because it has a meaning of its own: a random emoji, and an endless
// number of appearances.
void ReadChat(Obj& o, ChatData& c) {
    o.Int("emojiNum", c.emojiNum, Range::AtLeast(-1));
    o.Float("timeAppear", c.timeAppear, Range::AtLeast(0));
    o.Float("timeDisappear", c.timeDisappear, Range::AtLeast(0));
    o.Int("appearanceCount", c.appearanceCount, Range::AtLeast(-1));
}

void ReadIndicator(Obj& o, IndicatorData& d) {
    o.Vec("endPos", d.endPos);
    o.Float("speed", d.speed, Range::Above(0));
    o.Bool("isMove", d.isMove);
    o.Vec("target", d.target);
}

// Reads a placed fish and the boss alike; place decides which role is allowed and whether an
// indicator may be present.
void ReadFish(Obj& o, FishData& f, Place place) {
    ReadId(o, f.id);
    o.Vec("position", f.position);
    o.Int("point", f.point, Range::AtLeast(0));
    o.Int("skinNum", f.skinNum, Range::AtLeast(-1));
    o.Float("angle", f.angle, Range::Between(-360, 360));
    o.Bool("isRotate", f.isRotate);
    // Set before the role is read, so a boss that omits the field is still BOSS, while one that
    // writes NORMAL overrides this and is caught by the check below.
    if (place == Place::Boss) f.role = ROLE::BOSS;
    Enum(o, "role", f.role);
    if (place == Place::Boss && f.role != ROLE::BOSS)
        o.report.Error(o.At("role"), "the boss must have role BOSS");
    if (place != Place::Boss && f.role == ROLE::BOSS)
        o.report.Error(o.At("role"),
                       "a placed fish cannot be the boss; the level's boss goes under \"boss\"");
    o.Bool("isChat", f.isChat);
    o.Float("scale", f.scale, Range::Above(0));
    o.Object("chat", [&](Obj& c) { ReadChat(c, f.chat); });
    if (place == Place::Boss) {
        IndicatorData ind;
        // The indicator is filled in a local and copied only when the object was read, so a boss
        // without one keeps an empty optional instead of a default marker.
        if (o.Object("indicator", [&](Obj& i) { ReadIndicator(i, ind); })) f.indicator = ind;
    } else if (o.Take("indicator")) {
        o.report.Error(o.At("indicator"), "only the boss carries an indicator");
    }
}

void ReadBoost(Obj& o, BoostData& b) {
    ReadId(o, b.id);
    o.Vec("position", b.position);
    Enum(o, "boostType", b.boostType);
    o.Int("coef", b.coef, Range::AtLeast(0));
    Enum(o, "effect", b.effect);
    // -1 is the default for both sprite numbers, so the range has to let it through.
    o.Int("spriteNum", b.spriteNum, Range::AtLeast(-1));
    o.Int("spriteMutantNum", b.spriteMutantNum, Range::AtLeast(-1));
}

void ReadDecrease(Obj& o, DecreaseData& d) {
    ReadId(o, d.id);
    o.Vec("position", d.position);
    Enum(o, "decreaseType", d.decreaseType);
    o.Int("coef", d.coef, Range::AtLeast(0));
    Enum(o, "effect", d.effect);
    o.Int("spriteNum", d.spriteNum, Range::AtLeast(-1));
    o.Int("spriteMutantNum", d.spriteMutantNum, Range::AtLeast(-1));
}

void ReadPearl(Obj& o, PearlData& p) {
    ReadId(o, p.id);
    o.Vec("position", p.position);
    o.Int("pearl", p.pearl, Range::Between(1, 10000));
    o.Int("shieldNum", p.shieldNum, Range::AtLeast(-1));
}

// Time and turns are both read whatever the duration says, and omitted ones keep the defaults of
// the power passed in. A shield switched to Turns has 0 turns unless the file gives a number,
// since its default is 5 seconds and 0 turns.
void ReadPower(Obj& o, ScrollPowerData& p) {
    Enum(o, "duration", p.duration);
    o.Float("time", p.time, Range::AtLeast(0));
    o.Int("turns", p.turns, Range::AtLeast(0));
}

void ReadScroll(Obj& o, ScrollData& s) {
    ReadId(o, s.id);
    o.Vec("position", s.position);
    Enum(o, "scrollType", s.scrollType);
    o.Object("shield", [&](Obj& p) { ReadPower(p, s.shield); });
    o.Object("carnage", [&](Obj& p) { ReadPower(p, s.carnage); });
    o.Float("lightTime", s.lightTime, Range::AtLeast(0));
    // Entries are appended in file order. One that is not an object is skipped, with nothing
    // stored for it.
    o.Array("damagedEnemies", [&](const Json& e, const std::string& path) {
        Obj d(o.report, e, path);
        if (!d.valid()) return;
        DamagedEnemyData hit;
        d.Require("target");
        // The target is only stored here: the fish it names may stand later in the file and not be
        // in the id map yet.
        d.String("target", hit.target);
        d.Int("damage", hit.damage, Range::AtLeast(0));
        s.damagedEnemies.push_back(hit);
    });
}

void ReadBomb(Obj& o, BombData& b) {
    ReadId(o, b.id);
    o.Vec("position", b.position);
    o.Bool("isSlow", b.isSlow);
}

void ReadPoison(Obj& o, PoisonData& p) {
    ReadId(o, p.id);
    o.Vec("position", p.position);
    o.Vec("size", p.size, true);
    o.Int("damePerSec", p.damePerSec, Range::AtLeast(0));
}

// Supplies the end of the message that ReadEntity writes for a known kind in the wrong list. A
// layer accepts all the known kinds, so its empty text is not used in a message.
const char* PlaceRule(Place place) {
    switch (place) {
        case Place::PearlParent:
            return "only pearls go under pearlParent";
        case Place::Hazards:
            return "hazards are poison or bomb";
        case Place::Boss:
            return "the boss is a fish";
        default:
            return "";
    }
}

/// Reads one entity; nullopt when it is not even an object with a known kind.
std::optional<EntityData> ReadEntity(engine::JsonReport& report, const Json& j, const std::string& path,
                                     Place place) {
    Obj o(report, j, path);
    if (!o.valid()) return std::nullopt;
    // The boss and the pearl list each hold a single kind, so it may be left out there. Layers and
    // hazards start with an empty kind, which makes a missing field an error below.
    std::string kind = place == Place::Boss ? "fish" : place == Place::PearlParent ? "pearl" : "";
    if (auto* k = o.Take("kind")) {
        if (!k->is_string()) {
            report.Error(o.At("kind"), "expected a string, got " + k->Describe());
            return std::nullopt;
        }
        kind = k->AsString();
    } else if (kind.empty()) {
        report.Error(o.At("kind"),
                     "missing required field (fish, boost, decrease, pearl, scroll, bomb or poison)");
        return std::nullopt;
    }
    // Decides only whether the place accepts the kind. An unknown kind in a layer also gives true
    // here and is refused at the end of the function.
    bool allowed = place == Place::Layer || (place == Place::PearlParent && kind == "pearl") ||
                   (place == Place::Hazards && (kind == "poison" || kind == "bomb")) ||
                   (place == Place::Boss && kind == "fish");
    // Called from inside the branches of known kinds, so a boost under pearlParent is told it is
    // not allowed there, while a misspelt kind gets the list of valid ones instead.
    auto reject = [&]() -> std::optional<EntityData> {
        report.Error(o.At("kind"), "\"" + kind + "\" is not allowed here: " + PlaceRule(place));
        // No reader runs for a refused entity, so its remaining fields are accepted unread and the
        // wrong kind is the error that gets reported.
        o.AllowAll();
        return std::nullopt;
    };
    if (kind == "fish") {
        if (!allowed) return reject();
        FishData f;
        ReadFish(o, f, place);
        // The returned struct becomes the active alternative of the variant, which is how later
        // code knows the kind; the text itself is not kept.
        return f;
    }
    if (kind == "boost") {
        if (!allowed) return reject();
        BoostData b;
        ReadBoost(o, b);
        return b;
    }
    if (kind == "decrease") {
        if (!allowed) return reject();
        DecreaseData d;
        ReadDecrease(o, d);
        return d;
    }
    if (kind == "pearl") {
        if (!allowed) return reject();
        PearlData p;
        ReadPearl(o, p);
        return p;
    }
    if (kind == "scroll") {
        if (!allowed) return reject();
        ScrollData s;
        ReadScroll(o, s);
        return s;
    }
    if (kind == "bomb") {
        if (!allowed) return reject();
        BombData b;
        ReadBomb(o, b);
        return b;
    }
    if (kind == "poison") {
        if (!allowed) return reject();
        PoisonData p;
        ReadPoison(o, p);
        return p;
    }
    report.Error(o.At("kind"), "unknown kind \"" + kind +
                                   "\"; expected one of fish, boost, decrease, pearl, scroll, bomb, poison");
    // The fields of an unknown kind cannot be judged, so they are accepted as they stand.
    o.AllowAll();
    return std::nullopt;
}

// --- spawn tables -----------------------------------------------------------------------------------

void ReadEnemyTableBody(Obj& o, EnemySpawnData& out) {
    o.Require("spawnRates");
    // An empty array would give the row reader below nothing to do and pass unnoticed, so it is
    // refused separately. A missing field is left to Require.
    if (auto* rows = o.Take("spawnRates"); rows && rows->is_array() && rows->empty())
        o.report.Error(o.At("spawnRates"), "needs at least one row");
    o.Array("spawnRates", [&](const Json& e, const std::string& path) {
        Obj r(o.report, e, path);
        if (!r.valid()) return;
        SpawnRateData row;
        r.Require("time");
        r.Int("time", row.time, Range::AtLeast(0));
        r.Require("rates");
        if (auto* rates = r.Take("rates")) {
            if (!rates->is_array() || rates->empty()) {
                o.report.Error(r.At("rates"),
                               "expected an array of weights (Tiny, Eatable, Comparable, Big), got " +
                                   (rates->is_array() ? rates->Brief() : rates->Describe()));
            } else {
                // The row starts with four zero weights. Without this, weights from the file would
                // be appended after them, and the first one, meant for Tiny, would land at index
                // 4.
                row.rates.clear();
                for (size_t i = 0; i < rates->size(); ++i) {
                    // A weight that cannot be read still takes its slot, so the ones after it keep
                    // the index that says which size they belong to.
                    float w = 0;
                    engine::JsonReadFloat(o.report, (*rates)[i], engine::JsonIndex(r.At("rates"), i), w,
                                          Range::Between(0, 1));
                    row.rates.push_back(w);
                }
            }
        }
        // The row is kept even when a field was wrong. The reported error already makes the whole
        // parse fail, and going on lets one pass list the problems of later rows.
        out.spawnRates.push_back(row);
    });
}

// Same scheme as the fish table, with the period beside the rows because it belongs to the whole
// table. An omitted period keeps its 4 seconds.
void ReadItemTableBody(Obj& o, ItemSpawnData& out) {
    o.Float("period", out.period, Range::Above(0));
    o.Require("itemRates");
    if (auto* rows = o.Take("itemRates"); rows && rows->is_array() && rows->empty())
        o.report.Error(o.At("itemRates"), "needs at least one row");
    o.Array("itemRates", [&](const Json& e, const std::string& path) {
        Obj r(o.report, e, path);
        if (!r.valid()) return;
        ItemRateData row;
        r.Require("rate");
        r.Float("rate", row.rate, Range::Between(0, 1));
        r.Require("itemType");
        Enum(r, "itemType", row.itemType);
        r.Float("minMul", row.minMul, Range::AtLeast(0));
        r.Float("maxMul", row.maxMul, Range::AtLeast(0));
        out.itemRates.push_back(row);
    });
}

/// A spawnData field: an inline table, or the name of a shared one.
template <class Table, class Body, class Load>
void ReadSpawnData(Obj& o, Table& out, Body body, Load load) {
    auto* v = o.Take("spawnData");
    // Without the field the spawner keeps its default table, which has no rows.
    if (!v) return;
    std::string path = o.At("spawnData");
    if (v->is_string()) {
        std::string name = v->AsString();
        out.name = name;  // the reference is reported here; the level's checks leave it alone
        // The name is checked before it is made into a path, so only names of the permitted form
        // are looked up.
        if (!SpawnTables::IsValidName(name)) {
            o.report.Error(path, "\"" + name + "\" is not a spawn table name (letters, digits, '_' and '-')");
            return;
        }
        if (!engine::Assets::Exists(SpawnTables::AssetPath(name))) {
            o.report.Error(path, "no spawn table named \"" + name + "\" (looked for " +
                                     engine::Assets::Path(SpawnTables::AssetPath(name)) + ")");
            return;
        }
        // The shared table's errors go into the same list as the level's, so its own share is the
        // difference in size: with 3 errors before and 5 after, the message says 2. The count is
        // taken before that message is added.
        size_t before = o.report.Errors().size();
        if (!load(name, out, o.report.Errors())) {
            size_t added = o.report.Errors().size() - before;
            o.report.Error(path, "spawn table \"" + name + "\" has " + std::to_string(added) +
                                     " error(s), listed above");
        }
        return;
    }
    // A value that is neither a string nor an object ends here with t not valid. An inline table
    // leaves the name empty.
    Obj t(o.report, *v, path);
    if (t.valid()) body(t, out);
}

// The pool size and the number per spawn have separate limits of 100 and are not compared with
// each other here.
void ReadEnemySpawner(Obj& o, EnemySpawnerData& s) {
    o.Vec("position", s.position);
    Enum(o, "direction", s.direction);
    o.Int("amountToPool", s.amountToPool, Range::Between(1, 100));
    o.Int("enemiesPerTime", s.enemiesPerTime, Range::Between(1, 100));
    o.Float("rate", s.rate, Range::Above(0));
    o.Vec("spawnPos", s.spawnPos);
    o.Float("speed", s.speed, Range::Above(0));
    o.Int("bossPoint", s.bossPoint, Range::AtLeast(1));
    o.Float("scale", s.scale, Range::Above(0));
    ReadSpawnData(o, s.spawnData, ReadEnemyTableBody, SpawnTables::LoadEnemyTable);
}

// The item, scroll and bomb structs share these fields but no base type, so the caller passes them
// one by one. The two neighbouring int references have the same type, and the compiler would not
// notice if they were swapped. Omitted fields keep each struct's own default, such as drifting up
// for items and down for bombs.
void ReadItemSpawnerCommon(Obj& o, engine::Vec2& position, engine::Vec2& spawnArea, int& itemsPerTime,
                           int& amountToPool, float& speed, ItemDirection& direction) {
    o.Vec("position", position);
    o.Vec("spawnArea", spawnArea, true);
    o.Int("itemsPerTime", itemsPerTime, Range::Between(1, 100));
    o.Int("amountToPool", amountToPool, Range::Between(1, 100));
    o.Float("speed", speed, Range::Above(0));
    Enum(o, "direction", direction);
}

// Each of the four lists builds a fresh struct per entry, so no value carries over from the
// previous spawner. An entry that is not an object is skipped.
void ReadSpawners(Obj& o, SpawnersData& s) {
    o.Array("enemies", [&](const Json& e, const std::string& path) {
        Obj so(o.report, e, path);
        if (!so.valid()) return;
        EnemySpawnerData d;
        ReadEnemySpawner(so, d);
        s.enemies.push_back(d);
    });
    o.Array("items", [&](const Json& e, const std::string& path) {
        Obj so(o.report, e, path);
        if (!so.valid()) return;
        ItemSpawnerData d;
        ReadItemSpawnerCommon(so, d.position, d.spawnArea, d.itemsPerTime, d.amountToPool, d.speed,
                              d.direction);
        // Item spawners take their pace from the period in this table, so unlike scrolls and bombs
        // they have no rate field.
        ReadSpawnData(so, d.spawnData, ReadItemTableBody, SpawnTables::LoadItemTable);
        s.items.push_back(d);
    });
    o.Array("scrolls", [&](const Json& e, const std::string& path) {
        Obj so(o.report, e, path);
        if (!so.valid()) return;
        ScrollSpawnerData d;
        ReadItemSpawnerCommon(so, d.position, d.spawnArea, d.itemsPerTime, d.amountToPool, d.speed,
                              d.direction);
        so.Float("rate", d.rate, Range::Above(0));
        Enum(so, "scrollType", d.scrollType);
        so.Float("scrollTime", d.scrollTime, Range::AtLeast(0));
        s.scrolls.push_back(d);
    });
    o.Array("bombs", [&](const Json& e, const std::string& path) {
        Obj so(o.report, e, path);
        if (!so.valid()) return;
        BombSpawnerData d;
        ReadItemSpawnerCommon(so, d.position, d.spawnArea, d.itemsPerTime, d.amountToPool, d.speed,
                              d.direction);
        so.Float("rate", d.rate, Range::Above(0));
        so.Bool("isSlow", d.isSlow);
        s.bombs.push_back(d);
    });
}

// --- the level --------------------------------------------------------------------------------------

void ReadLayer(Obj& o, LayerData& layer) {
    o.Vec("position", layer.position);
    o.Array("enemies", [&](const Json& e, const std::string& path) {
        // Entities keep the file's order, which is the order of the group's children. Refused ones
        // leave no gap.
        if (auto ent = ReadEntity(o.report, e, path, Place::Layer)) layer.enemies.push_back(std::move(*ent));
    });
    // Filled by the callback and stored afterwards only if the level has a limit. The chain inside
    // works the same way, so a limit without a chain keeps that optional empty, and an omitted
    // size stays at 12 by 0.5.
    LimitData limit;
    if (o.Object("limit", [&](Obj& l) {
            l.Vec("position", limit.position);
            l.Vec("size", limit.size, true);
            ChainData chain;
            if (l.Object("chain", [&](Obj& c) { c.Int("links", chain.links, Range::Between(1, 100)); }))
                limit.chain = chain;
        }))
        layer.limit = limit;
}

/// A level is built whole into the scene, every placed object and every pooled one: far more than any
/// designed level holds is refused before it can exhaust memory.
void CheckSize(engine::JsonReport& report, const LevelData& d) {
    // Counts what was really read, so refused entities do not add to the total. The boss counts as
    // one object.
    size_t placed = d.pearlParent.size() + d.hazards.size() + (d.boss ? 1 : 0);
    for (const LayerData& layer : d.layers) placed += layer.enemies.size();
    if (placed > LevelLoader::MAX_ENTITIES)
        report.Error("", "the level places " + std::to_string(placed) + " objects; at most " +
                             std::to_string(LevelLoader::MAX_ENTITIES));
    // Adds up pool sizes, not spawners: two fish lanes of 6 and one item spawner of 3 make 15. The
    // sum is signed to match amountToPool, hence the cast of the limit below.
    long long pooled = 0;
    for (const auto& s : d.spawners.enemies) pooled += s.amountToPool;
    for (const auto& s : d.spawners.items) pooled += s.amountToPool;
    for (const auto& s : d.spawners.scrolls) pooled += s.amountToPool;
    for (const auto& s : d.spawners.bombs) pooled += s.amountToPool;
    if (pooled > static_cast<long long>(LevelLoader::MAX_POOLED))
        report.Error("spawners", "the spawners pool " + std::to_string(pooled) + " objects; at most " +
                                     std::to_string(LevelLoader::MAX_POOLED));
}

// Only the two modes are required at the top level; other fields left out keep the defaults in
// LevelData. Errors do not stop the reading, so a designer sees problems from all sections at
// once.
void ReadLevel(Obj& o, LevelData& d) {
    o.Require("mode");
    Enum(o, "mode", d.mode);
    o.Require("miniMode");
    Enum(o, "miniMode", d.miniMode);
    o.Bool("isTutor", d.isTutor);
    o.Bool("isChains", d.isChains);
    o.Bool("isCustomText", d.isCustomText);
    o.String("customText", d.customText, LevelLoader::MAX_TEXT_BYTES);
    o.Bool("isSetEvolve", d.isSetEvolve);
    ReadIntArray(o, "pointScale", d.pointScale, Range::AtLeast(1));
    ReadIntArray(o, "skinScale", d.skinScale, Range::AtLeast(1));
    o.Int("minSkinScalePoint", d.minSkinScalePoint, Range::AtLeast(1));
    o.Int("maxSkinScalePoint", d.maxSkinScalePoint, Range::AtLeast(1));
    o.Int("extraPearl", d.extraPearl, Range::Between(0, 100000));
    o.Int("targetEnemies", d.targetEnemies, Range::AtLeast(0));
    o.Int("currentEnemies", d.currentEnemies, Range::AtLeast(0));
    o.Int("targetPoint", d.targetPoint, Range::AtLeast(0));
    o.Int("currentPoint", d.currentPoint, Range::AtLeast(0));
    o.Float("hungerTime", d.hungerTime, Range::Above(0));
    Enum(o, "backgroundType", d.backgroundType);
    // A background object without a theme still counts as present and gets theme 0; without the
    // object the level has no background at all.
    BackgroundData bg;
    if (o.Object("background", [&](Obj& b) { b.Int("theme", bg.theme, Range::AtLeast(0)); }))
        d.background = bg;
    o.Object("cameraZone", [&](Obj& z) { ReadZone(z, d.cameraZone); });
    o.Array("playZone", [&](const Json& e, const std::string& path) {
        Obj z(o.report, e, path);
        if (!z.valid()) return;
        // A play zone without a size becomes a 1 by 1 box. The camera zone needs no such start,
        // since LevelData already gives it 24 by 14.
        ZoneData zone{{0, 0}, {1, 1}};
        ReadZone(z, zone);
        d.playZone.push_back(zone);
    });
    o.Object("player", [&](Obj& p) {
        p.Vec("position", d.player.position);
        p.Int("point", d.player.point, Range::AtLeast(1));
        p.Float("speed", d.player.speed, Range::Above(0));
        p.Float("scale", d.player.scale, Range::Above(0));
        p.Int("trailNum", d.player.trailNum, Range::AtLeast(-1));
    });
    o.Array("layers", [&](const Json& e, const std::string& path) {
        Obj l(o.report, e, path);
        LayerData layer;
        if (l.valid()) ReadLayer(l, layer);
        // Stored even when the entry was not an object, so later layers keep the index they have
        // in the file.
        d.layers.push_back(std::move(layer));
    });
    // Taken as a raw value because ReadEntity builds its own object from it. The get cannot fail:
    // for Place::Boss, ReadEntity returns either a fish or nothing.
    if (auto* b = o.Take("boss")) {
        if (auto ent = ReadEntity(o.report, *b, o.At("boss"), Place::Boss)) d.boss = std::get<FishData>(*ent);
    }
    o.Array("pearlParent", [&](const Json& e, const std::string& path) {
        // Only pearls get past ReadEntity for this place, so the variant surely holds one.
        if (auto ent = ReadEntity(o.report, e, path, Place::PearlParent))
            d.pearlParent.push_back(std::get<PearlData>(*ent));
    });
    o.Array("hazards", [&](const Json& e, const std::string& path) {
        if (auto ent = ReadEntity(o.report, e, path, Place::Hazards)) d.hazards.push_back(std::move(*ent));
    });
    o.Object("spawners", [&](Obj& s) { ReadSpawners(s, d.spawners); });
    // Has to come last, since it adds up the layers, pearls, hazards, boss and spawners read
    // above.
    CheckSize(o.report, d);
}

// Common frame of the parse functions: makes the report, parses the JSON and runs body on the root
// object. On failure out may be partly filled, so callers go by the result.
template <class Out, class Body>
bool ParseWith(const std::string& text, const std::string& file, Out& out, std::vector<LevelError>& errors,
               Body body) {
    // The caller's list may already hold errors from other files, so success means that none were
    // added, not that the list is empty.
    size_t before = errors.size();
    {
        // The inner block destroys the root object and the report before the errors are counted,
        // so anything they add on their way out would be counted as well.
        LevelReport report(file, errors);
        if (auto j = engine::JsonParseReported(text, report)) {
            Obj root(report, *j, "");
            if (root.valid()) body(root, out);
        }
    }
    return errors.size() == before;
}

}  // namespace

bool LevelLoader::IsLevelFileName(const std::string& name) {
    // Refuses absolute paths and two dots in a row anywhere, so "../a.json" fails, and so does
    // "a..b.json". Subfolders such as "loop/a.json" are fine.
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.find("..") != std::string::npos)
        return false;
    // The list has no backslash, colon or space, so a name works the same on each platform and
    // cannot carry a drive letter.
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.' || c == '/'))
            return false;
    // More than five characters means that something stands before the ending: "a.json" passes and
    // ".json" alone does not. The comparison is case-sensitive.
    return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}

namespace {

// Reads a list whose positions are the numbers used by the game, so each element must fill exactly
// one slot. fileNames selects the check: level file names, or for trails just a text that is not
// empty.
void ReadNameList(Obj& o, const std::string& key, std::vector<std::string>& out, bool fileNames) {
    o.Require(key);
    o.Array(key, [&](const Json& e, const std::string& path) {
        if (!e.is_string()) {
            o.report.Error(path, "expected a string, got " + e.Describe());
            // An empty name holds the place. Without it, the levels after a bad entry would all
            // move down by one.
            out.emplace_back();
            return;
        }
        std::string name = e.AsString();
        if (fileNames && !LevelLoader::IsLevelFileName(name))
            o.report.Error(path,
                           "\"" + name + "\" is not a level file name (a relative path ending in .json)");
        else if (!fileNames && name.empty())
            o.report.Error(path, "must not be empty");
        // Also reached after an error, for the same reason. A bad file name kept here is checked
        // again by GetLevelFile before it is loaded.
        out.push_back(name);
    });
}

void ReadMapList(Obj& o, const std::string& key, std::vector<BackgroundData>& out) {
    o.Require(key);
    o.Array(key, [&](const Json& e, const std::string& path) {
        Obj m(o.report, e, path);
        BackgroundData bg;
        // An entry that is not an object stays in the list with theme 0, which keeps the map
        // numbers after it.
        if (m.valid()) m.Int("theme", bg.theme, Range::AtLeast(0));
        out.push_back(bg);
    });
}

}  // namespace

// Does not reset out: omitted fields keep the values they had and lists are appended to, so pass a
// fresh LevelData.
bool LevelLoader::Parse(const std::string& text, const std::string& file, LevelData& out,
                        std::vector<LevelError>& errors) {
    out.file = file;
    return ParseWith(text, file, out, errors, ReadLevel);
}

// Runs under a report of its own, so messages name the table's file rather than the level that
// refers to it. The table's name is not set here.
bool LevelLoader::ParseEnemySpawnTable(const std::string& text, const std::string& file, EnemySpawnData& out,
                                       std::vector<LevelError>& errors) {
    return ParseWith(text, file, out, errors, ReadEnemyTableBody);
}

bool LevelLoader::ParseItemSpawnTable(const std::string& text, const std::string& file, ItemSpawnData& out,
                                      std::vector<LevelError>& errors) {
    return ParseWith(text, file, out, errors, ReadItemTableBody);
}

bool LevelLoader::ParseCatalogue(const std::string& text, const std::string& file, LevelCatalogue& out,
                                 std::vector<LevelError>& errors) {
    // The list readers append, so a second catalogue would otherwise be added behind the first.
    // The cache is not touched here; LevelCatalogue::Parse clears it before calling.
    out.levels.clear();
    out.loopLevels.clear();
    out.loopNewLevels.clear();
    out.horizontalMaps.clear();
    out.verticalMaps.clear();
    out.trails.clear();
    return ParseWith(text, file, out, errors, [](Obj& o, LevelCatalogue& c) {
        ReadNameList(o, "levels", c.levels, true);
        ReadNameList(o, "loopLevels", c.loopLevels, true);
        ReadNameList(o, "loopNewLevels", c.loopNewLevels, true);
        ReadMapList(o, "horizontalMaps", c.horizontalMaps);
        ReadMapList(o, "verticalMaps", c.verticalMaps);
        ReadNameList(o, "trails", c.trails, false);
    });
}

namespace {

std::optional<LevelData> LoadText(const std::string& path, std::vector<LevelError>& errors) {
    auto text = LevelLoader::ReadText(path, errors);
    if (!text) return std::nullopt;
    LevelData d;
    // A single error discards the level, so a caller never receives one that was only partly read.
    if (!LevelLoader::Parse(*text, path, d, errors)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<std::string> LevelLoader::ReadText(const std::string& path, std::vector<LevelError>& errors) {
    std::string why;
    // Uses the JSON reader's own size limit, so reading and parsing agree on how large a file may
    // be.
    auto text = engine::Assets::ReadFile(path, engine::JsonLimits{}.maxBytes, &why);
    // The middle field, the place within the file, is empty because the problem concerns the file
    // as a whole.
    if (!text) errors.push_back({path, "", why});
    return text;
}

std::optional<LevelData> LevelLoader::LoadAsset(const std::string& relative,
                                                std::vector<LevelError>& errors) {
    // The asset path is resolved first, so error messages and LevelData::file show the full path,
    // not the relative one.
    return LoadText(engine::Assets::Path(relative), errors);
}

std::optional<LevelData> LevelLoader::LoadFile(const std::string& path, std::vector<LevelError>& errors) {
    return LoadText(path, errors);
}

}  // namespace reefbite
