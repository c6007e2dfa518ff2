#pragma once
// What the program around the game provides, where it differs between the desktop and a browser page.
//
// On the desktop (and in node, where the web build's headless runs are checked) the game owns its
// loop, files are files, and work may run on threads. In a browser page the page calls the game once
// per animation frame (no loop may block it), the data folder lives in the browser's storage and is
// copied there after it changes, the page reports when it is hidden, and there are no threads.
// Everything that differs is behind these functions; the rest of the game does not know where it runs.
#include <functional>
#include <string>

namespace engine::Host {

/// True in a browser page: frames are paced by the page and files live in browser storage.
bool InBrowserPage();

/// Runs `frame` until it returns false, then `done`. On the desktop this is a plain loop and returns
/// after `done`. In a browser page each call of `frame` is one animation frame and this returns at
/// once: everything the two functions use must outlive the call (keep it on the heap). There the
/// time each frame takes is kept for the page (`reefbite_page_frame_work`).
void RunLoop(std::function<bool()> frame, std::function<void()> done);

/// Files under the data folder changed (the store saved). In a browser page they are copied to its
/// persistent storage; copies are batched, one at a time. Nothing to do on the desktop.
void FilesChanged();

/// The page was hidden (another tab, the phone locked) or shown again. `handler` is called at once
/// from the page's event, between frames. Only a browser page calls it. One handler; null removes it.
void OnPageHidden(std::function<void(bool hidden)> handler);

/// What the page's scripts may ask of the running game: `answer` gets the page's question (text) and
/// returns JSON. Only a browser page calls it; null removes it.
void OnPageQuery(std::function<std::string(const std::string& question)> answer);

/// A browser page also passes the game what it covers (the notch, the gesture bar:
/// Screen::Current().safeInsets) whenever that changes (`reefbite_page_safe_area`); its script gives the
/// first value on the command line (--safe-area).

/// Runs `work` on a thread of its own and waits for it, as an SDK callback arrives on its own thread;
/// without threads (the browser) it runs here.
void RunOnWorkerAndWait(const std::function<void()>& work);

}  // namespace engine::Host
