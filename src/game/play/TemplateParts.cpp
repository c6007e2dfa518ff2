/*
 * Assembles templates from named nodes and components. Each Add function hands the template a
 * lambda that fills in the component's fields, with the arguments captured by value so that it
 * does not refer back to the caller's variables.
 */
#include "game/play/TemplateParts.h"

#include "art/ItemArt.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/play/LevelBuilder.h"

namespace reefbite::TemplateParts {

std::shared_ptr<engine::Template> Node(const std::string& name, engine::Vec2 position) {
    auto t = std::make_shared<engine::Template>(name);
    t->position = engine::Vec3(position, 0);
    return t;
}

std::shared_ptr<engine::Template> EntityNode(const std::string& name, const std::string& id,
                                             engine::Vec2 position) {
    return Node(id.empty() ? name : name + " " + id, position);
}

void AddEntity(engine::Template& t, const std::string& id, const std::string& kind) {
    t.Add<LevelEntity>([id, kind](LevelEntity& e) {
        e.id = id;
        e.kind = kind;
    });
}

void AddCircle(engine::Template& t, float radius) {
    t.Add<engine::CircleCollider2D>([radius](engine::CircleCollider2D& c) {
        c.radius = radius;
        c.isTrigger = true;
    });
}

void AddBox(engine::Template& t, engine::Vec2 size) {
    t.Add<engine::BoxCollider2D>([size](engine::BoxCollider2D& c) {
        c.size = size;
        c.isTrigger = true;
    });
}

void AddArt(engine::Template& t, const std::string& art, int order, engine::Vec2 scale, const char* layer) {
    // Only the pointer `layer` is copied, so its text must live as long as the lambda; a string
    // literal does.
    t.Add<engine::SpriteRenderer>([art, order, scale, layer](engine::SpriteRenderer& r) {
        engine::Mesh mesh = ItemArt::Mesh(art);
        // Scaling the vertices leaves the node's own scale alone, so colliders on it keep their
        // size. With scale {2, 1} a vertex at (0.5, 0.5) moves to (1, 0.5).
        if (scale.x != 1 || scale.y != 1)
            for (auto& v : mesh.vertices) v.pos = {v.pos.x * scale.x, v.pos.y * scale.y};
        r.SetMesh(std::move(mesh));
        r.SetSortingLayer(layer);
        r.sortingOrder = order;
    });
}

}  // namespace reefbite::TemplateParts
