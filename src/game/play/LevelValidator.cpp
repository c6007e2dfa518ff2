/*
 * Turns a parsed level, a shared spawn table or a whole catalogue into a list of readable
 * problems, each tied to a JSON path. Check runs the helpers in a fixed order through one Report,
 * then hands the level to the view, play and stay checks, which append to the same list. A problem
 * found early doesn't stop the later steps, so one run shows as much as possible. LoadChecked
 * reads and parses before it calls Check, and CheckCatalogue first merges what the lists say about
 * each file, because that use decides which checks apply. The level itself is only read, never
 * changed.
 */
#include "game/play/LevelValidator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>

#include "game/play/LevelCatalogue.h"
#include "game/play/LevelLoader.h"
#include "game/play/LevelPlayCheck.h"
#include "game/play/LevelViewCheck.h"
#include "game/play/LoopLevels.h"
#include "game/play/StaySolver.h"
#include "game/play/StayView.h"

namespace reefbite {

namespace {

// Uses %g so that whole numbers print without decimals (3, not 3.000000) and others keep up to six
// significant digits. The longest such text is well under the 32 bytes of the buffer.
std::string Fmt(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", static_cast<double>(v));
    return buf;
}

std::string Fmt(engine::Vec2 v) {
    return "[" + Fmt(v.x) + ", " + Fmt(v.y) + "]";
}

// An empty path means the root of the file, so the key stands alone instead of getting a leading
// dot. The standalone spawn table checks depend on this.
std::string Join(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
}

// Calls nest to build deeper paths: Index(Index("layers", 1) + ".enemies", 0) gives
// "layers[1].enemies[0]".
std::string Index(const std::string& path, size_t i) {
    return path + "[" + std::to_string(i) + "]";
}

/// The problems of one file, capped like the loader's (the first hundred, then how many more).
class Report {
public:
    Report(const std::string& file, std::vector<LevelError>& errors) : report(file, errors) {}
    void operator()(const std::string& path, const std::string& reason) { report.Error(path, reason); }

private:
    // Holds the state behind the cap, so the helpers take the Report by reference and share one
    // instance per checked file. A copy or a second Report inside a helper would start counting
    // again.
    engine::JsonReport report;
};

// The length is settled first, and a table of the wrong length isn't looked at further. The
// entries must then rise strictly. Only the first break is reported: in a run of 5, 9, 9, 7 the
// second 9 is named and the 7 is not.
void CheckSizeTable(Report& err, const std::vector<int>& table, const std::string& path) {
    if (static_cast<int>(table.size()) != LevelValidator::SIZE_STEPS) {
        err(path, "must have " + std::to_string(LevelValidator::SIZE_STEPS) +
                      " entries, one per size step (has " + std::to_string(table.size()) + ")");
        return;
    }
    for (size_t i = 1; i < table.size(); ++i)
        if (table[i] <= table[i - 1]) {
            err(Index(path, i),
                "must be greater than the entry before it (" + std::to_string(table[i - 1]) + ")");
            return;
        }
}

// Equal numbers pass: 5 per time from a pool of 5 is fine, 6 is an error. Callers give the path of
// the spawner, and the key is added here because fish spawners and the others name it differently.
void CheckPool(Report& err, const std::string& path, const char* perTimeKey, int perTime, int amountToPool) {
    if (perTime > amountToPool)
        err(path + "." + perTimeKey, std::string(perTimeKey) + " (" + std::to_string(perTime) +
                                         ") must not exceed amountToPool (" + std::to_string(amountToPool) +
                                         "): the pool could not supply the objects in play");
}

// Each row is judged on its own weights, so one bad row doesn't hide the next. Rows are compared
// only with their direct neighbour, which is enough to prove that the whole table rises.
void CheckEnemyTable(Report& err, const EnemySpawnData& t, const std::string& path) {
    // A shared table is checked against its own file name in messages, but the level path says where.
    std::string where = t.name.empty() ? path : path + " (spawn table \"" + t.name + "\")";
    if (t.spawnRates.empty()) {
        // A named or inline table without rows is reported by the loader; here only a missing one.
        if (t.name.empty()) err(path, "the spawner has no spawnData: every fish would be Tiny");
        return;
    }
    for (size_t i = 0; i < t.spawnRates.size(); ++i) {
        const SpawnRateData& row = t.spawnRates[i];
        std::string rp = Index(Join(where, "spawnRates"), i);
        // Two rows with the same time are refused as well as falling ones. The first row has
        // nothing before it and may hold any time.
        if (i > 0 && row.time <= t.spawnRates[i - 1].time)
            err(rp + ".time", "rows must be in rising time order (" + std::to_string(row.time) + " after " +
                                  std::to_string(t.spawnRates[i - 1].time) + ")");
        if (row.rates.size() != 4)
            err(rp + ".rates", "must hold 4 weights (Tiny, Eatable, Comparable, Big), has " +
                                   std::to_string(row.rates.size()));
        float sum = 0;
        for (float w : row.rates) sum += w;
        // The small margin absorbs float rounding: ten weights of 0.1f add up to slightly more
        // than 1. A sum below 1 is accepted.
        if (sum > 1.0001f)
            err(rp + ".rates", "weights add up to " + Fmt(sum) + "; they must add up to at most 1");
    }
}

// Here the rates of all rows share one total, unlike the fish table, where each row has a total of
// its own. Three rows of 0.4 are each fine but together make 1.2 and are reported once, on the
// table and not on a row.
void CheckItemTable(Report& err, const ItemSpawnData& t, const std::string& path) {
    std::string where = t.name.empty() ? path : path + " (spawn table \"" + t.name + "\")";
    if (t.itemRates.empty()) {
        if (t.name.empty()) err(path, "the spawner has no spawnData: it would carry nothing");
        return;
    }
    float sum = 0;
    for (size_t i = 0; i < t.itemRates.size(); ++i) {
        const ItemRateData& row = t.itemRates[i];
        std::string rp = Index(Join(where, "itemRates"), i);
        sum += row.rate;
        if (row.minMul > row.maxMul)
            err(rp + ".minMul",
                "minMul (" + Fmt(row.minMul) + ") must not exceed maxMul (" + Fmt(row.maxMul) + ")");
        // A minMul of 0.5 would become 0 when cut to a whole number, and the item divides by it.
        // Testing minMul covers the whole range, since the check above already demands that maxMul
        // is not smaller.
        if (row.itemType == ItemType::DecreaseDiv && row.minMul < 1)
            err(rp + ".minMul", "a DecreaseDiv multiplier below 1 truncates to a divisor of 0");
    }
    if (sum > 1.0001f)
        err(Join(where, "itemRates"), "rates add up to " + Fmt(sum) + "; they must add up to at most 1");
}

// The whole circle must fit, not just its centre. In a zone 10 wide around x = 0, a fish of radius
// 0.5 may sit at x = 4.5 but not at 4.6. The 1e-4 lets a fish that exactly touches the edge pass
// despite float rounding; radius 0 tests a bare point.
bool Inside(const ZoneData& z, engine::Vec2 p, float radius) {
    return std::fabs(p.x - z.center.x) + radius <= z.size.x / 2 + 1e-4f &&
           std::fabs(p.y - z.center.y) + radius <= z.size.y / 2 + 1e-4f;
}

std::string ZoneText(const ZoneData& z) {
    return "center " + Fmt(z.center) + ", size " + Fmt(z.size);
}

// Works in two passes: the ids of every layer are gathered before any target is looked up, so a
// scroll may name a fish in a later layer. Empty ids are left out, which means an empty target is
// reported as unknown instead of matching a fish without an id.
void CheckScrollTargets(Report& err, const LevelData& level) {
    std::set<std::string> fishIds, otherIds;
    for (const auto& layer : level.layers)
        for (const auto& e : layer.enemies)
            if (!EntityId(e).empty())
                (std::holds_alternative<FishData>(e) ? fishIds : otherIds).insert(EntityId(e));
    // The boss lives outside the layers, so its id has to be added by hand to count as a fish.
    if (level.boss && !level.boss->id.empty()) fishIds.insert(level.boss->id);
    for (size_t li = 0; li < level.layers.size(); ++li)
        for (size_t ei = 0; ei < level.layers[li].enemies.size(); ++ei) {
            const auto* scroll = std::get_if<ScrollData>(&level.layers[li].enemies[ei]);
            if (!scroll) continue;
            for (size_t di = 0; di < scroll->damagedEnemies.size(); ++di) {
                const std::string& target = scroll->damagedEnemies[di].target;
                std::string path =
                    Index(Index(Index("layers", li) + ".enemies", ei) + ".damagedEnemies", di) + ".target";
                // Fish are looked up first: an id carried by both a fish and another entity is
                // accepted. The second set only serves to give a more exact message.
                if (fishIds.count(target)) continue;
                if (otherIds.count(target))
                    err(path, "\"" + target + "\" is not a fish; lightning only strikes fish");
                else
                    err(path, "no fish has the id \"" + target + "\"");
            }
        }
}

// Without layers there is nothing to walk, and the one error says it all. Otherwise each layer is
// checked for fish, then for its limit, and then the limit for a chain that agrees with isChains.
void CheckLayers(Report& err, const LevelData& level) {
    if (level.layers.empty()) {
        err("layers", "a stay level needs at least one layer of fish");
        return;
    }
    for (size_t i = 0; i < level.layers.size(); ++i) {
        const LayerData& layer = level.layers[i];
        std::string lp = Index("layers", i);
        bool hasFish = false;
        for (const auto& e : layer.enemies) hasFish = hasFish || std::holds_alternative<FishData>(e);
        if (!hasFish)
            err(lp + ".enemies", "the layer has no fish: it would be cleared before the player sees it");
        // The last layer has nothing behind it to hold the player back from, so its limit is
        // optional. If it has one, the chain rules below still apply to it.
        bool last = i + 1 == level.layers.size();
        if (!layer.limit && !last)
            err(lp + ".limit",
                "every layer but the last needs a limit: the player is stopped there until the "
                "layer is cleared");
        if (layer.limit && level.isChains && !layer.limit->chain)
            err(lp + ".limit.chain", "the level uses chains (isChains), so every limit needs a chain");
        if (layer.limit && !level.isChains && layer.limit->chain)
            err(lp + ".limit.chain", "a chain is given but isChains is false, so it would never break");
    }
}

// The mode decides which half runs. A stay level is judged by its layers and must not carry
// spawners or a boss; it returns before the goal switch, so miniMode plays no part in it here. A
// move level needs a fish spawner, and then whatever its goal asks for.
void CheckGoal(Report& err, const LevelData& level) {
    if (IsStayMode(level.mode)) {
        CheckLayers(err, level);
        const SpawnersData& s = level.spawners;
        if (!s.enemies.empty() || !s.items.empty() || !s.scrolls.empty() || !s.bombs.empty())
            err("spawners", "spawners only run in the move modes; a stay level never starts them");
        if (level.boss) err("boss", "a boss only takes part in a move level with the Boss goal");
        return;
    }
    if (level.spawners.enemies.empty())
        err("spawners.enemies", "a move level needs at least one fish spawner");
    switch (level.miniMode) {
        case MiniMode::Classic1:
            if (level.targetEnemies < 1)
                err("targetEnemies", "a Classic1 level needs a target of at least 1 fish");
            break;
        case MiniMode::Classic2:
            // Equality is refused too, since a player who starts on the target would have nothing
            // left to gain.
            if (level.targetPoint <= level.player.point)
                err("targetPoint", "must be above the player's starting points (" +
                                       std::to_string(level.player.point) + ")");
            // Every fish spawner has to last until the goal, not just one of them. With a
            // targetPoint of 100, a bossPoint of 80 is reported and one of 100 passes.
            for (size_t i = 0; i < level.spawners.enemies.size(); ++i)
                if (level.spawners.enemies[i].bossPoint < level.targetPoint)
                    err(Index("spawners.enemies", i) + ".bossPoint",
                        "the spawner stops once the player passes bossPoint (" +
                            std::to_string(level.spawners.enemies[i].bossPoint) + "), below targetPoint (" +
                            std::to_string(level.targetPoint) + ")");
            break;
        case MiniMode::Boss:
            if (!level.boss) {
                err("boss", "a Boss level needs a boss");
                // Leaves the switch, because the comparisons below read the boss. The check after
                // the switch stays quiet in this case, as it needs a boss to be present.
                break;
            }
            if (level.boss->point <= level.player.point)
                err("boss.point", "the boss must start bigger than the player (" +
                                      std::to_string(level.player.point) + " points)");
            // The same rule as for Classic2, with the boss's points in place of targetPoint: the
            // food must not run out while the player is still smaller than the boss.
            for (size_t i = 0; i < level.spawners.enemies.size(); ++i)
                if (level.spawners.enemies[i].bossPoint < level.boss->point)
                    err(Index("spawners.enemies", i) + ".bossPoint",
                        "the spawner stops once the player passes bossPoint (" +
                            std::to_string(level.spawners.enemies[i].bossPoint) +
                            "), below the boss's points (" + std::to_string(level.boss->point) +
                            "): the player could not grow enough");
            break;
        default:
            break;
    }
    if (level.boss && level.miniMode != MiniMode::Boss)
        err("boss", "a boss is given but the goal is not Boss");
}

/// The contact radius a placed fish has in play: its triggers grow with its size steps, so a big fish
/// set beside a small one eats it before the player can (and the level can no longer be won).
float GrownRadius(const LevelData& level, const FishData& fish) {
    // Placed scale and growth multiply: a fish of scale 2 whose Growth is 1.5 gets 0.5 x 2 x 1.5 =
    // 1.5.
    return LevelValidator::FishRadius(fish) * StayView::Growth(level, fish.point);
}

/// Every pair (i, j), j < i, of placed fish closer than their two radii, in the order of i then j. A
/// sweep along x only compares fish whose x ranges meet, so a large level is not checked pair by pair.
std::vector<std::pair<size_t, size_t>> OverlappingPairs(
    const LevelData& level, const std::vector<LevelValidator::PlacedFish>& placed) {
    std::vector<size_t> order(placed.size());
    std::vector<float> radius(placed.size());
    // The largest radius of all, needed as the bound that ends the sweep. It has to be complete
    // before the sweep starts.
    float maxR = 0;
    for (size_t i = 0; i < placed.size(); ++i) {
        order[i] = i;
        radius[i] = GrownRadius(level, *placed[i].fish);
        maxR = std::max(maxR, radius[i]);
    }
    // Sorts indices, not fish, so the pairs can still refer to `placed`. The index breaks ties
    // between equal x, which gives the comparison a strict order and the same result on every run.
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        return placed[a].world.x < placed[b].world.x || (placed[a].world.x == placed[b].world.x && a < b);
    });
    std::vector<std::pair<size_t, size_t>> pairs;
    for (size_t k = 0; k < order.size(); ++k) {
        size_t a = order[k];
        for (size_t m = k + 1; m < order.size(); ++m) {
            size_t b = order[m];
            // From here on the gap in x only grows, so no later fish can touch this one either.
            // The bound uses maxR and not radius[b]: with radii 0.5 and 0.5 at a gap of 1.2,
            // stopping at once would miss a fish of radius 2 at a gap of 1.5.
            if (placed[b].world.x - placed[a].world.x >= radius[a] + maxR) break;
            // Fish that exactly touch don't count as overlapping. The larger index goes first in
            // the pair, so the error lands on the fish listed later and names the earlier one.
            if (engine::Vec2::Distance(placed[a].world, placed[b].world) < radius[a] + radius[b])
                pairs.emplace_back(std::max(a, b), std::min(a, b));
        }
    }
    // The sweep finds pairs from left to right; sorting puts them back in the order of the file,
    // so the messages follow the level and not its geometry.
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}

// Two kinds of radius are in use. The zone and player checks take the plain radius from the scale,
// while fish against fish takes the grown one. Fish of all layers and the boss are compared with
// each other, since they come from one list in world coordinates.
void CheckPlacement(Report& err, const LevelData& level) {
    const ZoneData& zone = level.cameraZone;
    auto placed = LevelValidator::PlacedFishOf(level);
    for (const auto& p : placed) {
        float r = LevelValidator::FishRadius(*p.fish);
        if (!Inside(zone, p.world, r))
            err(p.path + ".position",
                "the fish at " + Fmt(p.world) + " is not inside the camera zone (" + ZoneText(zone) + ")");
        if (p.fish->indicator) {
            // endPos is an offset from where the fish stands, not a world position: a fish at [2,
            // 0] with endPos [3, 0] has to fit at [5, 0] as well.
            engine::Vec2 end = p.world + p.fish->indicator->endPos;
            if (!Inside(zone, end, r))
                err(p.path + ".indicator.endPos", "the boss's patrol ends at " + Fmt(end) +
                                                      ", outside the camera zone (" + ZoneText(zone) + ")");
        }
    }
    float playerR = LevelValidator::FISH_RADIUS * level.player.scale;
    if (!Inside(zone, level.player.position, playerR))
        err("player.position", "the player at " + Fmt(level.player.position) +
                                   " is not inside the camera zone (" + ZoneText(zone) + ")");
    // Radius 0: only the centre of a pearl has to lie in the zone.
    for (size_t i = 0; i < level.pearlParent.size(); ++i)
        if (!Inside(zone, level.pearlParent[i].position, 0))
            err(Index("pearlParent", i) + ".position", "the pearl at " + Fmt(level.pearlParent[i].position) +
                                                           " is not inside the camera zone (" +
                                                           ZoneText(zone) + ")");

    for (const auto& p : placed) {
        float r = LevelValidator::FishRadius(*p.fish);
        float d = engine::Vec2::Distance(p.world, level.player.position);
        // A fish of scale 2 has radius 1 and a player of scale 1 has 0.5, so their centres must be
        // at least 1.5 apart. Exactly 1.5 passes.
        if (d < r + playerR)
            err(p.path + ".position",
                "overlaps the player (distance " + Fmt(d) + ", needs " + Fmt(r + playerR) + ")");
    }
    for (auto [i, j] : OverlappingPairs(level, placed)) {
        float need = GrownRadius(level, *placed[i].fish) + GrownRadius(level, *placed[j].fish);
        float dist = engine::Vec2::Distance(placed[i].world, placed[j].world);
        err(placed[i].path + ".position", "overlaps the fish at " + placed[j].path + " (distance " +
                                              Fmt(dist) + ", needs " + Fmt(need) + ")");
    }
}

}  // namespace

float LevelValidator::FishRadius(const FishData& fish) {
    return FISH_RADIUS * fish.scale;
}

// The entries point into `level`, which must outlive the list and must not have its layers or boss
// changed while the list is used. Entities that aren't fish are skipped, but the path keeps their
// index, so it still matches the file. The boss comes last and has no layer offset; in an overlap
// with a layer's fish, the error is therefore reported on the boss.
std::vector<LevelValidator::PlacedFish> LevelValidator::PlacedFishOf(const LevelData& level) {
    std::vector<PlacedFish> out;
    for (size_t li = 0; li < level.layers.size(); ++li) {
        const LayerData& layer = level.layers[li];
        for (size_t ei = 0; ei < layer.enemies.size(); ++ei)
            if (const auto* f = std::get_if<FishData>(&layer.enemies[ei]))
                out.push_back({f, layer.position + f->position, Index(Index("layers", li) + ".enemies", ei)});
    }
    if (level.boss) out.push_back({&*level.boss, level.boss->position, "boss"});
    return out;
}

void LevelValidator::Check(const LevelData& level, const LevelUse& use, std::vector<LevelError>& errors) {
    Report err(level.file, errors);

    CheckSizeTable(err, level.pointScale, "pointScale");
    CheckSizeTable(err, level.skinScale, "skinScale");
    // Equal points are refused, so the range between the two is never empty.
    if (level.minSkinScalePoint >= level.maxSkinScalePoint)
        err("minSkinScalePoint",
            "must be below maxSkinScalePoint (" + std::to_string(level.maxSkinScalePoint) + ")");
    if (level.isCustomText && level.customText.empty())
        err("customText", "isCustomText is true but the custom title is empty");

    CheckGoal(err, level);
    if (level.miniMode == MiniMode::Pearl && level.pearlParent.empty())
        err("pearlParent", "a Pearl level needs its pearls under pearlParent");

    for (size_t i = 0; i < level.spawners.enemies.size(); ++i) {
        const auto& s = level.spawners.enemies[i];
        std::string sp = Index("spawners.enemies", i);
        CheckPool(err, sp, "enemiesPerTime", s.enemiesPerTime, s.amountToPool);
        CheckEnemyTable(err, s.spawnData, sp + ".spawnData");
    }
    for (size_t i = 0; i < level.spawners.items.size(); ++i) {
        const auto& s = level.spawners.items[i];
        std::string sp = Index("spawners.items", i);
        CheckPool(err, sp, "itemsPerTime", s.itemsPerTime, s.amountToPool);
        CheckItemTable(err, s.spawnData, sp + ".spawnData");
    }
    for (size_t i = 0; i < level.spawners.scrolls.size(); ++i)
        CheckPool(err, Index("spawners.scrolls", i), "itemsPerTime", level.spawners.scrolls[i].itemsPerTime,
                  level.spawners.scrolls[i].amountToPool);
    for (size_t i = 0; i < level.spawners.bombs.size(); ++i)
        CheckPool(err, Index("spawners.bombs", i), "itemsPerTime", level.spawners.bombs[i].itemsPerTime,
                  level.spawners.bombs[i].amountToPool);

    if (use.usedFromLevel50 && !level.background)
        err("background",
            "the level is played from level 50 on, so it needs a \"background\" for the map themes");
    if (level.background) {
        // The level's orientation picks the list its theme indexes. An unknown count of -1 skips
        // the check; with 3 maps, themes 0 to 2 pass and 3 is reported.
        int maps = level.backgroundType == BackgroundType::Vertical ? use.verticalMaps : use.horizontalMaps;
        if (maps >= 0 && level.background->theme >= maps)
            err("background.theme",
                "theme " + std::to_string(level.background->theme) + " is not in the catalogue's " +
                    (level.backgroundType == BackgroundType::Vertical ? "verticalMaps" : "horizontalMaps") +
                    " (0.." + std::to_string(maps - 1) + ")");
    }
    // A trailNum of -1 means no trail and passes without a special case, as it is below any known
    // count.
    if (use.trailCount >= 0 && level.player.trailNum >= use.trailCount)
        err("player.trailNum", "trail " + std::to_string(level.player.trailNum) +
                                   " is not in the catalogue (0.." + std::to_string(use.trailCount - 1) +
                                   ", or -1 for none)");

    CheckScrollTargets(err, level);
    CheckPlacement(err, level);
    // What the player sees, and whether a stay level can be won at all.
    LevelViewCheck::Check(level, errors);
    LevelPlayCheck::Check(level, errors);
    StaySolver::Check(level, errors);
}

void LevelValidator::CheckSpawnTable(const EnemySpawnData& table, const std::string& file,
                                     std::vector<LevelError>& errors) {
    if (table.spawnRates.empty()) return;  // the loader has said so
    Report err(file, errors);
    // The table is const and the name must go, so a copy is changed. With the name left in, the
    // messages would place the rows inside a level and not at the root of this file.
    EnemySpawnData inFile = table;
    inFile.name.clear();  // the file itself: paths start at its root
    CheckEnemyTable(err, inFile, "");
}

void LevelValidator::CheckSpawnTable(const ItemSpawnData& table, const std::string& file,
                                     std::vector<LevelError>& errors) {
    if (table.itemRates.empty()) return;
    Report err(file, errors);
    // Cleared for the same reason as in the fish version, so a row's path reads
    // "itemRates[0].minMul". The empty-table exit above matters here: a nameless table without
    // rows would otherwise be reported as a spawner without spawnData.
    ItemSpawnData inFile = table;
    inFile.name.clear();
    CheckItemTable(err, inFile, "");
}

void LevelValidator::CheckCatalogue(LevelCatalogue& catalogue, const std::string& file,
                                    std::vector<LevelError>& errors) {
    Report err(file, errors);
    // Builds both kinds of length check: `exact` refuses longer lists too, otherwise `want` is
    // only the minimum.
    auto count = [&](const std::string& key, size_t have, size_t want, bool exact) {
        if (exact ? have != want : have < want)
            err(key, std::string("must list ") + (exact ? "" : "at least ") + std::to_string(want) +
                         " entries (has " + std::to_string(have) + ")");
    };
    count("levels", catalogue.levels.size(), LoopLevels::MAX_LEVEL, true);
    count("loopLevels", catalogue.loopLevels.size(), LoopLevels::MAX_LOOPLEVEL, true);
    count("loopNewLevels", catalogue.loopNewLevels.size(), 1, false);
    count("horizontalMaps", catalogue.horizontalMaps.size(), 1, false);
    count("verticalMaps", catalogue.verticalMaps.size(), 1, false);
    count("trails", catalogue.trails.size(), MIN_TRAILS, false);
    if (catalogue.horizontalMaps.size() != catalogue.verticalMaps.size())
        err("verticalMaps", "must have as many map themes as horizontalMaps (" +
                                std::to_string(catalogue.horizontalMaps.size()) + "), has " +
                                std::to_string(catalogue.verticalMaps.size()));

    // Each file once, with everything the catalogue says about its use, in the catalogue's order.
    std::vector<std::string> order;
    // Ordered by name, not by the catalogue, so the names are also kept in `order`, each added
    // when it is first seen.
    std::map<std::string, LevelUse> uses;
    auto note = [&](const std::string& name, bool from50) {
        if (name.empty()) return;
        auto [it, fresh] = uses.try_emplace(name);
        if (fresh) order.push_back(name);
        // Once set, the flag stays. A file listed at levels[10] and again in loopLevels is checked
        // as one that needs a background, whichever use comes first.
        it->second.usedFromLevel50 = it->second.usedFromLevel50 || from50;
    };
    // Positions count from 0, so the flag starts with the 51st entry. Both loop lists count as
    // late use throughout.
    for (size_t i = 0; i < catalogue.levels.size(); ++i) note(catalogue.levels[i], i >= 50);
    for (const auto& n : catalogue.loopLevels) note(n, true);
    for (const auto& n : catalogue.loopNewLevels) note(n, true);

    for (const std::string& name : order) {
        // Only usedFromLevel50 differs from file to file; the counts are filled in here from the
        // catalogue's own lists. An empty list gives 0, not -1, so it counts as known.
        LevelUse use = uses[name];
        use.trailCount = static_cast<int>(catalogue.trails.size());
        use.horizontalMaps = static_cast<int>(catalogue.horizontalMaps.size());
        use.verticalMaps = static_cast<int>(catalogue.verticalMaps.size());
        // Without a level there is nothing to check, so its stored load errors are passed on in
        // its place and the loop goes on to the next file.
        const LevelData* level = catalogue.GetLevelFile(name);
        if (!level) {
            const auto& fileErrors = catalogue.GetLevelFileErrors(name);
            errors.insert(errors.end(), fileErrors.begin(), fileErrors.end());
            continue;
        }
        Check(*level, use, errors);
    }
}

// The catalogue's own errors are dropped, since they say nothing about the level in question. If
// it can't be loaded, the counts stay at -1 and the trail and theme checks are skipped.
// usedFromLevel50 stays false either way, so a missing background isn't reported.
LevelUse LevelValidator::StandaloneUse() {
    LevelUse use;
    LevelCatalogue game;
    std::vector<LevelError> ignored;
    if (game.Load(ignored)) {
        use.trailCount = static_cast<int>(game.trails.size());
        use.horizontalMaps = static_cast<int>(game.horizontalMaps.size());
        use.verticalMaps = static_cast<int>(game.verticalMaps.size());
    }
    return use;
}

std::optional<LevelData> LevelValidator::LoadChecked(const std::string& path, const LevelUse& use,
                                                     std::vector<LevelError>& errors,
                                                     std::optional<LevelData>* read) {
    // `errors` may already hold problems of other files. Comparing with this size, both below and
    // at the end, makes the result depend only on what this call adds.
    size_t before = errors.size();
    auto text = LevelLoader::ReadText(path, errors);
    if (!text) return std::nullopt;
    LevelData level;
    LevelLoader::Parse(*text, path, level, errors);
    // A file that is not a JSON object (or is too large to build) has nothing more to check; one with
    // field errors is still checked, since its other fields are read.
    bool wholeFile = std::any_of(errors.begin() + static_cast<std::ptrdiff_t>(before), errors.end(),
                                 [](const LevelError& e) { return e.path.empty(); });
    if (!wholeFile) Check(level, use, errors);
    // Filled even when checks failed, so the caller can look at a faulty level. It is left
    // untouched if the text couldn't be read or the file as a whole was refused.
    if (read && !wholeFile) *read = level;
    // Any new entry refuses the level, whether it came from reading, parsing or Check.
    if (errors.size() != before) return std::nullopt;
    return level;
}

}  // namespace reefbite
