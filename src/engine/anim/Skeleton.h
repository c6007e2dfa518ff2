#pragma once
// One posed instance of a SkeletonData: current bone transforms, slot colours and attachments,
// the draw order and the active skin. Animations write the local pose; UpdateWorldTransform composes
// each bone's skeleton-space transform for drawing.
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonData.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    int parent = -1;
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    Affine2 world{};  // skeleton space
};

struct Slot {
    const SlotData* data = nullptr;
    int index = 0;
    Color color = Color::White();
    std::string attachmentName;
    const Attachment* attachment = nullptr;
};

class Skeleton {
public:
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);

    const std::shared_ptr<const SkeletonData>& data() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }
    const std::vector<Slot>& slots() const { return slots_; }
    /// Slot indices in drawing order (back to front).
    const std::vector<int>& drawOrder() const { return drawOrder_; }

    void SetToSetupPose();
    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();
    /// Shows the skin of that name (attachments of the slots are looked up again at once). False and
    /// nothing changed when the data has no such skin.
    bool SetSkin(const std::string& name);
    /// Clears the skin: only the default skin's attachments show.
    void ClearSkin();
    const Skin* skin() const { return skin_; }
    std::string skinName() const;

    /// Sets a slot's attachment by name (empty hides it); looks it up in the skin, then the default skin.
    void SetAttachment(int slot, const std::string& attachmentName);
    const Attachment* GetAttachment(int slot, const std::string& attachmentName) const;

    int FindBone(const std::string& name) const { return data_->FindBone(name); }
    int FindSlot(const std::string& name) const { return data_->FindSlot(name); }

    void UpdateWorldTransform();

    /// Mirrors the whole skeleton (in addition to any negative scale of its object).
    float scaleX = 1, scaleY = 1;
    Color color = Color::White();

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    std::vector<int> drawOrder_;
    const Skin* skin_ = nullptr;
};

}  // namespace engine
