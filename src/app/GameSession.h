#pragma once
// The game's scenes for one command line: the loading scene (build index 0) and the game scene (1),
// built in code: the saved progress, the catalogue, the camera and its follow camera, the UI and audio
// controllers and the play controller, which builds the level on the first frame. It also runs the
// --script events before each frame and writes the --dump at the end. The app owns the engine and the
// frame loop:
//
//   GameSession session;
//   if (!session.Prepare(engine, options)) { print session.error(); exit 2; }
//   Services::Start(...);                       // before any scene
//   session.AddScenes(engine);
//   engine.scenes().LoadScene(GameSession::OpensOnLoading(options) ? LOADING_SCENE : GAME_SCENE);
//   for (frame = 0; ...; ++frame) { session.BeforeFrame(frame); engine.Frame(1 / 60.f); }
//   session.Finish();
//
// Tests call Build(), which does all three and opens the game scene at once.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"
#include "app/ScriptRunner.h"
#include "game/play/LevelData.h"

namespace engine {
class Engine;
class GameObject;
}  // namespace engine

namespace reefbite {

class GameManager;
namespace bot {
class AutoPlayer;
}

class GameSession {
public:
    static constexpr int LOADING_SCENE = 0;
    static constexpr int GAME_SCENE = 1;

    /// Reads and checks the files the command line names. False on a bad level file or script
    /// (`error()` says which file, where and what); the app then exits with 2. Builds nothing.
    bool Prepare(engine::Engine& engine, const CommandLine& options);
    /// Lists the loading and the game scene in the engine's build list (once).
    void AddScenes(engine::Engine& engine);
    /// Whether a run with these options opens on the loading scene: a windowed start that does not ask
    /// for a level, or --loading.
    static bool OpensOnLoading(const CommandLine& options);

    /// Prepare, AddScenes and the game scene loaded at once.
    bool Build(engine::Engine& engine, const CommandLine& options);
    /// The same, playing `level` in place of the catalogue's level, as --level-file does with a file
    /// already read (tests build their worlds this way).
    bool Build(engine::Engine& engine, const CommandLine& options, const LevelData& level);
    /// Applies the script events due before frame `frameIndex` (0 for the first frame).
    void BeforeFrame(long long frameIndex);
    /// True when the script takes a picture of the frame `frameIndex` draws (see BeforeFrame).
    bool PictureDueAfter(long long frameIndex) const { return script_.PictureDueAfter(frameIndex); }
    /// Writes the --dump file, if one was asked for; false when it cannot be written.
    bool Finish();

    /// Renders a PNG of the current frame; the app sets it before the first frame (script screenshots).
    void SetScreenshot(std::function<bool(const std::string& path)> fn) {
        script_.screenshot = std::move(fn);
    }
    void SetButtonPresser(std::function<bool(const std::string& name)> fn) {
        script_.pressButton = std::move(fn);
    }

    /// With --autoplay, headless: the level has been won or lost long enough to stop the run.
    bool AutoplayDone() const;
    /// The autoplay bot, with --autoplay.
    bot::AutoPlayer* autoplay() const { return autoplay_.get(); }

    GameSession();
    ~GameSession();

    const std::string& error() const { return error_; }
    ScriptRunner& script() { return script_; }
    /// The number of frames BeforeFrame has seen.
    long long frame() const { return frame_; }

private:
    bool PrepareWith(const CommandLine& options, std::optional<LevelData> levelFile);
    void BuildGameScene(engine::Engine& engine);
    /// Writes the state dump of `frame` to `path`, with the autoplay bot's account when it plays.
    bool WriteDump(const std::string& path, long long frame, std::string& error) const;

    CommandLine options_;
    std::optional<LevelData> levelFile_;
    ScriptRunner script_;
    std::string dumpPath_;
    std::string error_;
    long long frame_ = 0;
    bool headless_ = false;
    std::unique_ptr<bot::AutoPlayer> autoplay_;
};

}  // namespace reefbite
