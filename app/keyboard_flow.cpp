/*
 * Lets the main window be worked from the keyboard, with shortcuts, a tab order and an Enter key
 * that adds a translation and moves on. The constructor does all the wiring once; afterwards
 * control enters through the shortcuts, addAndGoOn and eventFilter. addAndGoOn notes the entry
 * before it clicks the add button, and nextMissingRow uses that note to find the row to select in
 * the changed list. The state is only read here, by reference, so it must outlive this object.
 */
#include "keyboard_flow.h"

#include <QAbstractButton>
#include <QAction>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QShortcut>

#include <algorithm>
#include <vector>

#include "controls.h"
#include "entry/collation.h"
#include "state/app_state.h"

namespace {

void withKeys(QAbstractButton* button, const QString& keys) {
    // The caption is read once: "Save" with "Ctrl+S" gives "Save (Ctrl+S)", and a caption changed
    // later is not followed.
    button->setToolTip(QStringLiteral("%1 (%2)").arg(button->text(), keys));
}

QShortcut* shortcut(QWidget* parent, const QKeySequence& keys, const std::function<void()>& action,
                    Qt::ShortcutContext context = Qt::WindowShortcut) {
    auto* shortcut = new QShortcut(keys, parent);
    shortcut->setContext(context);
    QObject::connect(shortcut, &QShortcut::activated, parent, action);
    return shortcut;
}

} // namespace

KeyboardFlow::KeyboardFlow(QWidget* window, const ini::AppState& state, Controls controls, Commands commands)
    : QObject(window), state_(state), controls_(controls), commands_(std::move(commands)) {
    const Controls& c = controls_;
    connect(c.valueField, &QLineEdit::returnPressed, this, &KeyboardFlow::addAndGoOn);

    // A shortcut clicks the button, so it runs what the mouse would run and does nothing while the
    // button is disabled. The pointer is copied into the function, which outlives this
    // constructor.
    const auto click = [](QAbstractButton* button) { return [button] { button->click(); }; };
    shortcut(window, QKeySequence(Qt::CTRL | Qt::Key_O), click(c.open));
    shortcut(window, QKeySequence(Qt::CTRL | Qt::Key_S), click(c.saveDatabase));
    shortcut(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S), click(c.saveAs));
    shortcut(window, QKeySequence(Qt::CTRL | Qt::Key_F), [search = c.search] {
        search->setFocus(Qt::ShortcutFocusReason);
        search->selectAll();
    });
    shortcut(window, QKeySequence(Qt::Key_F3), click(c.searchStep));
    shortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { commands_.undo(); });
    shortcut(window, QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), [this] { commands_.redo(); });
    shortcut(window, QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { commands_.redo(); });
    // Works only while the list itself has the focus; in the text fields Delete must go on
    // deleting characters.
    shortcut(c.dictionary, QKeySequence(Qt::Key_Delete), click(c.deleteSelected), Qt::WidgetShortcut);
    c.closeProgram->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    c.closeProgram->setShortcutContext(Qt::WindowShortcut);

    withKeys(c.open, QStringLiteral("Ctrl+O"));
    withKeys(c.saveDatabase, QStringLiteral("Ctrl+S"));
    withKeys(c.saveAs, QStringLiteral("Ctrl+Shift+S"));
    withKeys(c.searchStep, QStringLiteral("F3"));
    withKeys(c.deleteSelected, QStringLiteral("Delete in the Database list"));
    withKeys(c.add, QStringLiteral("Enter in the value field"));
    c.valueField->setToolTip(
        QStringLiteral("The translation. Enter adds it and goes on to the next unknown word (Ctrl+Z undoes); "
                       "Shift+Enter opens a larger editor"));
    c.search->setToolTip(QStringLiteral("Search the Database list (Ctrl+F; F3 for the next hit)"));
    c.undoHint->setToolTip(QStringLiteral("Ctrl+Z undoes the last change of the Database list; Ctrl+Shift+Z or "
                                          "Ctrl+Y redoes it. Ctrl+Q closes the program"));

    // Each call places its second widget after its first, so the calls have to follow the chain
    // from front to back.
    QWidget::setTabOrder(c.open, c.missing);
    QWidget::setTabOrder(c.missing, c.valueField);
    QWidget::setTabOrder(c.valueField, c.add);
    QWidget::setTabOrder(c.add, c.dictionary);
    QWidget::setTabOrder(c.dictionary, c.search);

    // A list reached by Tab shows its first row as current but selects
    // nothing, so Down would skip it: the current row is selected at once,
    // and its entry fills the fields.
    for (QListView* list : {c.entries, c.missing})
        connect(list->selectionModel(), &QItemSelectionModel::currentChanged, this, [list](const QModelIndex& current) {
            // With a selection present the view is already handling the move itself, and this must
            // not interfere.
            if (current.isValid() && !list->selectionModel()->hasSelection())
                list->selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
        });

    // eventFilter casts the watched object to QLineEdit, so only line edits may be given this
    // filter.
    c.valueField->installEventFilter(this);
    c.search->installEventFilter(this);
}

// Returns a row of the missing list, not a position in the entries, or -1 when the list is empty.
// Say the missing positions were 2, 5, 9 and the entry at 5 was added. If it has left the list,
// the search over 2, 9 stops at 9, row 1. If it is still there, the search stops at 5 and the loop
// steps on to 9, row 2.
long KeyboardFlow::nextMissingRow(const ini::AppState& state, const std::string& addedEntry) {
    const ini::EntryList& entries = state.listBox1();
    const std::vector<std::size_t>& missing = state.listBox2().positions();
    if (missing.empty())
        return -1;
    // The unknown words keep the order of the sorted entries they come from.
    auto next = std::partition_point(missing.begin(), missing.end(),
                                     [&](std::size_t pos) { return ini::sortsBefore(entries[pos], addedEntry); });
    // Steps over the entry itself, where the add left it in the list, and over duplicates of it.
    while (next != missing.end() && entries[*next] == addedEntry)
        ++next;
    // Past the end the last row is taken, with no wrap to the top; the empty list was dealt with
    // above, so there is one.
    if (next == missing.end())
        --next;
    return next - missing.begin();
}

void KeyboardFlow::addAndGoOn() {
    const Controls& c = controls_;
    // A copy, taken before the click, because the command may change the lists. A row selected in
    // the missing list wins over one in the entries.
    std::string added;
    if (const long row = controls::selectedRow(c.missing); row >= 0)
        added = state_.listBox2().at(static_cast<std::size_t>(row));
    else if (const long entry = controls::selectedRow(c.entries); entry >= 0)
        added = state_.listBox1().at(static_cast<std::size_t>(entry));
    // The click runs directly connected slots before it returns, so the state read next is the one
    // after the command.
    c.add->click();
    const long next = nextMissingRow(state_, added);
    if (next >= 0)
        controls::selectRow(c.missing, next);
    c.valueField->setFocus(Qt::OtherFocusReason);
    // With the whole text selected, typing replaces it.
    c.valueField->selectAll();
}

bool KeyboardFlow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == controls_.valueField && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Taken before the edit sees it, since the edit would emit returnPressed for Shift+Enter
        // too and so add the entry. Without an openValueEditor callback the key goes on to the
        // edit.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            key->modifiers().testFlag(Qt::ShiftModifier) && commands_.openValueEditor) {
            commands_.openValueEditor();
            return true;
        }
    }
    // Qt asks the focused widget first whether it claims a key that is also a shortcut. The edit
    // would claim undo and redo even with nothing to undo; returning true keeps the question from
    // it and leaves the event unaccepted.
    if (event->type() == QEvent::ShortcutOverride) {
        auto* edit = static_cast<QLineEdit*>(watched);
        auto* key = static_cast<QKeyEvent*>(event);
        const bool undo = key->matches(QKeySequence::Undo);
        // The platform's redo keys need not include Ctrl+Y, so it is tested by itself.
        const bool redo = key->matches(QKeySequence::Redo) || key->keyCombination() == (Qt::CTRL | Qt::Key_Y);
        // Not taken by the edit: the window's shortcut runs.
        if ((undo && !edit->isUndoAvailable()) || (redo && !edit->isRedoAvailable()))
            return true;
    }
    return QObject::eventFilter(watched, event);
}
