#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "state/user_dialogs.h"

// Dialogs that answer from a script and record what they were asked.
class ScriptedDialogs : public ini::UserDialogs {
public:
    std::deque<std::optional<std::string>> fileNames; // next answers of openFileName
    std::deque<bool> answers;                         // next answers of confirm; No when empty

    std::vector<std::string> questions;
    std::vector<std::string> errors;
    struct Message {
        std::string title;
        std::string text;
    };
    std::vector<Message> messages;

    std::optional<std::string> openFileName() override {
        if (fileNames.empty())
            return std::nullopt;
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
    bool confirm(const std::string& text) override {
        questions.push_back(text);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    void error(const std::string& text) override { errors.push_back(text); }
    void message(const std::string& title, const std::string& text) override { messages.push_back({title, text}); }
};
