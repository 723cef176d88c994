/*
 * Asks the user a question and returns the answer, by the first way that works. message_box
 * converts the text to UTF-8 and takes the lock, then uses the scripted answers if the environment
 * gives a list. Otherwise, with a display, it tries a box drawn with ImGui while there is no main
 * window, then SDL's own box. Each of these returns an empty optional when it has no answer, which
 * passes control on; the last resort is the default answer, written to standard error.
 */
#include "host/dialog.h"

#include "host/imgui_window.h"
#include "host/text.h"
#include "host/window.h"

#include <SDL2/SDL.h>
#include <imgui.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace host {
namespace {

// Held by message_box for the whole life of a box, so boxes from several threads come one after
// another and take the scripted answers one at a time.
std::mutex dialog_lock;

// Only the exact lower-case words count. Any other word gives an empty entry, which still takes
// its place in the list, so the answers after it stay with their boxes.
std::optional<dialog_answer> parse_answer(std::string_view word)
{
    if (word == "ok") return dialog_answer::ok;
    if (word == "yes") return dialog_answer::yes;
    if (word == "no") return dialog_answer::no;
    if (word == "cancel") return dialog_answer::cancel;
    return std::nullopt;
}

// present tells an unset variable from a list that is empty or used up: in the latter cases boxes
// are still answered without being shown.
struct answer_script {
    bool present = false;
    std::deque<std::optional<dialog_answer>> answers;
};

answer_script& script()
{
    // The variable is read once, at the first box; later changes of the environment have no
    // effect.
    static answer_script s = [] {
        answer_script loaded;
        const char* list = std::getenv("ZORTEKA_DIALOG_ANSWERS");
        if (!list) return loaded;
        loaded.present = true;
        std::string_view rest(list);
        while (!rest.empty()) {
            // For "no,cancel" the first comma is at 2, so "no" is taken and "cancel" remains; then
            // no comma is found and the whole rest is taken. A comma at the very end adds no
            // entry.
            const std::size_t comma = rest.find(',');
            loaded.answers.push_back(parse_answer(rest.substr(0, comma)));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return loaded;
    }();
    return s;
}

// Keeps a scripted answer from reaching a caller whose box has no such button.
bool offers(dialog_buttons buttons, dialog_answer answer)
{
    switch (buttons) {
    case dialog_buttons::ok: return answer == dialog_answer::ok;
    case dialog_buttons::yes_no: return answer == dialog_answer::yes || answer == dialog_answer::no;
    case dialog_buttons::yes_no_cancel: return answer != dialog_answer::ok;
    }
    return false;
}

// Must agree with the first entry of buttons_of, where the drawn box puts its focus.
dialog_answer default_answer(dialog_buttons buttons)
{
    return buttons == dialog_buttons::ok ? dialog_answer::ok : dialog_answer::yes;
}

const char* word_of(dialog_answer answer)
{
    switch (answer) {
    case dialog_answer::ok: return "ok";
    case dialog_answer::yes: return "yes";
    case dialog_answer::no: return "no";
    case dialog_answer::cancel: return "cancel";
    }
    return "?";
}

void report(const std::string& caption, const std::string& text, dialog_answer answer, const char* how)
{
    std::fprintf(stderr, "[message box%s%s] %s -> %s (%s)\n", caption.empty() ? "" : ": ", caption.c_str(),
                 text.c_str(), word_of(answer), how);
}

struct button {
    dialog_answer answer;
    const char* label;
};

// The order is that of the row on screen and of the arrow keys.
std::vector<button> buttons_of(dialog_buttons buttons)
{
    switch (buttons) {
    case dialog_buttons::ok: return {{dialog_answer::ok, "OK"}};
    case dialog_buttons::yes_no: return {{dialog_answer::yes, "はい"}, {dialog_answer::no, "いいえ"}};
    case dialog_buttons::yes_no_cancel:
        return {{dialog_answer::yes, "はい"}, {dialog_answer::no, "いいえ"}, {dialog_answer::cancel, "キャンセル"}};
    }
    return {};
}

// What Escape and the close box answer. A Yes/No box has no Cancel, and closing a question is no
// consent: it answers No.
dialog_answer dismissal(dialog_buttons buttons)
{
    switch (buttons) {
    case dialog_buttons::ok: return dialog_answer::ok;
    case dialog_buttons::yes_no: return dialog_answer::no;
    case dialog_buttons::yes_no_cancel: return dialog_answer::cancel;
    }
    return dialog_answer::ok;
}

// The box drawn with ImGui in a window of its own, as a desktop's boxes behave: the focus starts on
// the default button; the arrow keys and Tab move it, Enter or Space presses the focused button,
// Escape and the close box dismiss. SDL's own box on X11 takes Enter for its default whatever
// the arrows did. The box runs its own event loop, so it is used only before the game window
// exists (the start-up questions), or by a program that has none; null when it cannot be made.
std::optional<dialog_answer> show_drawn(std::string_view caption_cp932, const std::string& text,
                                        dialog_buttons buttons)
{
    constexpr float margin = 16, gap = 10, min_button_width = 88, max_text_width = 560;
    imgui_window::options opts;
    opts.caption = std::string(caption_cp932);
    opts.left = SDL_WINDOWPOS_CENTERED;
    opts.top = SDL_WINDOWPOS_CENTERED;
    opts.client_width = 320;
    opts.client_height = 120;
    // Put back on both ways out, so that a caller with an ImGui context of its own finds it
    // current again.
    ImGuiContext* const imgui_before = ImGui::GetCurrentContext();
    std::unique_ptr<imgui_window> box = imgui_window::create(opts);
    if (!box) {
        ImGui::SetCurrentContext(imgui_before);
        return std::nullopt;
    }
    ImGui::StyleColorsLight();
    ImGui::GetStyle().FrameBorderSize = 1.0f;
    SDL_SetWindowAlwaysOnTop(box->native(), SDL_TRUE);
    SDL_RaiseWindow(box->native());

    const std::vector<button> row = buttons_of(buttons);
    const int count = static_cast<int>(row.size());
    int focus = 0; // the first button is the default
    std::optional<dialog_answer> answer;
    box->run([&](imgui_window& w) {
        const ImGuiStyle& style = ImGui::GetStyle();
        float button_width = min_button_width;
        // The widest label sets the width of every button in the row.
        for (const button& b : row)
            button_width = std::max(button_width, ImGui::CalcTextSize(b.label).x + 2 * style.FramePadding.x);
        const float button_height = ImGui::GetFrameHeight();
        // Three buttons of the least width take 3 x 88 + 2 x 10 = 284, which with both margins
        // makes the window at least 316 wide.
        const float row_width = count * button_width + (count - 1) * gap;
        if (w.frame_count() == 1) {
            // The font exists only now: fit the window to the text and the buttons, and centre it again.
            const ImVec2 text_size = ImGui::CalcTextSize(text.c_str(), nullptr, false, max_text_width);
            const float width = std::max(text_size.x, row_width) + 2 * margin;
            const float height = text_size.y + gap * 2 + button_height + 2 * margin;
            SDL_SetWindowSize(w.native(), static_cast<int>(width + 0.5f), static_cast<int>(height + 0.5f));
            SDL_SetWindowPosition(w.native(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED);
        }
        const bool shift = (SDL_GetModState() & KMOD_SHIFT) != 0;
        for (const int key : w.keys_pressed()) {
            // The first answer wins; further keys of the same frame are ignored.
            if (answer) break;
            switch (key) {
            case SDL_SCANCODE_RIGHT: case SDL_SCANCODE_DOWN: focus = (focus + 1) % count; break;
            // Adding count - 1 steps back without going negative: from button 0 of 3, (0 + 3 - 1)
            // % 3 = 2, the last one.
            case SDL_SCANCODE_LEFT: case SDL_SCANCODE_UP: focus = (focus + count - 1) % count; break;
            case SDL_SCANCODE_TAB: focus = (focus + (shift ? count - 1 : 1)) % count; break;
            case SDL_SCANCODE_RETURN: case SDL_SCANCODE_KP_ENTER: case SDL_SCANCODE_SPACE:
                answer = row[static_cast<std::size_t>(focus)].answer;
                break;
            case SDL_SCANCODE_ESCAPE: answer = dismissal(buttons); break;
            default: break;
            }
        }
        if (!answer && w.close_requested()) answer = dismissal(buttons);

        const ImGuiIO& io = ImGui::GetIO();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::PushStyleVar(ImGuiStyleVar_WindowPadding, ImVec2(margin, margin));
        ImGui::Begin("##message_box", nullptr,
                     ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoSavedSettings |
                         ImGuiWindowFlags_NoBackground);
        ImGui::PushTextWrapPos(margin + max_text_width);
        ImGui::TextUnformatted(text.c_str());
        ImGui::PopTextWrapPos();
        // Places the row at the bottom right. The two lower bounds keep it inside the left margin
        // and below the text if the window is smaller than asked for.
        ImGui::SetCursorPos(ImVec2(std::max(margin, io.DisplaySize.x - margin - row_width),
                                   std::max(ImGui::GetCursorPosY() + gap, io.DisplaySize.y - margin - button_height)));
        for (int i = 0; i < count; ++i) {
            if (i > 0) ImGui::SameLine(0, gap);
            // The button is called first and the answer tested second, so each button is still
            // drawn in the frame that already has an answer.
            if (ImGui::Button(row[static_cast<std::size_t>(i)].label, ImVec2(button_width, button_height)) && !answer)
                answer = row[static_cast<std::size_t>(i)].answer;
            if (i == focus) {
                // The focus ring, where a desktop draws it.
                const ImVec2 inset(3, 3);
                ImGui::GetWindowDrawList()->AddRect(
                    ImVec2(ImGui::GetItemRectMin().x + inset.x, ImGui::GetItemRectMin().y + inset.y),
                    ImVec2(ImGui::GetItemRectMax().x - inset.x, ImGui::GetItemRectMax().y - inset.y),
                    ImGui::GetColorU32(ImGuiCol_NavHighlight), 0, 0, 1.5f);
            }
        }
        ImGui::End();
        ImGui::PopStyleVar();
        return !answer;
    });
    // The window goes before the old context comes back, so that nothing done while closing it can
    // change the context the caller is left with.
    box.reset();
    ImGui::SetCurrentContext(imgui_before);
    return answer;
}

std::optional<dialog_answer> show(const std::string& caption, const std::string& text, dialog_buttons buttons)
{
    SDL_MessageBoxButtonData data[3];
    int count = 0;
    // The button's id is the numeric value of its answer, which lets the result be cast straight
    // back at the end.
    auto add = [&](dialog_answer answer, const char* label, Uint32 flags) {
        data[count++] = SDL_MessageBoxButtonData{flags, static_cast<int>(answer), label};
    };
    switch (buttons) {
    case dialog_buttons::ok:
        add(dialog_answer::ok, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        break;
    case dialog_buttons::yes_no:
        add(dialog_answer::yes, "はい", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
        // No button takes Escape here. A box closed without a button comes back as -1, which
        // dismissal turns into No.
        add(dialog_answer::no, "いいえ", 0);
        break;
    case dialog_buttons::yes_no_cancel:
        add(dialog_answer::yes, "はい", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
        add(dialog_answer::no, "いいえ", 0);
        add(dialog_answer::cancel, "キャンセル", SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        break;
    }
    const SDL_MessageBoxData box{SDL_MESSAGEBOX_INFORMATION, nullptr, caption.c_str(), text.c_str(), count, data,
                                 nullptr};
    int chosen = -1;
    // Failure to show the box is not an answer; message_box then takes the default.
    if (SDL_ShowMessageBox(&box, &chosen) != 0) return std::nullopt;
    if (chosen < 0) return dismissal(buttons); // closed
    return static_cast<dialog_answer>(chosen);
}

} // namespace

dialog_answer message_box(std::string_view text_cp932, std::string_view caption_cp932, dialog_buttons buttons)
{
    const std::string text = cp932_to_utf8(text_cp932);
    const std::string caption = cp932_to_utf8(caption_cp932);
    std::lock_guard guard(dialog_lock);

    answer_script& s = script();
    if (s.present) {
        std::optional<dialog_answer> scripted;
        // An entry is used up by its box even if the box does not offer that answer: "ok" for a
        // Yes/No box is removed and the default Yes returned.
        if (!s.answers.empty()) {
            scripted = s.answers.front();
            s.answers.pop_front();
        }
        const dialog_answer answer = scripted && offers(buttons, *scripted) ? *scripted : default_answer(buttons);
        report(caption, text, answer, scripted ? "scripted" : "default");
        return answer;
    }
    // No display, or no way to show a box there: say so and take the default rather than hang.
    const bool display = std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
    if (display) {
        // show_drawn runs its own event loop, so it is left out once the main window exists. When
        // it gives no answer, SDL's box is tried next.
        if (!main_window()) {
            if (std::optional<dialog_answer> drawn = show_drawn(caption_cp932, text, buttons)) return *drawn;
        }
        if (std::optional<dialog_answer> shown = show(caption, text, buttons)) return *shown;
    }
    const dialog_answer answer = default_answer(buttons);
    report(caption, text, answer, "default");
    return answer;
}

} // namespace host
