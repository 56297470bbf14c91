#ifdef __EMSCRIPTEN__
#include "platform/device/browser.h"

#include <emscripten.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <utility>

namespace browser {

// The JavaScript in EM_JS and EM_ASM is not C++: clang-format would split its arrows (=>) and
// strict comparisons (===), which the browser build's JavaScript then fails to parse.
// clang-format off

void PersistData() {
    // The page's side (web/lifecycle.js) knows whether this tab is the writer and what is stored.
    EM_ASM({
        if (Module.dressupPersist) Module.dressupPersist('commit');
    });
}

namespace {
// Reads the file out of the page's file system and hands it on; 0 when it is not there. A share
// the player cancels stays cancelled; one the browser refuses falls back to the download.
// (No comments inside: the body reaches the page as one line.)
EM_JS(int, OfferFile, (const char* path, const char* name, const char* mime, const char* text, int share), {
    const p = UTF8ToString(path), n = UTF8ToString(name), t = UTF8ToString(mime), msg = UTF8ToString(text);
    let bytes;
    try {
        bytes = FS.readFile(p);
    } catch (e) {
        console.error('dressup: cannot read ' + p + ': ' + e);
        return 0;
    }
    const download = () => {
        const url = URL.createObjectURL(new Blob([bytes], {type: t}));
        const a = document.createElement('a');
        a.href = url;
        a.download = n;
        document.body.appendChild(a);
        a.click();
        a.remove();
        setTimeout(() => URL.revokeObjectURL(url), 60000);
        (Module.dressupOffered = Module.dressupOffered || []).push({name: n, how: 'download'});
    };
    if (share && typeof File === 'function' && navigator.canShare) {
        const file = new File([bytes], n, {type: t});
        if (navigator.canShare({files: [file]})) {
            (Module.dressupOffered = Module.dressupOffered || []).push({name: n, how: 'share'});
            navigator.share({files: [file], text: msg}).catch((e) => {
                if (e && e.name !== 'AbortError') download();
            });
            return 1;
        }
    }
    download();
    return 1;
});

// What the browser is told the file is.
const char* MimeTypeOf(const std::string& path) {
    const std::string ext = std::filesystem::path(path).extension().string();
    if (ext == ".png") return "image/png";
    if (ext == ".jpg" || ext == ".jpeg") return "image/jpeg";
    return "application/octet-stream";
}
}  // namespace

bool DownloadFile(const std::string& path, const std::string& name) {
    return OfferFile(path.c_str(), name.c_str(), MimeTypeOf(path), "", 0) != 0;
}

bool ShareFile(const std::string& path, const std::string& name, const std::string& text) {
    return OfferFile(path.c_str(), name.c_str(), MimeTypeOf(path), text.c_str(), 1) != 0;
}

namespace {
struct Loop {
    std::function<std::optional<int>()> frame;
};
Loop* g_loop = nullptr;

void OneFrame(void*) {
    std::optional<int> rc;
    // An escaping exception would end the desktop game; here it would leave a frozen page with
    // only a number in the console. Name it and stop as the desktop does.
    try {
        rc = g_loop->frame();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "dressup: a frame failed: %s\n", e.what());
        rc = 1;
    } catch (...) {
        std::fprintf(stderr, "dressup: a frame failed with an exception of unknown type\n");
        rc = 1;
    }
    if (!rc) return;
    emscripten_cancel_main_loop();
    std::printf("dressup: finished with status %d\n", *rc);
    std::fflush(stdout);
    EM_ASM({ Module.dressupExit = $0; if (Module.onDressupExit) Module.onDressupExit($0); }, *rc);
}
}  // namespace

void RunFrames(std::function<std::optional<int>()> frame, bool unpaced) {
    g_loop = new Loop{std::move(frame)};  // lives as long as the page
    EM_ASM({ Module.dressupLooping = true; });
    emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 0);
    // setTimeout(0), not setImmediate: the page (and a test driving it) still gets its turns.
    if (unpaced) emscripten_set_main_loop_timing(EM_TIMING_SETTIMEOUT, 0);
    // Leaves main without unwinding it: what main built stays alive for the frames.
    emscripten_exit_with_live_runtime();
    __builtin_unreachable();
}

namespace {
Inspector* g_inspector = nullptr;
std::string g_answer;  // the last answer handed to the page, alive until the next question
}  // namespace

void SetInspector(Inspector inspector) {
    delete g_inspector;
    g_inspector = new Inspector(std::move(inspector));
}

extern "C" {
// Module._dressup_locate(namePtr, xyPtr): 1 with the point written as two floats, 0 if not there.
EMSCRIPTEN_KEEPALIVE int dressup_locate(const char* name, float* xy) {
    if (!g_inspector || !g_inspector->locate) return 0;
    const auto p = g_inspector->locate(name);
    if (!p) return 0;
    xy[0] = p->first;
    xy[1] = p->second;
    return 1;
}
// Module._dressup_dump(): the state dump as UTF-8 JSON, valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* dressup_dump() {
    g_answer = g_inspector && g_inspector->dump ? g_inspector->dump() : "{}";
    return g_answer.c_str();
}
}

void ReportLocale(const std::string& code) {
    EM_ASM({ Module.dressupLocale = UTF8ToString($0); }, code.c_str());
}

void OpenLink(const std::string& url) {
    EM_ASM({
        const u = UTF8ToString($0);
        (Module.dressupOpenedLinks = Module.dressupOpenedLinks || []).push(u);
        window.open(u, '_blank', 'noopener,noreferrer');
    }, url.c_str());
}

namespace {
std::function<void(bool)>* g_online = nullptr;
std::function<void(const Viewport&)>* g_viewport = nullptr;

// Keeps `f` as the one handler (or none), deleting the previous one.
template <class F>
void Keep(F*& slot, F f) {
    delete slot;
    slot = f ? new F(std::move(f)) : nullptr;
}
}  // namespace

extern "C" {
// Module._dressup_online(online): the page's online and offline events.
EMSCRIPTEN_KEEPALIVE void dressup_online(int online) {
    if (g_online) (*g_online)(online != 0);
}
// Module._dressup_viewport(...): the page's resize, rotation and visual-viewport events.
EMSCRIPTEN_KEEPALIVE void dressup_viewport(float width, float height, float ratio, float top, float bottom) {
    if (g_viewport) (*g_viewport)(Viewport{width, height, ratio, top, bottom});
}
}

void FollowOnlineState(std::function<void(bool online)> changed) {
    Keep(g_online, std::move(changed));
    if (!g_online) return;
    EM_ASM({
        if (!Module.dressupFollowsOnline) {
            Module.dressupFollowsOnline = true;
            const tell = () => Module._dressup_online(navigator.onLine ? 1 : 0);
            addEventListener('online', tell);
            addEventListener('offline', tell);
        }
        Module._dressup_online(navigator.onLine ? 1 : 0);
    });
}

void FollowViewport(std::function<void(const Viewport&)> changed) {
    Keep(g_viewport, std::move(changed));
    if (!g_viewport) return;
    // The page measures (web/page.js): it calls back now and on every change.
    EM_ASM({
        if (Module.dressupFollowViewport) Module.dressupFollowViewport();
    });
}

void ReportFrame(int frame, const std::string& scene) {
    EM_ASM({
        Module.dressupFrames = $0;
        const s = UTF8ToString($1);
        if (Module.dressupScene !== s) {
            Module.dressupScene = s;
            (Module.dressupScenes = Module.dressupScenes || []).push({scene: s, frame: $0, at: performance.now()});
        }
    }, frame, scene.c_str());
}

// clang-format on
}  // namespace browser
#endif
