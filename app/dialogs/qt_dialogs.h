#pragma once

#include <QPointer>
#include <QString>

#include <functional>

#include "state/user_dialogs.h"

class QWidget;

// The program's dialogs: Qt's file dialog and message boxes.
class QtDialogs : public ini::UserDialogs {
public:
    // errorTitle: the application title, shown on every error box.
    explicit QtDialogs(QString errorTitle);

    // The window the message boxes belong to.
    void setOwner(QWidget* owner);
    // Where the open dialog starts, asked each time it opens; the current
    // folder when it gives nothing.
    void setStartFolder(std::function<QString()> startFolder) { startFolder_ = std::move(startFolder); }

    std::optional<std::string> openFileName() override;
    bool confirm(const std::string& text) override;
    bool confirmWithDetails(const std::string& text, const std::string& details) override;
    Answer askYesNoCancel(const std::string& title, const std::string& text) override;
    void error(const std::string& text) override;
    void message(const std::string& title, const std::string& text) override;
    std::optional<std::size_t> messageWithLines(const std::string& title, const std::string& text,
                                                const std::vector<std::string>& lines) override;

private:
    QString errorTitle_;
    QPointer<QWidget> owner_;
    std::function<QString()> startFolder_;
};
