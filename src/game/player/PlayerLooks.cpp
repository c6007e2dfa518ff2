/*
 * Builds and swaps what the player fish wears: a skin under `body`, a hat on that skin's anchor
 * and a trail under `bodyTrail`. The skin comes first, since BindSkin finds the anchor, the
 * animation and the part renderers that the later steps use. A new skin therefore needs its hat,
 * animation and evolution stage applied again, which both Init methods do in that order. The stage
 * itself comes from the class above, through GetEvolve and GetPoint.
 */
#include "game/player/PlayerLooks.h"

#include <algorithm>
#include <string>

#include "data/DataGame.h"
#include "data/ShopCatalogue.h"
#include "engine/anim/SkeletonPartsRenderer.h"
#include "engine/anim/SkeletonRenderSeparator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "game/enemies/BaseAnimSpine.h"
#include "game/play/Pooling.h"
#include "game/player/PlayerScene.h"

namespace reefbite {

using engine::GameObject;
using namespace playerfish;

// The saved fish in the normal mode, the size step in survival, and 0 in any other. The clamp
// keeps a step beyond the catalogue on its last fish.
int PlayerLooks::WornSkin() const {
    int skin = 0;
    if (Normal())
        skin = DataGame::instance ? DataGame::instance->GetWornFish() : 0;
    else if (Testing())
        skin = GetCurSkinScale();
    return std::clamp(skin, 0, ShopCatalogue::MAX_FISH - 1);
}

void PlayerLooks::BindSkin(GameObject* skinObject) {
    bodyFish = skinObject ? skinObject->ref() : engine::Ref<GameObject>();
    baseAnim = skinObject ? skinObject->GetComponentInChildren<BaseAnimSpine>(true) : nullptr;
    // Emptied before the null check, so binding no skin leaves no pointer to the parts of the old
    // one.
    parts.clear();
    head.reset();
    hat.reset();
    if (!skinObject) return;
    GameObject* wrapper = baseAnim ? baseAnim->gameObject() : skinObject;
    if (GameObject* h = wrapper->Find("Hat")) {
        head = h->ref();
        // A hat already built into the skin is taken over as the current one, so InitHat removes
        // it before it hangs another.
        if (h->childCount() > 0) hat = h->GetChild(0)->ref();
    } else {
        // A body without a "Hat" anchor wears its hat on the wrapper, placed by the hat's own offset.
        head = wrapper->ref();
    }
    if (auto* sep = wrapper->GetComponentInChildren<engine::SkeletonRenderSeparator>(true)) {
        for (engine::SkeletonPartsRenderer* p : sep->partsRenderers) parts.push_back(p);
    } else {
        for (engine::Renderer* r : skinObject->GetComponentsInChildren<engine::Renderer>(true)) {
            bool onHat = false;
            // Climbs from each renderer towards the root and leaves out those under the hat.
            // InitHat can destroy the hat on its own, which would leave dead pointers in `parts`;
            // SetSkeletonLayer reaches the hat separately.
            for (GameObject* g = r->gameObject(); g && !onHat; g = g->parent()) onHat = hat == g;
            if (!onHat) parts.push_back(r);
        }
    }
}

GameObject* PlayerLooks::BuildSkin(int skin, int nameNumber) {
    std::shared_ptr<const engine::Template> t = ShopCatalogue::Current().GetFish(skin);
    // Checked before the old skin is touched, so a missing template leaves the fish as it was.
    if (!t || !body) return nullptr;
    if (GameObject* old = bodyFish.get()) {
        old->SetActive(false);
        engine::Destroy(old);
    }
    GameObject* g = engine::Instantiate(*t, body, body->transform().position(), body->transform().rotation());
    g->transform().SetLocalPosition(t->position);
    g->name = std::to_string(nameNumber);
    // The skin sits at index 1 under the body, where a fresh level finds it.
    if (body->childCount() > 1) g->transform().SetSiblingIndex(1);
    BindSkin(g);
    return g;
}

void PlayerLooks::InitSkin() {
    const int worn = DataGame::instance ? DataGame::instance->GetCurrentFish() : 0;
    // The skin shown and the number it is named after can differ: in survival the size step picks
    // the skin, while the name still comes from the saved fish.
    BuildSkin(WornSkin(), worn);
}

void PlayerLooks::InitHat(int skin) {
    GameObject* anchor = head.get();
    if (!anchor) return;
    if (GameObject* old = hat.get()) {
        old->SetActive(false);
        engine::Destroy(old);
        hat.reset();
    }
    // -1 stands for the skin the mode calls for. The hat's template depends on fish and hat
    // together, and the old hat is already gone, so a pair without a template leaves the head
    // bare.
    if (skin == -1) skin = WornSkin();
    const int wornHat = DataGame::instance ? DataGame::instance->GetCurrentHat() : 0;
    std::shared_ptr<const engine::Template> t = ShopCatalogue::Current().GetHat(skin, wornHat);
    if (!t) return;
    GameObject* g =
        engine::Instantiate(*t, anchor, anchor->transform().position(), anchor->transform().rotation());
    g->transform().SetLocalPosition(t->position);
    g->transform().SetLocalRotation(t->rotation);
    g->name = std::to_string(wornHat);
    hat = g->ref();
}

void PlayerLooks::Init(int skin, bool isHat) {
    if (isHat) {
        InitHat(skin);
        return;
    }
    // If the skin cannot be built, the hat, animation and stage stay as they are too.
    if (!BuildSkin(skin, skin)) return;
    InitHat(skin);
    if (baseAnim) baseAnim->Init();
    GetEvolve(GetPoint(), false);
}

void PlayerLooks::Init(bool isHat) {
    // The fish's own look: a revive (which re-applies the points) takes off a mutation's skin.
    if (!isHat) InitSkin();
    InitHat(-1);
    if (isHat) return;
    if (baseAnim) baseAnim->Init();
    // Last, because the new skin object does not yet show the stage that the points call for.
    GetEvolve(GetPoint(), false);
}

void PlayerLooks::InitTrail(int trailIndex) {
    if (GameObject* old = trail.get()) {
        old->SetActive(false);
        engine::Destroy(old);
        trail.reset();
    }
    // Only -1 draws a trail at random; any other negative index ends without one, as the old trail
    // has been removed by then.
    if (trailIndex == -1) trailIndex = engine::Random::Range(0, ShopCatalogue::MAX_TRAIL);
    // A trail index the catalogue does not hold leaves the fish without a trail.
    std::shared_ptr<const engine::Template> t =
        (Pooling::instance && trailIndex >= 0) ? Pooling::instance->GetTrail(trailIndex) : nullptr;
    if (!t || !bodyTrail) return;
    GameObject* g = engine::Instantiate(*t, bodyTrail, bodyTrail->transform().position(),
                                        bodyTrail->transform().rotation());
    g->transform().SetLocalPosition(t->position);
    g->transform().SetLocalRotation(t->rotation);
    g->name = t->name;
    trail = g->ref();
}

void PlayerLooks::PlayTrail(bool isPlay) {
    GameObject* t = trail.get();
    if (!t) return;
    // Stopping lets the particles already out fade; starting emits again.
    for (auto* ps : t->GetComponentsInChildren<engine::ParticleSystem>()) {
        if (isPlay)
            ps->Play();
        else
            ps->Stop(engine::ParticleStopBehavior::StopEmitting);
    }
}

void PlayerLooks::SetSkeletonLayer(int layer) {
    // Any value but 0 and 1 changes nothing.
    const char* name = layer == 1 ? "Player" : layer == 0 ? "Default" : nullptr;
    if (!name) return;
    for (engine::Renderer* r : parts)
        if (r) r->SetSortingLayer(name);
    // Looked up afresh on each call, because the hat can change while `parts` stays the same.
    if (GameObject* h = hat.get())
        for (engine::Renderer* r : h->GetComponentsInChildren<engine::Renderer>(true))
            r->SetSortingLayer(name);
}

}  // namespace reefbite
