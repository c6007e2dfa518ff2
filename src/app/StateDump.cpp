/*
 * Collects the game's state, mostly from its singletons, into one JSON object. Build asks one
 * helper per section and adds the frame, clock and scene values itself; Write puts the result into
 * a file. The game manager, the canvas manager, the loading scene and the store may be absent at a
 * given moment, so the helpers check for null and give an empty or null section, or zeros. Keys
 * are read by name elsewhere, as PageQuery does with "enemies" and "player", so renaming one can
 * break its readers.
 */
#include "app/StateDump.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

#include "app/LoadingScene.h"
#include "data/Choices.h"
#include "data/DataGame.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/FollowCamera.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/enemies/DangerMark.h"
#include "game/enemies/Enemy.h"
#include "game/play/GameManager.h"
#include "game/play/LevelBuilder.h"
#include "game/play/LevelManager.h"
#include "game/player/PlayerController.h"
#include "services/ads/FullScreenAds.h"
#include "ui/CanvasManager.h"
#include "ui/RemoteDebugPanel.h"
#include "ui/TutorMainHome.h"
#include "ui/TutorSurvivalMode.h"
#include "ui/Tutorial.h"

namespace reefbite {

using nlohmann::json;

namespace {

json Xy(engine::Vec3 v) {
    return json::array({v.x, v.y});
}

json LevelState(const GameManager* gm) {
    json j = json::object();
    // Without a game manager the object is empty, so a reader must test for a key before using it.
    if (!gm) return j;
    j["objectName"] = gm->level ? gm->level->name : "";
    j["levelNum"] = gm->levelNum;
    j["mode"] = ToString(gm->mode);
    j["miniMode"] = ToString(gm->miniMode);
    j["curLayer"] = gm->curLayer;
    j["enemyCount"] = gm->enemyCount;
    j["enemyMax"] = gm->GetEnemyMax();
    j["isPlay"] = gm->isPlay();
    j["isLose"] = gm->isLose();
    j["isWin"] = gm->isWin();
    j["loseReason"] = std::string(LoseReasonName(gm->loseReason));
    j["levelPearl"] = gm->levelPearl;
    const LevelManager* lm = gm->levelManage;
    j["extraPearl"] = lm ? lm->extraPearl : 0;
    j["currentEnemies"] = lm ? lm->currentEnemies : 0;
    j["targetEnemies"] = lm ? lm->targetEnemies : 0;
    j["currentPoint"] = lm ? lm->currentPoint : 0;
    j["targetPoint"] = lm ? lm->targetPoint : 0;
    j["currentPearl"] = lm ? lm->currentPearl : 0;
    j["targetPearl"] = lm ? lm->targetPearl : 0;
    return j;
}

json PlayerState(const PlayerController* p) {
    // Null rather than an empty object, which is how PageQuery tells that there is no player.
    if (!p) return nullptr;
    return {{"point", p->point},
            {"floatPoint", p->floatPoint},
            {"position", Xy(p->transform().position())},
            {"scale", p->transform().localScale().x},
            {"curScale", p->curScale},
            {"isMove", p->isMove},
            {"isStop", p->isStop},
            {"isRevive", p->isRevive},
            {"shield", p->shield && p->shield->activeSelf()},
            {"curSkinScale", p->curSkinScale},
            {"curEvolve", p->curEvolve},
            {"active", p->gameObject()->activeInHierarchy()},
            {"text", p->GetTextPointText()}};
}

json CameraState(const GameManager* gm) {
    // Two cameras are reported: position and size come from the main camera, followSize and follow
    // from the game manager's virtual camera. A missing main camera gives size 0, a missing
    // virtual camera followSize 0 and follow false.
    const engine::Camera* cam = engine::Camera::main();
    json j = {{"position", Xy(cam ? cam->transform().position() : engine::Vec3{})},
              {"size", cam ? cam->orthographicSize : 0.0f}};
    j["followSize"] = gm && gm->virtualCamera ? gm->virtualCamera->orthographicSize : 0.0f;
    j["follow"] = gm && gm->virtualCamera && gm->virtualCamera->gameObject()->activeInHierarchy();
    return j;
}

/// Whether the fish carries the mark of a fish that can eat the player.
bool IsMarkedDanger(const Enemy& e) {
    // A fish with no object of that name, or with one that has no DangerMark component, counts as
    // unmarked.
    const engine::GameObject* g = e.gameObject()->Find("DangerMark");
    const DangerMark* mark = g ? g->GetComponent<DangerMark>() : nullptr;
    return mark && mark->IsShown();
}

json EnemiesState(const GameManager* gm) {
    json list = json::array();
    if (!gm || !gm->level) return list;
    // Entries are not filtered by "active", so the list's length is not the number of fish on
    // show. PageQuery's viewport points follow this order.
    for (const Enemy* e : gm->level->GetComponentsInChildren<Enemy>(true)) {
        const LevelEntity* entity = e->GetComponent<LevelEntity>();
        // A fish without a LevelEntity gets an empty id. A script's tapObject looks for that
        // component too, so it cannot reach such a fish.
        list.push_back({{"id", entity ? entity->id : ""},
                        {"active", e->gameObject()->activeInHierarchy()},
                        {"point", e->point},
                        {"position", Xy(e->transform().position())},
                        {"layer", e->layer},
                        {"curSkinScale", e->curSkinScale},
                        {"scale", e->transform().localScale().x},
                        {"role", ToString(e->role)},
                        {"danger", IsMarkedDanger(*e)}});
    }
    return list;
}

json ScreensState(const CanvasManager* ui) {
    if (!ui) return json::object();
    return {{"mainHome", ui->mainHome()},
            {"dialogWin", ui->dialogWin()},
            {"dialogLose", ui->dialogLose()},
            {"dialogShop", ui->dialogShop()},
            {"dialogSetting", ui->dialogSetting()},
            {"dialogNoInternet", ui->dialogNoInternet()},
            {"loadingAds", ui->loadingAds()},
            {"levelStats", ui->levelStats()},
            {"hunger", ui->hunger()},
            {"vision", ui->vision()},
            {"killBoss", ui->killBoss()},
            {"winPanel", ui->winPanel()},
            {"pearlPanel", ui->pearlPanel()},
            {"fishMasked", ui->fishMasked()},
            {"levelBar", ui->levelBar()},
            {"hungerBar", ui->hungerBarShown()}};
}

/// Every label on show that is not listed under its field name already, by its object's name (the
/// first of a name wins).
void AddShownLabels(json& texts) {
    const engine::Scene* scene = engine::Scene::Current();
    if (!scene) return;
    for (engine::GameObject* root : scene->roots())
        for (const engine::ui::Text* label : root->GetComponentsInChildren<engine::ui::Text>()) {
            if (!label->isActiveAndEnabled() || label->text.empty()) continue;
            const std::string& name = label->gameObject()->name;
            if (!texts.contains(name)) texts[name] = label->text;
        }
}

json LoadingState() {
    const LoadingScene* loading = LoadingScene::instance;
    // Null tells a reader that no loading scene is registered, which differs from one whose bar is
    // still at 0.
    if (!loading) return nullptr;
    // The bar runs from 0 to 100 while time counts seconds towards 3.1, so the two are on
    // different scales. "activated" says that the game scene is allowed to take over, not that it
    // has.
    return {{"bar", loading->loadingBar ? loading->loadingBar->value() : 0.0f},
            {"time", loading->time},
            {"count", loading->count},
            {"activated", loading->operation && loading->operation->allowSceneActivation},
            {"fish", loading->fishParent ? loading->fishParent->childCount() : 0}};
}

json TextsOf(const CanvasManager* ui);

json TextsState(const CanvasManager* ui) {
    // The named fields go in first because AddShownLabels skips a name that is already a key. With
    // no canvas manager the object starts empty and holds shown labels only.
    json j = TextsOf(ui);
    AddShownLabels(j);
    return j;
}

json TextsOf(const CanvasManager* ui) {
    if (!ui) return json::object();
    return {{"txtLevel", ui->txtLevel()},
            {"textCurrentEnemies", ui->textCurrentEnemies()},
            {"textCurrentPoint", ui->textCurrentPoint()},
            {"textCurrentPearl", ui->textCurrentPearl()},
            {"textPearl", ui->textPearl()},
            {"textCustomLevel", ui->txtCustomText()},
            {"levelSkinProgress", ui->levelSkinProgress()},
            {"curLevelSkin", ui->curLevelSkin()},
            {"txtAdsPearl", ui->txtAdsPearl()},
            {"txtAddPearl", ui->txtAddPearl()},
            {"txtLoseReason", ui->txtLoseReason()}};
}

json StoreState() {
    json j = json::object();
    const engine::KeyValueStore* store = engine::KeyValueStore::Current();
    if (!store) return j;
    for (const std::string& key : store->Keys()) {
        // The stored type picks the getter; types other than float and string are read as
        // integers.
        switch (store->TypeOf(key)) {
            case engine::KeyValueType::Float:
                j[key] = store->GetFloat(key);
                break;
            case engine::KeyValueType::String:
                j[key] = store->GetString(key);
                break;
            default:
                j[key] = store->GetInt(key);
                break;
        }
    }
    return j;
}

}  // namespace

json StateDump::Build(long long frame, const json* extra) {
    const GameManager* gm = GameManager::instance;
    const CanvasManager* ui = CanvasManager::instance;
    json j;
    j["frame"] = frame;
    // Run time at 60 frames a second, the same clock ScriptRunner uses: frame 90 gives 1.5. It
    // follows the frame number alone, whatever timeScale is.
    j["time"] = static_cast<double>(frame) / 60.0;
    j["timeScale"] = engine::Time::Current().timeScale;
    // Scaled seconds since start: stands still while the game is paused.
    j["gameTime"] = engine::Time::Current().time;
    j["fixedDeltaTime"] = engine::Time::Current().fixedDeltaTime;
    const engine::SceneManager* scenes = engine::SceneManager::Current();
    j["scene"] = scenes ? scenes->GetActiveScene().name : "";
    j["loading"] = LoadingState();
    // Only Testing is written as survival; any other mode is written as normal.
    j["gameMode"] = DataGame::GetGameMode() == GameMode::Testing ? "survival" : "normal";
    // The key exists only when true, so a reader must treat its absence as false.
    if (Choices::IsGentlePlay()) j["gentle"] = true;
    j["level"] = LevelState(gm);
    j["player"] = PlayerState(gm ? gm->player : nullptr);
    j["camera"] = CameraState(gm);
    j["enemies"] = EnemiesState(gm);
    j["screens"] = ScreensState(ui);
    // These keys are added after ScreensState, as assigning its result replaces the whole
    // "screens" object.
    j["screens"]["tutorial"] = ui && ui->tutorial() && ui->tutorial()->IsShown();
    j["screens"]["tutorialHand"] =
        ui && ui->tutorial() && ui->tutorial()->hand && ui->tutorial()->hand->activeInHierarchy();
    j["screens"]["tutorMainHome"] = TutorMainHome::instace && TutorMainHome::instace->IsShown();
    j["screens"]["tutorSurvivalMode"] = TutorSurvivalMode::instace && TutorSurvivalMode::instace->IsShown();
    j["screens"]["fullScreenAd"] = FullScreenAds::Showing();
    j["screens"]["remoteDebug"] = RemoteDebugPanel::instance && RemoteDebugPanel::instance->IsShown();
    j["screens"]["loadingScreen"] = LoadingScene::instance && LoadingScene::instance->loadingScreen &&
                                    LoadingScene::instance->loadingScreen->activeInHierarchy();
    j["texts"] = TextsState(ui);
    j["store"] = StoreState();
    // Merged last, so an extra key replaces a section of the same name whole: {"level": 3} would
    // drop the level object. An extra that is not an object is ignored.
    if (extra && extra->is_object())
        for (const auto& [key, value] : extra->items()) j[key] = value;
    return j;
}

bool StateDump::Write(const std::string& path, long long frame, std::string& error, const json* extra) {
    // Opened before Build runs, so a path that cannot be opened costs no dump; an existing file is
    // emptied.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    if (!out) {
        error = "cannot write the state dump " + path + ": " + std::strerror(errno);
        return false;
    }
    out << Build(frame, extra).dump(2) << '\n';
    // Buffered text may not have reached the file yet; flushing makes a late write error show in
    // the stream before the check below.
    out.flush();
    if (!out) {
        error = "cannot write the state dump " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace reefbite
