#pragma once

// StepMania file texts for the reader and conversion tests, and a recorder of the alerts they
// raise.
#include "engine/app/message_box.hpp"
#include "engine/util/str.hpp"

#include <string>
#include <vector>

namespace sm_test {

struct SmText {
    std::string title = "Test";
    std::string music = "song.ogg";
    std::string offset = "0";
    std::string bpms = "0=120";
    std::string steps = "dance-single:";
    // Note rows and closing lines, each line followed by the line end.
    std::vector<std::string> rows;
    std::string eol = "\n";
    // Header lines after the four keys.
    std::string extraHeader;
    // No blank line between the header and the comment line.
    bool headerTouchesComment = false;

    std::string text() const {
        std::string t = "#TITLE:" + title + ";" + eol + "#MUSIC:" + music + ";" + eol +
                        "#OFFSET:" + offset + ";" + eol + "#BPMS:" + bpms + ";" + eol + extraHeader;
        if (!headerTouchesComment) {
            t += eol;
        }
        t += "//---------------" + steps + " - ----------------" + eol + "#NOTES:" + eol + "     " +
             steps + eol + "     :" + eol + "     Beginner:" + eol + "     1:" + eol +
             "     0,0,0,0,0:" + eol;
        for (const std::string& row : rows) {
            t += row + eol;
        }
        return t;
    }
    std::vector<std::string> lines() const { return engine::str::split(text(), "\n"); }
};

// Measures of `rowsEach` rows, the given rows first and "0000" after them, closed by "," and
// the last one by ";".
inline std::vector<std::string> measures(const std::vector<std::vector<std::string>>& list) {
    std::vector<std::string> rows;
    for (size_t m = 0; m < list.size(); ++m) {
        rows.insert(rows.end(), list[m].begin(), list[m].end());
        rows.emplace_back(m + 1 < list.size() ? "," : ";");
    }
    return rows;
}

// Records every message box as "caption: text" while alive.
class AlertRecorder {
public:
    AlertRecorder() {
        engine::setMessageBoxHook(
            [this](engine::MessageBoxKind, const std::string& caption, const std::string& text) {
                alerts.push_back(caption + ": " + text);
            });
    }
    ~AlertRecorder() { engine::setMessageBoxHook({}); }
    AlertRecorder(const AlertRecorder&) = delete;
    AlertRecorder& operator=(const AlertRecorder&) = delete;

    std::vector<std::string> alerts;
};

} // namespace sm_test
