#include "app/GameApp.h"

#include <cmath>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Assets.h"
#include "engine/platform/Engine.h"
#include "engine/platform/Network.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/Time.h"

namespace reefbite {

int GameApp::Run(const CommandLine& options, const std::string& argv0) {
    using namespace engine;
    Debug::logEnabled = options.verbose;
    Assets::SetExecutablePath(argv0);
    if (options.seed) Random::InitState(*options.seed);
    Network::reachable = !options.offline;

    std::error_code ec;
    std::filesystem::create_directories(options.dataDir, ec);
    if (ec) {
        std::fprintf(stderr, "reefbite: cannot create the data directory %s: %s\n", options.dataDir.c_str(),
                     ec.message().c_str());
        return 1;
    }
    auto store = KeyValueStore::Open(options.dataDir + "/save.db");
    KeyValueStore::SetCurrent(store.get());

    Engine engine;
    engine.AddFrameEndHook([s = store.get()] { s->Save(); });
    const long long frames =
        options.seconds >= 0 ? static_cast<long long>(std::llround(options.seconds * 60.0)) : -1;
    for (long long f = 0; (frames < 0 || f < frames) && !engine.quitRequested(); ++f) engine.Frame(1.0f / 60.0f);
    engine.Quit();
    KeyValueStore::SetCurrent(nullptr);
    return 0;
}

}  // namespace reefbite
