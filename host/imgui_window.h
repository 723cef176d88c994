// A window of its own for a Dear ImGui panel: an SDL window with an OpenGL 3.3 context, the ImGui SDL
// and OpenGL 3 backends, and a Japanese face from fontconfig that covers every CP932 character.
// Each window has an ImGui context of its own, current while it draws, so a window can be opened
// from inside another's frame (a message box over a panel).
//
// Two ways to run it: run() is a program's whole loop (it waits for events of its own); a pumped
// window belongs to a program whose message pump (host/window) takes every event, hands this
// window its own, and lets its owner draw one frame at a time with frame(). A pumped window is made,
// drawn and destroyed on the pumping thread (host/pump_call).
#pragma once

#include <SDL2/SDL_events.h>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;

namespace host {

class imgui_window {
public:
    struct options {
        std::string caption;            // CP932
        int left = 0, top = 0;          // screen position of the client area, pixels
        int client_width = 640;
        int client_height = 480;
        std::string font_family = "IPAPGothic";
        float font_pixels = 16.0f;
        // When set, the window stands to the right of this one, tops level, instead of at left, top.
        SDL_Window* beside = nullptr;
        bool pumped = false;
    };

    // Null (with the reason on standard error) when the window or its context cannot be made. The new
    // window's ImGui context is left current, for its owner to style.
    static std::unique_ptr<imgui_window> create(const options& opts);
    ~imgui_window();
    imgui_window(const imgui_window&) = delete;
    imgui_window& operator=(const imgui_window&) = delete;

    // Runs frames until `frame` returns false. `frame` is called between ImGui::NewFrame and the
    // rendering of each frame. Between frames the loop waits up to 50 ms for an event.
    void run(const std::function<bool(imgui_window&)>& frame);

    // A pumped window: one frame with the events the pump handed over, `frame` called between
    // ImGui::NewFrame and the rendering. The GL context current before stays current after. The
    // pointer is where its events put it, and one button press or release is taken a frame, so a
    // whole click that came between two frames still lands where it was made.
    void frame(const std::function<void(imgui_window&)>& frame);

    // True once the close box of the window was used.
    bool close_requested() const { return close_requested_; }

    SDL_Window* native() const { return native_; }

    // Frames begun so far; the first frame is frame 1.
    int frame_count() const { return frames_; }

    // The keys pressed in this window (SDL scancodes, repeats included) among the events this frame
    // took, in order. ImGui's own key state misses a press and release that came between two frames.
    const std::vector<int>& keys_pressed() const { return keys_pressed_; }

    // Scripted input for tests: a left click at (x, y) in client pixels, through ImGui's mouse input:
    // the pointer moves there on the next frame, the button goes down on the frame after and up on the
    // one after that.
    void click(float x, float y);

    // Writes the frame being built, once rendered, to a BMP file; a failure is told on standard error.
    void save_screenshot(std::string path) { screenshot_path_ = std::move(path); }

private:
    imgui_window(SDL_Window* native, void* context, void* imgui_context, bool pumped);
    void take_event(const SDL_Event& event);
    bool draw_frame(const std::function<bool(imgui_window&)>& frame);
    void take_pumped_events();
    void write_screenshot();
    friend struct pumped_events;

    SDL_Window* native_;
    void* context_;
    void* imgui_context_;
    bool pumped_;
    bool close_requested_ = false;
    int frames_ = 0;
    float click_x_ = 0, click_y_ = 0;
    int click_phase_ = 0; // 0 none, then 1 move, 2 press, 3 release
    std::deque<SDL_Event> pumped_events_; // handed over by the pump, not yet taken by a frame
    std::vector<int> keys_pressed_;
    bool pointer_inside_ = false;
    float pointer_x_ = 0, pointer_y_ = 0;
    bool buttons_[3] = {};
    std::string screenshot_path_;
};

} // namespace host
