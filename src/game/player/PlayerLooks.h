#pragma once
// The player fish's looks: its skin (the shop fish it wears, or the one a mutation put on until the
// fish revives or the next level), its hat, its trail and the drawing layer of its parts. The skin's
// evolution stage comes from the points, which sit above this class (PlayerPoints).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Renderer;
}  // namespace engine

namespace reefbite {

class BaseAnimSpine;

class PlayerLooks : public engine::Component {
public:
    int trailNum = -1;                        ///< trail to wear; -1 draws one at random
    engine::GameObject* body = nullptr;       ///< the visual body that turns and flips
    engine::Ref<engine::GameObject> head;     ///< the skin's "Hat" anchor
    engine::GameObject* bodyTrail = nullptr;  ///< parent of the trail
    std::vector<engine::Renderer*> parts;     ///< the skin's part renderers (drawing layer)
    engine::Ref<engine::GameObject> bodyFish;
    engine::Ref<engine::GameObject> hat;
    engine::Ref<engine::GameObject> trail;
    BaseAnimSpine* baseAnim = nullptr;

    void InitSkin();
    void InitHat(int skin);
    void Init(int skin, bool isHat);
    /// Level start: skin, hat, animation and stage; only the hat with `isHat`.
    void Init(bool isHat);
    void InitTrail(int trailIndex);
    void PlayTrail(bool isPlay);
    /// 1: the parts and the hat draw on the "Player" layer, above the fish; 0: on "Default".
    void SetSkeletonLayer(int layer);
    engine::GameObject* GetBody() const { return body; }
    engine::GameObject* GetBodyFish() const { return bodyFish.get(); }
    engine::GameObject* GetHat() const { return hat.get(); }

    /// Puts the evolution stage for `value` points on the skin (PlayerPoints decides it).
    virtual void GetEvolve(int value, bool isPlayEvolve) = 0;
    virtual int GetPoint() const = 0;
    virtual int GetCurSkinScale() const = 0;

protected:
    void BindSkin(engine::GameObject* skinObject);
    /// Replaces the skin object by fish `skin` of the shop, named `nameNumber`; null without a template.
    engine::GameObject* BuildSkin(int skin, int nameNumber);
    int WornSkin() const;
};

}  // namespace reefbite
