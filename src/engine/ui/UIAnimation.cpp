/*
 * Plays one keyframed clip at a time on a UI object by sampling its tracks and writing position,
 * scale, rotation and tint. Play looks the clip up and records the object's resting pose, Update
 * feeds frame time to Advance, and Apply writes the values for the current time. Position and
 * rotation keys are added to the resting pose and scale keys multiply it, while colours replace
 * the tint outright.
 */
#include "engine/ui/UIAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimationClip.h"

namespace engine::ui {

void UIAnimation::Play(const std::string& name) {
    const UIAnimationClip* clip = UIAnimationLibrary::Find(name);
    if (!clip) {
        Debug::LogOnce("ui-anim-" + name,
                       "UI animation \"" + name + "\" is not defined (" + gameObject()->name + ")");
        return;
    }
    // Taken only on the first Play: a replay halfway through a clip would otherwise take the
    // animated pose as the resting one and drift.
    if (!baseKnown_) {
        const RectTransform* rt = GetComponent<RectTransform>();
        basePos_ = rt ? rt->anchoredPosition() : transform().localPosition().xy();
        baseScale_ = transform().localScale();
        baseRotation_ = transform().localRotation();
        baseKnown_ = true;
    }
    clip_ = clip;
    current_ = name;
    time_ = 0;
    playing_ = true;
    Apply();
}

void UIAnimation::Stop() {
    playing_ = false;
}

bool UIAnimation::IsPlaying(const std::string& name) const {
    return IsPlaying() && current_ == name;
}

void UIAnimation::OnEnable() {
    if (!playOnEnable.empty()) Play(playOnEnable);
}

void UIAnimation::Update() {
    Advance(unscaledTime ? Time::Current().unscaledDeltaTime : Time::Current().deltaTime);
}

void UIAnimation::Advance(float dt) {
    if (!playing_ || !clip_) return;
    time_ += dt;
    if (clip_->loop) {
        // fmod carries the overshoot into the next round: with length 2, time 1.9 and dt 0.3 it
        // resumes at 0.2.
        time_ = std::fmod(time_, clip_->length);
    } else if (time_ >= clip_->length) {
        // Pinned to the end so that the Apply below, which does not look at playing_, shows the
        // exact last frame.
        time_ = clip_->length;
        playing_ = false;
    }
    Apply();
}

void UIAnimation::Apply() {
    if (!clip_) return;
    RectTransform* rt = GetComponent<RectTransform>();
    Transform& tr = transform();
    Vec2 pos = basePos_;
    bool moved = false;
    Vec3 scale = baseScale_;
    bool scaled = false;
    // Starting from the current tint lets a lone alpha track keep the red, green and blue already
    // there.
    Color tint = rt ? rt->tint : Color::White();
    bool tinted = false;
    // Colour first, so an alpha track wins over the colour's alpha.
    for (int pass = 0; pass < 2; ++pass)
        for (const UIAnimTrack& track : clip_->tracks) {
            const bool isAlpha = track.property == UIAnimProperty::Alpha;
            if ((pass == 1) != isAlpha) continue;
            const UIAnimKey k = track.Sample(time_);
            switch (track.property) {
                case UIAnimProperty::PosX:
                    pos.x = basePos_.x + k.v[0];
                    moved = true;
                    break;
                case UIAnimProperty::PosY:
                    pos.y = basePos_.y + k.v[0];
                    moved = true;
                    break;
                case UIAnimProperty::Scale:
                    // Sets both axes from the base, so the later track wins per axis: on a base of
                    // 1, scale 2 followed by scaleX 3 gives x 3 and y 2.
                    scale = {baseScale_.x * k.v[0], baseScale_.y * k.v[0], baseScale_.z};
                    scaled = true;
                    break;
                case UIAnimProperty::ScaleX:
                    scale.x = baseScale_.x * k.v[0];
                    scaled = true;
                    break;
                case UIAnimProperty::ScaleY:
                    scale.y = baseScale_.y * k.v[0];
                    scaled = true;
                    break;
                case UIAnimProperty::Rotation:
                    tr.SetLocalRotation(baseRotation_ + k.v[0]);
                    break;
                case UIAnimProperty::Alpha:
                    tint.a = k.v[0];
                    tinted = true;
                    break;
                case UIAnimProperty::Color:
                    tint = Color{k.v[0], k.v[1], k.v[2], k.v[3]};
                    tinted = true;
                    break;
            }
        }
    // Written only when a track drove it, so a clip without position tracks leaves the position to
    // other code.
    if (moved) {
        if (rt)
            rt->SetAnchoredPosition(pos);
        else
            tr.SetLocalPosition({pos.x, pos.y, tr.localPosition().z});
    }
    if (scaled) tr.SetLocalScale(scale);
    if (tinted && rt) rt->tint = tint;
}

}  // namespace engine::ui
