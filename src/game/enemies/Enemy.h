#pragma once
// Every fish that is not the player: the fish placed in the layers of a stay level, the fish a spawner
// swims through a move level, the boss and the tutorial fish. An enemy carries points, grows and
// changes its look with them through the same size steps as the player, shows its points on a label,
// turns towards a heading and mirrors so it never swims upside down, eats smaller enemies that touch
// it, eats the player once the player has lost, and dies when damage takes its points to zero. In the
// stay modes a tap on it sends the player fish to attack it.
//
// Who eats whom between the player and an enemy is the player's business; this class offers the
// operations those rules call (SetAngle, SetSkeletonLayer, EatPlayer, GetEaten, ...).
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Listed.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/play/LevelData.h"

namespace engine {
class GameObject;
class Renderer;
class Template;
class Collider2D;
}  // namespace engine

namespace reefbite {

class BaseAnimSpine;
class ChatBubble;

/// The spawn class a spawned fish was drawn from.
enum class EnemyType { Tiny = 0, Eatable = 1, Comparable = 2, Big = 3 };

class Enemy : public engine::Component, public engine::Listed<Enemy> {
public:
    /// The survival mode's size-step labels ("Level 3") are this fraction of the view's height.
    static constexpr float SIZE_STEP_LABEL = 0.026f;
    /// Physics layer that taps ignore: moving fish (and the chat bubbles) go there.
    static constexpr int IGNORE_TAP_LAYER = 2;
    /// Growth per size step passed.
    static constexpr float STEP_SCALE = 1.15f;
    /// Length of the scale tween after a change of points.
    static constexpr float SCALE_TIME = 0.5f;

    /// Current points.
    int point = 0;
    /// The label object over the fish; its text is `pointText`.
    engine::GameObject* textPoint = nullptr;
    /// What the label shows: the points, or "Level {step}" in the survival mode.
    std::string pointText;
    /// The visual body that is rotated and mirrored; the skeleton body is built as its child.
    engine::GameObject* body = nullptr;
    /// Whether the chat bubble runs when the fish is enabled.
    bool isChat = false;
    ChatBubble* chatBubble = nullptr;
    /// Turn towards last_angle and mirror every frame.
    bool isRotate = false;
    /// The current body's part renderers (their sorting layer follows SetSkeletonLayer).
    std::vector<engine::Renderer*> parts;
    /// Skin index of a placed fish; negative draws one at random.
    int skinNum = -1;
    /// The skeleton body (a child of `body`); null when the fish has none.
    engine::GameObject* bodyFish = nullptr;
    EnemyType enemyType = EnemyType::Tiny;
    ROLE role = ROLE::NORMAL;
    /// True for the fish the tutorial points at.
    bool isTutor = false;
    /// Index of the level layer that holds this fish.
    int layer = 0;
    /// The animation wrapper of the current body.
    BaseAnimSpine* baseAnim = nullptr;
    /// The last other enemy whose trigger touched this one.
    engine::Ref<Enemy> enemy;
    /// The heading before the last SetAngle, degrees.
    float oldAngle = 0;
    /// Size-step thresholds for growth and for the skin change (the level's own when it sets them).
    std::vector<int> pointScale = DEFAULT_POINT_SCALE;
    std::vector<int> skinScale = DEFAULT_POINT_SCALE;
    /// The number of skinScale entries at or below `point` (0..9).
    int curSkinScale = 0;
    /// World x scale when the fish was created.
    float oriScale = 1;
    /// The scale for the current points.
    float curScale = 1;
    engine::TweenRef scaleTween;
    /// Target heading, degrees, in (-180, 180] after creation.
    float last_angle = 0;
    /// True while last_angle lies in [-90, 90].
    bool facingRight = true;

    // --- hooks ---
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    /// In the stay modes: the player fish dashes at the tapped fish (or the limit notice shows).
    void OnTap() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;
    /// Leaving the camera zone sends the fish back to its pool.
    void OnTriggerExit2D(engine::Collider2D* other) override;
    void OnDestroy() override;

    // --- operations ---
    void SetEnemyType(EnemyType type) { enemyType = type; }
    /// Takes the level's own size tables when it sets them, then SetPoint(point, false).
    void SetInitPoint();
    /// Prepares a spawned fish or the boss: a new random body, idle, skin level, physics layer.
    void Init();
    /// Prepares a placed fish of a stay level with skin `skin` (negative: random).
    void Init(int skin);
    /// Replaces the body by a newly built fish skeleton.
    void InitSkin();
    /// 1 draws the body above the other fish ("Player"), 0 normally ("Default"); others: no change.
    void SetSkeletonLayer(int layer);
    void SetTutor(bool tutor) { isTutor = tutor; }
    void SetRotate(bool rotate) { isRotate = rotate; }
    void SetLayer(int l) { layer = l; }
    int GetLayer() const { return layer; }
    int GetPoint() const { return point; }
    int GetCurSkinScale() const { return curSkinScale; }
    void SetAngle(float angle);
    float GetAngle() const { return last_angle; }
    /// Changes the points; with isDead and points at or below 0 the fish dies instead.
    void SetPoint(int point, bool isDead);
    /// Shows the skeleton skin level ("1".."3") for the points.
    void GetEvolve(int point);
    /// The fish leaves play (advancing the tutorial when it was the tutorial's fish).
    void GetEaten();
    /// At the bite: eats the touching enemy when it has fewer points.
    void EatEnemy();
    /// At the bite: eats the player once the player has lost.
    void EatPlayer();
    void RotateEnemy();
    void Flip();
    void SetChat(bool isChat, int emojiNum, float timeAppear, float timeDisappear);

    /// The skin level GetEvolve picks for `point` with `skinCount` skins in the data (pure).
    static int EvolveLevel(const std::vector<int>& pointScale, int point, int skinCount);
    /// The number of leading entries of `table` at or below `point`.
    static int StepsReached(const std::vector<int>& table, int point);

private:
    void GetScale(int point);
    bool CheckTouchUI(engine::Vec2 pos, int layerCount);
    /// Builds fish `fish` of the shop catalogue under `body`; false when there is none.
    bool BuildBody(const std::shared_ptr<const engine::Template>& fish);
    void SetPhysicsLayer();
    void SetLabel();
};

}  // namespace reefbite
