/*
 * Shows a value in a wrapping editor and judges it while it is typed. Each change of the text runs
 * changed, which hands the text as one line to the caller's callback and shows the findings it
 * answers. That callback is also how the text gets out, so accepting and rejecting differ only in
 * the dialog's result.
 */
#include "value_editor.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "checks/finding_text.h"

ValueEditor::ValueEditor(QWidget* parent, const QString& key, const QString& text, Typed typed)
    : QDialog(parent), typed_(std::move(typed)) {
    setObjectName(QStringLiteral("ValueEditor"));
    setWindowTitle(key.isEmpty() ? QStringLiteral("Value") : key);
    auto* layout = new QVBoxLayout(this);
    text_ = new QPlainTextEdit(this);
    text_->setObjectName(QStringLiteral("ValueEditorText"));
    // Filled before textChanged is connected, so this does not reach the callback; the call of
    // changed at the end gives the first verdict.
    text_->setPlainText(text);
    text_->setTabChangesFocus(true);
    text_->installEventFilter(this);
    layout->addWidget(text_);
    verdict_ = new QLabel(this);
    verdict_->setObjectName(QStringLiteral("ValueEditorVerdict"));
    verdict_->setWordWrap(true);
    layout->addWidget(verdict_);
    auto* buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Add"), QDialogButtonBox::AcceptRole)->setToolTip(QStringLiteral("Enter"));
    buttons->addButton(QStringLiteral("Close"), QDialogButtonBox::RejectRole)->setToolTip(QStringLiteral("Escape"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    connect(text_, &QPlainTextEdit::textChanged, this, &ValueEditor::changed);
    resize(560, 260);
    text_->selectAll();
    changed();
}

bool ValueEditor::eventFilter(QObject* watched, QEvent* event) {
    if (watched == text_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Modifiers are not looked at, so Shift+Enter accepts too. Returning true keeps the key
        // from the editor, which would insert a line break.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            accept();
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void ValueEditor::changed() {
    QString text = text_->toPlainText();
    // Only the copy is altered: pasted lines "a" and "b" stay two on screen and go out as "a b".
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The callback must be set, as an empty std::function throws here, already during
    // construction.
    const std::vector<ini::EntryFinding> findings = typed_(text);
    if (findings.empty()) {
        verdict_->setText(QStringLiteral("Placeholders and tags: as in the English."));
        verdict_->setStyleSheet(QString());
        return;
    }
    QStringList lines;
    for (const ini::EntryFinding& finding : findings)
        lines << findingText(finding);
    verdict_->setText(lines.join(QLatin1Char('\n')));
    // The first finding's severity colours the whole label, whatever the later ones are.
    verdict_->setStyleSheet(QStringLiteral("color: ") + severityColour(findings.front().severity).name());
}
