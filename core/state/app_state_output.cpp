#include "state/app_state.h"

#include "entry/entry_rules.h"
#include "langfile/translated_file.h"

namespace ini {

namespace {

std::tm localNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return local;
}

} // namespace

void AppState::Button7Click() {
    if (label6_ == "Load file" || label8_.empty())
        return;
    const std::tm now = clock_ ? clock_() : localNow();
    const std::vector<std::string> header =
        translatedFileHeader(ostatniczlon(label6_), formatHeaderDate(now, timeSeparator_), buildHeaderSettings());
    writeTranslatedFile(label8_, translatedFileText(header, listBox1_, listBox3_, dictionaryIndex(), checkBox3_));
}

void AppState::Button2Click() {
    replaceSourceFile(label8_);
}

} // namespace ini
