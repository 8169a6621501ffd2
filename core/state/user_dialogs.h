#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace ini {

// The modal dialogs a command may open. The window fills it with real dialogs;
// tests fill it with scripted answers. Every text is UTF-8.
class UserDialogs {
public:
    virtual ~UserDialogs() = default;

    // The open dialog: the path of the file chosen (as the file system spells
    // it), or nothing when it was cancelled.
    virtual std::optional<std::string> openFileName() = 0;
    // A Yes/No question titled "Confirm"; Yes is the default, Escape means No.
    virtual bool confirm(const std::string& text) = 0;
    // The same question with details the user may open under it.
    virtual bool confirmWithDetails(const std::string& text, const std::string& details) {
        (void)details;
        return confirm(text);
    }
    // A question titled title with the buttons "&Yes", "&No" and "Cancel";
    // Escape and the dialog's close box mean Cancel.
    enum class Answer { Yes, No, Cancel };
    virtual Answer askYesNoCancel(const std::string& title, const std::string& text) = 0;
    // A message box with an error icon, titled with the application title.
    virtual void error(const std::string& text) = 0;
    // A plain message box with an OK button.
    virtual void message(const std::string& title, const std::string& text) = 0;
    // A message that lists lines under its text, each on a line of its own:
    // the line the user went to (double-click or Enter), or nothing when the
    // box was closed. Without a list to choose from, the plain message.
    virtual std::optional<std::size_t> messageWithLines(const std::string& title, const std::string& text,
                                                        const std::vector<std::string>& lines) {
        std::string whole = text;
        for (const std::string& line : lines)
            whole += "\n" + line;
        message(title, whole);
        return std::nullopt;
    }
};

} // namespace ini
