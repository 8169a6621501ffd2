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

bool AppState::saveTranslation() {
    const std::optional<std::string> text =
        loaded_.saveTranslation(dictionary_.view(), checkBox3_, headerDate(), dictionary_.fileTranslations());
    if (!text)
        return false;
    if (const std::string errors = loaded_.pageErrorsText(*text); !errors.empty())
        dialogs_.message("Checks", errors);
    return true;
}

void AppState::replaceSource() {
    loaded_.replaceSource();
}

} // namespace ini
