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

#include <nlohmann/json.hpp>

#include "engine/platform/Assets.h"
#include "game/play/LevelCatalogue.h"
#include "game/play/SpawnTables.h"

namespace reefbite {

namespace {

using json = nlohmann::json;

std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

std::string Describe(const json& j) {
    switch (j.type()) {
        case json::value_t::null:
            return "null";
        case json::value_t::boolean:
            return j.get<bool>() ? "true" : "false";
        case json::value_t::string:
            return "the text " + j.dump();
        case json::value_t::array:
            return "an array";
        case json::value_t::object:
            return "an object";
        default:
            return j.dump();
    }
}

std::string Number(double v) {
    json j = v;
    if (std::floor(v) == v && std::fabs(v) < 1e15) j = static_cast<long long>(v);
    return j.dump();
}

/// Where errors go while one file is read.
struct Ctx {
    const std::string& file;
    std::vector<LevelError>& errors;
    /// Entity ids seen so far and where.
    std::map<std::string, std::string> ids;

    void Error(const std::string& path, const std::string& reason) { errors.push_back({file, path, reason}); }
};

/// Limits of a number; a bound is inclusive unless marked exclusive.
struct Range {
    double lo = -std::numeric_limits<double>::infinity();
    double hi = std::numeric_limits<double>::infinity();
    bool loExclusive = false;

    static Range AtLeast(double v) { return {v, std::numeric_limits<double>::infinity(), false}; }
    static Range Above(double v) { return {v, std::numeric_limits<double>::infinity(), true}; }
    static Range Between(double a, double b) { return {a, b, false}; }

    /// Empty when v fits, else the reason.
    std::string Check(double v) const {
        bool low = loExclusive ? !(v > lo) : !(v >= lo);
        bool high = !(v <= hi);
        if (!low && !high) return {};
        std::string got = " (is " + Number(v) + ")";
        if (std::isinf(hi))
            return (loExclusive ? "must be greater than " : "must be at least ") + Number(lo) + got;
        if (std::isinf(lo)) return "must be at most " + Number(hi) + got;
        return "must be between " + Number(lo) + " and " + Number(hi) + got;
    }
};

bool ReadInt(Ctx& ctx, const json& j, const std::string& path, int& out, Range range = {}) {
    if (!j.is_number()) {
        ctx.Error(path, "expected an integer, got " + Describe(j));
        return false;
    }
    double v = j.get<double>();
    if (!j.is_number_integer() && std::floor(v) != v) {
        ctx.Error(path, "expected an integer, got " + j.dump());
        return false;
    }
    if (v < INT_MIN || v > INT_MAX) {
        ctx.Error(path, "integer out of range");
        return false;
    }
    if (std::string why = range.Check(v); !why.empty()) {
        ctx.Error(path, why);
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

bool ReadFloat(Ctx& ctx, const json& j, const std::string& path, float& out, Range range = {}) {
    if (!j.is_number()) {
        ctx.Error(path, "expected a number, got " + Describe(j));
        return false;
    }
    double v = j.get<double>();
    if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) {
        ctx.Error(path, "number out of range");
        return false;
    }
    if (std::string why = range.Check(v); !why.empty()) {
        ctx.Error(path, why);
        return false;
    }
    out = static_cast<float>(v);
    return true;
}

bool ReadVec2(Ctx& ctx, const json& j, const std::string& path, engine::Vec2& out, bool positive) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number()) {
        ctx.Error(path, "expected [x, y] (two numbers), got " + (j.is_array() ? j.dump() : Describe(j)));
        return false;
    }
    double x = j[0].get<double>(), y = j[1].get<double>();
    if (!std::isfinite(x) || !std::isfinite(y) || std::fabs(x) > 1e6 || std::fabs(y) > 1e6) {
        ctx.Error(path, "coordinates must lie within -1000000 and 1000000");
        return false;
    }
    if (positive && !(x > 0 && y > 0)) {
        ctx.Error(path, "both sides must be greater than 0 (is " + j.dump() + ")");
        return false;
    }
    out = {static_cast<float>(x), static_cast<float>(y)};
    return true;
}

template <class E>
bool ReadEnum(Ctx& ctx, const json& j, const std::string& path, E& out) {
    std::string options;
    for (const char* n : EnumNames<E>()) options += (options.empty() ? "" : ", ") + std::string(n);
    if (!j.is_string()) {
        ctx.Error(path, "expected one of " + options + ", got " + Describe(j));
        return false;
    }
    if (!EnumFromString(j.get<std::string>(), out)) {
        ctx.Error(path, "unknown value " + j.dump() + "; expected one of " + options);
        return false;
    }
    return true;
}

/// One JSON object being read: each field is taken by name; whatever is left is an unknown field.
class Obj {
public:
    Obj(Ctx& ctx, const json& j, std::string path) : ctx(ctx), j(j), path(std::move(path)) {
        ok = j.is_object();
        if (!ok) ctx.Error(this->path, "expected an object, got " + Describe(j));
    }
    ~Obj() {
        if (!ok) return;
        for (auto it = j.begin(); it != j.end(); ++it)
            if (!seen.count(it.key())) ctx.Error(Join(path, it.key()), "unknown field");
    }
    Obj(const Obj&) = delete;
    Obj& operator=(const Obj&) = delete;

    bool valid() const { return ok; }
    std::string At(const std::string& key) const { return Join(path, key); }

    /// The field, marked as known; null when absent.
    const json* Take(const std::string& key) {
        seen.insert(key);
        if (!ok) return nullptr;
        auto it = j.find(key);
        return it == j.end() ? nullptr : &*it;
    }
    /// Marks a field as known without reading it.
    void Allow(const std::string& key) { seen.insert(key); }
    bool Has(const std::string& key) const { return ok && j.contains(key); }

    void Require(const std::string& key) {
        if (ok && !j.contains(key)) ctx.Error(At(key), "missing required field");
    }
    void Int(const std::string& key, int& out, Range r = {}) {
        if (auto* v = Take(key)) ReadInt(ctx, *v, At(key), out, r);
    }
    void Float(const std::string& key, float& out, Range r = {}) {
        if (auto* v = Take(key)) ReadFloat(ctx, *v, At(key), out, r);
    }
    void Bool(const std::string& key, bool& out) {
        if (auto* v = Take(key)) {
            if (v->is_boolean())
                out = v->get<bool>();
            else
                ctx.Error(At(key), "expected true or false, got " + Describe(*v));
        }
    }
    void String(const std::string& key, std::string& out) {
        if (auto* v = Take(key)) {
            if (v->is_string())
                out = v->get<std::string>();
            else
                ctx.Error(At(key), "expected a string, got " + Describe(*v));
        }
    }
    void Vec(const std::string& key, engine::Vec2& out, bool positive = false) {
        if (auto* v = Take(key)) ReadVec2(ctx, *v, At(key), out, positive);
    }
    template <class E>
    void Enum(const std::string& key, E& out) {
        if (auto* v = Take(key)) ReadEnum(ctx, *v, At(key), out);
    }
    /// Calls each(element, path) for every element of an array field.
    template <class F>
    void Array(const std::string& key, F each) {
        auto* v = Take(key);
        if (!v) return;
        if (!v->is_array()) {
            ctx.Error(At(key), "expected an array, got " + Describe(*v));
            return;
        }
        for (size_t i = 0; i < v->size(); ++i) each((*v)[i], Index(At(key), i));
    }
    /// Calls fn(Obj&) with the object field, when present.
    template <class F>
    bool Object(const std::string& key, F fn) {
        auto* v = Take(key);
        if (!v) return false;
        Obj o(ctx, *v, At(key));
        if (o.valid()) fn(o);
        return o.valid();
    }

    Ctx& ctx;

private:
    const json& j;
    std::string path;
    std::set<std::string> seen;
    bool ok = false;
};

void ReadIntArray(Obj& o, const std::string& key, std::vector<int>& out, Range r) {
    auto* v = o.Take(key);
    if (!v) return;
    if (!v->is_array()) {
        o.ctx.Error(o.At(key), "expected an array of integers, got " + Describe(*v));
        return;
    }
    std::vector<int> values;
    bool ok = true;
    for (size_t i = 0; i < v->size(); ++i) {
        int x = 0;
        ok = ReadInt(o.ctx, (*v)[i], Index(o.At(key), i), x, r) && ok;
        values.push_back(x);
    }
    if (ok) out = std::move(values);
}

void ReadZone(Obj& o, ZoneData& z) {
    o.Vec("center", z.center);
    o.Vec("size", z.size, true);
}

// --- entities ---------------------------------------------------------------------------------------

/// Which entities a list may hold.
enum class Place { Layer, PearlParent, Hazards, Boss };

void ReadId(Obj& o, std::string& id) {
    auto* v = o.Take("id");
    if (!v) return;
    if (!v->is_string()) {
        o.ctx.Error(o.At("id"), "expected a string, got " + Describe(*v));
        return;
    }
    id = v->get<std::string>();
    if (id.empty()) {
        o.ctx.Error(o.At("id"), "must not be empty");
        return;
    }
    auto [it, fresh] = o.ctx.ids.emplace(id, o.At("id"));
    if (!fresh) o.ctx.Error(o.At("id"), "id \"" + id + "\" is already used at " + it->second);
}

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

void ReadFish(Obj& o, FishData& f, Place place) {
    ReadId(o, f.id);
    o.Vec("position", f.position);
    o.Int("point", f.point, Range::AtLeast(0));
    o.Int("skinNum", f.skinNum, Range::AtLeast(-1));
    o.Float("angle", f.angle, Range::Between(-360, 360));
    o.Bool("isRotate", f.isRotate);
    if (place == Place::Boss) f.role = ROLE::BOSS;
    o.Enum("role", f.role);
    if (place == Place::Boss && f.role != ROLE::BOSS)
        o.ctx.Error(o.At("role"), "the boss must have role BOSS");
    if (place != Place::Boss && f.role == ROLE::BOSS)
        o.ctx.Error(o.At("role"), "a placed fish cannot be the boss; the level's boss goes under \"boss\"");
    o.Bool("isChat", f.isChat);
    o.Float("scale", f.scale, Range::Above(0));
    o.Object("chat", [&](Obj& c) { ReadChat(c, f.chat); });
    if (place == Place::Boss) {
        IndicatorData ind;
        if (o.Object("indicator", [&](Obj& i) { ReadIndicator(i, ind); })) f.indicator = ind;
    } else if (o.Take("indicator")) {
        o.ctx.Error(o.At("indicator"), "only the boss carries an indicator");
    }
}

void ReadBoost(Obj& o, BoostData& b) {
    ReadId(o, b.id);
    o.Vec("position", b.position);
    o.Enum("boostType", b.boostType);
    o.Int("coef", b.coef, Range::AtLeast(0));
    o.Enum("effect", b.effect);
    o.Int("spriteNum", b.spriteNum, Range::AtLeast(-1));
    o.Int("spriteMutantNum", b.spriteMutantNum, Range::AtLeast(-1));
}

void ReadDecrease(Obj& o, DecreaseData& d) {
    ReadId(o, d.id);
    o.Vec("position", d.position);
    o.Enum("decreaseType", d.decreaseType);
    o.Int("coef", d.coef, Range::AtLeast(0));
    o.Enum("effect", d.effect);
    o.Int("spriteNum", d.spriteNum, Range::AtLeast(-1));
    o.Int("spriteMutantNum", d.spriteMutantNum, Range::AtLeast(-1));
}

void ReadPearl(Obj& o, PearlData& p) {
    ReadId(o, p.id);
    o.Vec("position", p.position);
    o.Int("pearl", p.pearl, Range::AtLeast(1));
    o.Int("shieldNum", p.shieldNum, Range::AtLeast(-1));
}

void ReadPower(Obj& o, ScrollPowerData& p) {
    o.Enum("duration", p.duration);
    o.Float("time", p.time, Range::AtLeast(0));
    o.Int("turns", p.turns, Range::AtLeast(0));
}

void ReadScroll(Obj& o, ScrollData& s) {
    ReadId(o, s.id);
    o.Vec("position", s.position);
    o.Enum("scrollType", s.scrollType);
    o.Object("shield", [&](Obj& p) { ReadPower(p, s.shield); });
    o.Object("carnage", [&](Obj& p) { ReadPower(p, s.carnage); });
    o.Float("lightTime", s.lightTime, Range::AtLeast(0));
    o.Array("damagedEnemies", [&](const json& e, const std::string& path) {
        Obj d(o.ctx, e, path);
        if (!d.valid()) return;
        DamagedEnemyData hit;
        d.Require("target");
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
std::optional<EntityData> ReadEntity(Ctx& ctx, const json& j, const std::string& path, Place place) {
    Obj o(ctx, j, path);
    if (!o.valid()) return std::nullopt;
    std::string kind = place == Place::Boss ? "fish" : place == Place::PearlParent ? "pearl" : "";
    if (auto* k = o.Take("kind")) {
        if (!k->is_string()) {
            ctx.Error(o.At("kind"), "expected a string, got " + Describe(*k));
            return std::nullopt;
        }
        kind = k->get<std::string>();
    } else if (kind.empty()) {
        ctx.Error(o.At("kind"),
                  "missing required field (fish, boost, decrease, pearl, scroll, bomb or poison)");
        return std::nullopt;
    }
    bool allowed = place == Place::Layer || (place == Place::PearlParent && kind == "pearl") ||
                   (place == Place::Hazards && (kind == "poison" || kind == "bomb")) ||
                   (place == Place::Boss && kind == "fish");
    auto reject = [&]() -> std::optional<EntityData> {
        ctx.Error(o.At("kind"), "\"" + kind + "\" is not allowed here: " + PlaceRule(place));
        for (auto it = j.begin(); it != j.end(); ++it) o.Allow(it.key());
        return std::nullopt;
    };
    if (kind == "fish") {
        if (!allowed) return reject();
        FishData f;
        ReadFish(o, f, place);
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
    ctx.Error(o.At("kind"), "unknown kind \"" + kind +
                                "\"; expected one of fish, boost, decrease, pearl, scroll, bomb, poison");
    for (auto it = j.begin(); it != j.end(); ++it) o.Allow(it.key());
    return std::nullopt;
}

// --- spawn tables -----------------------------------------------------------------------------------

void ReadEnemyTableBody(Obj& o, EnemySpawnData& out) {
    o.Require("spawnRates");
    if (auto* rows = o.Take("spawnRates"); rows && rows->is_array() && rows->empty())
        o.ctx.Error(o.At("spawnRates"), "needs at least one row");
    o.Array("spawnRates", [&](const json& e, const std::string& path) {
        Obj r(o.ctx, e, path);
        if (!r.valid()) return;
        SpawnRateData row;
        r.Require("time");
        r.Int("time", row.time, Range::AtLeast(0));
        r.Require("rates");
        if (auto* rates = r.Take("rates")) {
            if (!rates->is_array() || rates->empty()) {
                o.ctx.Error(r.At("rates"),
                            "expected an array of weights (Tiny, Eatable, Comparable, Big), got " +
                                (rates->is_array() ? rates->dump() : Describe(*rates)));
            } else {
                row.rates.clear();
                for (size_t i = 0; i < rates->size(); ++i) {
                    float w = 0;
                    ReadFloat(o.ctx, (*rates)[i], Index(r.At("rates"), i), w, Range::Between(0, 1));
                    row.rates.push_back(w);
                }
            }
        }
        out.spawnRates.push_back(row);
    });
}

void ReadItemTableBody(Obj& o, ItemSpawnData& out) {
    o.Float("period", out.period, Range::Above(0));
    o.Require("itemRates");
    if (auto* rows = o.Take("itemRates"); rows && rows->is_array() && rows->empty())
        o.ctx.Error(o.At("itemRates"), "needs at least one row");
    o.Array("itemRates", [&](const json& e, const std::string& path) {
        Obj r(o.ctx, e, path);
        if (!r.valid()) return;
        ItemRateData row;
        r.Require("rate");
        r.Float("rate", row.rate, Range::Between(0, 1));
        r.Require("itemType");
        r.Enum("itemType", row.itemType);
        r.Float("minMul", row.minMul, Range::AtLeast(0));
        r.Float("maxMul", row.maxMul, Range::AtLeast(0));
        out.itemRates.push_back(row);
    });
}

/// A spawnData field: an inline table, or the name of a shared one.
template <class Table, class Body, class Load>
void ReadSpawnData(Obj& o, Table& out, Body body, Load load) {
    auto* v = o.Take("spawnData");
    if (!v) return;
    std::string path = o.At("spawnData");
    if (v->is_string()) {
        std::string name = v->get<std::string>();
        out.name = name;  // the reference is reported here; the level's checks leave it alone
        if (!SpawnTables::IsValidName(name)) {
            o.ctx.Error(path, "\"" + name + "\" is not a spawn table name (letters, digits, '_' and '-')");
            return;
        }
        if (!engine::Assets::Exists(SpawnTables::AssetPath(name))) {
            o.ctx.Error(path, "no spawn table named \"" + name + "\" (looked for " +
                                  engine::Assets::Path(SpawnTables::AssetPath(name)) + ")");
            return;
        }
        size_t before = o.ctx.errors.size();
        if (!load(name, out, o.ctx.errors)) {
            size_t added = o.ctx.errors.size() - before;
            o.ctx.Error(path, "spawn table \"" + name + "\" has " + std::to_string(added) +
                                  " error(s), listed above");
        }
        return;
    }
    Obj t(o.ctx, *v, path);
    if (t.valid()) body(t, out);
}

void ReadEnemySpawner(Obj& o, EnemySpawnerData& s) {
    o.Vec("position", s.position);
    o.Enum("direction", s.direction);
    o.Int("amountToPool", s.amountToPool, Range::Between(1, 100));
    o.Int("enemiesPerTime", s.enemiesPerTime, Range::Between(1, 100));
    o.Float("rate", s.rate, Range::Above(0));
    o.Vec("spawnPos", s.spawnPos);
    o.Float("speed", s.speed, Range::Above(0));
    o.Int("bossPoint", s.bossPoint, Range::AtLeast(1));
    o.Float("scale", s.scale, Range::Above(0));
    ReadSpawnData(o, s.spawnData, ReadEnemyTableBody, SpawnTables::LoadEnemyTable);
}

void ReadItemSpawnerCommon(Obj& o, engine::Vec2& position, engine::Vec2& spawnArea, int& itemsPerTime,
                           int& amountToPool, float& speed, ItemDirection& direction) {
    o.Vec("position", position);
    o.Vec("spawnArea", spawnArea, true);
    o.Int("itemsPerTime", itemsPerTime, Range::Between(1, 100));
    o.Int("amountToPool", amountToPool, Range::Between(1, 100));
    o.Float("speed", speed, Range::Above(0));
    o.Enum("direction", direction);
}

void ReadSpawners(Obj& o, SpawnersData& s) {
    o.Array("enemies", [&](const json& e, const std::string& path) {
        Obj so(o.ctx, e, path);
        if (!so.valid()) return;
        EnemySpawnerData d;
        ReadEnemySpawner(so, d);
        s.enemies.push_back(d);
    });
    o.Array("items", [&](const json& e, const std::string& path) {
        Obj so(o.ctx, e, path);
        if (!so.valid()) return;
        ItemSpawnerData d;
        ReadItemSpawnerCommon(so, d.position, d.spawnArea, d.itemsPerTime, d.amountToPool, d.speed,
                              d.direction);
        ReadSpawnData(so, d.spawnData, ReadItemTableBody, SpawnTables::LoadItemTable);
        s.items.push_back(d);
    });
    o.Array("scrolls", [&](const json& e, const std::string& path) {
        Obj so(o.ctx, e, path);
        if (!so.valid()) return;
        ScrollSpawnerData d;
        ReadItemSpawnerCommon(so, d.position, d.spawnArea, d.itemsPerTime, d.amountToPool, d.speed,
                              d.direction);
        so.Float("rate", d.rate, Range::Above(0));
        so.Enum("scrollType", d.scrollType);
        so.Float("scrollTime", d.scrollTime, Range::AtLeast(0));
        s.scrolls.push_back(d);
    });
    o.Array("bombs", [&](const json& e, const std::string& path) {
        Obj so(o.ctx, e, path);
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
    o.Array("enemies", [&](const json& e, const std::string& path) {
        if (auto ent = ReadEntity(o.ctx, e, path, Place::Layer)) layer.enemies.push_back(std::move(*ent));
    });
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

void ReadLevel(Obj& o, LevelData& d) {
    o.Require("mode");
    o.Enum("mode", d.mode);
    o.Require("miniMode");
    o.Enum("miniMode", d.miniMode);
    o.Bool("isTutor", d.isTutor);
    o.Bool("isChains", d.isChains);
    o.Bool("isCustomText", d.isCustomText);
    o.String("customText", d.customText);
    o.Bool("isSetEvolve", d.isSetEvolve);
    ReadIntArray(o, "pointScale", d.pointScale, Range::AtLeast(1));
    ReadIntArray(o, "skinScale", d.skinScale, Range::AtLeast(1));
    o.Int("minSkinScalePoint", d.minSkinScalePoint, Range::AtLeast(1));
    o.Int("maxSkinScalePoint", d.maxSkinScalePoint, Range::AtLeast(1));
    o.Int("extraPearl", d.extraPearl, Range::AtLeast(0));
    o.Int("targetEnemies", d.targetEnemies, Range::AtLeast(0));
    o.Int("currentEnemies", d.currentEnemies, Range::AtLeast(0));
    o.Int("targetPoint", d.targetPoint, Range::AtLeast(0));
    o.Int("currentPoint", d.currentPoint, Range::AtLeast(0));
    o.Float("hungerTime", d.hungerTime, Range::Above(0));
    o.Enum("backgroundType", d.backgroundType);
    BackgroundData bg;
    if (o.Object("background", [&](Obj& b) { b.Int("theme", bg.theme, Range::AtLeast(0)); }))
        d.background = bg;
    o.Object("cameraZone", [&](Obj& z) { ReadZone(z, d.cameraZone); });
    o.Array("playZone", [&](const json& e, const std::string& path) {
        Obj z(o.ctx, e, path);
        if (!z.valid()) return;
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
    o.Array("layers", [&](const json& e, const std::string& path) {
        Obj l(o.ctx, e, path);
        LayerData layer;
        if (l.valid()) ReadLayer(l, layer);
        d.layers.push_back(std::move(layer));
    });
    if (auto* b = o.Take("boss")) {
        if (auto ent = ReadEntity(o.ctx, *b, o.At("boss"), Place::Boss)) d.boss = std::get<FishData>(*ent);
    }
    o.Array("pearlParent", [&](const json& e, const std::string& path) {
        if (auto ent = ReadEntity(o.ctx, e, path, Place::PearlParent))
            d.pearlParent.push_back(std::get<PearlData>(*ent));
    });
    o.Array("hazards", [&](const json& e, const std::string& path) {
        if (auto ent = ReadEntity(o.ctx, e, path, Place::Hazards)) d.hazards.push_back(std::move(*ent));
    });
    o.Object("spawners", [&](Obj& s) { ReadSpawners(s, d.spawners); });
}

/// Follows the parser through the document to find fields given twice in one object (the JSON reader
/// would silently keep the last one).
class DuplicateFinder {
public:
    explicit DuplicateFinder(Ctx& ctx) : ctx(ctx) {}

    bool operator()(int, json::parse_event_t event, json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
                stack.push_back({true, {}, {}, 0});
                break;
            case json::parse_event_t::array_start:
                stack.push_back({false, {}, {}, 0});
                break;
            case json::parse_event_t::key:
                if (!stack.empty() && parsed.is_string()) {
                    Frame& top = stack.back();
                    top.key = parsed.get<std::string>();
                    if (!top.keys.insert(top.key).second)
                        ctx.Error(Path(), "field given twice; only the last is used");
                }
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                if (!stack.empty()) stack.pop_back();
                ChildDone();
                break;
            case json::parse_event_t::value:
                ChildDone();
                break;
        }
        return true;
    }

private:
    struct Frame {
        bool object;
        std::set<std::string> keys;
        std::string key;
        size_t index;
    };
    void ChildDone() {
        if (!stack.empty() && !stack.back().object) ++stack.back().index;
    }
    std::string Path() const {
        std::string path;
        for (const Frame& f : stack) path = f.object ? Join(path, f.key) : Index(path, f.index);
        return path;
    }

    Ctx& ctx;
    std::vector<Frame> stack;
};

/// Parses `text` (comments allowed); null with an error when it is not JSON.
std::optional<json> ParseJson(Ctx& ctx, const std::string& text) {
    try {
        std::vector<LevelError> duplicates;
        Ctx dupCtx{ctx.file, duplicates, {}};
        DuplicateFinder finder(dupCtx);
        json j = json::parse(text, std::ref(finder), true, true);
        ctx.errors.insert(ctx.errors.end(), duplicates.begin(), duplicates.end());
        return j;
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        if (auto p = what.find("] "); what.rfind("[json.exception", 0) == 0 && p != std::string::npos)
            what = what.substr(p + 2);
        ctx.Error("", "not valid JSON: " + what);
        return std::nullopt;
    }
}

template <class Out, class Body>
bool ParseWith(const std::string& text, const std::string& file, Out& out, std::vector<LevelError>& errors,
               Body body) {
    size_t before = errors.size();
    Ctx ctx{file, errors, {}};
    auto j = ParseJson(ctx, text);
    if (j) {
        Obj root(ctx, *j, "");
        if (root.valid()) body(root, out);
    }
    return errors.size() == before;
}

}  // namespace

bool LevelLoader::IsLevelFileName(const std::string& name) {
    if (name.empty() || name.size() > 200 || name.front() == '/' || name.find("..") != std::string::npos)
        return false;
    for (char c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
              c == '-' || c == '.' || c == '/'))
            return false;
    return name.size() > 5 && name.compare(name.size() - 5, 5, ".json") == 0;
}

namespace {

void ReadNameList(Obj& o, const std::string& key, std::vector<std::string>& out, bool fileNames) {
    o.Require(key);
    o.Array(key, [&](const json& e, const std::string& path) {
        if (!e.is_string()) {
            o.ctx.Error(path, "expected a string, got " + Describe(e));
            out.emplace_back();
            return;
        }
        std::string name = e.get<std::string>();
        if (fileNames && !LevelLoader::IsLevelFileName(name))
            o.ctx.Error(path, "\"" + name + "\" is not a level file name (a relative path ending in .json)");
        else if (!fileNames && name.empty())
            o.ctx.Error(path, "must not be empty");
        out.push_back(name);
    });
}

void ReadMapList(Obj& o, const std::string& key, std::vector<BackgroundData>& out) {
    o.Require(key);
    o.Array(key, [&](const json& e, const std::string& path) {
        Obj m(o.ctx, e, path);
        BackgroundData bg;
        if (m.valid()) m.Int("theme", bg.theme, Range::AtLeast(0));
        out.push_back(bg);
    });
}

}  // namespace

bool LevelLoader::Parse(const std::string& text, const std::string& file, LevelData& out,
                        std::vector<LevelError>& errors) {
    out.file = file;
    return ParseWith(text, file, out, errors, ReadLevel);
}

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

std::optional<LevelData> LoadText(const std::optional<std::string>& text, const std::string& file,
                                  std::vector<LevelError>& errors) {
    if (!text) {
        errors.push_back({file, "", "cannot read the file (missing or unreadable)"});
        return std::nullopt;
    }
    LevelData d;
    if (!LevelLoader::Parse(*text, file, d, errors)) return std::nullopt;
    return d;
}

}  // namespace

std::optional<LevelData> LevelLoader::LoadAsset(const std::string& relative,
                                                std::vector<LevelError>& errors) {
    return LoadText(engine::Assets::ReadText(relative), engine::Assets::Path(relative), errors);
}

std::optional<LevelData> LevelLoader::LoadFile(const std::string& path, std::vector<LevelError>& errors) {
    return LoadText(engine::Assets::ReadFile(path), path, errors);
}

}  // namespace reefbite
