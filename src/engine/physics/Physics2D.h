#pragma once
// Trigger contacts and ray casts between box and circle colliders.
//
// How it works: each physics step computes every enabled collider's world shape and bounds, sorts
// the bounds along the axis with the wider spread and sweeps them (sort and sweep), tests each
// overlapping pair exactly, and compares the sorted list of touching pairs with the previous step's.
// New pairs become enter events, vanished pairs leave events. Events are queued and dispatched after
// the step (never from inside it) to the components of both objects. A collider that is disabled or
// whose object is deactivated leaves its pairs at once; those leaves are queued too and dispatched
// at the next dispatch point of the frame. We measured Box2D 2.4 for this and chose this instead:
// see bench/EngineFrameBench.cpp.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider2D.h"

namespace engine {

class Collider2D;

/// Layer names and masks. Layers 0..31; 0 "Default", 2 "Ignore Raycast" (never tapped), 5 "UI".
class LayerMask {
public:
    static int NameToLayer(const std::string& name);
    static std::string LayerToName(int layer);
    static void SetName(int layer, const std::string& name);
    static uint32_t GetMask(std::initializer_list<std::string> names);
    static constexpr uint32_t ALL = 0xffffffffu;
};

struct RaycastHit2D {
    Collider2D* collider = nullptr;
    Vec2 point;
    Vec2 normal;
    float distance = 0;
    explicit operator bool() const { return collider != nullptr; }
};

class Physics2D {
public:
    static Physics2D* Current();
    static void SetCurrent(Physics2D* p);

    /// Whether colliders on these two layers touch (all pairs do by default).
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const;

    void Add(Collider2D* c);
    void Remove(Collider2D* c);

    /// One physics step: finds the touching pairs and queues enter/leave events.
    void Step();
    /// Delivers the queued events.
    void DispatchEvents();

    /// Closest collider on the mask hit by the ray, with the hit point.
    RaycastHit2D Raycast(Vec2 origin, Vec2 direction, float distance = 1e9f,
                         uint32_t layerMask = LayerMask::ALL) const;
    std::vector<Collider2D*> OverlapPoint(Vec2 point, uint32_t layerMask = LayerMask::ALL) const;
    std::vector<Collider2D*> OverlapCircle(Vec2 center, float radius,
                                           uint32_t layerMask = LayerMask::ALL) const;

    int colliderCount() const { return static_cast<int>(colliders_.size() - holes_); }
    int contactCount() const { return static_cast<int>(contacts_.size()); }
    bool IsTouching(const Collider2D* a, const Collider2D* b) const;

private:
    struct Contact {
        uint64_t key;
        Collider2D* a;
        Collider2D* b;
    };
    struct Event {
        bool enter;
        Ref<Collider2D> a, b;
    };
    struct Proxy {
        float lo, hi;  // bounds along the sweep axis
        float lo2, hi2;
        int index;
    };
    bool Pairable(const Collider2D* a, const Collider2D* b) const;
    /// Closes the gaps removed colliders and their contacts left, keeping the others in order.
    void Compact();
    static void Unlink(Collider2D* c, uint64_t key);

    // In the order they were added; a removed collider leaves a null until the next step closes the gap
    // (removal is constant time, so a world of N objects is torn down in time linear in N).
    std::vector<Collider2D*> colliders_;
    size_t holes_ = 0;
    std::vector<Contact> contacts_;  // sorted by key; a removed collider's contacts are nulled until Compact
    size_t deadContacts_ = 0;
    std::vector<Contact> next_;
    std::vector<Event> events_;
    std::vector<Proxy> proxies_;
    std::vector<WorldShape> shapes_;
    uint32_t ignore_[32] = {};
    uint32_t nextId_ = 1;
    bool dispatching_ = false;
};

}  // namespace engine
