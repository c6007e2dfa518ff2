#pragma once
// Small pieces every builder of level templates uses: named nodes, the level-entity record and
// trigger colliders, item art.
#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Template.h"

namespace reefbite::TemplateParts {

/// An empty node at a local position.
std::shared_ptr<engine::Template> Node(const std::string& name, engine::Vec2 position = {});
/// A node named after the entity it was built from: "Bomb b1", or just "Bomb" without an id.
std::shared_ptr<engine::Template> EntityNode(const std::string& name, const std::string& id,
                                             engine::Vec2 position = {});
/// Records what the level file said the object was (see LevelEntity).
void AddEntity(engine::Template& t, const std::string& id, const std::string& kind);
/// Trigger colliders.
void AddCircle(engine::Template& t, float radius);
void AddBox(engine::Template& t, engine::Vec2 size);
/// Item mesh `art` on the object, scaled by `scale`, at `order` of sorting layer `layer`.
void AddArt(engine::Template& t, const std::string& art, int order = 0, engine::Vec2 scale = {1, 1},
            const char* layer = "Default");

}  // namespace reefbite::TemplateParts
