#pragma once
// The scene's audio controller: background music, one-shot effects and the two loops (swimming
// bubbles, pearl count-up). Every part of the game plays sound only through these operations.
// For now the operations are quiet: the game calls them at the right moments and they play nothing.
#include "engine/core/Component.h"

namespace reefbite {

/// What kind of source a one-shot uses; only Sound and Bite make sound.
enum class SourceAudio { Music = 0, Sound = 1, Effect = 2, Bite = 3 };

class MusicsManager : public engine::Component {
public:
    static inline MusicsManager* instance = nullptr;

    /// 1 when sound is on, 0 when off; scales every one-shot.
    float soundOn = 1;

    void Awake() override;
    void OnDestroy() override;

    void SetMusic() {}
    void PlayMusic(int i, bool isTurnOn) { (void)i, (void)isTurnOn; }
    void PlayBackgroundMusic(bool isTurnOn) { (void)isTurnOn; }
    void PlayMusics(bool isTurnOn) { (void)isTurnOn; }
    void PlaySounds(bool isTurnOn) { (void)isTurnOn; }
    void PlayBubble(bool isPlay) { (void)isPlay; }
    void PlayPearlIncrease(bool isPlay) { (void)isPlay; }

    void PlayConfenti() {}
    void PlayWin() {}
    void PlayLose() {}
    void PlayBite() {}
    void PlaySeaWave(bool isPlay) { (void)isPlay; }
    void PlayFighting(bool isPlay) { (void)isPlay; }
    void PlayChainUnstable(bool isPlay) { (void)isPlay; }
    void PlayChainBreak(bool isPlay) { (void)isPlay; }
    void PlayMutantEat(bool isPlay) { (void)isPlay; }
    void PlayMutantPoof(bool isPlay) { (void)isPlay; }
    void PlayPearlCollected(bool isPlay) { (void)isPlay; }
    void PlayExplode(bool isPlay) { (void)isPlay; }
    void PlayBlackScrollCharge(bool isPlay) { (void)isPlay; }
    void PlayBlackScrollHit(bool isPlay) { (void)isPlay; }
    void PlayShieldUp(bool isPlay) { (void)isPlay; }
    void PlayShieldDown(bool isPlay) { (void)isPlay; }
    void PlayRage(bool isPlay) { (void)isPlay; }
    void PlayLightUp(bool isPlay) { (void)isPlay; }
    void PlayEvolve(bool isPlay) { (void)isPlay; }
    void PlayPop(bool isPlay) { (void)isPlay; }
    void PlayPurchased(bool isPlay) { (void)isPlay; }
};

}  // namespace reefbite
