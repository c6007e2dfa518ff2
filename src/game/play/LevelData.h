#pragma once
// A level file as plain data: what LevelLoader reads from assets/levels/*.json and what the level
// builder turns into a template with game components. Nothing here touches the engine's scene; every
// field carries the default a level file gets when it leaves the field out.
//
// Positions are world units. Entity positions are relative to the group that holds them (a layer's
// "Enemies" group, the pearl parent, the hazards group, the level root); a layer's `limit` position
// is a world position; a boss indicator's `endPos` is local to the boss.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Math.h"

namespace reefbite {

/// A level's play mode. Stay modes: Stay, StayCarnage. Move modes: Move, MoveCarnage, MoveNight.
enum class Mode { Stay = 0, Move = 1, StayCarnage = 2, MoveCarnage = 3, MoveNight = 4 };

/// A level's goal.
enum class MiniMode {
    Classic1 = 0,  // eat targetEnemies fish
    Classic2 = 1,  // reach targetPoint points
    Chest = 2,
    Pearl = 3,  // collect every pearl under pearlParent
    Boss = 4,   // eat the boss
    Treasure = 5,
    Night = 6,
    Victim1 = 7,
    Victim2 = 8,
    Clone = 9,
    Endless = 10,
};

/// Which background list of the catalogue replaces the level's background from level 50 on.
enum class BackgroundType { Horizontal = 0, Vertical = 1 };

/// A fish's role: an ordinary fish or the boss of a Boss level.
enum class ROLE { NORMAL = 0, BOSS = 1 };

enum class BoostType { Multiply = 0, Add = 1 };
enum class DecreaseType { Divide = 0, Subtract = 1 };
/// Whether an item mutates the fish that takes it; Random is resolved when the item is created.
enum class ItemEffect { Normal = 0, Mutant = 1, Random = 2 };
/// The power of a magic scroll: Black lightning, Blue shield, Red carnage, Yellow light.
enum class ScrollType { Black = 0, Blue = 1, Red = 2, Yellow = 3 };
/// How long a scroll's shield or carnage lasts: a time in seconds or a number of turns.
enum class Duration { Time = 0, Turns = 1 };
/// The kind of item a row of an item spawn table makes.
enum class ItemType { BoostAdd = 0, BoostMul = 1, DecreaseSub = 2, DecreaseDiv = 3 };
/// Swim direction of a fish spawner's lane.
enum class EnemyDirection { Left = 0, Right = 1 };
/// Drift direction of an item, scroll or bomb spawner.
enum class ItemDirection { Up = 0, Down = 1 };

/// Text of every value of an enum, in value order (values run 0, 1, 2, ...), as level files write them.
template <class E>
std::span<const char* const> EnumNames();
template <>
std::span<const char* const> EnumNames<Mode>();
template <>
std::span<const char* const> EnumNames<MiniMode>();
template <>
std::span<const char* const> EnumNames<BackgroundType>();
template <>
std::span<const char* const> EnumNames<ROLE>();
template <>
std::span<const char* const> EnumNames<BoostType>();
template <>
std::span<const char* const> EnumNames<DecreaseType>();
template <>
std::span<const char* const> EnumNames<ItemEffect>();
template <>
std::span<const char* const> EnumNames<ScrollType>();
template <>
std::span<const char* const> EnumNames<Duration>();
template <>
std::span<const char* const> EnumNames<ItemType>();
template <>
std::span<const char* const> EnumNames<EnemyDirection>();
template <>
std::span<const char* const> EnumNames<ItemDirection>();

/// The value named `text`; false when no value has that name.
template <class E>
bool EnumFromString(std::string_view text, E& out) {
    auto names = EnumNames<E>();
    for (size_t i = 0; i < names.size(); ++i)
        if (text == names[i]) {
            out = static_cast<E>(i);
            return true;
        }
    return false;
}

/// Text of the enum values as level files write them ("Stay", "Classic1", ...).
const char* ToString(Mode v);
const char* ToString(MiniMode v);
const char* ToString(BackgroundType v);
const char* ToString(ROLE v);
const char* ToString(BoostType v);
const char* ToString(DecreaseType v);
const char* ToString(ItemEffect v);
const char* ToString(ScrollType v);
const char* ToString(Duration v);
const char* ToString(ItemType v);
const char* ToString(EnemyDirection v);
const char* ToString(ItemDirection v);

/// True for Stay and StayCarnage.
constexpr bool IsStayMode(Mode m) {
    return m == Mode::Stay || m == Mode::StayCarnage;
}
/// True for Move, MoveCarnage and MoveNight.
constexpr bool IsMoveMode(Mode m) {
    return !IsStayMode(m);
}

/// The size-step table every fish uses unless its level sets its own.
inline const std::vector<int> DEFAULT_POINT_SCALE = {10, 50, 100, 200, 500, 1000, 2000, 5000, 10000};

/// An axis-aligned box: centre and full size, world units.
struct ZoneData {
    engine::Vec2 center;
    engine::Vec2 size;
};

/// The player fish of a level (the template's "Player" child).
struct PlayerData {
    engine::Vec2 position{0, -3};
    int point = 5;
    float speed = 2;
    float scale = 1;
    /// Trail index into the catalogue's trails, -1 for none.
    int trailNum = -1;
};

/// A fish's chat bubble.
struct ChatData {
    int emojiNum = -1;  // -1: a random emoji
    float timeAppear = 3;
    float timeDisappear = 2;
    int appearanceCount = -1;  // -1: endless
};

/// The boss's off-screen marker and patrol.
struct IndicatorData {
    engine::Vec2 endPos{6, 0};  // local to the boss
    float speed = 1.5f;
    bool isMove = true;
    engine::Vec2 target{0, 0};
};

/// A placed fish (`"kind": "fish"`), or the boss.
struct FishData {
    std::string id;  // empty when the file gives none
    engine::Vec2 position;
    int point = 3;
    int skinNum = -1;  // -1: a random skin
    float angle = 0;   // degrees
    bool isRotate = false;
    ROLE role = ROLE::NORMAL;
    bool isChat = false;
    float scale = 1;
    ChatData chat;
    /// Only the boss carries one.
    std::optional<IndicatorData> indicator;
};

struct BoostData {
    std::string id;
    engine::Vec2 position;
    BoostType boostType = BoostType::Multiply;
    int coef = 2;
    ItemEffect effect = ItemEffect::Normal;
    int spriteNum = -1;
    int spriteMutantNum = -1;
};

struct DecreaseData {
    std::string id;
    engine::Vec2 position;
    DecreaseType decreaseType = DecreaseType::Divide;
    int coef = 2;
    ItemEffect effect = ItemEffect::Normal;
    int spriteNum = -1;
    int spriteMutantNum = -1;
};

struct PearlData {
    std::string id;
    engine::Vec2 position;
    int pearl = 1;
    int shieldNum = -1;
};

/// A scroll's shield or carnage power.
struct ScrollPowerData {
    Duration duration = Duration::Time;
    float time = 5;
    int turns = 0;
};

/// A fish a Black scroll's lightning strikes, by entity id.
struct DamagedEnemyData {
    std::string target;
    int damage = 4;
};

struct ScrollData {
    std::string id;
    engine::Vec2 position;
    ScrollType scrollType = ScrollType::Black;
    ScrollPowerData shield{Duration::Time, 5, 0};
    ScrollPowerData carnage{Duration::Turns, 0, 3};
    float lightTime = 5;
    std::vector<DamagedEnemyData> damagedEnemies;
};

struct BombData {
    std::string id;
    engine::Vec2 position;
    bool isSlow = true;
};

struct PoisonData {
    std::string id;
    engine::Vec2 position;
    engine::Vec2 size{3, 3};
    int damePerSec = 5;  // points taken per damage tick
};

/// One placed object: a layer member, a pearl or a hazard.
using EntityData =
    std::variant<FishData, BoostData, DecreaseData, PearlData, ScrollData, BombData, PoisonData>;

/// Id and position of any entity.
const std::string& EntityId(const EntityData& e);
engine::Vec2 EntityPosition(const EntityData& e);
/// The `kind` text of an entity ("fish", "boost", ...).
const char* EntityKind(const EntityData& e);

struct ChainData {
    int links = 8;
};

/// A layer's barrier (the layer's "Limit" child), world position.
struct LimitData {
    engine::Vec2 position;
    engine::Vec2 size{12, 0.5f};
    /// Present when the level breaks chains between layers.
    std::optional<ChainData> chain;
};

/// One layer of a stay level.
struct LayerData {
    engine::Vec2 position;            // where the layer's "Enemies" group stands
    std::vector<EntityData> enemies;  // the group's direct children, in order
    std::optional<LimitData> limit;
};

/// One row of a fish spawn table: applies while the spawner's seconds counted are below `time`.
struct SpawnRateData {
    int time = 0;
    /// Weights of Tiny, Eatable, Comparable, Big, in that order; what is left up to 1 falls to Tiny.
    std::vector<float> rates{0, 0, 0, 0};
};

/// A fish spawn table (ScriptableDataSpawn).
struct EnemySpawnData {
    std::vector<SpawnRateData> spawnRates;
    /// Name of the shared table under assets/spawn/ it came from; empty when written inline.
    std::string name;
};

/// One row of an item spawn table.
struct ItemRateData {
    float rate = 0;
    ItemType itemType = ItemType::BoostAdd;
    float minMul = 0;
    float maxMul = 0;
};

/// An item spawn table (ScriptableDataItemSpawn).
struct ItemSpawnData {
    float period = 4;  // seconds between spawns
    std::vector<ItemRateData> itemRates;
    std::string name;  // shared table name, empty when inline

    /// 1 minus the sum of the rows' rates: the chance that a spawn brings no item.
    float GetMissRate() const;
};

/// A fish spawner lane (PoolingEnemy).
struct EnemySpawnerData {
    engine::Vec2 position;  // world
    EnemyDirection direction = EnemyDirection::Right;
    int amountToPool = 6;
    int enemiesPerTime = 4;
    float rate = 0.6f;
    engine::Vec2 spawnPos{0, 0};  // local to the spawner
    float speed = 3;
    int bossPoint = 500;
    EnemySpawnData spawnData;
    float scale = 1;  // the spawned fish's scale (they grow from it with their size steps)
};

/// A boost/decrease spawner (PoolingItems).
struct ItemSpawnerData {
    engine::Vec2 position;
    engine::Vec2 spawnArea{20, 1};
    int itemsPerTime = 2;
    int amountToPool = 3;
    float speed = 1.5f;
    ItemDirection direction = ItemDirection::Up;
    ItemSpawnData spawnData;
};

/// A magic scroll spawner (PoolingScroll).
struct ScrollSpawnerData {
    engine::Vec2 position;
    engine::Vec2 spawnArea{20, 1};
    int itemsPerTime = 1;
    int amountToPool = 1;
    float rate = 0.1f;
    float speed = 1;
    ItemDirection direction = ItemDirection::Down;
    ScrollType scrollType = ScrollType::Blue;
    float scrollTime = 8;
};

/// A bomb spawner (PoolingBomb).
struct BombSpawnerData {
    engine::Vec2 position;
    engine::Vec2 spawnArea{20, 1};
    int itemsPerTime = 1;
    int amountToPool = 2;
    float rate = 0.2f;
    float speed = 1.2f;
    ItemDirection direction = ItemDirection::Down;
    bool isSlow = true;
};

struct SpawnersData {
    std::vector<EnemySpawnerData> enemies;
    std::vector<ItemSpawnerData> items;
    std::vector<ScrollSpawnerData> scrolls;
    std::vector<BombSpawnerData> bombs;
};

/// The level's background (its "Background" child).
struct BackgroundData {
    int theme = 0;
};

/// One level template: the LevelManager's designer-set fields plus the objects the template holds.
struct LevelData {
    /// The file it was read from, as given to the loader (for messages).
    std::string file;

    Mode mode = Mode::Stay;
    MiniMode miniMode = MiniMode::Classic1;
    bool isTutor = false;
    bool isChains = false;
    bool isCustomText = false;
    std::string customText;
    bool isSetEvolve = false;
    std::vector<int> pointScale = DEFAULT_POINT_SCALE;
    std::vector<int> skinScale = DEFAULT_POINT_SCALE;
    int minSkinScalePoint = 10;
    int maxSkinScalePoint = 10000;
    int extraPearl = 0;
    int targetEnemies = 0;
    int currentEnemies = 0;
    int targetPoint = 0;
    int currentPoint = 0;
    float hungerTime = 30;
    BackgroundType backgroundType = BackgroundType::Horizontal;
    /// Absent: the level has no "Background" child and must not be used from level 50 on.
    std::optional<BackgroundData> background;
    ZoneData cameraZone{{0, 0}, {24, 14}};
    std::vector<ZoneData> playZone;

    PlayerData player;
    std::vector<LayerData> layers;
    /// The boss of a Boss level: role BOSS, with an indicator.
    std::optional<FishData> boss;
    std::vector<PearlData> pearlParent;
    /// Poison and bomb entities placed in the level.
    std::vector<EntityData> hazards;
    SpawnersData spawners;
};

}  // namespace reefbite
