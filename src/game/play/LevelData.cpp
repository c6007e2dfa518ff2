/*
 * Supplies the text forms of the level enums and uniform access to the entity variant. Each
 * EnumNames specialisation returns a view of a constant table, which EnumFromString in the header
 * searches and NameOf indexes, so both directions share one source. The entity functions visit
 * whichever alternative is held, relying on every entity struct having an id and a position.
 * Nothing here keeps changeable state.
 */
#include "game/play/LevelData.h"

#include <array>
#include <type_traits>

namespace reefbite {

namespace {

// The position in each table is the enum's value, so a new enumerator needs its text at the same
// index: MoveNight is 4 and stands fifth. The array length is written out, and too few texts would
// leave null pointers at the end.
constexpr std::array<const char*, 5> MODE_NAMES = {"Stay", "Move", "StayCarnage", "MoveCarnage", "MoveNight"};
constexpr std::array<const char*, 11> MINI_MODE_NAMES = {"Classic1", "Classic2", "Chest",  "Pearl",
                                                         "Boss",     "Treasure", "Night",  "Victim1",
                                                         "Victim2",  "Clone",    "Endless"};
constexpr std::array<const char*, 2> BACKGROUND_TYPE_NAMES = {"Horizontal", "Vertical"};
constexpr std::array<const char*, 2> ROLE_NAMES = {"NORMAL", "BOSS"};
constexpr std::array<const char*, 2> BOOST_TYPE_NAMES = {"Multiply", "Add"};
constexpr std::array<const char*, 2> DECREASE_TYPE_NAMES = {"Divide", "Subtract"};
constexpr std::array<const char*, 3> ITEM_EFFECT_NAMES = {"Normal", "Mutant", "Random"};
constexpr std::array<const char*, 4> SCROLL_TYPE_NAMES = {"Black", "Blue", "Red", "Yellow"};
constexpr std::array<const char*, 2> DURATION_NAMES = {"Time", "Turns"};
constexpr std::array<const char*, 4> ITEM_TYPE_NAMES = {"BoostAdd", "BoostMul", "DecreaseSub", "DecreaseDiv"};
constexpr std::array<const char*, 2> ENEMY_DIRECTION_NAMES = {"Left", "Right"};
constexpr std::array<const char*, 2> ITEM_DIRECTION_NAMES = {"Up", "Down"};

// Falls back to "?" for a value outside the table; a negative one becomes a huge size_t and fails
// the same test. The specialisations must be declared before this use, which the header does.
template <class E>
const char* NameOf(E v) {
    auto names = EnumNames<E>();
    auto i = static_cast<size_t>(v);
    return i < names.size() ? names[i] : "?";
}

}  // namespace

template <>
std::span<const char* const> EnumNames<Mode>() {
    // The span stays valid for the whole run because the tables have static storage.
    return MODE_NAMES;
}
template <>
std::span<const char* const> EnumNames<MiniMode>() {
    return MINI_MODE_NAMES;
}
template <>
std::span<const char* const> EnumNames<BackgroundType>() {
    return BACKGROUND_TYPE_NAMES;
}
template <>
std::span<const char* const> EnumNames<ROLE>() {
    return ROLE_NAMES;
}
template <>
std::span<const char* const> EnumNames<BoostType>() {
    return BOOST_TYPE_NAMES;
}
template <>
std::span<const char* const> EnumNames<DecreaseType>() {
    return DECREASE_TYPE_NAMES;
}
template <>
std::span<const char* const> EnumNames<ItemEffect>() {
    return ITEM_EFFECT_NAMES;
}
template <>
std::span<const char* const> EnumNames<ScrollType>() {
    return SCROLL_TYPE_NAMES;
}
template <>
std::span<const char* const> EnumNames<Duration>() {
    return DURATION_NAMES;
}
template <>
std::span<const char* const> EnumNames<ItemType>() {
    return ITEM_TYPE_NAMES;
}
template <>
std::span<const char* const> EnumNames<EnemyDirection>() {
    return ENEMY_DIRECTION_NAMES;
}
template <>
std::span<const char* const> EnumNames<ItemDirection>() {
    return ITEM_DIRECTION_NAMES;
}

const char* ToString(Mode v) {
    return NameOf(v);
}
const char* ToString(MiniMode v) {
    return NameOf(v);
}
const char* ToString(BackgroundType v) {
    return NameOf(v);
}
const char* ToString(ROLE v) {
    return NameOf(v);
}
const char* ToString(BoostType v) {
    return NameOf(v);
}
const char* ToString(DecreaseType v) {
    return NameOf(v);
}
const char* ToString(ItemEffect v) {
    return NameOf(v);
}
const char* ToString(ScrollType v) {
    return NameOf(v);
}
const char* ToString(Duration v) {
    return NameOf(v);
}
const char* ToString(ItemType v) {
    return NameOf(v);
}
const char* ToString(EnemyDirection v) {
    return NameOf(v);
}
const char* ToString(ItemDirection v) {
    return NameOf(v);
}

const std::string& EntityId(const EntityData& e) {
    // The explicit return type matters: without it the lambda would return a copy, and the
    // caller's reference would outlive it.
    return std::visit([](const auto& x) -> const std::string& { return x.id; }, e);
}

engine::Vec2 EntityPosition(const EntityData& e) {
    return std::visit([](const auto& x) { return x.position; }, e);
}

const char* EntityKind(const EntityData& e) {
    return std::visit(
        [](const auto& x) -> const char* {
            using T = std::decay_t<decltype(x)>;
            // The last branch stands for PoisonData, so a type added to the variant would be
            // called "poison" until it gets its own branch.
            if constexpr (std::is_same_v<T, FishData>)
                return "fish";
            else if constexpr (std::is_same_v<T, BoostData>)
                return "boost";
            else if constexpr (std::is_same_v<T, DecreaseData>)
                return "decrease";
            else if constexpr (std::is_same_v<T, PearlData>)
                return "pearl";
            else if constexpr (std::is_same_v<T, ScrollData>)
                return "scroll";
            else if constexpr (std::is_same_v<T, BombData>)
                return "bomb";
            else
                return "poison";
        },
        e);
}

// Rows with rates 0.25 and 0.5 leave a miss rate of 0.25. No rows give 1, and rates that sum above
// 1 give a negative result, as nothing is clamped.
float ItemSpawnData::GetMissRate() const {
    float sum = 0;
    for (const ItemRateData& r : itemRates) sum += r.rate;
    return 1.0f - sum;
}

}  // namespace reefbite
