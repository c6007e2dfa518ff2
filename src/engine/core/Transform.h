#pragma once
// Position, rotation about z and scale of a GameObject, relative to its parent. A negative scale
// mirrors. World values are composed through the parent chain when first asked for and kept until
// this transform or one above it changes (every change marks the subtree below it stale), so the
// many world reads of a frame (physics, drawing, camera) cost a lookup, not a walk up the chain.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject* owner) : owner_(owner) {}

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    int childCount() const { return static_cast<int>(children_.size()); }
    Transform* GetChild(int i) const;
    const std::vector<Transform*>& children() const { return children_; }
    /// Direct child by name, or a path "a/b/c" through children. nullptr when absent.
    Transform* Find(const std::string& nameOrPath) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();

    Vec3 localPosition() const { return localPosition_; }
    void SetLocalPosition(Vec3 p) {
        localPosition_ = p;
        MarkDirty();
    }
    /// Rotation about z in degrees.
    float localRotation() const { return localRotation_; }
    void SetLocalRotation(float deg) {
        localRotation_ = deg;
        MarkDirty();
    }
    Vec3 localScale() const { return localScale_; }
    void SetLocalScale(Vec3 s) {
        localScale_ = s;
        MarkDirty();
    }

    Vec3 position() const;
    void SetPosition(Vec3 p);
    float rotation() const;
    void SetRotation(float deg);
    /// Product of the scales up the chain (rotation ignored).
    Vec3 lossyScale() const;

    /// The local-to-world transform in the plane.
    Affine2 localToWorld() const;
    Vec2 TransformPoint(Vec2 local) const { return localToWorld().Apply(local); }
    Vec2 InverseTransformPoint(Vec2 world) const { return localToWorld().Inverse().Apply(world); }
    /// The direction of the local x axis in world space, normalised.
    Vec2 right() const;
    Vec2 up() const;

    void Translate(Vec3 delta) { SetPosition(position() + delta); }

private:
    friend class GameObject;
    friend class Scene;
    /// Marks this transform and everything below it stale. A stale transform's children are always
    /// stale too, so the walk stops at the first one already marked.
    void MarkDirty() {
        if (!dirty_) MarkSubtreeDirty();
    }
    void MarkSubtreeDirty();
    void UpdateWorld() const;
    void EnsureWorld() const {
        if (dirty_) UpdateWorld();
    }
    mutable Affine2 world_{};
    mutable float worldZ_ = 0;
    mutable float worldRotation_ = 0;
    mutable Vec3 lossyScale_{1, 1, 1};
    mutable bool dirty_ = true;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vec3 localPosition_{};
    float localRotation_ = 0;
    Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
