/*
 * Loads one JSON art file and turns its entries into meshes, keeping a record of what went wrong.
 * The constructor parses the text into root_, then BuildSection walks one named object in it and
 * hands each entry to BuildEntry, which looks up palettes and templates in the same root_ before
 * the shape builder fills the mesh. Failures go to Note, and a bad entry does not stop the ones
 * after it.
 */
#include "game/art/ArtFile.h"

#include "engine/art/ShapeJson.h"
#include "engine/core/Log.h"
#include "engine/platform/Assets.h"

namespace reefbite {

using nlohmann::json;

ArtFile::ArtFile(const std::string& relativePath) : file_(relativePath) {
    auto text = engine::Assets::ReadText(relativePath);
    if (!text) {
        Note(relativePath + ": cannot read the file");
        root_ = json::object();
        return;
    }
    // With exceptions turned off, a syntax error gives a discarded value, which must be tested for
    // before root_ is used. The empty object put in its place lets callers of root() look up keys
    // as usual and find nothing.
    root_ = json::parse(*text, nullptr, false);
    if (root_.is_discarded() || !root_.is_object()) {
        Note(relativePath + ": not a valid JSON object");
        root_ = json::object();
    }
}

void ArtFile::Note(const std::string& e) {
    engine::Debug::LogError(e);
    errors_ += (errors_.empty() ? "" : "\n") + e;
}

// A plain shape list is built without a palette. An object is handled in the order palette,
// templates, shapes, all into the same mesh, so a false return can leave out partly filled.
bool ArtFile::BuildEntry(const json& entry, const std::string& path, engine::Mesh& out) {
    std::string err;
    if (entry.is_array()) {
        if (engine::art::ShapeJson::Build(entry, out, file_, path, err)) return true;
        Note(err);
        return false;
    }
    if (!entry.is_object()) {
        Note(file_ + ": " + path + ": expected a shape list or {\"template\": ...}");
        return false;
    }
    engine::art::ShapeJson::Palette palette;
    if (auto p = entry.find("palette"); p != entry.end()) {
        const json* pal = nullptr;
        if (p->is_string()) {
            auto pals = root_.find("palettes");
            // contains is false on anything but an object, so a malformed "palettes" ends in the
            // same message as an unknown name.
            if (pals != root_.end() && pals->contains(p->get<std::string>()))
                pal = &(*pals)[p->get<std::string>()];
            if (!pal) {
                Note(file_ + ": " + path + ".palette: no palette named \"" + p->get<std::string>() + "\"");
                return false;
            }
        } else {
            pal = &*p;
        }
        if (!pal->is_object()) {
            Note(file_ + ": " + path + ".palette: expected an object of colours");
            return false;
        }
        for (auto& [k, v] : pal->items()) {
            engine::Color c;
            if (!engine::art::ShapeJson::ParseColor(v, c)) {
                Note(file_ + ": " + path + ".palette." + k + ": expected a colour \"#rrggbb[aa]\"");
                return false;
            }
            palette[k] = c;
        }
    }
    std::vector<std::string> templates;
    if (auto t = entry.find("template"); t != entry.end()) {
        if (t->is_string()) {
            templates.push_back(t->get<std::string>());
        } else if (t->is_array()) {
            for (auto& n : *t)
                if (n.is_string()) templates.push_back(n.get<std::string>());
        }
    }
    auto tpl = root_.find("templates");
    for (const std::string& n : templates) {
        if (tpl == root_.end() || !tpl->contains(n)) {
            Note(file_ + ": " + path + ".template: no template named \"" + n + "\"");
            return false;
        }
        // The path passed here is the template's own place in the file, so the entry that uses it
        // is added to the message afterwards.
        if (!engine::art::ShapeJson::Build((*tpl)[n], out, file_, "templates." + n, err, &palette)) {
            Note(err + " (used by " + path + ")");
            return false;
        }
    }
    if (auto s = entry.find("shapes"); s != entry.end()) {
        if (!engine::art::ShapeJson::Build(*s, out, file_, path + ".shapes", err, &palette)) {
            Note(err);
            return false;
        }
    }
    return true;
}

void ArtFile::BuildSection(const std::string& section) {
    auto it = root_.find(section);
    if (it == root_.end() || !it->is_object()) {
        Note(file_ + ": " + section + ": expected an object of named meshes");
        return;
    }
    for (auto& [name, entry] : it->items()) {
        engine::Mesh m;
        // The result is not checked: a failed entry is still listed with whatever mesh it has, so
        // names_ and meshes_ hold the same names.
        BuildEntry(entry, section + "." + name, m);
        names_.push_back(name);
        meshes_[name] = std::move(m);
    }
}

}  // namespace reefbite
