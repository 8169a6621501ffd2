#pragma once

#include <QAbstractItemModel>
#include <QApplication>
#include <QKeyEvent>
#include <QListView>
#include <QString>
#include <QTimer>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "main_window.h"
#include "scripted_dialogs.h"
#include "symbols/symbol_window.h"
#include "temp_dir.h"

// The program started in a fresh folder, with scripted dialogs: the files
// given are written beside it before the main window is created.
struct Program {
    using Files = std::vector<std::pair<std::string, std::string>>;

    TempDir dir;
    ScriptedDialogs dialogs;
    TForm1 form1;
    TForm2 form2;

    explicit Program(const Files& files = {}) : form1(prepare(dir, files), dialogs), form2(form1.state(), dialogs) {
        form1.setSymbolWindow(&form2);
    }

    template <class Control> Control* control(const char* name) const {
        return form1.findChild<Control*>(QString::fromLatin1(name));
    }
    QListView* list(const char* name) const { return control<QListView>(name); }

private:
    static std::string prepare(const TempDir& dir, const Files& files) {
        for (const auto& [name, bytes] : files)
            dir.write(name, bytes);
        return dir.path();
    }
};

// The rows a list box shows, as displayed.
inline QStringList rowsOf(const QListView* list) {
    QStringList rows;
    const QAbstractItemModel* model = list->model();
    for (int row = 0; row < model->rowCount(); ++row)
        rows << model->index(row, 0).data().toString();
    return rows;
}

// Types text as key presses, letters beyond ASCII included.
inline void typeText(QWidget* widget, const QString& text) {
    for (const QChar character : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(character));
        QApplication::sendEvent(widget, &press);
    }
}

// Waits for the next modal dialog and hands it to the action.
inline void whenModal(std::function<void(QWidget*)> action) {
    QTimer::singleShot(10, [action] {
        if (QWidget* modal = QApplication::activeModalWidget())
            action(modal);
        else
            whenModal(action);
    });
}
