/*
 * Turns a Template into live objects in two stages. Build creates the tree depth first, with every
 * object held inactive and flagged as building; InstantiateImpl then applies the world pose, runs
 * the links, clears the flags and finally activates the tree through PropagateActive. That order
 * lets the links wire up a complete tree before any hook runs.
 */
#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {
struct TemplateBuilder {
    static GameObject* Build(Scene& scene, const Template& t, GameObject* parent,
                             std::vector<GameObject*>& built) {
        GameObject* g = scene.CreateObject(t.name, parent);
        built.push_back(g);
        g->building_ = true;
        g->tag = t.tag;
        g->layer = t.layer;
        g->activeSelf_ = t.active;
        // Stays false whatever t.active says; the closing PropagateActive works out the real
        // value.
        g->activeInHierarchy_ = false;
        g->transform().SetLocalPosition(t.position);
        g->transform().SetLocalRotation(t.rotation);
        g->transform().SetLocalScale(t.scale);
        for (auto& add : t.components) add(*g);
        for (auto& child : t.children)
            if (child) Build(scene, *child, g, built);
        return g;
    }

    static GameObject* InstantiateImpl(const Template& t, GameObject* parent, const Vec3* worldPos,
                                       const float* worldRot) {
        // A parent decides the scene; the current one counts only for root objects.
        Scene* scene = parent ? parent->scene() : Scene::Current();
        if (!scene) {
            Debug::LogError("Instantiate '" + t.name + "': no scene");
            return nullptr;
        }
        std::vector<GameObject*> built;
        GameObject* root = Build(*scene, t, parent, built);
        // Replaces the template's local position, which Build has already set; SetPosition
        // converts through the parent.
        if (worldPos) root->transform().SetPosition(*worldPos);
        if (worldRot) root->transform().SetRotation(*worldRot);
        for (auto& link : t.links) link(*root);
        for (GameObject* g : built) g->building_ = false;
        // An active template under an inactive parent gives false here, so it stays asleep.
        root->PropagateActive(root->activeSelf_ && (parent ? parent->activeInHierarchy_ : true));
        return root;
    }
};

GameObject* Instantiate(const Template& t, GameObject* parent) {
    return TemplateBuilder::InstantiateImpl(t, parent, nullptr, nullptr);
}

GameObject* Instantiate(const Template& t, GameObject* parent, Vec3 worldPosition, float worldRotation) {
    return TemplateBuilder::InstantiateImpl(t, parent, &worldPosition, &worldRotation);
}

}  // namespace engine
