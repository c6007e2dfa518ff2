/*
 * Runs the frame loop and links the program to whatever hosts it, with one implementation for
 * Emscripten and one for native builds. RunLoop calls the frame function until it returns false,
 * then calls done once. In a browser page the browser calls each frame, so the loop's state sits
 * in a global between calls; elsewhere the loop simply blocks. Exported C functions let the page
 * reach the two registered handlers.
 */
#include "engine/platform/Host.h"

#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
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

void BrowserFrame() {
    if (!gLoop || gLoop->frame()) return;
    emscripten_cancel_main_loop();
    BrowserLoop* loop = gLoop;
    // Cleared before done runs, so a loop started from inside done is neither overwritten nor
    // deleted here.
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
