/*
 * Keeps a path-to-template map, built on first use; Load hands out shared ownership, so a template
 * in use outlives its replacement or Clear, and an unknown path gives null.
 */
#include "engine/core/Resources.h"

#include <map>

namespace engine {
namespace {
std::map<std::string, std::shared_ptr<const Template>>& Table() {
    static std::map<std::string, std::shared_ptr<const Template>> table;
    return table;
}
}  // namespace

void Resources::Register(const std::string& path, std::shared_ptr<const Template> t) {
    Table()[path] = std::move(t);
}

std::shared_ptr<const Template> Resources::Load(const std::string& path) {
    auto it = Table().find(path);
    return it == Table().end() ? nullptr : it->second;
}

void Resources::Clear() {
    Table().clear();
}

}  // namespace engine
