#include "engine/platform/Host.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include <cstdio>
#include <vector>

#include "engine/render/Screen.h"
#else
#include <thread>
#endif

namespace engine::Host {
namespace {
std::function<void(bool)> gPageHidden;
std::function<std::string(const std::string&)> gPageQuery;
}  // namespace

#ifdef __EMSCRIPTEN__
namespace {
struct BrowserLoop {
    std::function<bool()> frame;
    std::function<void()> done;
};
BrowserLoop* gLoop = nullptr;
// How long each frame's own work took (milliseconds), until the page asks; a page that never asks
// keeps the latest few minutes.
std::vector<float> gFrameWork;
constexpr size_t FRAME_WORK_KEPT = 60 * 600;

void BrowserFrame() {
    if (!gLoop) return;
    const double start = emscripten_get_now();
    const bool more = gLoop->frame();
    if (gFrameWork.size() >= FRAME_WORK_KEPT)
        gFrameWork.erase(gFrameWork.begin(), gFrameWork.begin() + FRAME_WORK_KEPT / 2);
    gFrameWork.push_back(static_cast<float>(emscripten_get_now() - start));
    if (more) return;
    emscripten_cancel_main_loop();
    BrowserLoop* loop = gLoop;
    gLoop = nullptr;
    loop->done();
    delete loop;
}
}  // namespace

bool InBrowserPage() {
    return EM_ASM_INT({ return typeof window == 'object' && typeof document == 'object' ? 1 : 0; }) != 0;
}

void RunLoop(std::function<bool()> frame, std::function<void()> done) {
    if (!InBrowserPage()) {
        while (frame()) {
        }
        done();
        return;
    }
    // The final 0 below makes emscripten_set_main_loop return at once, so RunLoop returns before
    // the loop ends. The callbacks therefore live on the heap and must not refer to the caller's
    // locals.
    gLoop = new BrowserLoop{std::move(frame), std::move(done)};
    // 0 frames per second: the browser's animation frames (the display's rate, none while hidden).
    emscripten_set_main_loop(BrowserFrame, 0, 0);
}

void FilesChanged() {
    // The page's script (web/pre.js) copies the data folder to IndexedDB, one copy at a time.
    EM_ASM({
        if (Module.reefbiteFilesChanged) Module.reefbiteFilesChanged();
    });
}

void RunOnWorkerAndWait(const std::function<void()>& work) {
    // Runs on the calling thread, which is held until the work ends.
    work();
}

extern "C" EMSCRIPTEN_KEEPALIVE void reefbite_page_hidden(int hidden) {
    if (gPageHidden) gPageHidden(hidden != 0);
}

// The page's covered edges (env(safe-area-inset-*)) in the canvas's pixels, whenever they change.
extern "C" EMSCRIPTEN_KEEPALIVE void reefbite_page_safe_area(float top, float bottom, float left,
                                                             float right) {
    Screen::Current().safeInsets = {top, bottom, left, right};
}

// The frame work measured since the last call, as a JSON list of milliseconds; valid until the next call.
extern "C" EMSCRIPTEN_KEEPALIVE const char* reefbite_page_frame_work() {
    static std::string answer;
    answer = "[";
    char number[32];
    for (size_t i = 0; i < gFrameWork.size(); ++i) {
        std::snprintf(number, sizeof number, "%s%.3f", i ? "," : "", gFrameWork[i]);
        answer += number;
    }
    answer += "]";
    gFrameWork.clear();
    return answer.c_str();
}

// The answer stays valid until the next question.
extern "C" EMSCRIPTEN_KEEPALIVE const char* reefbite_page_query(const char* question) {
    static std::string answer;
    answer = gPageQuery ? gPageQuery(question ? question : "") : "null";
    return answer.c_str();
}
#else
bool InBrowserPage() {
    return false;
}

void RunLoop(std::function<bool()> frame, std::function<void()> done) {
    while (frame()) {
    }
    done();
}

void FilesChanged() {}

void RunOnWorkerAndWait(const std::function<void()>& work) {
    // An exception that escapes the work ends the program, as it does for any std::thread.
    std::thread worker(work);
    worker.join();
}
#endif

void OnPageHidden(std::function<void(bool hidden)> handler) {
    gPageHidden = std::move(handler);
}

void OnPageQuery(std::function<std::string(const std::string& question)> answer) {
    gPageQuery = std::move(answer);
}

}  // namespace engine::Host
