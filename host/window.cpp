/*
 * Owns an SDL2 window and turns SDL's events into the messages its handler understands.
 * get_message and peek_message take an event from the queue, show it to the listeners behind
 * notify_sdl_event and let translate_event make a message of it or drop it; the caller then passes
 * the message to dispatch. The create and destroy messages skip the queue and go straight to the
 * handler. Text being typed is kept in the window and changed by translate_event, with
 * update_composition rebuilding the public ime_ state after each change. The post functions reach
 * the pump through SDL's queue.
 */
#include "host/window.h"

#include "host/sdl_events.h"
#include "host/text.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <atomic>
#include <fcntl.h>
#include <string>
#include <sys/file.h>
#include <unistd.h>

namespace host {
namespace {

// Null before the first create and after the current window is deleted, so translate_event tests
// it before use.
std::atomic<window*> current_window{nullptr};
std::atomic<int> timer_period_ms{0};
// SDL ticks at the last timer message. Both pumps write it, so peek_message counts its period from
// a timer message that get_message gave.
std::atomic<std::uint64_t> last_timer_ms{0};

// A line longer than this takes no more text: as much as the composition buffers of the overlay hold.
constexpr std::size_t typed_max_bytes = 1000;

// User events that other threads push into the pump.
Uint32 close_event_type()
{
    // Reserves two consecutive event types in one call: the first is close, the next one quit. The
    // static makes later calls return the same pair.
    static const Uint32 type = SDL_RegisterEvents(2);
    return type;
}
Uint32 quit_event_type() { return close_event_type() + 1; }

// Gives 0 for a key without a code in the table. The two keys known by position are tested first;
// the others follow the keyboard layout through the keycode.
int virtual_key_of(SDL_Keycode key, SDL_Scancode scancode)
{
    // By position: on Japanese layouts this key is 半角/全角, whatever symbol the layout gives it.
    if (scancode == SDL_SCANCODE_GRAVE) return vk::oem_3;
    if (scancode == SDL_SCANCODE_LANG5) return vk::kanji;
    // SDL's letter keycodes are lower-case ASCII while virtual keys are upper-case: 'c' gives 'A'
    // + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    if (key >= SDLK_F1 && key <= SDLK_F12) return vk::f1 + (key - SDLK_F1);
    switch (key) {
    case SDLK_SPACE: return vk::space;
    case SDLK_ESCAPE: return vk::escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return vk::enter;
    case SDLK_TAB: return vk::tab;
    case SDLK_BACKSPACE: return vk::back;
    case SDLK_LEFT: return vk::left;
    case SDLK_UP: return vk::up;
    case SDLK_RIGHT: return vk::right;
    case SDLK_DOWN: return vk::down;
    case SDLK_PAGEUP: return vk::prior;
    case SDLK_PAGEDOWN: return vk::next;
    case SDLK_HOME: return vk::home;
    case SDLK_END: return vk::end;
    default: return 0;
    }
}

// CP932 byte offset of the `chars`-th character of a UTF-8 string.
int cp932_offset(const char* utf8, int chars)
{
    // Going to CP932 and back first turns characters without a CP932 form into '?', so the offset
    // fits the converted text it will be used with. For "aあb" and 2 characters, the prefix "aあ"
    // takes 1 + 2 bytes and the result is 3.
    std::u32string all = cp932_to_utf32(utf8_to_cp932(utf8));
    if (chars < 0) chars = 0;
    if (static_cast<std::size_t>(chars) > all.size()) chars = static_cast<int>(all.size());
    return static_cast<int>(utf32_to_cp932(std::u32string_view(all).substr(0, chars)).size());
}

// The CP932 text without its last character.
std::string without_last(const std::string& cp932)
{
    // Works on whole characters, because cutting one byte could leave half of a two-byte
    // character: "aあ" goes from 3 bytes to 1.
    std::u32string all = cp932_to_utf32(cp932);
    if (!all.empty()) all.pop_back();
    return utf32_to_cp932(all);
}

} // namespace

// True means `out` holds a message; false means the event gives none. It also edits the window's
// typing state, which is why it is a friend.
bool translate_event(const void* raw, message& out)
{
    const SDL_Event& event = *static_cast<const SDL_Event*>(raw);
    window* w = current_window.load();
    // The registered types are known only at run time, so they cannot be case labels in the switch
    // below.
    if (event.type == close_event_type()) {
        out = message{message_kind::close};
        return true;
    }
    if (event.type == quit_event_type()) {
        out = message{message_kind::quit};
        out.exit_code = event.user.code;
        return true;
    }
    switch (event.type) {
    case SDL_QUIT:
        out = message{message_kind::close};
        return true;
    case SDL_WINDOWEVENT:
        if (!w || !w->native_ || event.window.windowID != SDL_GetWindowID(w->native_)) return false;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE: out = message{message_kind::close}; return true;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_RESTORED:
            out = message{message_kind::activate};
            // Restoring a window does not by itself give it the focus, so SDL is asked. Loss of
            // focus and minimising leave `active` false.
            out.active = event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED ||
                         (event.window.event == SDL_WINDOWEVENT_RESTORED && w->is_active());
            out.minimised = event.window.event == SDL_WINDOWEVENT_MINIMIZED;
            if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                // True for the first focus gained in the window's life; was_active_ is never
                // reset.
                out.on_show = !w->was_active_;
                w->was_active_ = true;
            }
            return true;
        default: return false;
        }
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        // Typing without an input method: Enter finishes the line, Backspace takes a character back.
        if (event.type == SDL_KEYDOWN && w && w->ime_.open && w->preedit_.empty() && !w->typed_.empty()) {
            // Reached only with something typed and no composition in progress; in other states
            // Enter and Backspace go on as ordinary key messages.
            const SDL_Keycode sym = event.key.keysym.sym;
            if (sym == SDLK_RETURN || sym == SDLK_KP_ENTER) {
                // The text is saved before typed_ is cleared, and the composition is rebuilt
                // before ime_end goes out, so the handler sees the result beside an empty
                // composition.
                w->ime_.result = w->typed_;
                w->typed_.clear();
                w->update_composition();
                out = message{message_kind::ime_end};
                return true;
            }
            if (sym == SDLK_BACKSPACE) {
                w->typed_ = without_last(w->typed_);
                w->update_composition();
                out = message{message_kind::ime_composition};
                return true;
            }
        }
        out = message{event.type == SDL_KEYDOWN ? message_kind::key_down : message_kind::key_up};
        // Stays 0 for keys outside the table; the message is still sent, and the scancode tells
        // which key it was.
        out.virtual_key = virtual_key_of(event.key.keysym.sym, event.key.keysym.scancode);
        out.scancode = event.key.keysym.scancode;
        out.repeat = event.key.repeat != 0;
        return true;
    case SDL_TEXTEDITING:
        // Text events that were already queued when text input went off are not taken.
        if (!w || !w->ime_.open) return false;
        w->preedit_ = utf8_to_cp932(event.edit.text);
        // SDL counts start and length in characters, while the handler needs CP932 bytes. With
        // "あいう", start 1 and length 1, the target runs from byte 2 to byte 4.
        w->preedit_start_ = cp932_offset(event.edit.text, event.edit.start);
        w->preedit_end_ = cp932_offset(event.edit.text, event.edit.start + event.edit.length);
        w->update_composition();
        out = message{message_kind::ime_composition};
        return true;
    case SDL_TEXTINPUT:
        if (!w || !w->ime_.open) return false;
        if (!w->preedit_.empty()) {
            // The input method committed its conversion: that finishes the line.
            w->ime_.result = w->typed_ + utf8_to_cp932(event.text.text);
            w->typed_.clear();
            w->preedit_.clear();
            w->update_composition();
            out = message{message_kind::ime_end};
            return true;
        }
        // A piece that does not fit is dropped whole, so a two-byte character is never split: with
        // 998 bytes typed, 2 more still fit; with 999 they do not.
        if (const std::string text = utf8_to_cp932(event.text.text); w->typed_.size() + text.size() <= typed_max_bytes)
            w->typed_ += text;
        w->update_composition();
        out = message{message_kind::ime_composition};
        return true;
    default:
        return false;
    }
}

window::window(SDL_Window* native, handler h) : native_(native), on_message_(std::move(h)) {}

// Null when SDL's video or the window cannot be started. On success the new window is already the
// current one, and its handler has already run once.
std::unique_ptr<window> window::create(const options& opts)
{
    if (!detail::ensure_sdl_video()) return nullptr;
    close_event_type();
    // The context attributes have to be set before SDL_CreateWindow, which picks the window's
    // pixel format by them.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    Uint32 flags = SDL_WINDOW_OPENGL;
    if (opts.style == window_style::overlapped) flags |= SDL_WINDOW_RESIZABLE;
    else flags |= SDL_WINDOW_BORDERLESS;
    if (opts.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    flags |= opts.visible ? SDL_WINDOW_SHOWN : SDL_WINDOW_HIDDEN;
    SDL_Window* native = SDL_CreateWindow(cp932_to_utf8(opts.caption).c_str(), SDL_WINDOWPOS_CENTERED,
                                          SDL_WINDOWPOS_CENTERED, opts.client_width, opts.client_height, flags);
    if (!native) return nullptr;
    detail::pin_gl_modules();
    std::unique_ptr<window> w(new window(native, opts.on_message));
    // Stored before the create message goes out, so main_window() already works inside the
    // handler.
    current_window.store(w.get());
    // Text input stays off until the game asks for it, so plain typing never reaches the chat line.
    SDL_StopTextInput();
    // The handler runs before create returns, so it has to use the window it is given and not the
    // caller's pointer.
    w->dispatch(message{message_kind::create});
    return w;
}

window::~window()
{
    if (native_) SDL_DestroyWindow(native_);
    // Clears the current window only if it is still this one; a window created later keeps its
    // place. The exchange overwrites its first argument on a mismatch, hence the local copy.
    window* self = this;
    current_window.compare_exchange_strong(self, nullptr);
}

void window::destroy()
{
    if (!exists()) return;
    // Set before the handler runs, so a destroy() called from inside it returns at once and
    // exists() is already false there.
    destroyed_ = true;
    dispatch(message{message_kind::destroy});
    SDL_HideWindow(native_);
}

void window::set_caption(std::string_view cp932)
{
    if (native_) SDL_SetWindowTitle(native_, cp932_to_utf8(cp932).c_str());
}

void window::set_client_size(int width, int height)
{
    if (native_) SDL_SetWindowSize(native_, width, height);
}

void window::set_position(int left, int top)
{
    if (native_) SDL_SetWindowPosition(native_, left, top);
}

void window::center_on_screen()
{
    if (native_) SDL_SetWindowPosition(native_, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
}

void window::set_style(window_style style, bool fullscreen)
{
    if (!native_) return;
    // The full-screen change comes first because SDL cannot change the border of a window that is
    // still full screen.
    SDL_SetWindowFullscreen(native_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    SDL_SetWindowBordered(native_, style == window_style::overlapped ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowResizable(native_, style == window_style::overlapped ? SDL_TRUE : SDL_FALSE);
}

void window::show()
{
    if (native_) SDL_ShowWindow(native_);
}

bool window::is_active() const
{
    return native_ && (SDL_GetWindowFlags(native_) & SDL_WINDOW_INPUT_FOCUS) != 0;
}

int window::client_width() const
{
    int w = 0, h = 0;
    if (native_) SDL_GetWindowSize(native_, &w, &h);
    return w;
}

int window::client_height() const
{
    int w = 0, h = 0;
    if (native_) SDL_GetWindowSize(native_, &w, &h);
    return h;
}

void window::update_composition()
{
    // With 2 bytes typed and 6 composed, whose target is bytes 2 to 4, base is 2 and size 8:
    // attributes 4 and 5 become 1 and the cursor stands at 4.
    ime_.composition = typed_ + preedit_;
    ime_.attributes.assign(ime_.composition.size(), '\0');
    const int base = static_cast<int>(typed_.size());
    const int size = static_cast<int>(ime_.attributes.size());
    // The offsets may be left over from a composition that has since been cleared. The limit of
    // `size`, which then equals `base`, keeps them from marking anything.
    for (int i = base + preedit_start_; i < base + preedit_end_ && i < size; ++i) ime_.attributes[i] = 1;
    ime_.cursor = preedit_.empty() ? base : std::min(base + preedit_start_, size);
}

void window::set_text_input(bool on)
{
    // The result of the last finished line is left as it is; only the unfinished line is dropped.
    ime_.open = on;
    typed_.clear();
    preedit_.clear();
    preedit_start_ = preedit_end_ = 0;
    update_composition();
    if (on) SDL_StartTextInput();
    else SDL_StopTextInput();
}

void window::set_ime_position(int x, int y)
{
    SDL_Rect rect{x, y, 1, 1};
    SDL_SetTextInputRect(&rect);
}

window* main_window() { return current_window.load(); }

namespace {

bool take(const SDL_Event& event, message& out)
{
    // Listeners come first, so they also see the events that translate_event drops.
    detail::notify_sdl_event(event);
    return translate_event(&event, out);
}

} // namespace

bool get_message(message& out)
{
    SDL_Event event;
    for (;;) {
        // Read again for each wait, so a new period counts from the next event on.
        const int period = timer_period_ms.load();
        if (period > 0) {
            if (!SDL_WaitEventTimeout(&event, period)) {
                last_timer_ms = SDL_GetTicks64();
                out = message{message_kind::timer};
                return true;
            }
        } else if (!SDL_WaitEvent(&event)) {
            // The event queue is gone: nothing more will arrive.
            out = message{message_kind::quit};
            return false;
        }
        // The quit message makes this return false, but `out` still carries it with its exit code.
        if (take(event, out)) return out.kind != message_kind::quit;
    }
}

void set_message_timer(int period_ms)
{
    // Periods from 1 to 9 are raised to 10; 0 and below stop the timer.
    timer_period_ms = period_ms <= 0 ? 0 : std::max(period_ms, 10);
}

bool peek_message(message& out)
{
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        // Unlike get_message, this returns true for the quit message too, so the caller has to
        // look at its kind.
        if (take(event, out)) return true;
    }
    // Reached only when the queue gave no message, so waiting input goes ahead of the timer.
    const int period = timer_period_ms.load();
    if (period <= 0) return false;
    const std::uint64_t now = SDL_GetTicks64();
    if (now - last_timer_ms.load() < static_cast<std::uint64_t>(period)) return false;
    last_timer_ms = now;
    out = message{message_kind::timer};
    return true;
}

void post_close()
{
    SDL_Event event{};
    event.type = close_event_type();
    // SDL copies the event into its queue, so a local one is enough.
    SDL_PushEvent(&event);
}

// The events pass through the queue and translate_event just as real ones do. An unknown name
// pushes nothing.
bool post_key_press(const std::string& key_name)
{
    const SDL_Scancode scancode = SDL_GetScancodeFromName(key_name.c_str());
    if (scancode == SDL_SCANCODE_UNKNOWN) return false;
    for (const bool down : {true, false}) {
        SDL_Event event{};
        event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        event.key.keysym.scancode = scancode;
        // The symbol comes from the current layout, so a simulated press translates as that key
        // would on this keyboard.
        event.key.keysym.sym = SDL_GetKeyFromScancode(scancode);
        SDL_PushEvent(&event);
    }
    return true;
}

void post_quit(int exit_code)
{
    SDL_Event event{};
    event.type = quit_event_type();
    // translate_event copies this code into the quit message.
    event.user.code = exit_code;
    SDL_PushEvent(&event);
}

void shutdown_platform()
{
    SDL_Quit();
}

int screen_width()
{
    SDL_DisplayMode mode{};
    // Video is started if need be before the display is asked; a failure of either gives 0.
    return detail::ensure_sdl_video() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.w : 0;
}

int screen_height()
{
    SDL_DisplayMode mode{};
    return detail::ensure_sdl_video() && SDL_GetDesktopDisplayMode(0, &mode) == 0 ? mode.h : 0;
}

// What counts is the lock and not the file: the file stays on disk, and the system drops the lock
// when the process ends, even by a crash, so a leftover file does not block the next start.
std::unique_ptr<instance_lock> instance_lock::acquire(std::string_view name)
{
    const std::string path = "." + std::string(name) + ".lock";
    // O_CLOEXEC keeps a program started from this one from inheriting the descriptor, and with it
    // the lock.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd < 0) return nullptr;
    // LOCK_NB makes a held lock fail at once instead of waiting for its owner.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return nullptr;
    }
    return std::unique_ptr<instance_lock>(new instance_lock(fd));
}

instance_lock::~instance_lock()
{
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
}

} // namespace host
