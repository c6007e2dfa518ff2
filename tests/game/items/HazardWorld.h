#pragma once
// A headless game playing one hazard fixture level, with helpers to put the player fish somewhere,
// find the level's objects by entity id, run until something happens and watch one sound.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mixer.h"
#include "engine/time/Time.h"
#include "game/items/EffectPools.h"
#include "game/items/HazardTemplates.h"
#include "game/items/MagicScrollItem.h"
#include "game/items/PoolingLightning.h"
#include "game/play/LevelBuilder.h"
#include "game/player/PlayerWorld.h"

namespace reefbite::testing {

class HazardWorld : public PlayerWorld {
public:
    explicit HazardWorld(const LevelData& level, GameMode gameMode = GameMode::Normal)
        : PlayerWorld(level, gameMode) {
        WaitForPlay();
    }
    ~HazardWorld() { engine::Mixer::Get().Forget(&marker_); }
    HazardWorld(const HazardWorld&) = delete;
    HazardWorld& operator=(const HazardWorld&) = delete;

    PlayerController& fish() const { return *player(); }

    /// The level object placed with this entity id (inactive ones included), or null.
    GameObject* Entity(const std::string& id) const {
        if (!game->level) return nullptr;
        for (LevelEntity* e : game->level->GetComponentsInChildren<LevelEntity>(true))
            if (e->id == id) return e->gameObject();
        return nullptr;
    }
    template <class T>
    T* Entity(const std::string& id) const {
        GameObject* g = Entity(id);
        return g ? g->GetComponent<T>() : nullptr;
    }

    /// The player fish stands at `p` and stays there.
    void Put(engine::Vec2 p) {
        fish().transform().SetPosition({p.x, p.y, 0});
        fish().position = {p.x, p.y, 0};
    }

    /// Steps frames until `done` holds, at most `seconds` of frames; whether it holds.
    template <class F>
    bool RunUntil(F done, float seconds = 3) {
        for (int i = 0; i < static_cast<int>(seconds * 60) && !done(); ++i) engine.Step(1);
        return done();
    }

    /// Makes `*slot` a long silent clip so that its playing shows on the sound pool, and returns how
    /// many one-shots of the pool are playing from then on (no other clip plays in the meantime).
    void Watch(const engine::AudioClip** slot) {
        marker_.name = "marker";
        marker_.pcm.assign(static_cast<size_t>(marker_.sampleRate) * 30, 0);
        for (const engine::AudioClip** s : AllClips()) *s = nullptr;
        *slot = &marker_;
    }
    int Playing() const {
        int n = 0;
        for (const engine::AudioSource& s : MusicsManager::instance->Sounds) n += s.IsPlaying() ? 1 : 0;
        return n;
    }

private:
    std::vector<const engine::AudioClip**> AllClips() const {
        MusicsManager* m = MusicsManager::instance;
        return {&m->seaWave,
                &m->win,
                &m->bite,
                &m->fighting,
                &m->confenti,
                &m->lose,
                &m->chainUnstable,
                &m->chainBreak,
                &m->mutantEat,
                &m->mutantPoof,
                &m->pearlCollect,
                &m->explode,
                &m->blackScrollCharge,
                &m->blackScrollHit,
                &m->shieldUp,
                &m->shieldDown,
                &m->rage,
                &m->lightUp,
                &m->evolve,
                &m->pop,
                &m->purchased};
    }
    engine::AudioClip marker_;
};

/// A scroll entity for a test level.
inline ScrollData Scroll(const std::string& id, engine::Vec2 at, ScrollType type) {
    ScrollData s;
    s.id = id;
    s.position = at;
    s.scrollType = type;
    return s;
}

/// Adds `entity` to the first layer of `level`.
inline void Place(LevelData& level, EntityData entity) {
    level.layers.at(0).enemies.push_back(std::move(entity));
}

}  // namespace reefbite::testing
