/*
 * Holds the changing pose of one skeleton over shared SkeletonData. Bones and slots point into
 * that data, and the setup methods copy its values back into the pose. A slot keeps both an
 * attachment name and the pointer it resolves to, so a skin change only repeats the lookup. World
 * transforms are not kept up to date by themselves: after bones change, UpdateWorldTransform must
 * run before they are read.
 */
#include "engine/anim/Skeleton.h"

namespace engine {

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        // Points into the data's own vector, so the bones and slots there must not be added or
        // removed while a Skeleton uses them.
        bones_[i].data = &data_->bones[i];
        bones_[i].parent = data_->bones[i].parent;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        slots_[i].data = &data_->slots[i];
        slots_[i].index = static_cast<int>(i);
    }
    SetToSetupPose();
    UpdateWorldTransform();
}

void Skeleton::SetToSetupPose() {
    SetBonesToSetupPose();
    SetSlotsToSetupPose();
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) {
        b.x = b.data->x;
        b.y = b.data->y;
        b.rotation = b.data->rotation;
        b.scaleX = b.data->scaleX;
        b.scaleY = b.data->scaleY;
    }
}

// Restores the draw order to slot order, and resolves setup attachments through the active skin,
// which stays selected.
void Skeleton::SetSlotsToSetupPose() {
    drawOrder_.resize(slots_.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        drawOrder_[i] = static_cast<int>(i);
        Slot& s = slots_[i];
        s.color = s.data->color;
        s.attachmentName = s.data->attachment;
        s.attachment = s.attachmentName.empty() ? nullptr : GetAttachment(s.index, s.attachmentName);
    }
}

bool Skeleton::SetSkin(const std::string& name) {
    const Skin* s = data_->FindSkin(name);
    if (!s) return false;
    skin_ = s;
    for (Slot& sl : slots_)
        sl.attachment = sl.attachmentName.empty() ? nullptr : GetAttachment(sl.index, sl.attachmentName);
    return true;
}

void Skeleton::ClearSkin() {
    skin_ = nullptr;
    for (Slot& sl : slots_)
        sl.attachment = sl.attachmentName.empty() ? nullptr : GetAttachment(sl.index, sl.attachmentName);
}

std::string Skeleton::skinName() const {
    return skin_ ? skin_->name : std::string("default");
}

// A skin needs to hold only what differs: a name it lacks falls through to the default skin, and
// null means neither has it.
const Attachment* Skeleton::GetAttachment(int slot, const std::string& n) const {
    if (skin_)
        if (const Attachment* a = skin_->GetAttachment(slot, n)) return a;
    if (const Skin* d = data_->defaultSkin()) return d->GetAttachment(slot, n);
    return nullptr;
}

void Skeleton::SetAttachment(int slot, const std::string& n) {
    if (slot < 0 || slot >= static_cast<int>(slots_.size())) return;
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.attachmentName = n;
    s.attachment = n.empty() ? nullptr : GetAttachment(slot, n);
}

// One pass is enough because parents precede their children, so a parent's world is already fresh.
// The mirror scale enters at the root and is inherited: unrotated, unscaled bones at x 10 and,
// below it, x 5 put the child at 15, or at -15 with scaleX -1.
void Skeleton::UpdateWorldTransform() {
    const Affine2 root = Affine2::TRS({}, 0, {scaleX, scaleY});
    for (Bone& b : bones_) {
        Affine2 local = Affine2::TRS({b.x, b.y}, b.rotation, {b.scaleX, b.scaleY});
        b.world = b.parent >= 0 ? bones_[static_cast<size_t>(b.parent)].world * local : root * local;
    }
}

}  // namespace engine
