/*
 * Composes world position, rotation and scale from local values and caches them per transform.
 * Setters mark a subtree stale, and the next world read refreshes the parent chain first, then
 * this transform. World setters work backwards, turning the wanted world value into a local one
 * through the parent.
 */
#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

// Takes the first child that matches each path part and never backtracks: for "a/b", if the first
// "a" has no "b", a second "a" is not tried.
Transform* Transform::Find(const std::string& nameOrPath) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = nameOrPath.find('/', start);
        std::string part =
            nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        const Transform* next = nullptr;
        for (Transform* ch : cur->children_)
            if (ch->owner_->name == part) {
                next = ch;
                break;
            }
        if (!next || slash == std::string::npos) return const_cast<Transform*>(next);
        cur = next;
        start = slash + 1;
    }
    return nullptr;
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& sib = parent_->children_;
    return static_cast<int>(std::find(sib.begin(), sib.end(), this) - sib.begin());
}

void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::find(sib.begin(), sib.end(), this));
    // Clamped after the erase, so the index counts positions among the other siblings; with four
    // children, 3 is last.
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(1 << 30);
}

// One negative axis mirrors; two together amount to a half turn and do not.
static bool Mirrored(Vec3 s) {
    return (s.x < 0) != (s.y < 0);
}

void Transform::MarkSubtreeDirty() {
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::UpdateWorld() const {
    const Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    if (!parent_) {
        world_ = local;
        worldZ_ = localPosition_.z;
        worldRotation_ = localRotation_;
        lossyScale_ = localScale_;
    } else {
        parent_->EnsureWorld();
        world_ = parent_->world_ * local;
        worldZ_ = parent_->worldZ_ + localPosition_.z;
        // A mirrored parent reverses the turning direction: parent 30 with scale (-1, 1) and local
        // 20 gives 10.
        worldRotation_ =
            parent_->worldRotation_ + (Mirrored(parent_->lossyScale_) ? -localRotation_ : localRotation_);
        const Vec3 ps = parent_->lossyScale_;
        lossyScale_ = {ps.x * localScale_.x, ps.y * localScale_.y, ps.z * localScale_.z};
    }
    dirty_ = false;
}

Affine2 Transform::localToWorld() const {
    EnsureWorld();
    return world_;
}

Vec3 Transform::position() const {
    EnsureWorld();
    return {world_.tx, world_.ty, worldZ_};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
    Vec2 l = parent_->localToWorld().Inverse().Apply(p.xy());
    SetLocalPosition({l.x, l.y, p.z - parent_->position().z});
}

float Transform::rotation() const {
    EnsureWorld();
    return worldRotation_;
}

void Transform::SetRotation(float deg) {
    if (!parent_) {
        SetLocalRotation(deg);
        return;
    }
    // Undoes the sum in UpdateWorld: for world 10 under that mirrored parent at 30, d is -20 and
    // the local rotation becomes 20.
    float d = deg - parent_->rotation();
    SetLocalRotation(Mirrored(parent_->lossyScale()) ? -d : d);
}

Vec3 Transform::lossyScale() const {
    EnsureWorld();
    return lossyScale_;
}

Vec2 Transform::right() const {
    return localToWorld().ApplyVector({1, 0}).Normalized();
}
Vec2 Transform::up() const {
    return localToWorld().ApplyVector({0, 1}).Normalized();
}

}  // namespace engine
