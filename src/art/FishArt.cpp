/*
 * Answers questions about a fish by index from one catalogue, which is loaded on the first call
 * and kept from then on. The catalogue holds the shared rig and the looks; a fish's skeleton is
 * built from both the first time it is asked for and then handed out again. Bounds are measured
 * from that built skeleton, while names and hat anchors come straight from the look. Load problems
 * are logged and gathered as text, and fallbacks fill the gaps.
 */
#include "art/FishArt.h"

#include <algorithm>
#include <array>
#include <optional>

#include "art/FishBuilder.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace reefbite {
namespace {

constexpr const char* kRigFile = "skeletons/fish.json";
constexpr const char* kLooksFile = "art/fish.json";

struct Catalogue {
    std::shared_ptr<engine::SkeletonData> rig;
    std::vector<FishLook> looks;
    std::array<std::shared_ptr<const engine::SkeletonData>, FishArt::FISH_COUNT> built{};
    std::string errors;

    void Note(const std::string& e) {
        engine::Debug::LogError(e);
        errors += (errors.empty() ? "" : "\n") + e;
    }

    // Leaves `rig` non-null and `looks` with at least one entry, whatever failed to load; LookOf
    // and Skeleton rely on both.
    Catalogue() {
        std::string err;
        rig = engine::SkeletonJson::ReadAsset(kRigFile, err);
        if (!rig) {
            Note(err);
            // A bare rig so the game still shows fish bodies.
            rig = std::make_shared<engine::SkeletonData>();
            const char* bones[] = {"root",    "body", "tail", "finTop",  "finBottom",
                                   "finBack", "head", "jaw",  "finSide", "eye"};
            // Each number is an index into `bones`. The jaw and eye hang on the head (6), so their
            // places are relative to it.
            const int parents[] = {-1, 0, 1, 1, 1, 1, 1, 6, 1, 6};
            for (int i = 0; i < 10; ++i) rig->bones.push_back({bones[i], parents[i]});
            const char* slots[][2] = {{"finBack", "finBack"},     {"tail", "tail"},  {"finTop", "finTop"},
                                      {"finBottom", "finBottom"}, {"body", "body"},  {"pattern", "body"},
                                      {"spikes", "body"},         {"mouth", "head"}, {"jaw", "jaw"},
                                      {"finSide", "finSide"},     {"eye", "eye"}};
            for (auto& s : slots) {
                std::string n = s[0];
                rig->slots.push_back({n, rig->FindBone(s[1]), engine::Color::White(), n == "mouth" ? "" : n});
            }
        }
        std::vector<engine::JsonError> problems;
        looks = FishBuilder::ReadLooks(kLooksFile, problems);
        for (const engine::JsonError& e : problems) Note(e.ToString());
        if (looks.size() < static_cast<size_t>(FishArt::FISH_COUNT) && !looks.empty())
            Note(std::string(kLooksFile) + ": fish: " + std::to_string(looks.size()) + " fish described, " +
                 std::to_string(FishArt::FISH_COUNT) + " expected; the rest repeat the last");
        if (looks.empty()) looks.push_back(FishLook{.name = "Fish"});
    }

    const FishLook& LookOf(int i) const {
        i = std::clamp(i, 0, FishArt::FISH_COUNT - 1);
        // With 20 looks loaded, fish 20 to 23 all get look 19.
        return looks[std::min(static_cast<size_t>(i), looks.size() - 1)];
    }
};

Catalogue& Cat() {
    static Catalogue c;
    return c;
}

}  // namespace

std::shared_ptr<const engine::SkeletonData> FishArt::Skeleton(int fishIndex) {
    Catalogue& c = Cat();
    int i = std::clamp(fishIndex, 0, FISH_COUNT - 1);
    auto& slot = c.built[static_cast<size_t>(i)];
    if (!slot) slot = FishBuilder::Build(c.LookOf(i), *c.rig);
    return slot;
}

std::string FishArt::Name(int fishIndex) {
    return Cat().LookOf(fishIndex).name;
}

engine::Rect FishArt::Bounds(int fishIndex) {
    static std::array<std::optional<engine::Rect>, FISH_COUNT> cache;
    const int i = std::clamp(fishIndex, 0, FISH_COUNT - 1);
    std::optional<engine::Rect>& slot = cache[static_cast<size_t>(i)];
    if (slot) return *slot;
    engine::Skeleton sk(Skeleton(i));
    sk.SetSlotsToSetupPose();
    sk.UpdateWorldTransform();
    // The box starts inside out, so the first vertex sets both corners. If no slot has a vertex,
    // lo.x stays above hi.x and the 2 by 1 fallback is used.
    engine::Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const engine::Slot& s : sk.slots()) {
        if (!s.attachment) continue;
        // Vertices are stored relative to the slot's bone, so they need its world transform before
        // they can be compared.
        const engine::Affine2& world = sk.bones()[static_cast<size_t>(s.data->bone)].world;
        for (const engine::Vertex& v : s.attachment->mesh.vertices) {
            const engine::Vec2 p = world.Apply(v.pos);
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
    }
    slot = lo.x <= hi.x ? engine::Rect{(lo + hi) * 0.5f, hi - lo} : engine::Rect{{0, 0}, {2, 1}};
    return *slot;
}

HatAnchor FishArt::HatAnchorOf(int fishIndex) {
    const FishLook& look = Cat().LookOf(fishIndex);
    HatAnchor a;
    a.bone = "head";
    a.position = FishBuilder::HatPosition(look);
    a.rotation = -8;
    // Taller fish get bigger hats within limits: height 1 gives 0.7, height 0.3 gives 0.315 and is
    // raised to 0.5, height 3 gives 1.8 and is cut to 1.1.
    a.scale = std::clamp(look.height * 0.55f + 0.15f, 0.5f, 1.1f);
    return a;
}

const std::string& FishArt::LoadErrors() {
    return Cat().errors;
}

}  // namespace reefbite
