/*
 * Runs an ImGui window on SDL2 and OpenGL 3.3 that shares its thread with other windows and their
 * contexts. An unpumped window is driven by run, which takes events from SDL's queue itself; a
 * pumped one gets copies of its events from a listener, queued until the next frame drains them.
 * Both ways meet in draw_frame, which makes the window's own GL and ImGui contexts current, feeds
 * input, calls the caller's function, renders, swaps and puts the earlier contexts back. Closing
 * only sets a flag; the caller's function decides when run ends.
 */
#include "host/imgui_window.h"

#include "host/sdl_events.h"
#include "host/text.h"

#include <SDL2/SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <epoxy/gl.h>
#include <fontconfig/fontconfig.h>
#include <imgui.h>
#include <imgui_freetype.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

namespace host {
namespace {

// Idle frames still run twenty times a second so that ImGui's own timers (the text cursor) go on.
constexpr int idle_wait_ms = 50;

// Asks fontconfig for the nearest match that covers Japanese, so a family that is not installed
// usually still gives some substitute's file. Empty when nothing matches or the match has no file.
std::string find_font_file(const std::string& family)
{
    std::string file;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
    FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
    // FcFontMatch expects a pattern that has been through both substitutions, so they come before
    // it.
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result;
    if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
        FcChar8* path = nullptr;
        // The path belongs to the match, so it is copied out before the match is destroyed.
        if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch) file = reinterpret_cast<const char*>(path);
        FcPatternDestroy(match);
    }
    FcPatternDestroy(pattern);
    return file;
}

// Every character CP932 can hold, so that any text of the game's files can be shown.
const ImWchar* cp932_glyph_ranges()
{
    // Static because ImGui keeps the pointer, not a copy, and reads the ranges when the font atlas
    // is built, after create has returned.
    static ImVector<ImWchar> ranges = [] {
        ImFontGlyphRangesBuilder builder;
        const auto add = [&builder](const char* bytes, std::size_t size) {
            const std::u32string c = cp932_to_utf32(std::string_view(bytes, size));
            // Only bytes that decode to exactly one character count. The replacement character
            // marks a failed decode, and values above 0xFFFF do not fit a 16-bit ImWchar.
            if (c.size() == 1 && c[0] != 0xFFFD && c[0] <= 0xFFFF) builder.AddChar(static_cast<ImWchar>(c[0]));
        };
        for (int single = 0x20; single <= 0xDF; ++single) {
            const char b = static_cast<char>(single);
            add(&b, 1);
        }
        // Lead bytes are 0x81 to 0x9F and 0xE0 to 0xFC, each with 188 trail bytes, 11280 pairs in
        // all; unassigned pairs fall out in add. For example 0x82 0xA0 gives U+3042.
        for (int lead = 0x81; lead <= 0xFC; ++lead) {
            if (lead > 0x9F && lead < 0xE0) continue;
            for (int trail = 0x40; trail <= 0xFC; ++trail) {
                if (trail == 0x7F) continue;
                const char pair[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                add(pair, 2);
            }
        }
        // Added by hand because add filters it out; text with undecodable bytes needs a glyph to
        // show.
        builder.AddChar(0xFFFD);
        ImVector<ImWchar> built;
        builder.BuildRanges(&built);
        return built;
    }();
    return ranges.Data;
}

// The window an SDL event is for; 0 when it names none.
Uint32 event_window(const SDL_Event& event)
{
    // Events such as SDL_QUIT fall to 0: run still acts on them, while the pumped listener drops
    // them.
    switch (event.type) {
    case SDL_WINDOWEVENT: return event.window.windowID;
    case SDL_KEYDOWN:
    case SDL_KEYUP: return event.key.windowID;
    case SDL_TEXTEDITING: return event.edit.windowID;
    case SDL_TEXTINPUT: return event.text.windowID;
    case SDL_MOUSEMOTION: return event.motion.windowID;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: return event.button.windowID;
    case SDL_MOUSEWHEEL: return event.wheel.windowID;
    default: return 0;
    }
}

// The GL context current on this thread, to be made current again afterwards.
struct current_context {
    // Both members are read when the object is made, so it must be made before any call that
    // changes the current context, including SDL_GL_CreateContext.
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    SDL_GLContext context = SDL_GL_GetCurrentContext();
    void restore() const { SDL_GL_MakeCurrent(context ? window : nullptr, context); }
};

// Leaves room for the window manager's frame between two windows side by side.
constexpr int beside_gap = 8;

// Puts the new window to the right of the other, assuming both have the same frame. With the other
// at x 100, 640 wide and 4-pixel borders, left is 100 + 640 + 4 + 4 + 8 = 756. If the new window
// is 400 wide on a display 1024 wide, 756 + 400 runs over, so left becomes 624 and the two
// overlap.
void place_beside(SDL_Window* other, int width, int* left, int* top)
{
    int x = 0, y = 0, w = 0, h = 0, frame_top = 0, frame_left = 0, frame_bottom = 0, frame_right = 0;
    SDL_GetWindowPosition(other, &x, &y);
    SDL_GetWindowSize(other, &w, &h);
    SDL_GetWindowBordersSize(other, &frame_top, &frame_left, &frame_bottom, &frame_right);
    *left = x + w + frame_right + frame_left + beside_gap;
    *top = y;
    SDL_Rect usable{};
    // An unknown display index (-1) falls back to display 0. A window wider than the usable area
    // is pinned to its left edge.
    if (SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(other)), &usable) == 0 &&
        *left + width > usable.x + usable.w)
        *left = std::max(usable.x, usable.x + usable.w - width);
}

} // namespace

// Hands the pumped window the events of its window, on the pumping thread.
struct pumped_events {
    // A single slot: one pumped window receives events at a time.
    static std::atomic<imgui_window*>& target()
    {
        static std::atomic<imgui_window*> window{nullptr};
        return window;
    }
    static void listen()
    {
        // The listener is registered once per process and stays; it looks up the target at each
        // event, so windows can come and go.
        static std::once_flag once;
        std::call_once(once, [] {
            detail::add_sdl_event_listener([](const SDL_Event& event) {
                imgui_window* w = target().load();
                if (!w || event_window(event) != SDL_GetWindowID(w->native_)) return;
                w->pumped_events_.push_back(event);
                // Noted on arrival rather than when the queue is drained, so it is known before
                // the next frame.
                if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE)
                    w->close_requested_ = true;
            });
        });
    }
};

// Null on failure, after undoing what was built so far. A missing font is not a failure: ImGui's
// built-in one takes its place.
std::unique_ptr<imgui_window> imgui_window::create(const options& opts)
{
    if (!detail::ensure_sdl_video()) {
        std::fprintf(stderr, "imgui_window: no video: %s\n", SDL_GetError());
        return nullptr;
    }
    // SDL reads these when it creates the window and the context, so they must be set first.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    int left = opts.left, top = opts.top;
    if (opts.beside) place_beside(opts.beside, opts.client_width, &left, &top);
    const current_context before;
    SDL_Window* native = SDL_CreateWindow(cp932_to_utf8(opts.caption).c_str(), left, top, opts.client_width,
                                          opts.client_height, SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN);
    if (!native) {
        std::fprintf(stderr, "imgui_window: no window: %s\n", SDL_GetError());
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(native);
    if (!context) {
        std::fprintf(stderr, "imgui_window: no OpenGL 3.3 context: %s\n", SDL_GetError());
        SDL_DestroyWindow(native);
        before.restore();
        return nullptr;
    }
    // The swap interval applies to the context that is current, so this comes before it.
    SDL_GL_MakeCurrent(native, context);
    // A pumped window's swap must not wait for the display: the pump serves the other windows too.
    SDL_GL_SetSwapInterval(opts.pumped ? 0 : 1);

    IMGUI_CHECKVERSION();
    ImGuiContext* imgui_context = ImGui::CreateContext();
    ImGui::SetCurrentContext(imgui_context);
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr; // nothing is written into the working directory
    io.LogFilename = nullptr;
    io.Fonts->FontBuilderIO = ImGuiFreeType::GetBuilderForFreeType();
    const std::string font_file = find_font_file(opts.font_family);
    if (font_file.empty() ||
        !io.Fonts->AddFontFromFileTTF(font_file.c_str(), opts.font_pixels, nullptr, cp932_glyph_ranges())) {
        std::fprintf(stderr, "imgui_window: no font for \"%s\"; Japanese text will not show\n", opts.font_family.c_str());
        io.Fonts->AddFontDefault();
    }
    // Kept apart from the OpenGL backend's result so that the SDL backend is shut down only if it
    // started.
    const bool platform = ImGui_ImplSDL2_InitForOpenGL(native, context);
    if (!platform || !ImGui_ImplOpenGL3_Init("#version 330 core")) {
        std::fprintf(stderr, "imgui_window: the ImGui backends did not start\n");
        if (platform) ImGui_ImplSDL2_Shutdown();
        ImGui::DestroyContext(imgui_context);
        SDL_GL_DeleteContext(context);
        SDL_DestroyWindow(native);
        before.restore();
        return nullptr;
    }
    before.restore();
    std::unique_ptr<imgui_window> window(new imgui_window(native, context, imgui_context, opts.pumped));
    if (opts.pumped) {
        // The window becomes the target only once fully built, since the listener uses its handle
        // and queue.
        pumped_events::listen();
        pumped_events::target() = window.get();
    }
    return window;
}

imgui_window::imgui_window(SDL_Window* native, void* context, void* imgui_context, bool pumped)
    : native_(native), context_(context), imgui_context_(imgui_context), pumped_(pumped)
{
}

imgui_window::~imgui_window()
{
    // First of all, so that the listener cannot queue events into a window being destroyed.
    if (pumped_) pumped_events::target() = nullptr;
    const current_context before;
    ImGuiContext* const imgui_before = ImGui::GetCurrentContext();
    auto* const own = static_cast<ImGuiContext*>(imgui_context_);
    // The backends free their GL objects and their state in the current contexts, so both of this
    // window's must be current until the shutdowns are done.
    SDL_GL_MakeCurrent(native_, context_);
    ImGui::SetCurrentContext(own);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext(own);
    // If this window's ImGui context was the current one, null is set instead of a pointer to
    // freed memory; the GL context gets the same check below.
    ImGui::SetCurrentContext(imgui_before != own ? imgui_before : nullptr);
    SDL_GL_MakeCurrent(native_, nullptr);
    SDL_GL_DeleteContext(context_);
    SDL_DestroyWindow(native_);
    if (before.context != context_) before.restore();
}

// Plays out over the next three frames: phase 1 moves the pointer there with the button up, phase
// 2 presses, phase 3 releases, then back to 0. Another call before the end starts over at the new
// place.
void imgui_window::click(float x, float y)
{
    click_x_ = x;
    click_y_ = y;
    click_phase_ = 1;
}

void imgui_window::run(const std::function<bool(imgui_window&)>& frame)
{
    const Uint32 id = SDL_GetWindowID(native_);
    ImGuiContext* const imgui_before = ImGui::GetCurrentContext();
    for (bool going = true; going;) {
        // Holds only the keys that arrive for the coming frame.
        keys_pressed_.clear();
        ImGui::SetCurrentContext(static_cast<ImGuiContext*>(imgui_context_));
        SDL_Event event;
        // Waits for the first event only, then drains the queue without waiting. A timeout skips
        // the body and still draws a frame.
        for (int got = SDL_WaitEventTimeout(&event, idle_wait_ms); got; got = SDL_PollEvent(&event)) {
            // Another window's events (the panel a message box stands over) are not this one's input.
            const Uint32 target = event_window(event);
            if (target != 0 && target != id) continue;
            take_event(event);
            if (event.type == SDL_QUIT || (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_CLOSE))
                close_requested_ = true;
        }
        going = draw_frame(frame);
    }
    ImGui::SetCurrentContext(imgui_before);
}

void imgui_window::frame(const std::function<void(imgui_window&)>& frame)
{
    draw_frame([&frame](imgui_window& w) {
        frame(w);
        return true;
    });
}

void imgui_window::take_event(const SDL_Event& event)
{
    ImGui_ImplSDL2_ProcessEvent(&event);
    // Key repeats count as presses here too.
    if (event.type == SDL_KEYDOWN) keys_pressed_.push_back(event.key.keysym.scancode);
}

void imgui_window::take_pumped_events()
{
    keys_pressed_.clear();
    while (!pumped_events_.empty()) {
        const SDL_Event event = pumped_events_.front();
        pumped_events_.pop_front();
        take_event(event);
        switch (event.type) {
        case SDL_MOUSEMOTION:
            pointer_inside_ = true;
            pointer_x_ = static_cast<float>(event.motion.x);
            pointer_y_ = static_cast<float>(event.motion.y);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            pointer_inside_ = true;
            pointer_x_ = static_cast<float>(event.button.x);
            pointer_y_ = static_cast<float>(event.button.y);
            if (event.button.button >= 1 && event.button.button <= 3)
                buttons_[event.button.button - 1] = event.type == SDL_MOUSEBUTTONDOWN;
            // Stopping at each button event keeps a quick click visible: with motion, down and up
            // queued, one frame sees the button down and the next sees it up, instead of both
            // cancelling out within one frame.
            return; // the rest waits for the next frame
        case SDL_WINDOWEVENT:
            // The last position is kept, and draw_frame goes on using it while a button is held.
            if (event.window.event == SDL_WINDOWEVENT_LEAVE) pointer_inside_ = false;
            break;
        default: break;
        }
    }
}

bool imgui_window::draw_frame(const std::function<bool(imgui_window&)>& frame)
{
    const current_context before;
    ImGuiContext* const imgui_before = ImGui::GetCurrentContext();
    SDL_GL_MakeCurrent(native_, context_);
    ImGui::SetCurrentContext(static_cast<ImGuiContext*>(imgui_context_));
    // Needs this window's ImGui context current, because the backend writes the events into the
    // current one.
    if (pumped_) take_pumped_events();
    // The backends fill in the input first, the overrides below replace parts of it, and
    // ImGui::NewFrame then reads the result; another order would lose the overrides.
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    if (pumped_) {
        // What the taken events say, over the backend's reading of the pointer as it is by now.
        ImGuiIO& io = ImGui::GetIO();
        if (pointer_inside_ || buttons_[0] || buttons_[1] || buttons_[2]) io.MousePos = ImVec2(pointer_x_, pointer_y_);
        // ImGui numbers the buttons left, right, middle; SDL left, middle, right.
        io.MouseDown[0] = buttons_[0];
        io.MouseDown[1] = buttons_[2];
        io.MouseDown[2] = buttons_[1];
    }
    if (click_phase_ > 0) {
        // Over whatever the real pointer does: the scripted click must land where it was sent.
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = ImVec2(click_x_, click_y_);
        io.MouseDown[0] = click_phase_ == 2;
        click_phase_ = click_phase_ == 3 ? 0 : click_phase_ + 1;
    }
    ImGui::NewFrame();
    ++frames_;
    // Kept until the end, so the frame in which the caller stops is still drawn and shown.
    const bool going = frame(*this);
    ImGui::Render();
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(native_, &width, &height);
    glViewport(0, 0, width, height);
    glClearColor(0.94f, 0.94f, 0.94f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
    // Before the swap, after which the back buffer's contents are undefined.
    if (!screenshot_path_.empty()) write_screenshot();
    SDL_GL_SwapWindow(native_);
    ImGui::SetCurrentContext(imgui_before);
    before.restore();
    return going;
}

// Expects this window's GL context to be current and the frame already rendered.
void imgui_window::write_screenshot()
{
    int width = 0, height = 0;
    SDL_GL_GetDrawableSize(native_, &width, &height);
    std::vector<unsigned char> pixels(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    // On a little-endian machine this format lies in memory as R, G, B, A bytes, matching what
    // glReadPixels delivers.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ABGR8888);
    bool saved = false;
    // Surface rows may be padded, so the destination steps by pitch and the source by width * 4.
    // With a height of 480, row 0 is copied from GL row 479.
    if (surface) {
        // GL rows run bottom to top.
        for (int row = 0; row < height; ++row)
            SDL_memcpy(static_cast<unsigned char*>(surface->pixels) + static_cast<std::size_t>(row) * surface->pitch,
                       pixels.data() + static_cast<std::size_t>(height - 1 - row) * width * 4,
                       static_cast<std::size_t>(width) * 4);
        saved = SDL_SaveBMP(surface, screenshot_path_.c_str()) == 0;
        SDL_FreeSurface(surface);
    }
    if (!saved) std::fprintf(stderr, "imgui_window: cannot write %s: %s\n", screenshot_path_.c_str(), SDL_GetError());
    // Cleared on failure too, so one request makes one attempt rather than one every frame.
    screenshot_path_.clear();
}

} // namespace host
