#include "game/items/PoolingItems.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "game/items/BoostItem.h"
#include "game/items/DecreaseItem.h"
#include "game/play/GameManager.h"
#include "game/player/PlayerController.h"

namespace reefbite {

void PoolingItems::Awake() {
    rate = spawnData.period > 0 ? 1.0f / spawnData.period : 0.0f;
    DriftSpawner::Awake();
}

void PoolingItems::PrepareSpawn(engine::GameObject& carrier) {
    if (GameManager* gm = GameManager::instance; gm && gm->player) playerPoint = gm->player->point;
    // The item of the carrier's last trip goes; it must not wake with the carrier before the
    // destroy takes effect at frame end.
    while (carrier.childCount() > 0) {
        engine::GameObject* old = carrier.GetChild(0);
        old->SetActive(false);
        old->SetParent(nullptr, false);
        engine::Destroy(old);
    }
    SetSpawnItem(&carrier);
}

int PoolingItems::PickRow(float r, const ScriptableDataItemSpawn& data) {
    float sum = 0;
    const int n = static_cast<int>(data.itemRates.size());
    for (int i = 0; i < n; ++i) {
        sum += data.itemRates[static_cast<size_t>(i)].rate;
        if (sum > r) return i;
    }
    if (1.0f > r) return -1;  // the miss bucket
    return n > 0 ? 0 : -1;
}

void PoolingItems::SetSpawnItem(engine::GameObject* item) {
    if (!item) return;
    const int row = PickRow(engine::Random::value(), spawnData);
    if (row < 0) return;  // a miss: the empty carrier still makes its trip
    const ItemRate& r = spawnData.itemRates[static_cast<size_t>(row)];
    SetItemType(item, row, engine::Random::Range(r.minMul, r.maxMul));
}

void PoolingItems::SetItemType(engine::GameObject* item, int index, float mul) {
    const ItemRate& r = spawnData.itemRates[static_cast<size_t>(index)];
    const bool isBoost = r.itemType == ItemType::BoostAdd || r.itemType == ItemType::BoostMul;
    const std::shared_ptr<const engine::Template>& t = isBoost ? boost : decrease;
    if (!t) {
        engine::Debug::LogError("PoolingItems " + gameObject()->name + ": no " +
                                (isBoost ? "boost" : "decrease") + " template");
        return;
    }
    // Built under the inactive carrier: the item's own creation (its effect, label and look) runs
    // when the carrier is activated, after these values are set.
    engine::GameObject* g = engine::Instantiate(*t, item);
    const int scaled = PlayerController::TruncatePoints(static_cast<double>(playerPoint) * mul);
    const int plain = PlayerController::TruncatePoints(mul);
    switch (r.itemType) {
        case ItemType::BoostAdd:
        case ItemType::BoostMul:
            if (auto* b = g->GetComponent<BoostItem>()) {
                const bool add = r.itemType == ItemType::BoostAdd;
                b->boostType = add ? BoostType::Add : BoostType::Multiply;
                b->effect = BoostItem::BoostEffect::Random;
                b->SetCoef(add ? scaled : plain);
            }
            break;
        case ItemType::DecreaseSub:
        case ItemType::DecreaseDiv:
            if (auto* d = g->GetComponent<DecreaseItem>()) {
                const bool sub = r.itemType == ItemType::DecreaseSub;
                d->decreaseType = sub ? DecreaseType::Subtract : DecreaseType::Divide;
                d->SetCoef(sub ? scaled : plain);
            }
            break;
    }
}

}  // namespace reefbite
