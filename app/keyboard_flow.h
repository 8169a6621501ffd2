#pragma once

#include <QObject>

#include <functional>

class QAbstractButton;
class QAction;
class QLineEdit;
class QListView;
class QWidget;

namespace ini {
class AppState;
}

// The work by keyboard: Enter in the value field adds the pair as "Add One
// Word to database" does and moves on to the next unknown word with its text
// selected, so typing replaces the English; the shortcuts of the window's
// commands, named in their tooltips; and a tab order that follows the work.
class KeyboardFlow : public QObject {
    Q_OBJECT

public:
    struct Controls {
        QAbstractButton* open;           // "..."
        QListView* entries;              // "All words:"
        QListView* missing;              // "Unknown words:"
        QLineEdit* valueField;           // Edit2
        QAbstractButton* add;            // "Add One Word to database"
        QListView* dictionary;           // "Database:"
        QLineEdit* search;               // Edit3
        QAbstractButton* searchStep;     // ">>" under the dictionary
        QAbstractButton* deleteSelected; // "Delete Selected"
        QAbstractButton* saveDatabase;   // "Save database"
        QAbstractButton* saveAs;         // "save as:"
        QAction* closeProgram;           // "Close Program"
        QWidget* undoHint;               // where the undo keys are named
    };
    struct Commands {
        std::function<void()> undo;
        std::function<void()> redo;
        std::function<void()> openValueEditor; // Shift+Enter in the value field
    };

    KeyboardFlow(QWidget* window, const ini::AppState& state, Controls controls, Commands commands);

    // What Enter in the value field does.
    void addAndGoOn();

private:
    // The row of the unknown words to go on with after the entry was added:
    // the first that sorts after it (the entry itself skipped, should it still
    // be missing), else the last; -1 for an empty list.
    static long nextMissingRow(const ini::AppState& state, const std::string& addedEntry);
    // An edit keeps Ctrl+Z for its own typing while it has some to undo;
    // after that the key undoes the last command.
    bool eventFilter(QObject* watched, QEvent* event) override;

    const ini::AppState& state_;
    Controls controls_;
    Commands commands_;
};
