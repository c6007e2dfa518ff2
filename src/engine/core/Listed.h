#pragma once
// A list of every component of one kind, kept by the components themselves: a class that derives
// from Listed<Self> joins the list when it is made and leaves it when it is freed, so the list is in
// the order they were made. A reader that wants every fish of a scene walks this list instead of
// searching the scene's whole tree for them, object by object and component by component.
#include <algorithm>
#include <vector>

namespace engine {

class Scene;

template <class T>
class Listed {
public:
    /// Every one that is in `scene`, on an object active in the hierarchy and not destroyed (what
    /// GetComponentsInChildren finds), in the order they were made.
    static std::vector<T*> InScene(const Scene* scene) {
        std::vector<T*> out;
        for (Listed* l : List()) {
            T* t = static_cast<T*>(l);
            const auto* g = t->gameObject();  // GameObject is complete where this is used
            if (g && g->scene() == scene && g->activeInHierarchy() && !t->isDestroyed()) out.push_back(t);
        }
        return out;
    }

protected:
    Listed() { List().push_back(this); }
    ~Listed() { List().erase(std::find(List().begin(), List().end(), this)); }
    Listed(const Listed&) = delete;
    Listed& operator=(const Listed&) = delete;

private:
    static std::vector<Listed*>& List() {
        static std::vector<Listed*> list;
        return list;
    }
};

}  // namespace engine
