#include "state/app_state.h"

#include "dictionary/plural_form_index.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/file_system.h"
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

std::string AppState::headerDate() const {
    return formatHeaderDate(clock_ ? clock_() : localNow(), timeSeparator_);
}

void AppState::Button7Click() {
    if (label6_ == "Load file" || label8_.empty())
        return;
    // A target that leads to the source itself (a link) would lose the source.
    const std::optional<FileIdentity> target = regularFileIdentity(label8_);
    const std::optional<FileIdentity> source = regularFileIdentity(label6_);
    if (target && source && target->sameFile(*source))
        throw FileError(5, "\"" + label8_ + "\" leads to the source file \"" + label6_ + "\" itself");
    const std::vector<std::string> header =
        translatedFileHeader(ostatniczlon(label6_), headerDate(), buildHeaderSettings());
    const std::string text = translatedFileText(header, listBox1_, listBox3_, dictionaryIndex(),
                                                PluralFormIndex(listBox3_, dictionaryIndex()), checkBox3_);
    const FileIdentity written = writeTranslatedFile(label8_, text);
    if (loadedSource_)
        writtenTranslation_ = WrittenTranslation{label6_, *loadedSource_, label8_, written};
    reportPageErrors(text);
}

void AppState::Button2Click() {
    if (label6_ == "Load file")
        throw FileError(5, "No file is loaded, so there is no source to replace");
    if (!writtenTranslation_)
        throw FileError(5, "\"" + label6_ +
                               "\" was not replaced: no translated copy was saved from it since it was "
                               "read. Save it with \"save as:\" first");
    replaceSourceFile(*writtenTranslation_);
}

} // namespace ini
