#pragma once
// Keeps its object on a bone of a skeleton: put it on a child of the skeleton's object (a fish's
// "Hat" anchor) and every frame, after the animations ran, it takes the bone's place and, if asked,
// its rotation, so a hat bobs and tilts with the head.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class SkeletonData;
class SkeletonRenderer;

class BoneFollower : public Component {
public:
    SkeletonRenderer* skeletonRenderer = nullptr;
    std::string boneName;
    /// Offset in the bone's space (the hat's seat on the head).
    Vec2 offset{};
    bool followRotation = true;

    /// Moves the object onto the bone now.
    void Follow();
    void LateUpdate() override { Follow(); }

private:
    // The bone's index, found by name once for a skeleton and a name (every frame of every hat).
    std::shared_ptr<const SkeletonData> boneOf_;
    std::string boneNameOf_;
    int bone_ = -1;
};

}  // namespace engine
