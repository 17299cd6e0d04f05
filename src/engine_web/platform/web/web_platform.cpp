/*
 * Ties the page's canvas to the game: browser callbacks turn mouse, touch, focus, resize and
 * visibility changes into PlatformEvents, which wait in events_ until PollEvents hands them over.
 * Create works in a fixed order: canvas size, WebGL context, renderer, text, then the listeners,
 * which hold a raw pointer to the platform. fitCanvas is where the canvas's CSS size and pixel
 * size change together, and ToOutput maps pointer positions with the pair it stored last.
 */
#include "platform/web/web_platform.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "platform/audio/audio_device.h"
#include "platform/input/pointer_mapping.h"
#include "platform/log/log.h"
#include "platform/time/clock.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_renderer.h"
#include "platform/web/web_text.h"

namespace zv {

namespace {

// onMouse measures Module.canvas while the listeners and the sizing use this selector, so both
// have to mean the same element.
constexpr const char* kCanvas = "#canvas";

WebPlatform* self(void* user) {
    return static_cast<WebPlatform*>(user);
}

// Buttons other than the main one are dropped on press and release, while moves pass whatever
// their button field says. Only a press returns EM_TRUE, which stops the browser's default action
// for it.
EM_BOOL onMouse(int type, const EmscriptenMouseEvent* e, void* user) {
    if (e->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE) return EM_FALSE;
    PlatformEventType t = type == EMSCRIPTEN_EVENT_MOUSEDOWN ? PlatformEventType::PointerDown
                          : type == EMSCRIPTEN_EVENT_MOUSEUP ? PlatformEventType::PointerUp
                                                             : PlatformEventType::PointerMove;
    // Positions relative to the canvas's corner, whatever element the event came from.
    double left = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().left; });
    double top = EM_ASM_DOUBLE({ return Module.canvas.getBoundingClientRect().top; });
    // clientX and clientY count from the viewport's corner: with the canvas's left edge at 300, a
    // clientX of 450 becomes 150. Moves and releases are heard on the whole window, so the result
    // can be negative or lie past the canvas's size.
    Vec2 css{static_cast<float>(e->clientX - left), static_cast<float>(e->clientY - top)};
    self(user)->Push({t, PointerSource::Mouse, self(user)->ToOutput(css)});
    return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
}

// Follows one finger by its identifier. If finger 5 lands and then finger 7, the second is
// ignored; when 5 lifts, 7 does not take over, because it takes a touchstart to claim the pointer.
EM_BOOL onTouch(int type, const EmscriptenTouchEvent* e, void* user) {
    WebPlatform* p = self(user);
    for (int i = 0; i < e->numTouches; ++i) {
        const EmscriptenTouchPoint& t = e->touches[i];
        // The event also lists fingers that did not change. The kind comes from the event as a
        // whole, so without this test a second finger lifting would release the first one too.
        if (!t.isChanged) continue;
        // The first finger down is the primary pointer until it lifts, as on the desktop.
        bool down = type == EMSCRIPTEN_EVENT_TOUCHSTART;
        bool up = type == EMSCRIPTEN_EVENT_TOUCHEND || type == EMSCRIPTEN_EVENT_TOUCHCANCEL;
        if (down) {
            if (p->touchHeld) continue;
            p->touchHeld = true;
            p->fingerId = t.identifier;
        } else if (!p->touchHeld || t.identifier != p->fingerId) {
            continue;
        }
        if (up) p->touchHeld = false;
        PlatformEventType kind = down ? PlatformEventType::PointerDown
                                 : up ? PlatformEventType::PointerUp
                                      : PlatformEventType::PointerMove;
        // targetX and targetY are already relative to the canvas the listener sits on, so no
        // corner is subtracted as in onMouse.
        Vec2 css{static_cast<float>(t.targetX), static_cast<float>(t.targetY)};
        p->Push({kind, PointerSource::Touch, p->ToOutput(css)});
    }
    return EM_TRUE;  // no emulated mouse events after a touch
}

EM_BOOL onResize(int, const EmscriptenUiEvent*, void* user) {
    self(user)->OnPageResized();
    return EM_FALSE;
}

EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* e, void* user) {
    self(user)->OnVisibility(e->hidden != 0);
    return EM_FALSE;
}

EM_BOOL onFocus(int type, const EmscriptenFocusEvent*, void* user) {
    self(user)->Push(
        {type == EMSCRIPTEN_EVENT_FOCUS ? PlatformEventType::FocusGained : PlatformEventType::FocusLost,
         PointerSource::None,
         {}});
    return EM_FALSE;
}

Vec2 pageSize() {
    double w = EM_ASM_DOUBLE({ return window.innerWidth; });
    double h = EM_ASM_DOUBLE({ return window.innerHeight; });
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace

std::unique_ptr<IPlatform> CreatePlatform(const PlatformConfig& config) {
    return WebPlatform::Create(config);
}

// Starts from the full page height and shrinks to the page width if that is too wide. A 1280x720
// page is wider than 540, so it gets 3:4 and 540x720. A 400x800 page is narrower than 600, so it
// gets 9:16: 450x800 does not fit, which leaves 400x711 after rounding down. An empty page gives
// {0, 0}, which fitCanvas replaces with the configured size.
Vec2 CanvasShapeIn(Vec2 page) {
    if (page.x <= 0 || page.y <= 0) return {0, 0};
    float aspect = page.x >= page.y * 3 / 4 ? 3.f / 4 : 9.f / 16;
    Vec2 size{page.y * aspect, page.y};
    if (size.x > page.x) size = {page.x, page.x / aspect};
    return {std::floor(size.x), std::floor(size.y)};
}

std::unique_ptr<WebPlatform> WebPlatform::Create(const PlatformConfig& config) {
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<WebPlatform> p(new WebPlatform());
    p->config_ = config;
    // A run with a given shape (a script, --window) keeps it; a player's page decides.
    if (config.headless)
        p->fixedSize_ = {static_cast<float>(config.width), static_cast<float>(config.height)};
    // Needs config_ and fixedSize_, and comes before the context so that the drawing buffer starts
    // at the right size. It also queues the first Resized event.
    p->fitCanvas(pageSize());

    EmscriptenWebGLContextAttributes attrs;
    emscripten_webgl_init_context_attributes(&attrs);
    // An opaque canvas: the alpha left in the frame by blending does not let the page show
    // through. Depth and stencil are left out because the renderer draws in list order without
    // either.
    attrs.alpha = EM_FALSE;
    attrs.antialias = EM_FALSE;
    attrs.depth = EM_FALSE;
    attrs.stencil = EM_FALSE;
    attrs.premultipliedAlpha = EM_FALSE;
    // Screenshots read the frame after it was drawn, also from a script that runs many frames at once.
    attrs.preserveDrawingBuffer = EM_TRUE;
    // The renderer's shaders are written in GLSL ES 3.00, which WebGL 1 does not accept.
    attrs.majorVersion = 2;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = emscripten_webgl_create_context(kCanvas, &attrs);
    if (gl <= 0) {
        Log::Error("VIDEO: cannot create a WebGL 2 context on the page (" + std::to_string(gl) + ")");
        return nullptr;
    }
    // WebRenderer::Create issues GL calls at once, so the context must be current first. If it
    // fails, its half-built renderer destroys the context on the way out.
    emscripten_webgl_make_context_current(gl);
    p->renderer_ = WebRenderer::Create(gl);
    if (!p->renderer_) return nullptr;
    // Script runs wait for a page their frame draws (their frames must come out the same
    // every run); a player's frames draw what is ready.
    p->renderer_->pages().SetWaitOnUse(config.headless);
    p->text_ = std::make_unique<WebTextRasterizer>(config.fontDir);

    // The listeners keep this address, which stays valid when the unique_ptr is returned; the
    // destructor removes them. They are added last so that a failed Create leaves none behind.
    // Move and release listen on the window, so a drag that leaves the canvas still ends.
    WebPlatform* raw = p.get();
    emscripten_set_mousedown_callback(kCanvas, raw, EM_TRUE, onMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, raw, EM_TRUE, onMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, raw, EM_TRUE, onMouse);
    emscripten_set_touchstart_callback(kCanvas, raw, EM_TRUE, onTouch);
    emscripten_set_touchmove_callback(kCanvas, raw, EM_TRUE, onTouch);
    emscripten_set_touchend_callback(kCanvas, raw, EM_TRUE, onTouch);
    emscripten_set_touchcancel_callback(kCanvas, raw, EM_TRUE, onTouch);
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, raw, EM_FALSE, onResize);
    emscripten_set_visibilitychange_callback(raw, EM_FALSE, onVisibility);
    emscripten_set_focus_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, raw, EM_FALSE, onFocus);
    emscripten_set_blur_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, raw, EM_FALSE, onFocus);
    Vec2 d = p->drawableSize();
    Log::Message("VIDEO: " + std::string(config.headless ? "headless " : "") + p->renderer_->name() +
                 " renderer, " + std::to_string(static_cast<int>(d.x)) + "x" +
                 std::to_string(static_cast<int>(d.y)) + " pixels");
    return p;
}

WebPlatform::~WebPlatform() {
    // Must happen while the object is whole: a later event would reach a dead pointer. It clears
    // every listener set through Emscripten's HTML5 calls, not just the ones from Create.
    emscripten_html5_remove_all_event_listeners();
}

// The fixed size wins, then the shape that fits the page, then the configured size. At a density
// of 1.5 a 540x720 CSS canvas gets 810x1080 pixels.
void WebPlatform::fitCanvas(Vec2 page) {
    Vec2 css = fixedSize_.x > 0 ? fixedSize_ : CanvasShapeIn(page);
    if (css.x <= 0 || css.y <= 0)
        css = {static_cast<float>(config_.width), static_cast<float>(config_.height)};
    // A fixed shape is drawn at its own pixels (as the desktop's headless window is).
    double density = fixedSize_.x > 0 ? 1.0 : emscripten_get_device_pixel_ratio();
    Vec2 px{static_cast<float>(std::lround(css.x * density)),
            static_cast<float>(std::lround(css.y * density))};
    // Setting a canvas's size clears it even when the size is the same, so an unchanged size must
    // stop here. It also keeps needless Resized events out of the queue.
    if (css == cssSize_ && px == pixelSize_) return;
    cssSize_ = css;
    pixelSize_ = px;
    emscripten_set_canvas_element_size(kCanvas, static_cast<int>(px.x), static_cast<int>(px.y));
    emscripten_set_element_css_size(kCanvas, css.x, css.y);
    events_.push_back({PlatformEventType::Resized, PointerSource::None, px});
}

void WebPlatform::OnPageResized() {
    fitCanvas(pageSize());
}

// A width of 0 or less hands the shape back to the page, since fitCanvas tests fixedSize_.x.
void WebPlatform::SetWindowSize(int width, int height) {
    fixedSize_ = {static_cast<float>(width), static_cast<float>(height)};
    fitCanvas(pageSize());
}

// Repeated reports of the same state are dropped, so Pause and Resume alternate, starting with a
// Pause.
void WebPlatform::OnVisibility(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    events_.push_back(
        {hidden ? PlatformEventType::Pause : PlatformEventType::Resume, PointerSource::None, {}});
    if (onVisibilityChanged) onVisibilityChanged(hidden);
}

Vec2 WebPlatform::drawableSize() const {
    return pixelSize_;
}

// Callbacks map a point when it arrives, so points already queued keep the scale they were made
// with when the canvas is resized.
Vec2 WebPlatform::ToOutput(Vec2 css) const {
    return WindowToOutput(css, cssSize_, pixelSize_);
}

// Appends in order of arrival and leaves what the caller already has in `out`.
void WebPlatform::PollEvents(std::vector<PlatformEvent>& out) {
    out.insert(out.end(), events_.begin(), events_.end());
    events_.clear();
}

IRenderer& WebPlatform::renderer() {
    return *renderer_;
}
IScreenCapture& WebPlatform::capture() {
    return *renderer_;
}
ITextRasterizer& WebPlatform::text() {
    return *text_;
}
ITextureStreamer* WebPlatform::textureStreamer() {
    return &renderer_->pages();
}

bool WebPlatform::PagesPending() {
    renderer_->pages().Poll();
    // Files still arriving do not count: they are fetched from the first frame on.
    return renderer_->pages().decodingCount() > 0;
}

std::unique_ptr<IAudioDevice> WebPlatform::CreateAudioDevice() {
    return OpenWebAudioDevice();
}

std::unique_ptr<IClock> WebPlatform::CreateClock() {
    // The browser's own clocks: performance.now() for time, Date for the wall clock and zone.
    return std::make_unique<SystemClock>();
}

}  // namespace zv
