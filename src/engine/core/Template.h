#pragma once
// Templates: data that builds an object tree. Instantiate may be called any number of times on one
// template and never changes it. Level files, fish bodies, items and effects are templates.
//
//   auto t = std::make_shared<Template>("Pearl");
//   t->tag = "Pearl";
//   t->Add<CircleCollider2D>([](CircleCollider2D& c) { c.radius = 0.3f; c.isTrigger = true; });
//   GameObject* g = Instantiate(*t, parent, {1, 2, 0});
//
// The whole tree is built before any hook runs; then, if it lands active in the hierarchy, Awake and
// OnEnable run top-down. Under an inactive parent nothing runs until it is first activated, so a
// spawner can set values on the copy first.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {

class Template {
public:
    Template() = default;
    explicit Template(std::string n) : name(std::move(n)) {}

    std::string name = "GameObject";
    std::string tag = "Untagged";
    int layer = 0;
    bool active = true;
    Vec3 position{};
    float rotation = 0;
    Vec3 scale{1, 1, 1};
    /// Each builder adds and configures one component on the new object.
    std::vector<std::function<void(GameObject&)>> components;
    std::vector<std::shared_ptr<const Template>> children;
    /// Run on the new root after the whole tree exists and before any hook: wire references here.
    std::vector<std::function<void(GameObject& root)>> links;

    template <class T>
    Template& Add(std::function<void(T&)> configure = nullptr) {
        components.push_back([configure](GameObject& g) {
            T* c = g.AddComponent<T>();
            if (configure) configure(*c);
        });
        return *this;
    }
    Template& AddChild(std::shared_ptr<const Template> child) {
        children.push_back(std::move(child));
        return *this;
    }
};

/// Builds a copy of `t` under `parent` (nullptr: scene root) with its own local position and rotation.
GameObject* Instantiate(const Template& t, GameObject* parent = nullptr);
/// Builds a copy at a world position and rotation.
GameObject* Instantiate(const Template& t, GameObject* parent, Vec3 worldPosition, float worldRotation = 0);

}  // namespace engine
