#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

Transform* Transform::GetChild(int i) const {
    if (i < 0 || i >= childCount()) return nullptr;
    return children_[static_cast<size_t>(i)];
}

Transform* Transform::Find(const std::string& nameOrPath) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = nameOrPath.find('/', start);
        std::string part = nameOrPath.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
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
    index = std::clamp(index, 0, static_cast<int>(sib.size()));
    sib.insert(sib.begin() + index, this);
}

void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

Affine2 Transform::localToWorld() const {
    Affine2 local = Affine2::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
    return parent_ ? parent_->localToWorld() * local : local;
}

Vec3 Transform::position() const {
    if (!parent_) return localPosition_;
    Vec2 p = parent_->localToWorld().Apply(localPosition_.xy());
    return {p.x, p.y, parent_->position().z + localPosition_.z};
}

void Transform::SetPosition(Vec3 p) {
    if (!parent_) {
        localPosition_ = p;
        return;
    }
    Vec2 l = parent_->localToWorld().Inverse().Apply(p.xy());
    localPosition_ = {l.x, l.y, p.z - parent_->position().z};
}

static bool Mirrored(Vec3 s) { return (s.x < 0) != (s.y < 0); }

float Transform::rotation() const {
    if (!parent_) return localRotation_;
    return parent_->rotation() + (Mirrored(parent_->lossyScale()) ? -localRotation_ : localRotation_);
}

void Transform::SetRotation(float deg) {
    if (!parent_) {
        localRotation_ = deg;
        return;
    }
    float d = deg - parent_->rotation();
    localRotation_ = Mirrored(parent_->lossyScale()) ? -d : d;
}

Vec3 Transform::lossyScale() const {
    if (!parent_) return localScale_;
    Vec3 p = parent_->lossyScale();
    return {p.x * localScale_.x, p.y * localScale_.y, p.z * localScale_.z};
}

Vec2 Transform::right() const { return localToWorld().ApplyVector({1, 0}).Normalized(); }
Vec2 Transform::up() const { return localToWorld().ApplyVector({0, 1}).Normalized(); }

}  // namespace engine
