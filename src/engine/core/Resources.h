#pragma once
// The built-in resources: templates registered under a path ("Prefabs/Service") that code loads by
// that path, as a game would load an asset shipped inside its build.
#include <memory>
#include <string>

#include "engine/core/Template.h"

namespace engine {

class Resources {
public:
    /// Registers (or replaces) the template at `path`.
    static void Register(const std::string& path, std::shared_ptr<const Template> t);
    /// The template at `path`, or null when there is none.
    static std::shared_ptr<const Template> Load(const std::string& path);
    static void Clear();
};

}  // namespace engine
