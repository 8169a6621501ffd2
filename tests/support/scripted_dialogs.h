#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "state/user_dialogs.h"

// Dialogs that answer from a script and record what they were asked.
class ScriptedDialogs : public ini::UserDialogs {
public:
    std::deque<std::optional<std::string>> fileNames; // next answers of openFileName
    std::deque<bool> answers;                         // next answers of confirm; No when empty
    std::deque<Answer> choices;                       // next answers of askYesNoCancel; Cancel when empty
    std::deque<std::size_t> linesGoneTo;              // next answers of messageWithLines; none when empty

    std::vector<std::string> questions;
    std::vector<std::string> details; // of the questions asked with details
    std::vector<std::string> errors;
    struct Message {
        std::string title;
        std::string text;
    };
    std::vector<Message> messages;
    std::vector<Message> choiceQuestions; // what askYesNoCancel was asked
    // Run as every dialog opens, as a real modal dialog lets the windows repaint.
    std::function<void()> whileShown;

    std::optional<std::string> openFileName() override {
        shown();
        if (fileNames.empty())
            return std::nullopt;
        auto name = fileNames.front();
        fileNames.pop_front();
        return name;
    }
    bool confirm(const std::string& text) override {
        shown();
        questions.push_back(text);
        if (answers.empty())
            return false;
        const bool yes = answers.front();
        answers.pop_front();
        return yes;
    }
    bool confirmWithDetails(const std::string& text, const std::string& shown) override {
        details.push_back(shown);
        return confirm(text);
    }
    Answer askYesNoCancel(const std::string& title, const std::string& text) override {
        shown();
        choiceQuestions.push_back({title, text});
        if (choices.empty())
            return Answer::Cancel;
        const Answer answer = choices.front();
        choices.pop_front();
        return answer;
    }
    void error(const std::string& text) override {
        shown();
        errors.push_back(text);
    }
    void message(const std::string& title, const std::string& text) override {
        shown();
        messages.push_back({title, text});
    }
    // Recorded as the plain message it stands for.
    std::optional<std::size_t> messageWithLines(const std::string& title, const std::string& text,
                                                const std::vector<std::string>& lines) override {
        UserDialogs::messageWithLines(title, text, lines);
        if (linesGoneTo.empty())
            return std::nullopt;
        const std::size_t line = linesGoneTo.front();
        linesGoneTo.pop_front();
        return line;
    }

private:
    void shown() {
        if (whileShown)
            whileShown();
    }
};
