#pragma once
// Meshes of the items and effects, described as shapes in assets/art/items.json and
// assets/art/effects.json. Names:
//   items   pearl, shell0..shell3 (pearl inside, shell open), boostAdd, boostMul, boostAddMutant,
//           boostMulMutant, decreaseSub, decreaseDiv, decreaseSubMutant, decreaseDivMutant, mutantShine,
//           bomb, bombBoundary, chainLink, scrollBlack, scrollBlue, scrollRed, scrollYellow,
//           glowBlack, glowBlue, glowRed, glowYellow, poisonCloud, shield
//   effects fishSoul, eatBurst, fightCloud, ripple, lightning, lightBall, confetti0..confetti3,
//           explosion, blastRing, bubble, chatBubble0, chatBubble1, emoji0..emoji6, sparkle,
//           trail0..trail5 (one particle of each trail)
// Items are about 1 unit across, centred at the origin.
#include <string>
#include <vector>

#include "engine/render/Mesh.h"

namespace reefbite {

class ItemArt {
public:
    /// The mesh of that name; an empty mesh (and an error logged once) when unknown.
    static const engine::Mesh& Mesh(const std::string& name);
    /// The mark that tells the player's own fish from the crowd: a bright ring around it and a
    /// pointer over its head, in fish units (the fish is about one unit long).
    static engine::Mesh PlayerMarker();
    static bool Has(const std::string& name);
    /// Every item name, in name order.
    static std::vector<std::string> ItemNames();
    static std::vector<std::string> EffectNames();
};

/// The particle look of a trail (one of the 6 the player fish leaves behind).
struct TrailLook {
    std::string name;
    std::string particle;  // ItemArt mesh name
    engine::Color startColor, endColor;
    float startSize = 0.3f, endSize = 0.05f;
    float lifetime = 0.8f;
    float rate = 24;
    float speed = 0.3f;
};

class TrailArt {
public:
    static constexpr int TRAIL_COUNT = 6;
    static const TrailLook& Look(int trail);
};

}  // namespace reefbite
