#pragma once
// The player fish's steering: tap or hold in the move levels, the joystick in survival, a dash at a
// tapped fish in the stay levels; turning and flipping the body towards where it goes.
#include "engine/core/Math.h"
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
    void SetSpeed(float s) { speed = s; }

    void FixedUpdate() override;

private:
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
