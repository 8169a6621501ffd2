/*
 * Builds a dock of fixed width around a two-column grid and refills it as a whole for each entry.
 * The constructor makes the widgets, passes the button clicks on as the pane's own signals and
 * ends by showing no entry. After that showEntry replaces texts, placeholder, suggestions and the
 * enabled state of two buttons together, so nothing of an earlier entry stays behind.
 */
#include "beside/beside_pane.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

QPlainTextEdit* readOnlyText(QWidget* parent, const char* name) {
    auto* text = new QPlainTextEdit(parent);
    text->setObjectName(QString::fromLatin1(name));
    text->setReadOnly(true);
    return text;
}

} // namespace

BesidePane::BesidePane(QWidget* parent) : QDockWidget(QStringLiteral("Beside"), parent) {
    setObjectName(QStringLiteral("BesidePane"));
    // Opened and closed by the window's own action only, so the window can grow and shrink with it.
    setFeatures(QDockWidget::NoDockWidgetFeatures);
    // An empty widget takes the place of the title bar, which would otherwise still show the
    // dock's title.
    setTitleBarWidget(new QWidget(this));

    auto* body = new QWidget(this);
    auto* grid = new QGridLayout(body);
    grid->setContentsMargins(6, 6, 6, 6);
    english_ = readOnlyText(body, "BesideEnglish");
    translation_ = readOnlyText(body, "BesideTranslation");
    editTranslation_ = new QPushButton(QStringLiteral("Edit translation"), body);
    editTranslation_->setObjectName(QStringLiteral("BesideEdit"));
    editTranslation_->setToolTip(QStringLiteral("Puts the translation into the value field (F4)"));
    suggestions_ = new QListWidget(body);
    suggestions_->setObjectName(QStringLiteral("BesideSuggestions"));
    suggestions_->setWordWrap(true);
    useBest_ = new QPushButton(QStringLiteral("Use best suggestion"), body);
    useBest_->setObjectName(QStringLiteral("BesideUseBest"));
    useBest_->setToolTip(QStringLiteral("Puts the best suggestion into the value field (F5)"));

    grid->addWidget(new QLabel(QStringLiteral("English:"), body), 0, 0);
    grid->addWidget(new QLabel(QStringLiteral("Translation written:"), body), 0, 1);
    grid->addWidget(english_, 1, 0);
    grid->addWidget(translation_, 1, 1);
    auto* largerEditor = new QPushButton(QStringLiteral("Larger editor"), body);
    largerEditor->setObjectName(QStringLiteral("BesideLargerEditor"));
    largerEditor->setToolTip(QStringLiteral("The value field in a larger editor (Shift+Enter in the field)"));
    connect(largerEditor, &QPushButton::clicked, this, &BesidePane::largerEditorRequested);
    grid->addWidget(largerEditor, 2, 0);
    grid->addWidget(editTranslation_, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Translated before:"), body), 3, 0, 1, 2);
    grid->addWidget(suggestions_, 4, 0, 1, 2);
    grid->addWidget(useBest_, 5, 0, 1, 2);
    // Spare height is shared 3 to 2 between the two texts and the suggestions; the other rows have
    // stretch 0 and keep about their own height.
    grid->setRowStretch(1, 3);
    grid->setRowStretch(4, 2);
    setWidget(body);
    setFixedWidth(paneWidth);

    connect(editTranslation_, &QPushButton::clicked, this, &BesidePane::editTranslationRequested);
    connect(useBest_, &QPushButton::clicked, this, &BesidePane::useBestSuggestionRequested);
    // Must come after all widgets exist, since showEntry writes to them. It leaves both the edit
    // and the best suggestion button disabled.
    showEntry(std::nullopt, std::nullopt, {});
}

void BesidePane::showEntry(const std::optional<QString>& english, const std::optional<QString>& translation,
                           const QStringList& suggestions) {
    english_->setPlainText(english.value_or(QString()));
    translation_->setPlainText(translation.value_or(QString()));
    // The hint needs an entry without a translation; with no entry at all the field stays blank. A
    // translation that is present but empty also shows blank, yet keeps the edit button enabled.
    translation_->setPlaceholderText(english && !translation ? QStringLiteral("None: written in English") : QString());
    editTranslation_->setEnabled(translation.has_value());
    suggestions_->clear();
    suggestions_->addItems(suggestions);
    useBest_->setEnabled(!suggestions.isEmpty());
}
