#pragma once

namespace tarnwick::shell {

// What Chromium must know before the application object exists, for both programs:
// - its renderer keeps its full speed when the page is hidden (a headless run, a window in the
//   tray): a background renderer is niced and throttled, and on a busy machine it then answers
//   so late that a run stalls;
// - its sandbox cannot start for root, so it is switched off there.
// Returns true when the program runs as root (the sandbox is off): the caller tells the user.
bool prepareBrowserEngine();

// What makes a headless run's browser lighter than the window's, for Chromium before the
// application object exists (after prepareBrowserEngine):
// - one renderer process for all its pages: they are the engines' result pages, loaded one at a
//   time per engine, not a person's browsing, and a renderer for each engine's site costs more
//   than a hundred megabytes;
// - Chromium's low-memory settings (a smaller JavaScript heap, collected sooner; smaller caches):
//   measured on 1 MB result pages, they halve the time the renderer takes to give a page's text,
//   and on a run of 100 pages they take a fifth off the peak memory;
// - where the sandbox is off anyway (prepareBrowserEngine switched it off), the renderer starts
//   directly, without the two zygote processes that would otherwise stay for the whole run.
void lightenHeadlessBrowser();

// The warning for a program that runs as root, in English (standard error).
inline constexpr const char* kRootWarning =
    "running as root: the browser's sandbox is off; run Tarnwick as a normal user to keep it on";

} // namespace tarnwick::shell
