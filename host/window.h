// The game window and its message pump, on SDL2.
// SDL events become the few messages a window procedure needs; everything else is dropped.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

struct SDL_Window;

namespace host {

// Windows virtual-key codes: the window procedure's key tables are written in them.
namespace vk {
constexpr int space = 0x20, escape = 0x1B, enter = 0x0D, tab = 0x09, back = 0x08;
constexpr int left = 0x25, up = 0x26, right = 0x27, down = 0x28, prior = 0x21, next = 0x22, home = 0x24, end = 0x23;
constexpr int f1 = 0x70, f2 = 0x71, f3 = 0x72, f4 = 0x73, f5 = 0x74, f6 = 0x75, f7 = 0x76, f8 = 0x77, f9 = 0x78,
              f10 = 0x79, f11 = 0x7A, f12 = 0x7B; // 'A'..'Z' and '0'..'9' are their own codes
constexpr int oem_3 = 0xC0; // the key left of 1, by position: ` on US keyboards, 半角/全角 on Japanese ones
constexpr int kanji = 0x19; // the input method's on/off key where the keyboard reports one of its own
} // namespace vk

enum class message_kind {
    create,          // sent to the handler while the window is created
    destroy,         // sent to the handler while the window is destroyed
    activate,        // focus gained or lost, or the window minimised or restored
    close,           // the user or post_close asked the window to close
    key_down,        // with repeat set for auto-repeat
    key_up,
    ime_composition, // the composition string changed (see ime_state)
    ime_end,         // a composition ended with a result string (see ime_state)
    quit,            // post_quit was called: the message loop ends
    timer,           // the message timer's period passed with no other message
};

struct message {
    message_kind kind{};
    int virtual_key = 0;  // key_down, key_up
    int scancode = 0;     // key_down, key_up: the SDL scancode
    bool repeat = false;  // key_down
    bool active = false;  // activate
    bool minimised = false;
    // activate: the window's first activation, which showing it brings (Windows sends it while the
    // window is being shown; here the window manager's answer comes later, through the pump).
    bool on_show = false;
    int exit_code = 0;    // quit
};

// The line being typed while text input is on, as the game's CP932 bytes. What the input method
// commits at the end of a conversion finishes the line at once; characters typed without one gather
// until Enter finishes the line (Backspace takes the last one back). Either way the line ends with
// ime_end and its text in result.
struct ime_state {
    bool open = false;                 // text input is on
    std::string composition;           // CP932: the typed part, then what the input method composes
    std::string attributes;            // one byte per composition byte: 0 input, 1 target (selected)
    int cursor = 0;                    // byte offset into composition
    std::string result;                // CP932, set by the last ime_end
};

enum class window_style { overlapped, popup };

class window {
public:
    using handler = std::function<void(window&, const message&)>;

    struct options {
        std::string caption;           // CP932
        int client_width = 640;
        int client_height = 480;
        window_style style = window_style::overlapped;
        bool fullscreen = false;       // desktop full screen
        bool visible = true;
        handler on_message;            // called by dispatch, and directly for create and destroy
    };

    // Creates the window with an OpenGL-capable surface; null when SDL cannot.
    static std::unique_ptr<window> create(const options& opts);
    ~window(); // destroys the window if destroy() was not called

    window(const window&) = delete;
    window& operator=(const window&) = delete;

    void set_caption(std::string_view cp932);
    void set_client_size(int width, int height);
    void set_position(int left, int top);
    void center_on_screen(); // by client size
    void set_style(window_style style, bool fullscreen);
    void show();
    // Sends destroy to the handler and takes the window off the screen. The native window itself
    // lives on until this object is deleted, so a GL context made for it can still be released.
    void destroy();

    bool is_active() const;
    bool exists() const { return native_ != nullptr && !destroyed_; }
    int client_width() const;
    int client_height() const;

    // Text input: on while the chat line can receive; while it is off no text event is taken.
    // Switching it either way drops a line that was not finished. The composition box is placed at (x, y).
    void set_text_input(bool on);
    void set_ime_position(int x, int y);
    const ime_state& ime() const { return ime_; }

    SDL_Window* native() const { return native_; }

    void dispatch(const message& m) { if (on_message_) on_message_(*this, m); }

private:
    explicit window(SDL_Window* native, handler h);
    friend bool translate_event(const void* sdl_event, message& out);

    void update_composition();

    SDL_Window* native_;
    bool destroyed_ = false;
    bool was_active_ = false; // has had its first activation
    handler on_message_;
    ime_state ime_;
    std::string typed_;   // CP932: typed without an input method, not yet finished
    std::string preedit_; // CP932: what the input method is composing
    int preedit_start_ = 0, preedit_end_ = 0; // CP932 offsets of its target part
};

// The window that receives the messages of the pump (the last one created).
window* main_window();

// Blocking: waits for the next message; false once the quit message is taken. While the message
// timer runs, a wait of one period with nothing else to take gives a timer message.
bool get_message(message& out);
// Period in milliseconds (at least 10, the system's minimum); 0 stops the timer.
void set_message_timer(int period_ms);
// Non-blocking: true when a message was taken. While the message timer runs and nothing else is
// waiting, a timer message is taken once a period has passed since the last one, so a loop that
// only peeks still sees the timer.
bool peek_message(message& out);
// Any thread.
void post_close();
void post_quit(int exit_code);
// A press and release of the key SDL names so ("F1", "Escape"), as the keyboard would send them;
// false for a name SDL does not know.
bool post_key_press(const std::string& key_name);

// Ends SDL for the process: the last call of a program that used windows, input or sound.
void shutdown_platform();

// Desktop size of the first display.
int screen_width();
int screen_height();

// A lock file named `name` in the working directory, held while this object lives.
// acquire gives null when another process holds the lock.
class instance_lock {
public:
    static std::unique_ptr<instance_lock> acquire(std::string_view name);
    ~instance_lock();
    instance_lock(const instance_lock&) = delete;
    instance_lock& operator=(const instance_lock&) = delete;

private:
    explicit instance_lock(int fd) : fd_(fd) {}
    int fd_;
};

} // namespace host
