// The larger editor of the value: opened by Shift+Enter in the field or the
// pane's button, the field following every change, the verdict shown while
// typing, Enter adding as in the field and Escape keeping what was typed.
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <functional>

#include "program_fixture.h"
#include "value_editor.h"

namespace {

// Call this before the key or click that opens the editor, because that call returns only once the
// editor is closed. The timer looks every 10 ms and sets itself again until a ValueEditor is the
// active modal window. Whatever the action captures by reference must live until then.
void whenEditorOpen(std::function<void(ValueEditor*)> action) {
    QTimer::singleShot(10, [action] {
        if (auto* editor = qobject_cast<ValueEditor*>(QApplication::activeModalWidget()))
            action(editor);
        else
            whenEditorOpen(action);
    });
}

// DONE is in the dictionary, NEW and NEXT are not: adding NEW therefore leaves NEXT as the word to
// go on to.
const Program::Files files = {{"database.ini", "DONE=Gotowe\r\n"},
                              {"en-GB.test.ini", "DONE=\"Done\"\nNEW=\"%s new\"\nNEXT=\"Next\"\n"}};

void openWithNewSelected(Program& program) {
    program.form1.show();
    QVERIFY(QTest::qWaitForWindowExposed(&program.form1));
    program.dialogs.fileNames.push_back(program.dir.file("en-GB.test.ini"));
    QTest::mouseClick(program.control<QPushButton>("Button6"), Qt::LeftButton);
    QTest::keyClick(program.list("ListBox2"), Qt::Key_Down);
    // Confirms the common starting point: NEW is selected and its value can be edited.
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("NEW"));
}

} // namespace

class ValueEditorTest : public QObject {
    Q_OBJECT

private slots:
    void enterAddsAndGoesOn();
    void escapeKeepsWhatWasTyped();
    void thePaneButtonOpensIt();
};

void ValueEditorTest::enterAddsAndGoesOn() {
    Program program(files);
    openWithNewSelected(program);
    auto* edit2 = program.control<QLineEdit>("Edit2");
    QString verdictWhileTyping;
    whenEditorOpen([&](ValueEditor* editor) {
        auto* text = editor->findChild<QPlainTextEdit*>("ValueEditorText");
        QCOMPARE(text->toPlainText(), QStringLiteral("%s new"));
        // The typed text replaces "%s new" instead of joining it, so the editor has to open with
        // the whole value selected.
        QTest::keyClicks(text, "Nowe %s %");
        // Taken while the lone "%" at the end counts as a second placeholder. The two Backspaces
        // then remove it and the blank before it, "Nowe %s %" becoming "Nowe %s", which matches
        // the English again.
        verdictWhileTyping = editor->findChild<QLabel*>("ValueEditorVerdict")->text();
        QCOMPARE(edit2->text(), QStringLiteral("Nowe %s %")); // the field follows
        QTest::keyClick(text, Qt::Key_Backspace);
        QTest::keyClick(text, Qt::Key_Backspace);
        QCOMPARE(editor->findChild<QLabel*>("ValueEditorVerdict")->text(),
                 QStringLiteral("Placeholders and tags: as in the English."));
        // Closes the editor, which lets the Shift+Enter call below return; the checks after it see
        // the finished state.
        QTest::keyClick(text, Qt::Key_Return);
    });
    QTest::keyClick(edit2, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(verdictWhileTyping, QStringLiteral("error: asks for 2 values, the page passes 1: PHP 8 stops the page"));
    QCOMPARE(rowsOf(program.list("ListBox3")), (QStringList{"DONE=Gotowe", "NEW=Nowe %s"}));
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("NEXT")); // on to the next unknown word
    QCOMPARE(program.form1.focusWidget(), edit2); // the focus when the window is active again
}

// Escape closes without adding: the field has the new text, but the dictionary still holds DONE
// alone and NEW stays selected.
void ValueEditorTest::escapeKeepsWhatWasTyped() {
    Program program(files);
    openWithNewSelected(program);
    auto* edit2 = program.control<QLineEdit>("Edit2");
    whenEditorOpen([](ValueEditor* editor) {
        auto* text = editor->findChild<QPlainTextEdit*>("ValueEditorText");
        // A value is one line: a pasted line break is a blank.
        text->setPlainText(QStringLiteral("<p>Nowe %s</p>\n<p>akapit</p>"));
        QTest::keyClick(text, Qt::Key_Escape);
    });
    QTest::keyClick(edit2, Qt::Key_Return, Qt::ShiftModifier);
    QCOMPARE(edit2->text(), QStringLiteral("<p>Nowe %s</p> <p>akapit</p>"));
    QCOMPARE(rowsOf(program.list("ListBox3")), QStringList{"DONE=Gotowe"});
    QCOMPARE(program.control<QLineEdit>("Edit1")->text(), QStringLiteral("NEW"));
}

void ValueEditorTest::thePaneButtonOpensIt() {
    Program program(files);
    openWithNewSelected(program);
    QTest::keyClick(&program.form1, Qt::Key_F9);
    // Set inside the action, since a button that opened nothing would otherwise go unnoticed.
    bool opened = false;
    whenEditorOpen([&](ValueEditor* editor) {
        opened = true;
        editor->reject();
    });
    program.control<QPushButton>("BesideLargerEditor")->click();
    QVERIFY(opened);
}

QTEST_MAIN(ValueEditorTest)
#include "value_editor_test.moc"
