#include "game/play/TemplateParts.h"

#include "engine/physics/Collider2D.h"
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

}  // namespace reefbite::TemplateParts
