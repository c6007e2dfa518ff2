/*
 * Settles what follows when the player fish touches another fish, a bomb's edge or a pickup. A
 * touch usually just stores the thing met in a reference such as `enemy` or `boost` and starts the
 * attack animation; Bite, coming later from that animation, eats what is stored. Between the two
 * the thing may have left play, so the eating methods look at the reference and its active state
 * again. Fights, mutations and the timed shield run as routines across several frames, and they
 * share the time scale, the play flag and the camera with the rest of the level.
 */
#include "game/player/PlayerEncounters.h"

#include <algorithm>
#include <cmath>

#include "audio/Rumble.h"
#include "data/Choices.h"
#include "data/ShopCatalogue.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/time/Time.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/enemies/Enemy.h"
#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"
#include "game/items/MagicScrollItem.h"
#include "game/items/PearlItem.h"
#include "game/items/PoolingVfxEat.h"
#include "game/play/LevelManager.h"
#include "game/play/TimeCountManager.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerScene.h"
#include "sdk/SdkTimeline.h"
#include "services/ads/MaxAdsClient.h"

namespace reefbite {

using engine::GameObject;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
using namespace playerfish;

namespace {
/// Whether the shield turns bigger fish away: in the survival mode, and in gentle play, where it
/// follows every hit.
bool ShieldTurnsFishAway() {
    return Testing() || Choices::IsGentlePlay();
}
}  // namespace

namespace {

/// The draw that decides whether meeting the last fish of a stay level turns into a fight.
bool FightDrawn(float chance) {
    const float r = engine::Random::Range(0.0f, 1.0f);
    engine::Debug::Log("Fight rate: " + std::to_string(r));
    return r <= chance;
}

/// The bigger of two fishes' local scales by x; `first` when equal.
Vec3 BiggerScale(const engine::Transform& first, const engine::Transform& second) {
    return second.localScale().x > first.localScale().x ? second.localScale() : first.localScale();
}

}  // namespace

bool PlayerEncounters::IsShielded() const {
    return shield && shield->activeInHierarchy();
}

namespace {

/// A touched pickup is remembered in `field`. With nothing pending the bite eats it (a fish without
/// a body to bite with eats it now); while something is, it goes at once.
template <class Item>
void ContactItem(PlayerEncounters& fish, engine::Ref<Item>& field, Item* item,
                 void (PlayerEncounters::*eat)()) {
    const Enemy* engaged = fish.enemy.get();
    // A scroll waiting to be eaten does not count as pending here, and an engaged fish counts only
    // while it is active.
    const bool pending =
        fish.boost || fish.decrease || fish.pearl || (engaged && engaged->gameObject()->activeInHierarchy());
    // Stored only after `pending` has been worked out; the other way round this item would count
    // as pending itself and would never wait for the bite.
    field = item->template ref<Item>();
    if (!pending && fish.baseAnim && fish.baseAnim->GetSkelektonAnim())
        fish.baseAnim->SetState(AttackState::Attack, false);
    else
        (fish.*eat)();
}

}  // namespace

void PlayerEncounters::OnTriggerEnter2D(engine::Collider2D* other) {
    if (!other) return;
    GameObject* g = other->gameObject();
    // The level builder tags the boss "Boss"; it is met like any other fish.
    if (g->CompareTag("Enemy") || g->CompareTag("Boss")) {
        // The collider may sit on a child of the fish, so the Enemy is looked up through the
        // parents.
        if (Enemy* e = g->GetComponentInParent<Enemy>()) ContactEnemy(e);
    } else if (g->CompareTag("BombBoundary")) {
        // The shield counts here in every mode, whereas against fish ShieldTurnsFishAway has to
        // agree as well.
        if (!IsShielded()) SetTimeScale(0.2f);
    } else if (g->CompareTag("MagicScroll")) {
        if (auto* s = g->GetComponent<MagicScrollItem>()) {
            SetScroll(s);
            // The bite eats it; a fish without a body to bite with eats it now.
            if (baseAnim && baseAnim->GetSkelektonAnim())
                baseAnim->SetState(AttackState::Attack, false);
            else
                EatScroll();
        }
    } else if (auto* b = g->CompareTag("Boost") ? g->GetComponent<BoostItem>() : nullptr) {
        ContactItem(*this, boost, b, &PlayerEncounters::EatBoost);
    } else if (auto* d = g->CompareTag("Decrease") ? g->GetComponent<DecreaseItem>() : nullptr) {
        ContactItem(*this, decrease, d, &PlayerEncounters::EatDecrease);
    } else if (auto* p = g->CompareTag("Pearl") ? g->GetComponent<PearlItem>() : nullptr) {
        ContactItem(*this, pearl, p, &PlayerEncounters::EatPearl);
    }
}

// Tries the outcomes in a fixed order, and the first that applies ends the contact: carnage power,
// eating, the shield, a gentle hit, a lost fight, being caught. IsThreatenedBy repeats the first
// three tests for the danger mark, so a change to them belongs in both places.
void PlayerEncounters::ContactEnemy(Enemy* touched) {
    // A fish that has left play (eaten by another fish, swum out of the camera zone) no longer holds
    // the engagement.
    Enemy* engaged = enemy.get();
    if (!engaged || !engaged->gameObject()->activeInHierarchy()) {
        enemy = touched->ref<Enemy>();
        engaged = touched;
    }
    const Mode m = CurrentMode();
    if (isCarnage) {
        // With carnage power in a stay level the fight comes without a draw and is always won.
        if (m == Mode::Stay)
            StartCoroutine(fightEnemy(engaged->ref<Enemy>(), true));
        else
            EatSequence(touched);
        return;
    }
    if (CanEat(*engaged)) {
        // The result is settled before the cloud appears. Against a last fish the player can eat,
        // a draw up to 0.3 gives a fight that is won; against one it cannot eat, a draw up to 0.7
        // further down gives a fight that is lost. Otherwise the plain bite or catch follows.
        if (m == Mode::Stay && IsLastFixedFish() && FightDrawn(0.3f)) {
            StartCoroutine(fightEnemy(engaged->ref<Enemy>(), true));
            return;
        }
        EatSequence(touched);
        return;
    }
    if (ShieldTurnsFishAway() && IsShielded()) {
        // The fish turned away is still active, so unless it is let go here it would keep the
        // engagement and the next fish touched would be judged by this one's size.
        enemy.reset();
        return;
    }
    if (TakeGentleHit()) return;
    // The reverse of EatSequence, which puts the player on layer 1: here the player drops to
    // "Default" and the engaged fish gets layer 1.
    SetSkeletonLayer(0);
    engaged->SetSkeletonLayer(1);
    if (m == Mode::Stay && IsLastFixedFish() && FightDrawn(0.7f)) {
        StartCoroutine(fightEnemy(engaged->ref<Enemy>(), false));
        return;
    }
    Caught(engaged);
}

bool PlayerEncounters::CanEat(const Enemy& fish) const {
    // Ties differ by mode. Two fish on size step 2 in survival give true, so the player eats; two
    // fish with 40 points each elsewhere give false, so the player is the one at risk.
    return Testing() ? fish.curSkinScale <= curSkinScale : fish.point < point;
}

bool PlayerEncounters::IsThreatenedBy(const Enemy& fish) const {
    if (isCarnage || CanEat(fish)) return false;
    return !(ShieldTurnsFishAway() && IsShielded());
}

bool PlayerEncounters::TakeGentleHit() {
    if (!Choices::IsGentlePlay()) return false;
    // Rounded up and never below one point: 5 points lose ceil(1.5) = 2 and leave 3. With 1 point
    // the loss is 1, nothing would be left, and the method returns false before it has changed
    // anything.
    const int loss = std::max(1, static_cast<int>(std::ceil(point * GENTLE_HIT_SHARE)));
    if (point - loss <= 0) return false;
    SetPoint(point - loss, 0.5f, false, SetPointType::Add);
    enemy.reset();
    Rumble::Play(Rumble::Kind::Hit);
    // A shield routine still running from an earlier hit would switch the shield off at its own
    // end, in the middle of the new one, so it is stopped first.
    StopCoroutine(shieldIE_);
    shieldIE_ = StartCoroutine(shieldUp(GENTLE_SHIELD_TIME));
    return true;
}

// Marks the run as lost at once, but leaves the eating itself to the fish's attack. The slow
// motion and the camera move start before that attack so that they cover it.
void PlayerEncounters::Caught(Enemy* fish) {
    const Mode m = CurrentMode();
    if (IsMoveMode(m)) isStop = true;
    // Player minus fish, so the vector points from the fish to its prey: a fish at (1, 0) and a
    // player at (3, 0) give (2, 0).
    const Vec2 toPlayer = transform().position().xy() - fish->transform().position().xy();
    fish->SetAngle(HeadingOf(toPlayer));
    fish->isRotate = true;
    SetTimeScale(0.2f);
    if (Game()) {
        Game()->SetLose(true);
        Game()->LoseBy(LoseReason::Eaten);
    }
    if (Canvas()) Canvas()->ShowPlayButtons(false);
    // The jaws snap as the fish is caught: the bite that ends it comes later, in slow motion.
    if (Sound()) Sound()->PlayBite();
    if (Game()) {
        // Zoom follows growth: at its original scale the fish asks for 3, at twice that scale for
        // 6. The mutation uses the same formula with a factor of 2.
        Game()->ScaleCam(curScale * 3.0f / oriScale, 0.2f);
        Game()->MoveCamToPlayer(0.3f);
    }
    if (IsCarnage(m) && Canvas()) Canvas()->ShowHungerBar(false);
    if (fish->baseAnim && fish->baseAnim->GetSkelektonAnim())
        fish->baseAnim->SetState(AttackState::Attack, false);
    else
        fish->EatPlayer();  // a fish without a body has no attack to wait for
}

// Shows the burst, then either bites at once or starts the attack and leaves the eating to Bite.
// Bite passes no fish, so in that case the engaged fish is eaten rather than `touched`.
void PlayerEncounters::EatSequence(Enemy* touched) {
    Enemy* engaged = enemy.get();
    // The slow motion for a boss lasts until EatEnemy sets the time scale back to 1.
    if (engaged && engaged->role == ROLE::BOSS) SetTimeScale(0.2f);
    // The eat burst, as big as the bigger of the two fishes.
    GameObject* burst = PoolingVfxEat::instance ? PoolingVfxEat::instance->GetPooledVfx() : nullptr;
    if (engaged)
        PlayEffectAt(burst, engaged->transform().position(), BiggerScale(transform(), engaged->transform()));
    if (!baseAnim || !baseAnim->GetSkelektonAnim())
        EatEnemy(touched);  // no attack to wait for: bite now
    else if (baseAnim->CheckAttack())
        EatEnemy(touched);
    else
        baseAnim->SetState(AttackState::Attack, false);
    SetSkeletonLayer(1);
    if (IsCarnage(CurrentMode()) && Canvas() && Game() && Game()->levelManage)
        Canvas()->DecreaseHunger(Game()->levelManage->hungerTime);
}

void PlayerEncounters::Bite() {
    EatEnemy(nullptr);
    EatBoost();
    EatDecrease();
    EatPearl();
    EatScroll();
}

void PlayerEncounters::EatEnemy(Enemy* newEnemy) {
    if (Testing()) CheckInter();
    Enemy* fish = newEnemy ? newEnemy : enemy.get();
    // A fish that left play between the touch and the bite gives no points, no sound and no scroll
    // turn.
    if (!fish || !fish->gameObject()->activeInHierarchy()) return;
    // Read before GetEaten, while the last fish is still in its place.
    if (IsLastFixedFish()) position = fish->transform().position();
    if (Sound()) Sound()->PlayBite();
    Rumble::Play(Rumble::Kind::Bite);
    if (Game()) Game()->enemyCount += 1;
    // The gain is always the engaged fish's, whichever fish the bite landed on.
    Enemy* source = enemy ? enemy.get() : fish;
    // In survival a bite is worth a part of a size step: a fifteenth of the first entry for a fish
    // on step 0, otherwise a fifth of the gap to the entry below. With entries 0.6 and 0.8, step 0
    // gives 0.6 / 15 = 0.04 and step 1 gives 0.2 / 5 = 0.04. The clamp keeps a step outside the
    // table from reading past its ends, and an empty table gives 0.
    if (Testing()) {
        const int n = static_cast<int>(skinScale.size());
        double gain = 0;
        if (n > 0) {
            const int k = std::clamp(source->curSkinScale, 0, n - 1);
            gain = k == 0 ? skinScale[0] / 15.0 : std::fabs(double(skinScale[k]) - skinScale[k - 1]) / 5.0;
        }
        SetPoint(static_cast<double>(floatPoint) + gain, 0.5f, true, SetPointType::Slash);
        SetCanvasSkinScale(false);
    } else {
        SetPoint(static_cast<double>(SaturatingAdd(point, source->point)), 0.5f, true, SetPointType::Add);
    }
    fish->GetEaten();
    // Comes after the count, the points and GetEaten, so the win test sees this fish as eaten.
    if (Game()) Game()->CheckWin();
    SetTimeScale(1);
    // The engagement survives just one case: a particular fish was bitten and the engaged one is
    // still active, as when the bite landed on a second fish.
    if (!newEnemy || !enemy || !enemy->gameObject()->activeInHierarchy()) enemy.reset();
    if (MagicScrollItem* s = scroll.get(); s && s->IsPowerOn() && s->IsTurnPower()) s->CountDownTurn();
}

void PlayerEncounters::CheckInter() {
    const double now = sdk::SdkTimeline::Now();
    // The logged time has no part in the decision, which rests on the stamp of the last ad alone.
    engine::Debug::Log("Inter time " + std::to_string(TimeCountManager::GetTime()));
    // The client paces interstitials itself as well, from the same stamp.
    if (MaxAdsClient* ads = MaxAdsClient::Instance(); ads && now - MaxAdsClient::LastTimeShowed >= 30.0)
        ads->ShowInterstitial("EndlessMode");
}

void PlayerEncounters::EatBoost() {
    // The downcast needs this object to be a PlayerController; the same goes for EatDecrease. The
    // reference is dropped afterwards even if the item had already left play, so a stale pickup
    // cannot stay pending.
    if (BoostItem* b = boost.get(); b && b->gameObject()->activeInHierarchy())
        b->GetPoint(static_cast<PlayerController*>(this));
    boost.reset();
}

void PlayerEncounters::EatDecrease() {
    if (DecreaseItem* d = decrease.get(); d && d->gameObject()->activeInHierarchy())
        d->GetPoint(static_cast<PlayerController*>(this));
    decrease.reset();
}

void PlayerEncounters::EatPearl() {
    PearlItem* p = pearl.get();
    // Cleared before the early return and before AddPearl, so no path out of here leaves the pearl
    // pending.
    pearl.reset();
    if (!p || !p->gameObject()->activeInHierarchy()) return;
    if (Game() && Game()->miniMode == MiniMode::Pearl && Game()->levelManage) {
        LevelManager* lm = Game()->levelManage;
        // Tested before AddPearl, hence the + 1: with a target of 5 and 4 collected, this pearl is
        // the last one and its place is kept in `position`.
        if (lm->targetPearl == lm->currentPearl + 1) position = p->transform().position();
    }
    if (Sound()) Sound()->PlayPearlCollected(true);
    p->AddPearl();
    if (Game()) Game()->CheckWin();
}
// Does not clear `scroll` as the other eaters clear their items, because EatEnemy still needs it
// to count down the turns of a running power.
void PlayerEncounters::EatScroll() {
    MagicScrollItem* s = scroll.get();
    if (!s || !s->gameObject()->activeInHierarchy()) return;
    if (s->scrollIcon && !s->scrollIcon->gameObject()->activeInHierarchy()) return;
    s->EatScroll();
}

void PlayerEncounters::SetScroll(MagicScrollItem* item) {
    // Scroll and player refer to each other, so a scroll being replaced loses its link to the
    // player first. Setting the same scroll again keeps the link, and null only detaches the held
    // one.
    if (MagicScrollItem* held = scroll.get(); held && held != item) held->player.reset();
    scroll = item ? item->ref<MagicScrollItem>() : engine::Ref<MagicScrollItem>();
    if (item) item->player = ref<PlayerController>();
}

void PlayerEncounters::GetEaten() {
    if (Enemy* e = enemy.get()) e->EatPlayer();
}

// Takes the fish as a reference rather than a pointer because it may be gone after a wait; it is
// looked up again each time. Play stops for 2.5 s in all: 1.5 s of cloud before the bite and 1 s
// after it. The two buttons come back after the first wait.
engine::Routine PlayerEncounters::fightEnemy(engine::Ref<Enemy> fishRef, bool isWin) {
    if (Sound()) Sound()->PlayFighting(true);
    if (Enemy* fish = fishRef.get()) position = fish->transform().position();
    if (PlayDisplay* c = Canvas()) {
        c->SetButtonEnabled(PlayButton::Setting, false);
        c->SetButtonEnabled(PlayButton::Replay, false);
    }
    // A lost fight is recorded before the cloud, not when the bite comes 1.5 s later.
    if (!isWin && Game()) {
        Game()->SetLose(true);
        Game()->LoseBy(LoseReason::Eaten);
    }
    GameObject* cloud = PoolingVfxEat::instance ? PoolingVfxEat::instance->GetVfxFight() : nullptr;
    engine::Ref<GameObject> cloudRef = cloud ? cloud->ref() : engine::Ref<GameObject>();
    // The fight cloud, twice as big as the bigger of the two fishes.
    if (Enemy* fish = fishRef.get())
        PlayEffectAt(cloud, fish->transform().position(), BiggerScale(fish->transform(), transform()) * 2.0f);
    if (Game()) Game()->SetPlay(false);
    co_await engine::WaitForSeconds(1.5);
    if (PlayDisplay* c = Canvas()) {
        c->SetButtonEnabled(PlayButton::Setting, true);
        c->SetButtonEnabled(PlayButton::Replay, true);
    }
    if (isWin) {
        if (Enemy* fish = fishRef.get()) EatEnemy(fish);
    } else {
        GetEaten();
    }
    co_await engine::WaitForSeconds(1.0);
    if (Game()) Game()->SetPlay(true);
    if (GameObject* c = cloudRef.get()) c->SetActive(false);
}

void PlayerEncounters::PlayerMutate(float newPoint, SetPointType type) {
    // A mutation still running is dropped, so the steps of two never interleave.
    StopCoroutine(playerMutateIE);
    playerMutateIE = StartCoroutine(playerMutate(newPoint, type));
}

engine::Routine PlayerEncounters::playerMutate(float newPoint, SetPointType type) {
    // The speed asked for before the mutation, not what the engine runs at (0 under an ad).
    constexpr float MUTATION_SCALE = 0.1f;
    const float oldScale = Game() ? Game()->requestedTimeScale() : Time::Current().timeScale;
    // Turns real seconds into game seconds for the slow motion. From a requested speed of 1, k is
    // 0.1, so a wait of 0.3 * k = 0.03 game seconds takes 0.3 real seconds at scale 0.1. A
    // requested speed of 0 falls back to 0.1 and avoids the division.
    const float k = oldScale > 0 ? MUTATION_SCALE / oldScale : MUTATION_SCALE;
    isMove = true;
    isStop = true;
    if (Game()) Game()->SetPlay(false);
    Vec3 camBack{};
    if (Game()) {
        Game()->ScaleCam(curScale * 2.0f / oriScale, 0.2f);
        camBack = Game()->MoveCamToPlayer(0.2f);
    }
    co_await engine::WaitForSeconds(0.2);

    SetTimeScale(MUTATION_SCALE);
    SetTextPoint(TruncatePoints(newPoint), type);
    // Set before the skin changes, because Init reads the points back to choose the new skin's
    // stage. The full SetPoint follows once the new skin is on.
    point = TruncatePoints(newPoint);
    floatPoint = newPoint;
    GetEvolve(point, false);

    // Three shakes, one every 0.3 s of real time: +15 degrees over 0.15 s, then -30 over 0.3 s. The
    // waits are counted in game time at the slow-motion rate, as the shakes are, so a full-screen ad
    // that pauses the game holds the mutation where it is. Calm motion keeps the pause without the
    // shaking.
    const bool shakes = !Choices::GetCalmMotion();
    for (int shake = 1; shake <= 3 && body; ++shake) {
        engine::Transform& bt = body->transform();
        const float start = bt.localRotation();
        if (shakes)
            engine::DOLocalRotate(bt, start + 15.0f, 0.15f * k).OnComplete([this, shake, k] {
                engine::Debug::Log("Shake " + std::to_string(shake));
                if (!body) return;
                engine::Transform& t = body->transform();
                engine::DOLocalRotate(t, t.localRotation() - 30.0f, 0.3f * k);
            });
        co_await engine::WaitForSeconds(0.3 * k);
    }

    // Draws until the result differs from the worn fish, so the shop needs at least two fish or
    // the loop never ends.
    const int worn = DataGame::instance ? DataGame::instance->GetCurrentFish() : 0;
    int skin = worn;
    while (skin == worn) skin = engine::Random::Range(0, ShopCatalogue::MAX_FISH);
    engine::Debug::Log("Set skin " + std::to_string(skin));
    SetTimeScale(1);
    if (poofFx) {
        poofFx->SetActive(true);
        for (auto* ps : poofFx->GetComponentsInChildren<engine::ParticleSystem>()) {
            ps->Stop(engine::ParticleStopBehavior::StopEmittingAndClear);
            ps->Play();
        }
    }
    if (Sound()) Sound()->PlayMutantPoof(true);
    co_await engine::WaitForSeconds(0.1);

    Init(skin, false);
    co_await engine::WaitForSeconds(1.0);

    SetPoint(static_cast<double>(newPoint), 0.5f, false, SetPointType::None);
    // Play resumes and the win test runs only when the camera is back where it was; without a
    // camera node that happens at once.
    engine::Transform* camNode = CameraNode();
    // The camera outlives the fish: the callback holds a weak handle.
    auto finish = [self = ref<PlayerController>()] {
        PlayerController* p = self.get();
        if (!p) return;
        p->isMove = false;
        p->isStop = false;
        if (Game()) {
            Game()->SetPlay(true);
            Game()->CheckWin();
        }
    };
    if (camNode)
        engine::DOMove(*camNode, camBack, 0.5f).SetEase(engine::Ease::Linear).OnComplete(finish);
    else
        finish();
}

void PlayerEncounters::GetToxic(int damage) {
    auto hurt = [this, damage] {
        if (Canvas()) Canvas()->FlashScreen();
        Rumble::Play(Rumble::Kind::Hit);
        if (textPoint) engine::DOScale(textPoint->transform(), 2.0f, 0.25f).SetEase(engine::Ease::Linear);
        // -INT_MIN does not fit in an int, so that one value is replaced by INT_MAX. With 5 points
        // and a damage of 8, `left` is -3 and the poison loss is reported before the points are
        // set.
        const int left = SaturatingAdd(point, damage == INT_MIN ? INT_MAX : -damage);
        if (left <= 0 && Game()) Game()->LoseBy(LoseReason::Poison);
        SetPoint(static_cast<double>(left), 0.5f, false, SetPointType::Add);
    };
    // The damage lands 0.25 s after the call either way: at the end of the label's first swell, or
    // after a plain delay when there is no label.
    if (textPoint)
        engine::DOScale(textPoint->transform(), 1.6f, 0.25f).SetEase(engine::Ease::Linear).OnComplete(hurt);
    else
        engine::DOTween::Delay(0.25f).SetTarget(this, gameObject()->token()).OnComplete(hurt);
}

// Switches the shield with no time limit, unlike shieldUp, which takes it down itself.
void PlayerEncounters::ShieldUp(bool isUp) {
    if (!shield) return;
    if (!isUp) {
        shield->SetActive(false);
        return;
    }
    engine::Renderer* r = shield->GetComponent<engine::Renderer>();
    // Made transparent before it is activated, so it fades in from nothing. IsShielded looks only
    // at the active state and holds from the start of the fade.
    if (r) r->color.a = 0;
    shield->SetActive(true);
    if (r)
        engine::DOTween::To([r] { return r->color.a; }, [r](const float& a) { r->color.a = a; }, 1.0f, 0.5f)
            .SetTarget(r, shield->token());
}

void PlayerEncounters::PlayCarnageVfx(bool isPlay) {
    PlayEffect(vfxCarnage, isPlay);
}

void PlayerEncounters::Revive() {
    isRevive = true;
    engine::Transform* camNode = CameraNode();
    isMove = true;
    isStop = false;
    // Undoes what Caught or a lost fight recorded; the points, the camera and the engagement are
    // reset below, and five seconds of shield follow.
    if (Game()) {
        Game()->SetPlay(true);
        Game()->SetLose(false);
        Game()->loseReason = LoseReason::None;
    }
    SetInitPoint(0.5f);
    if (camNode) {
        const Vec3 p = camNode->position();
        // Returns to the centre in x and y but keeps its own z.
        engine::DOMove(*camNode, {0, 0, p.z}, 0.5f).SetEase(engine::Ease::Linear);
    }
    enemy.reset();
    StopCoroutine(shieldIE_);
    shieldIE_ = StartCoroutine(shieldUp(5.0f));
}

engine::Routine PlayerEncounters::shieldUp(float time) {
    if (shield) shield->SetActive(true);
    if (Sound()) Sound()->PlayShieldUp(true);
    bool blinking = false;
    while (time >= 0) {
        co_await engine::NextFrame();
        time -= Time::Current().deltaTime;
        // The last two seconds blink as a warning: a 5 s shield stays steady for about 3 s, a
        // gentle one of 2.5 s for about half a second. The flag keeps a new tween from starting
        // every frame.
        if (time < 2.0f && !blinking && shield) {
            blinking = true;
            if (engine::Renderer* r = shield->GetComponent<engine::Renderer>())
                fadeShield = engine::DOTween::To([r] { return r->color.a; },
                                                 [r](const float& a) { r->color.a = a; }, 0.1f, 0.25f)
                                 .SetLoops(-1, engine::LoopType::Yoyo)
                                 .SetTarget(r, shield->token());
        }
    }
    // The blink loops without end, so it has to be killed here, and the colour is set back to
    // white below because the blink may stop at a low alpha.
    if (fadeShield.IsActive()) fadeShield.Kill(false);
    if (Sound()) Sound()->PlayShieldDown(true);
    if (shield) {
        shield->SetActive(false);
        if (engine::Renderer* r = shield->GetComponent<engine::Renderer>()) r->color = engine::Color::White();
    }
}

void PlayerEncounters::PlayHungerDead() {
    if (vfxHungerDead) {
        const Vec3 at = transform().position();
        // Created without a parent, so it keeps showing when the fish itself is switched off
        // below.
        GameObject* fx = engine::Instantiate(*vfxHungerDead, nullptr, at, 0);
        const Vec3 s = transform().localScale();
        fx->transform().SetLocalScale({s.x * 2, s.y * 2, s.z * 2});
        deadVfx = fx->ref();
    }
    gameObject()->SetActive(false);
}

}  // namespace reefbite
