/*
 * Looks up the named parts of a skeleton and checks its structure. Searches by name are linear and
 * return the first match, so with duplicate names the later ones are not reached. Absence shows as
 * -1 for indices and null for pointers.
 */
#include "engine/anim/SkeletonData.h"

#include "engine/anim/Animation.h"

namespace engine {

// Replaces an attachment already stored under the same slot and name.
void Skin::SetAttachment(int slot, const std::string& n, std::shared_ptr<const Attachment> a) {
    attachments[{slot, n}] = std::move(a);
}

const Attachment* Skin::GetAttachment(int slot, const std::string& n) const {
    auto it = attachments.find({slot, n});
    return it == attachments.end() ? nullptr : it->second.get();
}

int SkeletonData::FindBone(const std::string& n) const {
    for (size_t i = 0; i < bones.size(); ++i)
        if (bones[i].name == n) return static_cast<int>(i);
    return -1;
}

int SkeletonData::FindSlot(const std::string& n) const {
    for (size_t i = 0; i < slots.size(); ++i)
        if (slots[i].name == n) return static_cast<int>(i);
    return -1;
}

Skin* SkeletonData::FindSkin(const std::string& n) const {
    for (auto& s : skins)
        if (s->name == n) return s.get();
    return nullptr;
}

const EventData* SkeletonData::FindEvent(const std::string& n) const {
    for (auto& e : events)
        if (e.name == n) return &e;
    return nullptr;
}

Animation* SkeletonData::FindAnimation(const std::string& n) const {
    for (auto& a : animations)
        if (a->name == n) return a.get();
    return nullptr;
}

// The vector shares ownership of the new skin, so the returned reference stays good when skins
// grows later.
Skin& SkeletonData::AddSkin(const std::string& n) {
    if (Skin* s = FindSkin(n)) return *s;
    auto s = std::make_shared<Skin>();
    s->name = n;
    skins.push_back(s);
    return *s;
}

std::string SkeletonData::Validate() const {
    for (size_t i = 0; i < bones.size(); ++i) {
        // Also rejects a bone that is its own parent and a parent index past the end: bone 2 may
        // name 0 or 1, but not 2 or 7. Skeleton::UpdateWorldTransform relies on this order.
        if (bones[i].parent >= static_cast<int>(i))
            return "bone \"" + bones[i].name + "\" comes before its parent";
        if (i > 0 && bones[i].parent < 0)
            return "bone \"" + bones[i].name + "\" has no parent (only the first bone is the root)";
    }
    for (const SlotData& s : slots)
        if (s.bone < 0 || s.bone >= static_cast<int>(bones.size()))
            return "slot \"" + s.name + "\" names a bone that does not exist";
    return {};
}

}  // namespace engine
