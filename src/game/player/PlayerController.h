#pragma once
// The player's fish: the component on the "Player" child of every level.
//
// It owns the points model (every change of points goes through SetPoint, which resizes the fish by
// the size steps, picks the evolution stage of its skin, updates the floating points label and reports
// to the level goal), the steering (tap or hold in the move levels, the joystick in survival, a dash at
// a tapped fish in the stay levels), the encounters with fish and items (eat at the bite, be caught,
// fight the last fish, mutate, poison, shield, revive, starve) and its looks (skin, hat, trail).
//
// Points are a 32-bit count; gains that would pass the largest value stop there instead of wrapping
// negative (a wrapped value would read as a dead fish).
#include <climits>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/time/Routine.h"
#include "engine/tween/Tween.h"

namespace engine {
class GameObject;
class Renderer;
class Template;
class Collider2D;
}  // namespace engine

namespace reefbite {

class Enemy;
class BaseAnimSpine;
class BoostItem;
class DecreaseItem;
class PearlItem;
class MagicScrollItem;

/// How a change of points is shown on the player's label.
enum class SetPointType {
    None = 0,   // set at once
    Add = 1,    // the gain flies into the label
    Slash = 2,  // a slash effect, then the label
};

class PlayerController : public engine::Component {
public:
    /// The player fish of the live level; each new level's player replaces it.
    static inline PlayerController* instance = nullptr;

    /// The size-step thresholds every fish starts with.
    static const std::vector<int>& DefaultScale();
    /// Physics layer name of the play-zone edge colliders that stop a touch target.
    static constexpr const char* PLAY_ZONE_LAYER = "PlayZone";

    PlayerController();

    // --- fields (scene- and template-set ones are public, as the level builder wires them) --------
    engine::Vec3 position{};        ///< where the fish is travelling to
    engine::Vec3 positionOffset{};  ///< touch-to-fish offset while dragging
    int point = 0;
    int trailNum = -1;  ///< trail to wear; -1 draws one at random
    float floatPoint = 0;
    engine::GameObject* textPoint = nullptr;  ///< the points label that floats with the fish
    float speed = 2;
    bool isMove = false;
    engine::GameObject* body = nullptr;  ///< the visual body that turns and flips
    engine::Ref<engine::GameObject> head;  ///< the skin's "Hat" anchor
    engine::GameObject* bodyTrail = nullptr;  ///< parent of the trail
    engine::GameObject* poofFx = nullptr;
    std::shared_ptr<const engine::Template> vfxHungerDead;  ///< starvation effect, created on death
    engine::GameObject* vfxEvolve = nullptr;
    engine::GameObject* vfxCarnage = nullptr;
    engine::GameObject* shield = nullptr;  ///< active means shielded
    std::vector<engine::Renderer*> parts;  ///< the skin's part renderers (drawing layer)
    engine::Ref<engine::GameObject> bodyFish;
    engine::Ref<engine::GameObject> hat;
    engine::Ref<engine::GameObject> trail;
    BaseAnimSpine* baseAnim = nullptr;
    bool isStart = false;
    bool isRevive = false;
    engine::Ref<engine::GameObject> deadVfx;
    bool isHold = false;
    bool isStop = false;
    engine::Vec3 rotatePos{};
    std::vector<int> pointScale;
    std::vector<int> skinScale;
    int curSkinScale = 0;
    float oriScale = 1;
    float curScale = 1;
    engine::TweenRef scaleTween;
    float oriSpeed = 2;
    bool isScale = false;
    int curEvolve = 1;
    engine::Ref<Enemy> enemy;
    engine::Ref<BoostItem> boost;
    engine::Ref<DecreaseItem> decrease;
    engine::Ref<PearlItem> pearl;
    engine::Ref<MagicScrollItem> scroll;
    float last_angle = 0;
    bool facingRight = true;
    engine::RoutineHandle playerMutateIE;
    engine::TweenRef fadeShield;
    /// Set by a carnage scroll while its power lasts: the fish beats any fish it touches.
    bool isCarnage = false;

    // --- points and growth ---------------------------------------------------------------------
    /// The only way points change. `value` at or below 0 starts the death sequence and leaves the
    /// points alone; otherwise the points become `value` truncated (saturated at INT_MAX).
    void SetPoint(double value, float time, bool isPlayEvolve, SetPointType type);
    /// Re-applies the current points at level start and after a revive.
    void SetInitPoint(float time);
    void SetTextPoint(int value, SetPointType type);
    void GetScale(int value, float time);
    /// Boss levels: the one-time growth when the points reach the boss's.
    void ScaleUp();
    /// Takes the level's size tables when it sets its own.
    void SetPointScale();
    void GetEvolve(int value, bool isPlayEvolve);
    void SetCanvasSkinScale(bool isFirstTime);
    void PlayEvolveVfx(bool isPlay);
    /// Points at which skin step `step` began.
    int GetSkinScale(int step) const;
    /// The number of skin steps.
    int GetMaxSkinScalePoint() const { return static_cast<int>(skinScale.size()); }
    int GetPoint() const { return point; }
    float GetFloatPoint() const { return floatPoint; }
    int GetCurSkinScale() const { return curSkinScale; }
    void SetSpeed(float s) { speed = s; }
    bool GetRevive() const { return isRevive; }
    /// The label's text as it stands.
    const std::string& GetTextPointText() const { return textPointText_; }
    /// The text of the last gain that flew into the label ("12", or "-5" for a loss).
    const std::string& GetGainText() const { return gainText_; }
    /// The evolution stage for `value` points: from the number of thresholds of `table` passed, scaled
    /// to `skinCount` skins and capped at 3; -1 for an empty table.
    static int EvolveStage(const std::vector<int>& table, int value, int skinCount);

    /// Sum and product of points that stop at INT_MAX (and at INT_MIN) instead of wrapping.
    static int SaturatingAdd(int a, int b);
    static int SaturatingMul(int a, double coef);
    /// A float value of points truncated toward zero, saturated to the int range.
    static int TruncatePoints(double value);

    // --- movement and input --------------------------------------------------------------------
    void MoveToTouchPosition();
    void MoveByJoyStick();
    /// Stay levels: dash at a tapped fish or item. A tap while the fish travels is ignored.
    void MoveToEnemy(engine::Vec3 enemyPos);
    void MoveOnDrag();
    bool CheckTouchUI(engine::Vec2 screenPos, int layerCount);
    void Flip();
    void RotatePlayer(bool cRotate = false);
    void PlayRipple(engine::Vec3 at);
    void SetStop(bool stop) { isStop = stop; }
    bool GetIsMove() const { return isMove; }
    void SetIsMove(bool m) { isMove = m; }
    engine::GameObject* GetBody() const { return body; }
    engine::GameObject* GetBodyFish() const { return bodyFish.get(); }
    engine::GameObject* GetHat() const { return hat.get(); }

    // --- encounters ----------------------------------------------------------------------------
    /// The bite: eats `newEnemy`, or the engaged fish when null.
    void EatEnemy(Enemy* newEnemy = nullptr);
    void EatBoost();
    void EatDecrease();
    void EatPearl();
    void EatScroll();
    void SetScroll(MagicScrollItem* item);
    /// The engaged fish eats the player.
    void GetEaten();
    /// Survival mode, before each bite: an interstitial when 30 s have passed since the last ad.
    void CheckInter();
    void PlayerMutate(float newPoint, SetPointType type);
    void GetToxic(int damage);
    void ShieldUp(bool isUp);
    void PlayCarnageVfx(bool isPlay);
    void Revive();
    void PlayHungerDead();
    void SetSkeletonLayer(int layer);
    bool IsShielded() const;

    // --- appearance ----------------------------------------------------------------------------
    void InitSkin();
    void InitHat(int skin);
    void Init(int skin, bool isHat);
    /// Level start: skin, hat, animation and stage; only the hat with `isHat`.
    void Init(bool isHat);
    void InitTrail(int trailIndex);
    void PlayTrail(bool isPlay);

    // --- hooks ---------------------------------------------------------------------------------
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;
    void OnTriggerEnter2D(engine::Collider2D* other) override;

private:
    void SetLabel(const std::string& text);
    std::string LabelText(int value) const;
    /// Label scale 1.2 times over `time`, then back; `atPeak` runs in between.
    void BumpLabel(float time, std::function<void()> atPeak = nullptr);
    void BindSkin(engine::GameObject* skinObject);
    /// Replaces the skin object by fish `skin` of the shop, named `nameNumber`; null without a template.
    engine::GameObject* BuildSkin(int skin, int nameNumber);
    void StartTravel();
    /// The touch target, or a point 0.5 short of the play-zone edge the way to it crosses.
    engine::Vec3 StopAtPlayZone(engine::Vec3 target, bool rippleIfFree);
    void TravelStep(engine::Vec3 target);
    void Arrive();
    /// Idle (unless biting), facing straight left or right.
    void Rest();
    void AfterStart(bool freeMoveHint);
    bool RefuseWithoutNetwork();
    void HeadTowards(engine::Vec3 target);
    void ContactEnemy(Enemy* touched);
    void EatSequence(Enemy* touched);
    void Caught(Enemy* fish);
    int WornSkin() const;
    engine::Routine fightEnemy(engine::Ref<Enemy> fish, bool isWin);
    engine::Routine playerMutate(float newPoint, SetPointType type);
    engine::Routine shieldUp(float time);

    std::string textPointText_;
    std::string gainText_;
    engine::RoutineHandle shieldIE_;
    /// The skin a mutation put on for the rest of the level; -1 for none.
    int mutatedSkin_ = -1;
};

}  // namespace reefbite
