#include "status_line.h"

#include <QFileInfo>
#include <QLabel>
#include <QLocale>
#include <QStatusBar>

#include "elided_label.h"
#include "state/app_state.h"
#include "text_conversions.h"

namespace {

QLabel* part(QStatusBar* bar, const char* name) {
    auto* label = new ElidedLabel(bar);
    label->setObjectName(QString::fromLatin1(name));
    return label;
}

QString fileName(const std::string& path) {
    return QFileInfo(fromFileSystem(path)).fileName();
}

// "cp1250", not "Windows-1250": with the longest file name the part must
// leave the result a quarter of the window at its designed size.
QString formatCaption(ini::DictionaryFormat format) {
    return format == ini::DictionaryFormat::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("cp1250");
}

} // namespace

StatusLine::StatusLine(QStatusBar* bar)
    : QObject(bar), result_(part(bar, "StatusResult")), file_(part(bar, "StatusFile")),
      dictionary_(part(bar, "StatusDictionary")) {
    bar->setObjectName(QStringLiteral("StatusBar"));
    bar->setSizeGripEnabled(true);
    bar->addWidget(result_, 1);
    bar->addPermanentWidget(file_);
    bar->addPermanentWidget(dictionary_);
    // The bar gives its permanent parts all they ask for first: a long file
    // name is cut instead of the result of the last command.
    file_->setMaximumWidth(file_->fontMetrics().averageCharWidth() * 56);
}

QString StatusLine::number(std::size_t value) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qulonglong>(value));
}

void StatusLine::show(const ini::AppState& state, std::size_t needReview) {
    if (!state.loadedFile().isLoaded()) {
        file_->setText(QStringLiteral("No file loaded"));
    } else {
        QString text =
            QStringLiteral("%1: %2 entries, %3 missing")
                .arg(fileName(state.label6()), number(state.listBox1().size()), number(state.listBox2().size()));
        if (needReview > 0)
            text += QStringLiteral(", %1 to review").arg(number(needReview));
        file_->setText(text);
    }
    dictionary_->setText(QStringLiteral("database.ini (%1): %2 lines%3")
                             .arg(formatCaption(state.dictionaryFormat()), number(state.listBox3().size()),
                                  state.dictionaryUnsaved() ? QStringLiteral(", not saved") : QString()));
}

void StatusLine::report(const QString& result) {
    // A long result (the English then and now of a review) is cut with "…"
    // before the counters: hovering shows all of it.
    result_->setText(result);
}

// The sentences name what was done; the counts stand once, in the parts on the right.
QString StatusLine::opened(const ini::AppState& state) {
    return QStringLiteral("Opened %1").arg(fileName(state.label6()));
}

QString StatusLine::savedDictionary() {
    return QStringLiteral("Saved database.ini");
}

QString StatusLine::savedTranslation(const ini::AppState& state) {
    return QStringLiteral("Saved %1").arg(fileName(state.label8()));
}

QString StatusLine::replacedSource(const ini::AppState& state) {
    return QStringLiteral("%1 now holds the translation").arg(fileName(state.label6()));
}

QString StatusLine::dictionaryStep(const QString& command, const ini::StepCounts& counts) {
    QStringList parts;
    if (counts.added)
        parts << QStringLiteral("%1 added").arg(number(counts.added));
    if (counts.replaced)
        parts << QStringLiteral("%1 replaced").arg(number(counts.replaced));
    if (counts.removed)
        parts << QStringLiteral("%1 deleted").arg(number(counts.removed));
    return QStringLiteral("%1: %2").arg(command,
                                        parts.isEmpty() ? QStringLiteral("nothing changed") : parts.join(", "));
}

QString StatusLine::failed(const QString& command, const std::string& message) {
    return QStringLiteral("%1 failed: %2").arg(command, QString::fromStdString(message));
}
