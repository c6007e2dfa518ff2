/*
 * Reads one JSON art file and turns its entries into meshes, collecting problems on the way. The
 * constructor loads the document into root_; BuildSection then walks one named object, passes each
 * value to BuildEntry and stores the results under their names. An entry object is drawn with its
 * palette, first the templates it names and then its own shapes. Problems gather in problems_
 * through report_, and LogProblems writes out the new ones.
 */
#include "art/ArtFile.h"

#include <algorithm>

#include "engine/art/ShapeJson.h"
#include "engine/core/Log.h"
#include "engine/json/JsonReader.h"

namespace reefbite {

using engine::Json;

// report_ is handed problems_ and fills it, which works because problems_ is declared before
// report_ and so is constructed first and destroyed later.
ArtFile::ArtFile(const std::string& relativePath)
    : file_(relativePath), report_(std::make_unique<engine::JsonReport>(relativePath, problems_)) {
    auto doc = engine::JsonLoadAsset(relativePath, *report_);
    if (doc && !doc->is_object()) report_->Error("", "expected an object, got " + doc->Describe());
    readable_ = doc && doc->is_object();
    // Anything but an object is replaced by an empty object, so later lookups in root_ simply find
    // nothing.
    root_ = readable_ ? std::move(*doc) : Json::Object();
    LogProblems();
}

ArtFile::~ArtFile() {
    report_.reset();  // adds the count of problems past the report's cap
    LogProblems();
}

// logged_ counts the problems already written, so calling this again writes just those added
// since, in the order they were reported.
void ArtFile::LogProblems() {
    for (; logged_ < problems_.size(); ++logged_) engine::Debug::LogError(problems_[logged_].ToString());
}

bool ArtFile::BuildEntry(const Json& entry, const std::string& path, engine::Mesh& out) {
    bool ok = false;
    if (entry.is_array()) {
        ok = engine::art::ShapeJson::Build(*report_, entry, path, out);
    } else if (entry.is_object()) {
        engine::JsonObject o(*report_, entry, path);
        ok = BuildEntry(o, out);
    } else {
        report_->Error(path, "expected a shape list or {\"template\": ...}, got " + entry.Describe());
    }
    LogProblems();
    return ok;
}

namespace {

/// The palette of an entry: the name of one of the file's "palettes", or the colours themselves.
bool ReadPalette(engine::JsonObject& entry, const Json& root, engine::art::ShapeJson::Palette& out) {
    const Json* p = entry.Take("palette");
    if (!p) return true;
    engine::JsonReport& r = entry.report;
    const Json* colours = p;
    std::string path = entry.At("palette");
    if (p->is_string()) {
        const Json* palettes = root.Find("palettes");
        colours = palettes ? palettes->Find(p->AsString()) : nullptr;
        if (!colours) {
            r.Error(path, "no palette named " + p->Brief() + " in \"palettes\"");
            return false;
        }
        // From here on messages point at the shared palette's definition, not at the entry that
        // named it.
        path = engine::JsonJoin("palettes", p->AsString());
    }
    if (!colours->is_object()) {
        r.Error(path, "expected an object of colours, got " + colours->Describe());
        return false;
    }
    // A bad colour does not end the loop, so one pass reports them all, but it makes the whole
    // palette fail.
    bool ok = true;
    for (const Json::Member& m : colours->Members()) {
        engine::Color c;
        if (engine::art::ShapeJson::ReadColor(r, m.second, engine::JsonJoin(path, m.first), c))
            out[m.first] = c;
        else
            ok = false;
    }
    return ok;
}

}  // namespace

bool ArtFile::BuildEntry(engine::JsonObject& entry, engine::Mesh& out) {
    if (!entry.valid()) return false;
    // Success is judged by the report: a problem added from here on makes the result false, though
    // nothing here clears the shapes already in `out`.
    const size_t before = report_->Count();
    engine::art::ShapeJson::Palette palette;
    if (!ReadPalette(entry, root_, palette)) {
        entry.AllowAll();  // nothing more is drawn, so nothing more is said
        return false;
    }
    std::vector<std::string> templates;
    if (const Json* t = entry.Take("template")) {
        if (t->is_string()) {
            templates.push_back(t->AsString());
        } else if (t->is_array()) {
            for (size_t i = 0; i < t->size(); ++i) {
                std::string name;
                if (engine::JsonReadString(*report_, (*t)[i], engine::JsonIndex(entry.At("template"), i),
                                           name))
                    templates.push_back(name);
            }
        } else {
            report_->Error(entry.At("template"),
                           "expected a template name or an array of them, got " + t->Describe());
        }
    }
    const Json* all = root_.Find("templates");
    for (const std::string& n : templates) {
        const Json* shapes = all ? all->Find(n) : nullptr;
        // An unknown template is reported and skipped; the remaining ones are still drawn.
        if (!shapes) {
            report_->Error(entry.At("template"), "no template named \"" + n + "\" in \"templates\"");
            continue;
        }
        // A template is drawn with the palette of each entry that uses it: its problems name both.
        std::vector<engine::JsonError> found;
        {
            // The inner scope destroys `mine` before `found` is read, because a report adds its
            // count of problems past the cap when it is destroyed.
            engine::JsonReport mine(file_, found);
            engine::art::ShapeJson::Build(mine, *shapes, engine::JsonJoin("templates", n), out, &palette);
        }
        for (const engine::JsonError& e : found)
            report_->Error(e.path, e.reason + (e.path.empty() ? "" : " (used by " + entry.Path() + ")"));
    }
    if (const Json* s = entry.Take("shapes"))
        engine::art::ShapeJson::Build(*report_, *s, entry.At("shapes"), out, &palette);
    return report_->Count() == before;
}

void ArtFile::BuildSection(const std::string& section) {
    const Json* s = root_.Find(section);
    if (!readable_) return;  // the file as a whole is reported
    if (!s || !s->is_object()) {
        report_->Error(section,
                       s ? "expected an object of named meshes, got " + s->Describe()
                         : "missing: the file must hold an object \"" + section + "\" of named meshes");
        LogProblems();
        return;
    }
    // Sorting pointers leaves root_ untouched and copies no JSON; the order fixes both names_ and
    // the sequence of messages.
    std::vector<const Json::Member*> sorted;
    for (const Json::Member& m : s->Members()) sorted.push_back(&m);
    std::sort(sorted.begin(), sorted.end(),
              [](const Json::Member* a, const Json::Member* b) { return a->first < b->first; });
    for (const Json::Member* m : sorted) {
        engine::Mesh mesh;
        BuildEntry(m->second, engine::JsonJoin(section, m->first), mesh);
        // An entry that failed is still listed, with whatever part of its mesh was built.
        names_.push_back(m->first);
        meshes_[m->first] = std::move(mesh);
    }
    LogProblems();
}

}  // namespace reefbite
