/*
 * Finds overlapping collider pairs and answers ray, point and circle queries over the registered
 * colliders. Step rebuilds the list of touching pairs, compares it with the previous one and
 * queues an enter or leave for each difference; DispatchEvents later hands these to the
 * components. Remove only blanks its entries, so indexes and sort order hold until the next Step
 * compacts the lists. The contact list stays sorted by pair key, which both the comparison and the
 * binary searches depend on.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace engine {
namespace {
Physics2D* gPhysics = nullptr;

// The index wraps to 0..31, so layer 32 names the same slot as layer 0.
std::string& LayerName(int i) {
    static std::string names[32] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
    return names[i & 31];
}

// The smaller id goes in the high half, so a pair has one key in either order: (7, 3) and (3, 7)
// both give 3 << 32 | 7.
uint64_t Key(uint32_t a, uint32_t b) {
    if (a > b) std::swap(a, b);
    return (static_cast<uint64_t>(a) << 32) | b;
}

// Clamps the circle's centre in the box's frame to find the nearest point of the box. With half
// {1, 1} at the origin and a circle of radius 2 at (3, 0), that point is (1, 0) and 4 <= 4 counts
// as touching.
bool CircleBox(const WorldShape& c, const WorldShape& b) {
    Vec2 d = c.center - b.center;
    float lx = std::clamp(Vec2::Dot(d, b.axisX), -b.half.x, b.half.x);
    float ly = std::clamp(Vec2::Dot(d, b.axisY), -b.half.y, b.half.y);
    Vec2 closest = b.center + b.axisX * lx + b.axisY * ly;
    return (c.center - closest).SqrLength() <= c.radius * c.radius;
}

// Separating axis test: two rectangles are apart exactly when their projections are disjoint on
// one of the four side directions. Boxes that just touch count as overlapping.
bool BoxBox(const WorldShape& a, const WorldShape& b) {
    const Vec2 axes[4] = {a.axisX, a.axisY, b.axisX, b.axisY};
    Vec2 d = b.center - a.center;
    for (Vec2 ax : axes) {
        float ra =
            a.half.x * std::fabs(Vec2::Dot(a.axisX, ax)) + a.half.y * std::fabs(Vec2::Dot(a.axisY, ax));
        float rb =
            b.half.x * std::fabs(Vec2::Dot(b.axisX, ax)) + b.half.y * std::fabs(Vec2::Dot(b.axisY, ax));
        if (std::fabs(Vec2::Dot(d, ax)) > ra + rb) return false;
    }
    return true;
}

bool Overlap(const WorldShape& a, const WorldShape& b) {
    using K = WorldShape::Kind;
    if (a.kind == K::Circle && b.kind == K::Circle) {
        float r = a.radius + b.radius;
        return (a.center - b.center).SqrLength() <= r * r;
    }
    if (a.kind == K::Circle) return CircleBox(a, b);
    if (b.kind == K::Circle) return CircleBox(b, a);
    return BoxBox(a, b);
}

// Ray against a shape: distance along the (unit) direction to the first hit, with the normal.
std::optional<std::pair<float, Vec2>> RayShape(Vec2 o, Vec2 dir, const WorldShape& s) {
    if (s.kind == WorldShape::Kind::Circle) {
        Vec2 m = o - s.center;
        float b = Vec2::Dot(m, dir);
        float c = m.SqrLength() - s.radius * s.radius;
        if (c <= 0) return std::pair{0.0f, (-dir)};  // starts inside
        // The origin is outside here, so a centre behind it means the ray only moves away.
        if (b > 0) return std::nullopt;
        float disc = b * b - c;
        if (disc < 0) return std::nullopt;
        // The smaller root is the entry point. From (-5, 0) along (1, 0) to a unit circle at the
        // origin: b = -5, c = 24, disc = 1, t = 4.
        float t = -b - std::sqrt(disc);
        Vec2 p = o + dir * t;
        return std::pair{t, (p - s.center).Normalized()};
    }
    // Slabs in the box's frame.
    Vec2 d = o - s.center;
    float lo[2] = {Vec2::Dot(d, s.axisX), Vec2::Dot(d, s.axisY)};
    float ld[2] = {Vec2::Dot(dir, s.axisX), Vec2::Dot(dir, s.axisY)};
    float h[2] = {s.half.x, s.half.y};
    float tmin = -1e30f, tmax = 1e30f;
    int hitAxis = -1;
    float hitSign = 0;
    for (int i = 0; i < 2; ++i) {
        // Parallel to this pair of sides: dividing would blow up, and the ray either misses or is
        // not limited by this axis.
        if (std::fabs(ld[i]) < 1e-9f) {
            if (lo[i] < -h[i] || lo[i] > h[i]) return std::nullopt;
            continue;
        }
        // Distances to the low and high sides. Entering by the low side gives a normal against the
        // axis; a swap means the ray runs the other way and enters by the high side.
        float t1 = (-h[i] - lo[i]) / ld[i], t2 = (h[i] - lo[i]) / ld[i];
        float sign = -1;
        if (t1 > t2) {
            std::swap(t1, t2);
            sign = 1;
        }
        if (t1 > tmin) {
            tmin = t1;
            hitAxis = i;
            hitSign = sign;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return std::nullopt;
    }
    // Leaving before distance 0 puts the whole box behind the origin.
    if (tmax < 0) return std::nullopt;
    if (tmin < 0) return std::pair{0.0f, (-dir)};  // starts inside
    Vec2 n = hitAxis == 0 ? s.axisX * hitSign : s.axisY * hitSign;
    return std::pair{tmin, n};
}
}  // namespace

int LayerMask::NameToLayer(const std::string& name) {
    // Unnamed slots hold an empty text, so an empty name is refused instead of matching the first
    // of them. With duplicate names the lowest layer wins.
    for (int i = 0; i < 32; ++i)
        if (!name.empty() && LayerName(i) == name) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) {
    return LayerName(layer);
}
void LayerMask::SetName(int layer, const std::string& name) {
    LayerName(layer) = name;
}
// Unknown names add no bit; "Water" and "UI" with the initial names give 16 | 32 = 48.
uint32_t LayerMask::GetMask(std::initializer_list<std::string> names) {
    uint32_t m = 0;
    for (auto& n : names)
        if (int l = NameToLayer(n); l >= 0) m |= 1u << l;
    return m;
}

Physics2D* Physics2D::Current() {
    return gPhysics;
}
void Physics2D::SetCurrent(Physics2D* p) {
    gPhysics = p;
}

// Sets both directions so that the table stays symmetric and a lookup needs only one of them.
void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    a &= 31;
    b &= 31;
    if (ignore) {
        ignore_[a] |= 1u << b;
        ignore_[b] |= 1u << a;
    } else {
        ignore_[a] &= ~(1u << b);
        ignore_[b] &= ~(1u << a);
    }
}
bool Physics2D::GetIgnoreLayerCollision(int a, int b) const {
    return (ignore_[a & 31] >> (b & 31)) & 1u;
}

void Physics2D::Add(Collider2D* c) {
    if (c->registered_) return;
    c->registered_ = true;
    // Each registration takes a new id, so a collider enabled again forms new pair keys and cannot
    // match its old contacts.
    c->id_ = nextId_++;
    c->slot_ = static_cast<uint32_t>(colliders_.size());
    c->contactKeys_.clear();
    colliders_.push_back(c);
}

void Physics2D::Compact() {
    if (holes_ > 0) {
        std::erase(colliders_, nullptr);
        // Erasing shifts the later entries, and Remove finds a collider by its slot.
        for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = static_cast<uint32_t>(i);
        holes_ = 0;
    }
    if (deadContacts_ > 0) {
        std::erase_if(contacts_, [](const Contact& k) { return k.a == nullptr; });
        deadContacts_ = 0;
    }
}

// Fills the gap with the last key; the order need not be kept because Remove sorts the keys before
// using them.
void Physics2D::Unlink(Collider2D* c, uint64_t key) {
    auto& keys = c->contactKeys_;
    if (auto it = std::find(keys.begin(), keys.end(), key); it != keys.end()) {
        *it = keys.back();
        keys.pop_back();
    }
}

void Physics2D::Remove(Collider2D* c) {
    if (!c->registered_) return;
    c->registered_ = false;
    colliders_[c->slot_] = nullptr;
    ++holes_;
    // Leaves for every pair it was in, in the order of their keys, reported at the next dispatch point.
    std::vector<uint64_t> keys;
    // Taking the whole list empties the collider's own keys at once, so the loop only has to
    // unlink the partners.
    keys.swap(c->contactKeys_);
    std::sort(keys.begin(), keys.end());
    for (uint64_t key : keys) {
        auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                                   [](const Contact& k, uint64_t v) { return k.key < v; });
        if (it == contacts_.end() || it->key != key || it->a == nullptr) continue;
        events_.push_back({false, it->a->ref<Collider2D>(), it->b->ref<Collider2D>()});
        Unlink(it->a == c ? it->b : it->a, key);
        // Blanked, not erased: the key stays behind so that contacts_ remains sorted for later
        // searches.
        it->a = it->b = nullptr;
        ++deadContacts_;
    }
}

bool Physics2D::Pairable(const Collider2D* a, const Collider2D* b) const {
    if (a->gameObject() == b->gameObject()) return false;
    if (!a->isTrigger && !b->isTrigger) return false;
    return !GetIgnoreLayerCollision(a->gameObject()->layer, b->gameObject()->layer);
}

// Only queues events. No handler runs in here, so none can add or remove colliders during the
// sweep.
void Physics2D::Step() {
    // Must come first: the loops below dereference colliders and old contacts without testing for
    // null.
    Compact();
    const size_t n = colliders_.size();
    shapes_.resize(n);
    proxies_.resize(n);
    double sx = 0, sy = 0, sxx = 0, syy = 0;
    for (size_t i = 0; i < n; ++i) {
        shapes_[i] = colliders_[i]->GetWorldShape();
        Vec2 c = shapes_[i].center;
        sx += c.x;
        sy += c.y;
        sxx += static_cast<double>(c.x) * c.x;
        syy += static_cast<double>(c.y) * c.y;
    }
    // Sweep along the axis where the colliders spread out more.
    bool alongX =
        n == 0 || (sxx - sx * sx / static_cast<double>(n)) >= (syy - sy * sy / static_cast<double>(n));
    for (size_t i = 0; i < n; ++i) {
        Rect b = shapes_[i].Bounds();
        Vec2 mn = b.Min(), mx = b.Max();
        proxies_[i] = alongX ? Proxy{mn.x, mx.x, mn.y, mx.y, static_cast<int>(i)}
                             : Proxy{mn.y, mx.y, mn.x, mx.x, static_cast<int>(i)};
    }
    std::sort(proxies_.begin(), proxies_.end(), [](const Proxy& a, const Proxy& b) { return a.lo < b.lo; });
    next_.clear();
    for (size_t i = 0; i < n; ++i) {
        const Proxy& p = proxies_[i];
        // Sorted by lower bound, so the first proxy that starts beyond p.hi ends the search: all
        // later ones start at least as far on.
        for (size_t j = i + 1; j < n && proxies_[j].lo <= p.hi; ++j) {
            const Proxy& q = proxies_[j];
            if (q.lo2 > p.hi2 || q.hi2 < p.lo2) continue;
            Collider2D* a = colliders_[static_cast<size_t>(p.index)];
            Collider2D* b = colliders_[static_cast<size_t>(q.index)];
            if (!Pairable(a, b)) continue;
            if (!Overlap(shapes_[static_cast<size_t>(p.index)], shapes_[static_cast<size_t>(q.index)]))
                continue;
            // Lower id first, so the order in which the two sides hear of an event does not depend
            // on the sweep.
            if (a->id_ > b->id_) std::swap(a, b);
            next_.push_back({Key(a->id_, b->id_), a, b});
        }
    }
    std::sort(next_.begin(), next_.end(), [](const Contact& x, const Contact& y) { return x.key < y.key; });
    // Diff against the previous step's pairs: both lists are sorted by key.
    size_t i = 0, j = 0;
    // Merges the two lists: a key only in the old one is a leave, only in the new one an enter, in
    // both no event. Old 3, 5 and new 5, 8 give leave 3, enter 8.
    while (i < contacts_.size() || j < next_.size()) {
        if (j == next_.size() || (i < contacts_.size() && contacts_[i].key < next_[j].key)) {
            events_.push_back({false, contacts_[i].a->ref<Collider2D>(), contacts_[i].b->ref<Collider2D>()});
            Unlink(contacts_[i].a, contacts_[i].key);
            Unlink(contacts_[i].b, contacts_[i].key);
            ++i;
        } else if (i == contacts_.size() || next_[j].key < contacts_[i].key) {
            events_.push_back({true, next_[j].a->ref<Collider2D>(), next_[j].b->ref<Collider2D>()});
            next_[j].a->contactKeys_.push_back(next_[j].key);
            next_[j].b->contactKeys_.push_back(next_[j].key);
            ++j;
        } else {
            ++i;
            ++j;
        }
    }
    // The old list becomes scratch space, cleared by the next step.
    contacts_.swap(next_);
}

void Physics2D::DispatchEvents() {
    if (dispatching_) return;  // events queued by a handler go out in this same loop
    dispatching_ = true;
    for (size_t k = 0; k < events_.size(); ++k) {
        // A copy, because a handler may queue more events and make the vector reallocate.
        Event e = events_[k];
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!a || !b) continue;
        auto deliver = [&](Collider2D* self, Collider2D* other) {
            GameObject* g = self->gameObject();
            // An inactive object hears nothing, not even the leave caused by its own deactivation;
            // the other side is still told.
            if (!g->activeInHierarchy() || g->isDestroyed()) return;
            // A handler may add components: walk by index.
            const auto& comps = g->components();
            for (size_t c = 0; c < comps.size(); ++c) {
                Component* comp = comps[c].get();
                if (!comp->isActiveAndEnabled()) continue;
                if (e.enter)
                    comp->OnTriggerEnter2D(other);
                else
                    comp->OnTriggerExit2D(other);
                // The handler may have destroyed either collider, so both are checked before the
                // next component is called.
                if (!e.b.get() || !e.a.get()) return;
            }
        };
        deliver(a, b);
        if (e.a.get() && e.b.get()) deliver(b, a);
    }
    events_.clear();
    dispatching_ = false;
}

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) const {
    RaycastHit2D best;
    Vec2 dir = direction.Normalized();
    if (dir.SqrLength() == 0) return best;
    // Doubles as the search limit, shrinking with each nearer hit. The direction has unit length,
    // so distances are in world units.
    best.distance = distance;
    for (Collider2D* c : colliders_) {
        if (!c) continue;
        if (!((layerMask >> (c->gameObject()->layer & 31)) & 1u)) continue;
        auto hit = RayShape(origin, dir, c->GetWorldShape());
        if (!hit || hit->first > best.distance) continue;
        // On a tie the collider earlier in the list stays. Without a hit yet, one exactly at the
        // maximum distance is still accepted.
        if (best.collider && hit->first == best.distance) continue;
        best.collider = c;
        best.distance = hit->first;
        best.point = origin + dir * hit->first;
        best.normal = hit->second;
    }
    // A miss reports 0 instead of the limit passed in.
    if (!best.collider) best.distance = 0;
    return best;
}

std::vector<Collider2D*> Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    for (Collider2D* c : colliders_)
        if (c && ((layerMask >> (c->gameObject()->layer & 31)) & 1u) && c->GetWorldShape().Contains(point))
            out.push_back(c);
    return out;
}

std::vector<Collider2D*> Physics2D::OverlapCircle(Vec2 center, float radius, uint32_t layerMask) const {
    std::vector<Collider2D*> out;
    // Keeps the default kind, Circle, so Overlap picks the circle tests.
    WorldShape probe;
    probe.center = center;
    probe.radius = radius;
    for (Collider2D* c : colliders_)
        if (c && ((layerMask >> (c->gameObject()->layer & 31)) & 1u) && Overlap(probe, c->GetWorldShape()))
            out.push_back(c);
    return out;
}

// Answers from the last step's pairs, not from current positions, in either argument order. A pair
// blanked by Remove still has its key in the list, hence the null test.
bool Physics2D::IsTouching(const Collider2D* a, const Collider2D* b) const {
    uint64_t k = Key(a->id_, b->id_);
    auto it = std::lower_bound(contacts_.begin(), contacts_.end(), k,
                               [](const Contact& c, uint64_t key) { return c.key < key; });
    return it != contacts_.end() && it->key == k && it->a != nullptr;
}

}  // namespace engine
