/*
 * Reads the files of a pack through forEachInThreads and counts how much of each the dictionary
 * already covers. Each file has a member at its own index, which holds either what was read or the
 * error, so one bad file leaves the others untouched. The counting walks the members in order, so
 * its results line up with members().
 */
#include "pack/language_pack.h"

#include "dictionary/key_index.h"
#include "dictionary/source_record.h"
#include "io/in_threads.h"
#include "langfile/language_file_reader.h"
#include "review/entry_states.h"

namespace ini {

EntryList PackMember::sortedEntries() const {
    EntryList list(entries);
    list.setSorted();
    return list;
}

LanguagePack LanguagePack::read(std::vector<PackFile> files, const SymbolTable& symbols, const PackProgress& progress) {
    LanguagePack pack;
    // Sized before the work starts: each call fills only its own slot, and a vector growing
    // meanwhile would move members being written.
    pack.members_.resize(files.size());
    const std::size_t done = forEachInThreads(files.size(), progress, [&](std::size_t i) {
        PackMember& member = pack.members_[i];
        member.file = std::move(files[i]);
        try {
            LanguageFileContent content = wczytajzpliku(member.file.path, symbols);
            member.entries = std::move(content.entries);
            member.lineNumbers = std::move(content.lineNumbers);
            member.refusal = std::move(content.refusal);
        } catch (const FileError& error) {
            member.error = error;
        }
    });
    // Stopped after 4 of 10 files, the pack keeps 4 members.
    pack.members_.resize(done);
    return pack;
}

std::vector<PackCounts> countPack(const LanguagePack& pack, const KeyIndex& dictionaryIndex, const SourceRecord& record,
                                  const FileTranslations* files) {
    // The states give the known entries too: one lookup an entry.
    std::vector<PackCounts> counts;
    counts.reserve(pack.size());
    for (const PackMember& member : pack.members()) {
        const StateCounts states = countStates(entryStates(member.entries.views(), dictionaryIndex, record,
                                                           files ? files->englishOf(member.file.place) : nullptr));
        // With 6 translated and 2 needing review of 10 entries, known is 8 and percent() 80.
        counts.push_back({member.entries.size(), states.translated + states.needsReview, states.needsReview});
    }
    return counts;
}

} // namespace ini
