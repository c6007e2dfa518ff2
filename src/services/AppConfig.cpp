/*
 * Fills the static deployment settings in layers: placeholders, then the settings file, then
 * environment variables. Single-text settings are described by one table, which the file reader,
 * the environment reader and Describe all walk; the three app-open ids take a parallel path
 * because they are accepted or refused together. Both paths check the form before storing anything
 * and note where an accepted value came from. Problems are collected as messages for the caller
 * and do not stop the load.
 */
#include "services/AppConfig.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>

#include "engine/json/JsonReader.h"
#include "engine/system/Assets.h"

#include "sdk/Secret.h"

namespace reefbite {
namespace {

enum class Form { SdkKey, UnitId, OptionalUnitId, AppOpenId, DevKey, AppId };

// Ties one setting to its JSON name, its environment variable, its required form and the static
// string that holds it. A new single-text setting needs a row in the table and a placeholder in
// ResetToPlaceholders.
struct Field {
    const char* name;
    const char* env;
    Form form;
    std::string* value;
};

const std::vector<Field>& Fields() {
    static const std::vector<Field> fields = {
        {"MaxSdkKey", "REEFBITE_MAX_SDK_KEY", Form::SdkKey, &AppConfig::MaxSdkKey},
        {"InterstitialAdUnitId", "REEFBITE_INTERSTITIAL_AD_UNIT_ID", Form::UnitId,
         &AppConfig::InterstitialAdUnitId},
        {"RewardedAdUnitId", "REEFBITE_REWARDED_AD_UNIT_ID", Form::UnitId, &AppConfig::RewardedAdUnitId},
        {"RewardedInterstitialAdUnitId", "REEFBITE_REWARDED_INTERSTITIAL_AD_UNIT_ID", Form::OptionalUnitId,
         &AppConfig::RewardedInterstitialAdUnitId},
        {"BannerAdUnitId", "REEFBITE_BANNER_AD_UNIT_ID", Form::UnitId, &AppConfig::BannerAdUnitId},
        {"MRecAdUnitId", "REEFBITE_MREC_AD_UNIT_ID", Form::OptionalUnitId, &AppConfig::MRecAdUnitId},
        {"AppOpenAdUnitId", "REEFBITE_APP_OPEN_AD_UNIT_ID", Form::OptionalUnitId,
         &AppConfig::AppOpenAdUnitId},
        {"AppFlyerDevKey", "REEFBITE_APPFLYER_DEV_KEY", Form::DevKey, &AppConfig::AppFlyerDevKey},
        {"AppFlyerAppId", "REEFBITE_APPFLYER_APP_ID", Form::AppId, &AppConfig::AppFlyerAppId},
    };
    return fields;
}

constexpr const char* ADMOB_ENV = "REEFBITE_ADMOB_OPEN_APP_IDS";

// Maps a setting's name to the file or variable that supplied it; no entry means the placeholder
// is in force. Being a local static, the map is built on first use, which matters because
// ResetToPlaceholders clears it during static initialisation.
std::map<std::string, std::string>& Sources() {
    static std::map<std::string, std::string> s;
    return s;
}

// Uppercase digits are refused: "00000000000000ab" passes, "00000000000000AB" does not.
bool IsHex16(const std::string& v) {
    if (v.size() != 16) return false;
    for (char c : v)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Accepts bytes 33 to 126, so blanks, control characters and non-ASCII bytes fail. An empty text
// passes, which is why CheckForm tests the size separately.
bool Printable(const std::string& v) {
    for (unsigned char c : v)
        if (c <= ' ' || c >= 127) return false;
    return true;
}

/// Empty when the value has the form, else what the form is.
std::string CheckForm(Form form, const std::string& v) {
    switch (form) {
        case Form::SdkKey:
            return v.size() == 86 && Printable(v) ? "" : "must be 86 printable characters";
        case Form::UnitId:
            return IsHex16(v) ? "" : "must be 16 lowercase hexadecimal digits";
        case Form::OptionalUnitId:
            return v.empty() || IsHex16(v) ? "" : "must be empty or 16 lowercase hexadecimal digits";
        // No row of the table has this form; ApplyAdmobIds asks for it directly.
        case Form::AppOpenId:
            return v.size() == 38 && Printable(v) ? "" : "must be 38 printable characters";
        case Form::DevKey:
            return v.size() == 22 && Printable(v) ? "" : "must be 22 printable characters";
        case Form::AppId:
            return !v.empty() && Printable(v) ? "" : "must be a non-empty text without blanks";
    }
    // Each enumerator returns above; this covers the path after the switch.
    return "";
}

void Apply(const Field& f, const std::string& value, const std::string& where,
           std::vector<std::string>& problems) {
    if (std::string why = CheckForm(f.form, value); !why.empty()) {
        // The refused value is a secret too: the message says only what is wrong with it.
        problems.push_back(where + ": field \"" + f.name + "\" " + why + " (got " +
                           std::to_string(value.size()) + " characters); the previous value is kept");
        return;
    }
    *f.value = value;
    // Written only after acceptance, so a refused value leaves both the setting and its recorded
    // source unchanged.
    Sources()[f.name] = where;
}

void ApplyAdmobIds(const std::vector<std::string>& ids, const std::string& where,
                   std::vector<std::string>& problems) {
    if (ids.size() != 3) {
        problems.push_back(where + ": field \"AdmobOpenAppIds\" must hold exactly 3 ids (got " +
                           std::to_string(ids.size()) + "); the previous values are kept");
        return;
    }
    // All three ids are checked before the first is stored, so one bad id cannot leave a mix of
    // old and new ones.
    for (size_t i = 0; i < 3; ++i)
        if (std::string why = CheckForm(Form::AppOpenId, ids[i]); !why.empty()) {
            problems.push_back(where + ": field \"AdmobOpenAppIds[" + std::to_string(i) + "]\" " + why +
                               "; the previous values are kept");
            return;
        }
    for (size_t i = 0; i < 3; ++i) AppConfig::AdmobOpenAppIds[i] = ids[i];
    Sources()["AdmobOpenAppIds"] = where;
}

void LoadFile(const std::string& path, std::vector<std::string>& problems) {
    std::error_code ec;
    // A lookup that fails with an error also returns false here and is treated as no file.
    if (!std::filesystem::exists(path, ec)) return;  // no settings file: placeholders and environment
    std::string why;
    auto text = engine::Assets::ReadFile(path, engine::JsonLimits{}.maxBytes, &why);
    if (!text) {
        problems.push_back(path + ": " + why + "; using the defaults");
        return;
    }
    AppConfig::LoadText(*text, path, problems);
}

}  // namespace

// Works on top of the current values without resetting them, so fields missing from the text keep
// what they had. A bad field adds a problem and the remaining fields are still applied.
void AppConfig::LoadText(const std::string& text, const std::string& path,
                         std::vector<std::string>& problems) {
    // Every value here may be a secret: the reader's messages never quote the file's text, and the
    // checks below say only what is wrong with a value.
    std::vector<engine::JsonError> errors;
    {
        engine::JsonReport report(path, errors);
        auto j = engine::JsonParseReported(text, report);
        // Worded as the stand-ins that read the same file word it, so the problem is said once.
        if (j && !j->is_object()) report.Error("", "the top level must be an object");
        if (j && j->is_object()) {
            for (const Field& f : Fields()) {
                const engine::Json* v = j->Find(f.name);
                if (!v) continue;
                if (!v->is_string()) {
                    problems.push_back(path + ": field \"" + f.name + "\" must be a text");
                    continue;
                }
                Apply(f, v->AsString(), path, problems);
            }
            if (const engine::Json* v = j->Find("AdmobOpenAppIds")) {
                std::vector<std::string> ids;
                // One element that is not a text rejects the whole array, so the count passed on
                // is that of the array itself.
                bool ok = v->is_array();
                if (ok)
                    for (const engine::Json& id : v->Items()) {
                        if (!id.is_string())
                            ok = false;
                        else
                            ids.push_back(id.AsString());
                    }
                if (!ok)
                    problems.push_back(path + ": field \"AdmobOpenAppIds\" must be an array of 3 texts");
                else
                    ApplyAdmobIds(ids, path, problems);
            }
        }
    }
    // Reader errors are added last, after the problems of single fields.
    for (const engine::JsonError& e : errors) problems.push_back(e.ToString() + "; using the defaults");
}

namespace {

void LoadEnvironment(std::vector<std::string>& problems) {
    for (const Field& f : Fields())
        if (const char* v = std::getenv(f.env))
            Apply(f, v, std::string("environment variable ") + f.env, problems);
    if (const char* v = std::getenv(ADMOB_ENV)) {
        std::vector<std::string> ids;
        std::stringstream ss(v);
        // Splits at commas without trimming: a blank after a comma becomes part of the id and
        // makes it too long. "a,,c" gives three ids, the middle one empty and so refused; a single
        // trailing comma adds none.
        for (std::string id; std::getline(ss, id, ',');) ids.push_back(id);
        ApplyAdmobIds(ids, std::string("environment variable ") + ADMOB_ENV, problems);
    }
}

std::string Pad(std::string s, size_t n, char c) {
    // Would also cut a text longer than n; the one caller passes 18 characters and gets 86.
    s.resize(n, c);
    return s;
}

}  // namespace

// Assigns directly, without CheckForm, so the literals must be kept in the right form by hand. For
// example, each app-open id is 28 characters up to the slash, nine zeros and one digit, 38 in all.
// Optional units start empty.
void AppConfig::ResetToPlaceholders() {
    for (size_t i = 0; i < 3; ++i)
        AdmobOpenAppIds[i] = "ca-app-pub-0000000000000000/000000000" + std::to_string(i + 1);
    AppFlyerDevKey = "ENTER_APPFLYER_DEV_KEY";
    AppFlyerAppId = "ENTER_APPFLYERAPPID";
    MaxSdkKey = Pad("ENTER_MAX_SDK_KEY_", 86, '0');
    InterstitialAdUnitId = "0000000000000001";
    RewardedAdUnitId = "0000000000000002";
    RewardedInterstitialAdUnitId.clear();
    BannerAdUnitId = "0000000000000003";
    MRecAdUnitId.clear();
    AppOpenAdUnitId.clear();
    Sources().clear();
}

std::vector<std::string> AppConfig::Load(const std::string& dataDir) {
    std::vector<std::string> problems;
    // The order sets the precedence, since each step overwrites the one before. Starting from the
    // placeholders also means that a second Load keeps nothing from the first. If the file gives a
    // good banner id and the environment a malformed one, the file's id stays and one problem is
    // returned.
    ResetToPlaceholders();
    // An empty directory name skips the file altogether, leaving placeholders and environment.
    if (!dataDir.empty()) LoadFile((std::filesystem::path(dataDir) / "settings.json").string(), problems);
    LoadEnvironment(problems);
    return problems;
}

std::string AppConfig::Describe() {
    std::string out = "deployment settings:";
    auto add = [&](const std::string& name, const std::string& value) {
        // The name must match the key used when the value was stored, or the setting would be
        // shown as a placeholder.
        auto it = Sources().find(name);
        out += " " + name + "=" + sdk::MaskSecret(value) + " (" +
               (it == Sources().end() ? "placeholder" : it->second) + ")";
    };
    for (const Field& f : Fields()) add(f.name, *f.value);
    // The three ids share one source entry, so they are joined and masked as a single value.
    add("AdmobOpenAppIds", AdmobOpenAppIds[0] + AdmobOpenAppIds[1] + AdmobOpenAppIds[2]);
    return out;
}

}  // namespace reefbite

namespace reefbite {
namespace {
// The placeholders are in force from the start of the process, before any settings are read.
const bool placeholdersSet = (AppConfig::ResetToPlaceholders(), true);
}  // namespace
}  // namespace reefbite
