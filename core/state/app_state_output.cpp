/*
 * Writes the translated copy of the loaded file and reports the strings in it that stop a page;
 * picking one selects its entry and keeps that row in findingRow_. replaceSource depends on an
 * earlier saveTranslation, as the loaded file throws when no copy was written since its source was
 * read.
 */
#include "state/app_state.h"

#include "langfile/translated_file.h"
#include "state/user_dialogs.h"

namespace ini {

namespace {

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

std::string AppState::headerDate() const {
    return formatHeaderDate(clock_ ? clock_() : localNow(), timeSeparator_);
}

HeaderSettings AppState::headerSettings() const {
    HeaderSettings settings = buildHeaderSettings();
    settings.ownLines = headerLines_;
    return settings;
}

bool AppState::saveTranslation() {
    // Cleared first, so a save that throws leaves no row from an earlier one.
    findingRow_ = -1;
    const std::optional<PageErrors> saved = loaded_.saveTranslation(
        dictionary_.view(), checkBox3_, headerDate(), headerSettings(), dictionary_.fileTranslations(), fileLayout_);
    if (!saved)
        return false;
    const PageErrors& errors = *saved;
    if (errors.text.empty())
        return true;
    std::vector<std::string> lines;
    for (const PageErrors::Line& line : errors.lines)
        lines.push_back(line.text);
    const std::optional<std::size_t> chosen = dialogs_.messageWithLines("Checks", errors.text, lines);
    // The line counting unlisted strings has no key: with 14 errors the eleventh line reads "...
    // and 4 more.", and choosing it leaves findingRow_ at -1.
    if (chosen && *chosen < errors.lines.size())
        if (const std::optional<std::string>& key = errors.lines[*chosen].key)
            findingRow_ = selectEntryOf(*key);
    return true;
}

void AppState::replaceSource() {
    loaded_.replaceSource();
}

} // namespace ini
