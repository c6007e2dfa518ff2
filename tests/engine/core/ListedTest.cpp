#include "engine/core/Listed.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

using namespace engine;

namespace {

class Shell : public Component, public Listed<Shell> {
public:
    int id = 0;
};
class OtherShell : public Shell {};  // a kind of shell is in the shells' list

std::vector<int> Ids(const Scene& scene) {
    std::vector<int> out;
    for (const Shell* s : Listed<Shell>::InScene(&scene)) out.push_back(s->id);
    return out;
}

// What the list gives is what a search of the whole tree for shells gives (GetComponentsInChildren
// on every root), in the order the shells were made, whatever the tree.
TEST(Listed, GivesTheLiveShellsOfTheSceneInTheOrderTheyWereMade) {
    Scene scene, elsewhere;
    GameObject* reef = scene.CreateObject("reef");
    GameObject* cave = scene.CreateObject("cave", reef);
    GameObject* sleeping = scene.CreateObject("sleeping");
    auto add = [](GameObject* g, int id) {
        Shell* s = id % 2 ? g->AddComponent<OtherShell>() : g->AddComponent<Shell>();
        s->id = id;
        return s;
    };
    add(cave, 1);
    add(reef, 2);
    add(sleeping, 3);
    add(elsewhere.CreateObject("far"), 4);
    Shell* doomed = add(reef, 5);
    add(scene.CreateObject("late"), 6);
    EXPECT_EQ(Ids(scene), (std::vector<int>{1, 2, 3, 5, 6}));
    EXPECT_EQ(Ids(elsewhere), (std::vector<int>{4}));

    sleeping->SetActive(false);
    EXPECT_EQ(Ids(scene), (std::vector<int>{1, 2, 5, 6})) << "an inactive object's shell";
    reef->SetActive(false);
    EXPECT_EQ(Ids(scene), (std::vector<int>{6})) << "a shell under an inactive parent";
    reef->SetActive(true);
    scene.Destroy(doomed);
    EXPECT_EQ(Ids(scene), (std::vector<int>{1, 2, 6})) << "destroyed, not yet freed";
    scene.FlushDestroyed();
    EXPECT_EQ(Ids(scene), (std::vector<int>{1, 2, 6}));
    cave->SetParent(nullptr, false);
    EXPECT_EQ(Ids(scene), (std::vector<int>{1, 2, 6})) << "moved in the tree, still in making order";
}

}  // namespace
