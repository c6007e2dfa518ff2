#pragma once
// The shared, read-only description of a skeleton: bones (a tree with setup transforms), slots
// (what is drawn, in setup draw order, on which bone), named skins that map slot attachments to
// vector meshes, named animations and events. Many Skeleton instances share one SkeletonData.
//
// Attachments are looked up by (slot, attachment name): first in the active skin, then in the
// "default" skin. A slot's setup attachment name and the attachment keys of animations are such names,
// so a skin "2" that holds a bigger "tail" mesh for slot "tail" changes the look without touching
// the animations.
#include <algorithm>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace engine {

class Animation;

struct BoneData {
    std::string name;
    int parent = -1;  // index of the parent bone; -1 for the root
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    Color color = Color::White();
    std::string attachment;  // setup attachment name; empty: nothing shown
};

/// A vector mesh in its bone's space.
struct Attachment {
    std::string name;
    Mesh mesh;
    /// Levels of detail with ever fewer points, for when the skeleton is seen smaller:
    /// coarse[k] is drawn below SkeletonData::detailBelow[k] pixels a unit. Fewer levels than
    /// thresholds (or empty meshes) fall back to the finest coarser level there is.
    std::vector<Mesh> coarse;
    /// The mesh to draw at level `level` (0: full detail, k: coarse[k - 1]).
    const Mesh& AtLevel(int level) const {
        for (int k = std::min(level, static_cast<int>(coarse.size())); k > 0; --k)
            if (!coarse[static_cast<size_t>(k - 1)].empty()) return coarse[static_cast<size_t>(k - 1)];
        return mesh;
    }
};

struct Skin {
    std::string name;
    /// (slot index, attachment name) -> attachment.
    std::map<std::pair<int, std::string>, std::shared_ptr<const Attachment>> attachments;

    void SetAttachment(int slot, const std::string& name, std::shared_ptr<const Attachment> a);
    const Attachment* GetAttachment(int slot, const std::string& name) const;
};

struct EventData {
    std::string name;
    int intValue = 0;
    float floatValue = 0;
    std::string stringValue;
};

class SkeletonData {
public:
    std::string name;
    std::vector<BoneData> bones;               // parents come before their children
    std::vector<SlotData> slots;               // setup draw order
    std::vector<std::shared_ptr<Skin>> skins;  // "default" first when present
    std::deque<EventData> events;              // a deque: animations point into it
    std::vector<std::shared_ptr<Animation>> animations;
    /// Pixels per skeleton unit under which attachments draw their coarser levels of detail, from
    /// the finest level down (falling: {55, 24} draws coarse[0] under 55 and coarse[1] under 24).
    std::vector<float> detailBelow;
    /// The level of detail for a skeleton seen at `pixelsPerUnit` (0 or less: unknown, full detail).
    int DetailLevel(float pixelsPerUnit) const {
        int level = 0;
        if (pixelsPerUnit > 0)
            while (level < static_cast<int>(detailBelow.size()) &&
                   pixelsPerUnit < detailBelow[static_cast<size_t>(level)])
                ++level;
        return level;
    }

    int FindBone(const std::string& name) const;  // -1 when absent
    int FindSlot(const std::string& name) const;
    Skin* FindSkin(const std::string& name) const;
    Skin* defaultSkin() const { return FindSkin("default"); }
    const EventData* FindEvent(const std::string& name) const;
    Animation* FindAnimation(const std::string& name) const;
    /// The number of skins, the default skin included.
    int skinCount() const { return static_cast<int>(skins.size()); }

    /// Adds a skin (or returns the existing one of that name).
    Skin& AddSkin(const std::string& name);
    /// Checks internal consistency (parents before children, slot bones in range). Empty when fine.
    std::string Validate() const;
};

}  // namespace engine
