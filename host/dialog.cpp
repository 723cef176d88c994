#include "host/dialog.h"

#include "host/text.h"

#include <SDL2/SDL.h>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

namespace host {
namespace {

std::mutex dialog_lock;

std::optional<dialog_answer> parse_answer(std::string_view word)
{
    if (word == "ok") return dialog_answer::ok;
    if (word == "yes") return dialog_answer::yes;
    if (word == "no") return dialog_answer::no;
    if (word == "cancel") return dialog_answer::cancel;
    return std::nullopt;
}

struct answer_script {
    bool present = false;
    std::deque<std::optional<dialog_answer>> answers;
};

answer_script& script()
{
    static answer_script s = [] {
        answer_script loaded;
        const char* list = std::getenv("ZORTEKA_DIALOG_ANSWERS");
        if (!list) return loaded;
        loaded.present = true;
        std::string_view rest(list);
        while (!rest.empty()) {
            const std::size_t comma = rest.find(',');
            loaded.answers.push_back(parse_answer(rest.substr(0, comma)));
            rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
        }
        return loaded;
    }();
    return s;
}

bool offers(dialog_buttons buttons, dialog_answer answer)
{
    switch (buttons) {
    case dialog_buttons::ok: return answer == dialog_answer::ok;
    case dialog_buttons::yes_no: return answer == dialog_answer::yes || answer == dialog_answer::no;
    case dialog_buttons::yes_no_cancel: return answer != dialog_answer::ok;
    }
    return false;
}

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

std::optional<dialog_answer> show(const std::string& caption, const std::string& text, dialog_buttons buttons)
{
    SDL_MessageBoxButtonData data[3];
    int count = 0;
    auto add = [&](dialog_answer answer, const char* label, Uint32 flags) {
        data[count++] = SDL_MessageBoxButtonData{flags, static_cast<int>(answer), label};
    };
    switch (buttons) {
    case dialog_buttons::ok:
        add(dialog_answer::ok, "OK", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT);
        break;
    case dialog_buttons::yes_no:
        add(dialog_answer::yes, "はい", SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT);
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
    if (SDL_ShowMessageBox(&box, &chosen) != 0 || chosen < 0) return std::nullopt;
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
        if (std::optional<dialog_answer> shown = show(caption, text, buttons)) return *shown;
    }
    const dialog_answer answer = default_answer(buttons);
    report(caption, text, answer, "default");
    return answer;
}

} // namespace host
