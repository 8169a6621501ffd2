/*
 * Builds the translated copy of each file that was read and commits them in one batch. savePack
 * first fixes the targets and rules out clashes on the calling thread, then prepares the texts in
 * threads, and last sorts the outcomes in pack order. The threads share the batch and the
 * dictionary, but each index writes only its own slots in the result vectors. A target counts as
 * finally saved only once the commit has not reported it.
 */
#include "pack/pack_output.h"

#include <cerrno>
#include <filesystem>
#include <set>

#include "dictionary/plural_form_index.h"
#include "entry/entry_rules.h"
#include "io/batch_commit.h"
#include "io/file_system.h"
#include "io/in_threads.h"
#include "langfile/translated_file.h"

namespace ini {

namespace {

FileError sameTarget() {
    return FileError(5, "Another file of the pack has its translated copy here");
}

} // namespace

std::string translatedTarget(const PackFile& file, const std::optional<std::string>& folder) {
    if (!folder)
        return translatedCopyPath(file.path);
    return (std::filesystem::path(*folder) / file.relativeName).string();
}

PackSaveResult savePack(const LanguagePack& pack, const DictionaryView& dictionary,
                        const std::optional<std::string>& folder, bool joomla16, const std::string& date,
                        const PackProgress& progress, const HeaderSettings& header, const FileTranslations* files,
                        FileLayout layout) {
    BatchCommit batch;
    std::vector<std::string> sources;
    // Sources that could not be read are protected too, so no copy replaces them.
    for (const PackMember& member : pack.members())
        sources.push_back(member.file.path);
    batch.protect(std::move(sources));
    std::error_code missing;
    bool newFolder = false;
    std::optional<FileError> unstaged;
    if (folder && !std::filesystem::exists(*folder, missing)) {
        try {
            batch.stageNewFolder(*folder);
            newFolder = true;
        } catch (const FileError& error) {
            // The folder is made whole or not at all.
            unstaged = error;
        }
    }
    const PluralFormIndex pluralForms(dictionary);
    // Each file's target, and what became of it: saved, failed, or left out.
    std::vector<std::string> targets(pack.size());
    std::vector<std::optional<FileError>> failed(pack.size());
    // char and not bool: vector<bool> packs several flags into one byte, and threads setting
    // neighbouring flags would race.
    std::vector<char> saved(pack.size(), 0);
    std::vector<std::size_t> quotedAnyway(pack.size(), 0);
    std::set<std::string> taken;
    for (std::size_t i = 0; i < pack.size(); ++i) {
        if (pack.members()[i].error)
            continue;
        targets[i] = translatedTarget(pack.members()[i].file, folder);
        // When the new folder could not be staged, each file that was read fails with that same
        // error, and none is prepared.
        if (unstaged)
            failed[i] = unstaged;
        else if (!taken.insert(targets[i]).second)
            failed[i] = sameTarget();
    }
    const std::size_t done = forEachInThreads(pack.size(), progress, [&](std::size_t i) {
        const PackMember& member = pack.members()[i];
        if (member.error || failed[i])
            return;
        try {
            const FileTranslations::ForFile own =
                files ? files->forFile(member.file.place) : FileTranslations::ForFile();
            if (layout == FileLayout::English) {
                // The source is read again here, so it may fail now though it was read before; the
                // catch below turns that into this file's failure alone.
                batch.add(targets[i],
                          englishLayoutText(readFileBytes(member.file.path), member.entries, member.lineNumbers,
                                            dictionary, pluralForms, joomla16, &quotedAnyway[i], own));
            } else {
                const std::vector<std::string> lines =
                    translatedFileHeader(ostatniczlon(member.file.path), date, header);
                batch.add(targets[i], translatedFileText(lines, member.sortedEntries(), dictionary, pluralForms,
                                                         joomla16, &quotedAnyway[i], own));
            }
            saved[i] = 1;
        } catch (const FileError& error) {
            failed[i] = error;
        }
    });
    PackSaveResult result;
    // Fewer files done than the pack holds means progress stopped the work; the loop below then
    // looks only at the files reached.
    result.cancelled = done < pack.size();
    // A new folder is made with all its files or not at all.
    if (result.cancelled && newFolder)
        batch.dropNewFolder();
    for (std::size_t i = 0; i < done; ++i) {
        // These were prepared for a folder that is no longer made, so they are reported neither as
        // saved nor as failed.
        if (saved[i] && result.cancelled && newFolder)
            continue;
        if (saved[i]) {
            result.saved.push_back(targets[i]);
            result.quotedAnyway += quotedAnyway[i];
        } else if (failed[i])
            result.failures.push_back({targets[i], *failed[i]});
    }
    for (BatchCommit::Failure& failure : batch.commit()) {
        // The file was listed as saved when its text was ready; removing it here keeps a path from
        // standing in both lists.
        std::erase(result.saved, failure.target);
        result.failures.push_back({failure.target, failure.error});
    }
    return result;
}

} // namespace ini
