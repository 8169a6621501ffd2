#pragma once

#include <QPointer>
#include <QString>

#include "state/user_dialogs.h"

class QWidget;

// The program's dialogs: Qt's file dialog and message boxes.
class QtDialogs : public ini::UserDialogs {
public:
    // errorTitle: the application title, shown on every error box.
    explicit QtDialogs(QString errorTitle);

    // The window the message boxes belong to.
    void setOwner(QWidget* owner);

    std::optional<std::string> openFileName() override;
    bool confirm(const std::string& text) override;
    void error(const std::string& text) override;
    void message(const std::string& title, const std::string& text) override;

private:
    QString errorTitle_;
    QPointer<QWidget> owner_;
};
