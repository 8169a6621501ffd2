/*
 * Puts questions, messages and the choice of a file to the user in modal dialogs and turns each
 * outcome into a plain value. A call blocks until its dialog closes, with an event loop running
 * meanwhile, so other parts of the program can still repaint or react. Closing without a choice
 * gives No, Cancel or an empty optional, depending on the method. confirm and messageWithLines
 * hand their simple cases to a sibling method.
 */
#include "dialogs/qt_dialogs.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "text_conversions.h"

QtDialogs::QtDialogs(QString errorTitle) : errorTitle_(std::move(errorTitle)) {}

void QtDialogs::setOwner(QWidget* owner) {
    // Held weakly: once the window is destroyed the pointer reads null and later dialogs open
    // without a parent.
    owner_ = owner;
}

std::optional<std::string> QtDialogs::openFileName() {
    // Calling an empty std::function would throw, so an unset callback is tested for first.
    const QString folder = startFolder_ ? startFolder_() : QString();
    QFileDialog dialog(owner_, QString(), folder, QStringLiteral("Pliki tekstowe ini (*.ini)"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return toFileSystem(dialog.selectedFiles().constFirst());
}

bool QtDialogs::confirm(const std::string& text) {
    return confirmWithDetails(text, std::string());
}

bool QtDialogs::confirmWithDetails(const std::string& text, const std::string& details) {
    // No owner: the question is centred on the screen.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Confirm"), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No);
    // An empty text, as confirm passes, gives the box no details button.
    box.setDetailedText(QString::fromStdString(details));
    // The captions are set by hand, so they do not follow the platform or a loaded translation.
    // The "&" marks the Alt key letter.
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.setDefaultButton(QMessageBox::Yes);
    // Escape and the close box answer No, while Enter on the default button answers Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

ini::UserDialogs::Answer QtDialogs::askYesNoCancel(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, owner_);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("&Yes"));
    box.button(QMessageBox::No)->setText(QStringLiteral("&No"));
    box.button(QMessageBox::Cancel)->setText(QStringLiteral("Cancel"));
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::Cancel); // the close box too
    switch (box.exec()) {
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void QtDialogs::error(const std::string& text) {
    QMessageBox::critical(owner_, errorTitle_, QString::fromStdString(text));
}

void QtDialogs::message(const std::string& title, const std::string& text) {
    QMessageBox box(QMessageBox::NoIcon, QString::fromStdString(title), QString::fromStdString(text), QMessageBox::Ok,
                    owner_);
    box.exec();
}

std::optional<std::size_t> QtDialogs::messageWithLines(const std::string& title, const std::string& text,
                                                       const std::vector<std::string>& lines) {
    // The early return also guarantees a first row for setCurrentRow below.
    if (lines.empty()) {
        message(title, text);
        return std::nullopt;
    }
    QDialog dialog(owner_);
    dialog.setObjectName(QStringLiteral("MessageWithLines"));
    dialog.setWindowTitle(QString::fromStdString(title));
    auto* layout = new QVBoxLayout(&dialog);
    auto* label = new QLabel(QString::fromStdString(text).trimmed(), &dialog);
    label->setWordWrap(true);
    layout->addWidget(label);
    auto* list = new QListWidget(&dialog);
    for (const std::string& line : lines)
        list->addItem(QString::fromStdString(line));
    // With a current row, Enter has an item to activate as soon as the list has the focus.
    list->setCurrentRow(0);
    list->setToolTip(QStringLiteral("Double-click or Enter: go to the entry"));
    layout->addWidget(list);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok, &dialog);
    layout->addWidget(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    // The lambda below writes to this by reference, which holds because exec returns before the
    // variable goes. It stays empty when OK or Escape closes the box.
    std::optional<std::size_t> chosen;
    // Enter on a line reaches the list first; the default button then only closes the box.
    QObject::connect(list, &QListWidget::itemActivated, &dialog, [&](QListWidgetItem* item) {
        // Items are appended in the order of lines and not sorted, so the row is the index into
        // lines: activating the third line returns 2.
        chosen = static_cast<std::size_t>(list->row(item));
        dialog.accept();
    });
    dialog.resize(560, 320);
    dialog.exec();
    return chosen;
}
