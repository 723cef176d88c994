// Collects what the game writes to its debug log while alive; the log it replaced comes back after.
#pragma once

#include "shell/shell.h"

#include <cstdio>
#include <string>

class Log_Capture {
public:
    // If no temporary file can be made, file_ is null, and text() then returns an empty string.
    Log_Capture() : previous_log_(Debug_Log), previous_switch_(Debug_Switch), file_(std::tmpfile())
    {
        Debug_Log = file_;
        Debug_Switch = 1;
    }
    ~Log_Capture()
    {
        // The old log goes back before the file is closed, so Debug_Log is not left pointing at a
        // closed stream.
        Debug_Log = previous_log_;
        Debug_Switch = previous_switch_;
        if (file_) std::fclose(file_);
    }
    Log_Capture(const Log_Capture&) = delete;
    Log_Capture& operator=(const Log_Capture&) = delete;

    std::string text() const
    {
        std::string all;
        if (!file_) return all;
        std::fflush(file_);
        std::rewind(file_);
        char buffer[4096];
        for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file_)) > 0;) all.append(buffer, n);
        // Back to the end after reading, so the game's next write is appended and the stream may
        // switch from reading to writing.
        std::fseek(file_, 0, SEEK_END);
        return all;
    }
    int count(const std::string& tag) const
    {
        const std::string all = text();
        int n = 0;
        // Matches do not overlap: "aa" is found twice in "aaaa".
        for (std::size_t at = all.find(tag); at != std::string::npos; at = all.find(tag, at + tag.size())) ++n;
        return n;
    }

private:
    std::FILE* previous_log_;
    int previous_switch_;
    std::FILE* file_;
};
