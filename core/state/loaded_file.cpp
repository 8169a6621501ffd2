#include "state/loaded_file.h"

#include <span>

#include "checks/english_formats.h"
#include "checks/file_checks.h"
#include "dictionary/dictionary.h"
#include "dictionary/plural_form_index.h"
#include "dictionary/source_record.h"
#include "entry/entry_rules.h"
#include "io/file_error.h"
#include "io/in_threads.h"
#include "io/piece_relay.h"
#include "langfile/joomla_reader.h"
#include "langfile/language_file_reader.h"

namespace ini {

namespace {

constexpr std::size_t errorsListed = 10;
// The fewest lookups in the dictionary worth a thread of their own.
constexpr std::size_t lookupsApart = std::size_t{1} << 14;

// What the check after "save as:" looks for: only what stops a page. The
// rest would hold the whole English of a file of a million strings, and
// reading 97 MB of it again made "save as:" take 2.3 s more.
CheckSelection pageChecks() {
    return CheckSelection::only({Check::Refused, Check::Placeholders});
}

} // namespace

void LoadedFile::close() {
    source_.clear();
    place_.clear();
    target_.clear();
    sourceRead_.reset();
    formatsRead_.reset();
    englishFormats_ = {};
    written_.reset();
    unknown_.clear(); // first: it holds positions in the entries
    entries_.clear();
    // Given back, not kept for the next file: a closed file of a million entries held 16 MB here.
    // (Assigning {} would keep the capacity.)
    std::vector<std::size_t>().swap(fileOrder_);
    std::vector<std::size_t>().swap(lineNumbers_);
}

std::string LoadedFile::open(const std::string& chosen, const SymbolTable& symbols,
                             const std::function<void()>& meanwhile) {
    const std::string path = chosen; // the caller's string may be the source emptied below
    close();
    // The whole file is read before the list changes, so a failed read leaves
    // the lists empty rather than half filled.
    std::string bytes;
    std::optional<FileIdentity> identity;
    try {
        identity = regularFileIdentity(path);
        bytes = readFileBytes(path);
        // A file that changed while it was read is no source to replace later.
        if (regularFileIdentity(path) != identity)
            identity.reset();
    } catch (const FileError& error) {
        throw FileError::cannotOpen(path, error);
    }
    LanguageFileContent content;
    EnglishFormats formats;
    const auto read = [&] {
        content = readLanguageText(bytes, symbols,
                                   [&](const JoomlaString& string) { formats.add(string.key, string.value); });
        std::string().swap(bytes); // not held while the entries are sorted (assigning "" would keep it)
        const std::vector<std::size_t> readAt = entries_.assignSorted(std::move(content.entries));
        fileOrder_.resize(readAt.size());
        for (std::size_t pos = 0; pos < readAt.size(); ++pos)
            fileOrder_[readAt[pos]] = pos;
        formats.finish();
    };
    // Nothing fails after the bytes are read, so what meanwhile does is done
    // only when the file opens.
    if (meanwhile)
        runBeside(read, meanwhile);
    else
        read();
    lineNumbers_ = std::move(content.lineNumbers);
    englishFormats_ = std::move(formats);
    source_ = path;
    place_ = FileTranslations::placeOfPath(path);
    sourceRead_ = identity;
    formatsRead_ = identity;
    // A path too short to name a file in a folder gets no target.
    if (path.size() > 7)
        target_ = translatedCopyPath(path);
    std::string warning;
    if (content.refusal)
        warning =
            "Joomla 5 would not load this file, so a site shows none of its strings: " + refusalText(*content.refusal) +
            ". Its other lines are listed as Joomla reads each of them alone.";
    if (content.unencodableEntries > 0)
        warning += (warning.empty() ? "" : "\n\n") + unencodableWarning(content);
    return warning;
}

const std::vector<long>& LoadedFile::foundKeys(const DictionaryView& dictionary) {
    const std::array<std::uint64_t, 2> revisions = {entries_.revision(), dictionary.lines().revision()};
    if (knownRevisions_ != revisions) {
        // Given back before the new ones are made, which then take their place.
        std::vector<long>().swap(found_);
        std::vector<bool>().swap(known_);
        // A million lookups wait on memory at every key: the parts of the list run at once.
        const KeyIndex& index = dictionary.index();
        const std::span<const std::string_view> entries = entries_.views();
        found_.resize(entries.size());
        forEachPart(entries.size(), lookupsApart, [&](std::size_t begin, std::size_t end) {
            index.findEntries(entries.subspan(begin, end - begin), std::span(found_).subspan(begin, end - begin));
        });
        known_ = ini::knownKeys(found_);
        knownRevisions_ = revisions;
    }
    return found_;
}

const std::vector<bool>& LoadedFile::knownKeys(Dictionary& dictionary) {
    foundKeys(dictionary.view());
    return known_;
}

void LoadedFile::compareWith(Dictionary& dictionary) {
    unknown_.assign(unknownPositions(entries_, knownKeys(dictionary)));
}

std::optional<PageErrors> LoadedFile::saveTranslation(const DictionaryView& dictionary, bool joomla16,
                                                      const std::string& date, const HeaderSettings& header,
                                                      const FileTranslations& files, FileLayout layout) {
    if (!isLoaded() || target_.empty())
        return std::nullopt;
    // A target that leads to the source itself (a link) would lose the source.
    const std::optional<FileIdentity> target = regularFileIdentity(target_);
    const std::optional<FileIdentity> source = regularFileIdentity(source_);
    if (target && source && target->sameFile(*source))
        throw FileError(5, "\"" + target_ + "\" leads to the source file \"" + source_ + "\" itself");
    // The English layout reads the source again as it writes.
    if (layout == FileLayout::English && (!sourceRead_ || regularFileIdentity(source_) != sourceRead_))
        throw FileError(5, "\"" + source_ + "\" changed on disk since it was read. Open it again");
    const std::vector<std::string> headerLines = layout == FileLayout::Sorted
                                                     ? translatedFileHeader(ostatniczlon(source_), date, header)
                                                     : std::vector<std::string>{};
    const std::vector<long>& found = foundKeys(dictionary);
    const PluralFormIndex pluralForms(dictionary);
    // The copy is made piece by piece as it is written, and never held whole.
    const auto writeCopy = [&](const TextPieces& also) {
        return writeTranslatedFile(target_, [&](const std::function<void(std::string_view)>& write) {
            const TextPieces pieces = [&](std::string_view piece) {
                write(piece);
                also(piece);
            };
            if (layout == FileLayout::English)
                englishLayoutPieces(pieces, source_, entries_, fileOrder_, lineNumbers_, found, dictionary.lines(),
                                    pluralForms, joomla16, nullptr, files.forFile(place_));
            else
                translatedFilePieces(pieces, headerLines, entries_, found, dictionary.lines(), pluralForms, joomla16,
                                     nullptr, files.forFile(place_));
        });
    };
    // What was kept of the source as it was read serves the check while the
    // source is unchanged, and the copy is checked while it is written: each
    // piece as soon as it is made.
    bool fromKept = false;
    try {
        fromKept = formatsRead_ && regularFileIdentity(source_) == formatsRead_;
    } catch (const FileError&) {
    }
    FileIdentity written;
    std::optional<FileVerdict> verdict;
    if (fromKept) {
        relayPieces([&](const HandPiece& hand) { written = writeCopy(hand); },
                    [&](const NextPiece& next) { verdict = checkFileAgainst(englishFormats_, next, pageChecks()); });
    } else {
        std::string text; // checked against the source read again, once written
        written = writeCopy([&](std::string_view piece) { text += piece; });
        verdict = checkAgainstSource(text);
    }
    if (sourceRead_)
        written_ = WrittenTranslation{source_, *sourceRead_, target_, written};
    return verdict ? pageErrors(*verdict) : PageErrors{};
}

void LoadedFile::replaceSource() {
    if (!isLoaded())
        throw FileError(5, "No file is loaded, so there is no source to replace");
    if (!written_)
        throw FileError(5, "\"" + source_ +
                               "\" was not replaced: no translated copy was saved from it since it was "
                               "read. Save it with \"save as:\" first");
    // The source now holds what this program wrote: a later "save as:" may
    // replace it again. The copy is gone: a second press finds none until then.
    sourceRead_ = replaceSourceFile(*written_);
    written_.reset();
}

std::optional<FileVerdict> LoadedFile::checkAgainstSource(std::string_view written) const {
    try {
        return checkFileAgainst(readFileBytes(source_), written, pageChecks());
    } catch (const FileError&) {
        // The file was written; a source gone since it was opened leaves
        // nothing to check against.
        return std::nullopt;
    }
}

PageErrors LoadedFile::pageErrors(const FileVerdict& verdict) const {
    const std::size_t errors = verdict.errors();
    if (errors == 0)
        return {};
    if (!verdict.loads)
        return {"\"" + target_ + "\" was written, but " + verdict.findings.front().message + " (line " +
                    std::to_string(verdict.findings.front().line) + ").",
                {}};
    PageErrors page{"\"" + target_ + "\" was written, but " + std::to_string(errors) +
                        (errors == 1 ? " string stops" : " strings stop") + " the page that shows it on PHP 8:\n",
                    {}};
    for (const Finding& finding : verdict.findings) {
        if (finding.severity != Severity::Error)
            continue;
        if (page.lines.size() == errorsListed) {
            page.lines.push_back({"... and " + std::to_string(errors - errorsListed) + " more.", std::nullopt});
            break;
        }
        page.lines.push_back({finding.key + ": " + finding.message, finding.key});
    }
    return page;
}

std::vector<EntryFinding> LoadedFile::translationFindings(std::size_t row, const DictionaryView& dictionary,
                                                          const FileTranslations& files) {
    return checks_.ofRow(entries_, row, dictionary, files.forFile(place_));
}

std::vector<EntryFinding> LoadedFile::valueFindings(std::string_view key, std::string_view value) {
    return checks_.ofValue(entries_, key, value);
}

const std::vector<EntryState>& LoadedFile::states(Dictionary& dictionary,
                                                  const std::function<const SourceRecord&()>& sourceRecord) {
    if (entries_.empty()) {
        states_.clear();
        statesRevisions_.reset();
        return states_;
    }
    const std::vector<bool>& known = knownKeys(dictionary);
    const SourceRecord& record = sourceRecord();
    const std::array<std::uint64_t, 4> revisions = {entries_.revision(), dictionary.lines().revision(),
                                                    record.revision(), dictionary.fileTranslations().revision()};
    if (statesRevisions_ != revisions) {
        states_ = entryStates(entries_.views(), known, record, dictionary.fileTranslations().englishOf(place_));
        statesRevisions_ = revisions;
    }
    return states_;
}

std::optional<std::string_view> LoadedFile::englishOf(std::string_view key, long row) const {
    if (row >= 0 && static_cast<std::size_t>(row) < entries_.size()) {
        const auto [rowKey, english] = splitEntry(entries_[static_cast<std::size_t>(row)]);
        if (rowKey == key)
            return english;
    }
    std::optional<std::string_view> found;
    for (const std::string_view entry : entries_) {
        const auto [entryKey, english] = splitEntry(entry);
        if (entryKey == key)
            found = english;
    }
    return found;
}

} // namespace ini
