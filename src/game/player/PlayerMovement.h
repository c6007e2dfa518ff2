#pragma once
// The player fish's steering: tap or hold in the move levels, the joystick in survival, a dash at a
// tapped fish in the stay levels; turning and flipping the body towards where it goes.
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "game/player/PlayerLooks.h"

namespace reefbite {

class PlayerMovement : public PlayerLooks {
public:
    /// Physics layer name of the play-zone edge colliders that stop a touch target.
    static constexpr const char* PLAY_ZONE_LAYER = "PlayZone";

    engine::Vec3 position{};        ///< where the fish is travelling to
    engine::Vec3 positionOffset{};  ///< touch-to-fish offset while dragging
    float speed = 2;
    bool isMove = false;
    bool isStart = false;
    bool isHold = false;
    bool isStop = false;
    engine::Vec3 rotatePos{};
    float last_angle = 0;
    bool facingRight = true;

    void MoveToTouchPosition();
    /// Survival: steers by the stick, the fish kept where it is seen whole: inside the middle of the
    /// view and clear of the HUD along the top and bottom edges, the banner and the phone's edges.
    void MoveByJoyStick();
    /// Where the stick may take the fish's middle now, in screen pixels (origin bottom left).
    engine::Rect JoystickArea() const;
    /// Stay levels: dash at a fish or item (every physics step with the current target).
    void MoveToEnemy(engine::Vec3 enemyPos);
    /// Stay levels: a tap on a fish or item of the current layer. The fish dashes at it now or, while
    /// it cannot (a dash under way, the opening zoom, a layer pan), keeps the tap and dashes as soon
    /// as it can, if the tapped thing is still there; a later tap replaces a kept one.
    void DashAt(engine::GameObject& tapped);
    /// The tap kept for later, if any.
    engine::GameObject* KeptTap() const { return keptTap_.get(); }
    void MoveOnDrag();
    bool CheckTouchUI(engine::Vec2 screenPos, int layerCount);
    void Flip();
    void RotatePlayer(bool cRotate = false);
    void PlayRipple(engine::Vec3 at);
    void SetStop(bool stop) { isStop = stop; }
    bool GetIsMove() const { return isMove; }
    void SetIsMove(bool m) { isMove = m; }
    void SetSpeed(float s) { speed = s; }

    void FixedUpdate() override;

private:
    bool CanDashNow() const;
    /// Half the drawn fish's width and height on screen, in pixels (0 when nothing is drawn).
    engine::Vec2 DrawnHalfSize() const;
    engine::Ref<engine::GameObject> keptTap_;
    /// Idle (unless biting), facing straight left or right.
    void Rest();
    void StartTravel();
    /// The touch target, or a point 0.5 short of the play-zone edge the way to it crosses.
    engine::Vec3 StopAtPlayZone(engine::Vec3 target, bool rippleIfFree);
    void TravelStep(engine::Vec3 target);
    void Arrive();
    void AfterStart(bool freeMoveHint);
    bool RefuseWithoutNetwork();
    void HeadTowards(engine::Vec3 target);
};

}  // namespace reefbite
