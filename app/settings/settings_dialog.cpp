/*
 * Builds the settings form from the values the caller passes in and hands the edited ones back
 * through the getters. The dialog stores nothing itself: the getters read the controls as they
 * stand, after Cancel as well, so the caller has to look at the dialog's result before using them.
 * A change of the dictionary format runs the caller's formatNote again and shows its text under
 * the choice.
 */
#include "settings/settings_dialog.h"

#include "settings/layout_choice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>

SettingsDialog::SettingsDialog(QWidget* parent, const QStringList& headerLines, ini::FileLayout fileLayout,
                               ini::DictionaryFormat newDictionaryFormat, FormatNote formatNote)
    : QDialog(parent) {
    setObjectName(QStringLiteral("SettingsDialog"));
    setWindowTitle(QStringLiteral("Settings"));
    auto* layout = new QVBoxLayout(this);
    auto* layoutRow = new QFormLayout();
    layout_ = createLayoutChoice(this, fileLayout);
    layoutRow->addRow(QStringLiteral("Layout of the translated files:"), layout_);
    layout->addLayout(layoutRow);
    auto* label = new QLabel(QStringLiteral("Header of the translated files, a comment line each (empty: the "
                                            "program's own header):"),
                             this);
    label->setWordWrap(true);
    layout->addWidget(label);
    header_ = new QPlainTextEdit(this);
    header_->setObjectName(QStringLiteral("HeaderLines"));
    // The list is shown one entry a line; headerLines() splits it the same way. The placeholder
    // set next is only a hint, seen while the field is empty, and never part of the text read
    // back.
    header_->setPlainText(headerLines.join(QLatin1Char('\n')));
    header_->setPlaceholderText(QStringLiteral("; Polish translation by our team"));
    layout->addWidget(header_);
    auto* formatRow = new QFormLayout();
    format_ = new QComboBox(this);
    format_->setObjectName(QStringLiteral("DictionaryFormat"));
    format_->addItem(QStringLiteral("Windows-1250, as older copies of the program read it"),
                     static_cast<int>(ini::DictionaryFormat::Windows1250));
    format_->addItem(QStringLiteral("UTF-8, every script as itself"), static_cast<int>(ini::DictionaryFormat::Utf8));
    // Items are found by their enum value. A new format needs an item above, or findData() gives
    // -1 and the box shows no choice.
    format_->setCurrentIndex(format_->findData(static_cast<int>(newDictionaryFormat)));
    formatRow->addRow(QStringLiteral("Format of a new database.ini:"), format_);
    layout->addLayout(formatRow);
    formatNote_ = new QLabel(this);
    formatNote_->setObjectName(QStringLiteral("DictionaryFormatNote"));
    formatNote_->setWordWrap(true);
    formatNote_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The lambda outlives the constructor, so it holds its own copy of formatNote. "this->" is
    // needed: the bare name is the constructor's parameter, the format at opening, while the
    // method reads the current choice.
    const auto showNote = [this, formatNote] { formatNote_->setText(formatNote(this->newDictionaryFormat())); };
    connect(format_, &QComboBox::currentIndexChanged, this, showNote);
    // The box got its index before the signal was connected, so the first note is set by hand.
    // formatNote is called here at once and must not be empty.
    showNote();
    layout->addWidget(formatNote_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    resize(520, 360);
}

QStringList SettingsDialog::headerLines() const {
    // Splitting an empty text gives one empty line, so the loop is also what makes an empty field
    // an empty list, meaning the program's own header. Only blank lines at the end go: "; a", "",
    // "; b", " ", "" becomes "; a", "", "; b".
    QStringList lines = header_->toPlainText().split(QLatin1Char('\n'));
    while (!lines.isEmpty() && lines.last().trimmed().isEmpty())
        lines.removeLast();
    return lines;
}

ini::FileLayout SettingsDialog::fileLayout() const {
    return chosenLayout(layout_);
}

ini::DictionaryFormat SettingsDialog::newDictionaryFormat() const {
    return static_cast<ini::DictionaryFormat>(format_->currentData().toInt());
}
