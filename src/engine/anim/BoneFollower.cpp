#include "engine/anim/BoneFollower.h"

#include <cmath>

#include "engine/anim/SkeletonRenderer.h"
#include "engine/core/GameObject.h"

namespace engine {

void BoneFollower::Follow() {
    if (!skeletonRenderer || !skeletonRenderer->valid()) return;
    const Skeleton& sk = *skeletonRenderer->skeleton();
    if (boneOf_ != sk.data() || boneNameOf_ != boneName) {
        boneOf_ = sk.data();
        boneNameOf_ = boneName;
        bone_ = sk.FindBone(boneName);
    }
    const int i = bone_;
    if (i < 0) return;
    const Affine2& w =
        sk.bones()[static_cast<size_t>(i)].world;  // skeleton space = the renderer's object space
    Vec2 p = w.Apply(offset);
    // Into the parent's space when the follower is not a direct child of the skeleton's object.
    Transform& t = transform();
    Transform* parent = t.parent();
    if (parent && parent != &skeletonRenderer->transform()) {
        p = parent->InverseTransformPoint(skeletonRenderer->transform().TransformPoint(p));
    }
    t.SetLocalPosition({p.x, p.y, t.localPosition().z});
    if (followRotation) t.SetLocalRotation(std::atan2(w.b, w.a) * Rad2Deg);
}

}  // namespace engine
