#include "shell/browser/BrowserEngine.h"

#include <QByteArray>
#include <QCoreApplication>
#include <unistd.h>

namespace tarnwick::shell {

namespace {

const char* const kFullSpeedFlags =
    "--disable-renderer-backgrounding --disable-background-timer-throttling --disable-backgrounding-occluded-windows";

void addChromiumFlags(const char* flags) {
    QByteArray all = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
    if (!all.isEmpty()) {
        all += ' ';
    }
    all += flags;
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS", all);
}

const char* const kOneRendererFlags = "--renderer-process-limit=1 --disable-site-isolation-trials";

// Chromium's settings for machines short of memory: a smaller JavaScript heap, collected sooner,
// and smaller caches. A result page is read once and left, so a headless run loses nothing by them.
const char* const kLowMemoryFlag = "--enable-low-end-device-mode";

// Chromium refuses to start without its zygote while the sandbox is on.
const char* const kNoZygoteFlag = "--no-zygote";

} // namespace

void lightenHeadlessBrowser() {
    addChromiumFlags(kOneRendererFlags);
    addChromiumFlags(kLowMemoryFlag);
    if (qgetenv("QTWEBENGINE_DISABLE_SANDBOX") == "1") {
        addChromiumFlags(kNoZygoteFlag);
    }
}

bool prepareBrowserEngine() {
    addChromiumFlags(kFullSpeedFlags);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() != 0) {
        return false;
    }
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX")) {
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    }
    return true;
}

} // namespace tarnwick::shell
