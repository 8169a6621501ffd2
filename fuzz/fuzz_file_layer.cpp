// The atomic save and the list-file reader with faults injected into the
// file layer: a failing create, write, sync or rename (the nth of its kind),
// interrupted and short writes, a missing, plain or linked target, a
// temporary file left by an earlier crash. After a save the target holds its
// old content when the save failed and its new content when it succeeded,
// never a mix; no temporary file is left; a link stays a link; a replaced file
// keeps its mode. A read gives exactly the file's lines or a FileError.
//
// Input: six bytes of choices, the length of the old content, the old
// content, then the new content.

#include "entry/entry_rules.h"
#include "fuzz_check.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/list_file.h"
#include "io/run_temporaries.h"
#include "io/text_lines.h"
#include "scratch_base.h"

#include <cerrno>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Enough for many short writes; each write is a system call.
constexpr std::size_t maxContent = 2048;

class Folder {
public:
    Folder() {
        std::string pattern = (scratchBase() / "ini-translator-fuzz-io-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        path_ = pattern + "/";
    }
    ~Folder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    const std::string& path() const { return path_; }
    void clear() const {
        for (const std::string& name : names())
            ::unlink((path_ + name).c_str());
    }
    std::set<std::string> names() const {
        std::set<std::string> found;
        if (DIR* dir = ::opendir(path_.c_str())) {
            while (const dirent* entry = ::readdir(dir))
                if (std::string_view(entry->d_name) != "." && std::string_view(entry->d_name) != "..")
                    found.insert(entry->d_name);
            ::closedir(dir);
        }
        return found;
    }

private:
    std::string path_;
};

void writePlain(const std::string& path, std::string_view bytes, mode_t mode) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, mode);
    require(fd >= 0, "the scratch folder takes a file");
    require(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()), "a fixture is written");
    ::fchmod(fd, mode);
    ::close(fd);
}

std::optional<std::string> contentOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string bytes;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;)
        bytes.append(buffer, static_cast<std::size_t>(got));
    ::close(fd);
    return bytes;
}

// The fault: the skip+1st operation of its kind fails with err; Write may
// also be interrupted a few times first.
struct Fault {
    std::optional<ini::FileOperation> op;
    int err = 0;
    int skip = 0;
    int interruptions = 0;
    bool fired = false;

    int operator()(ini::FileOperation asked, const std::string&) {
        if (asked == ini::FileOperation::Write && interruptions > 0) {
            --interruptions;
            return EINTR;
        }
        if (op == asked && skip-- == 0) {
            op.reset();
            fired = true;
            return err;
        }
        return 0;
    }
};

Fault faultFrom(unsigned char which, unsigned char errChoice, unsigned char skip, unsigned char interruptions) {
    static constexpr ini::FileOperation ops[] = {ini::FileOperation::Open,   ini::FileOperation::Read,
                                                 ini::FileOperation::Create, ini::FileOperation::Write,
                                                 ini::FileOperation::Sync,   ini::FileOperation::Rename};
    static constexpr int errors[] = {ENOSPC, EIO, EACCES, EDQUOT, EROFS, ENOENT, EINTR};
    Fault fault;
    if (which % 8 < std::size(ops))
        fault.op = ops[which % 8];
    fault.err = errors[errChoice % std::size(errors)];
    fault.skip = skip % 4;
    fault.interruptions = interruptions % 4;
    return fault;
}

enum class Save { Atomic, ListFile, TextFile };

// The save under test; returns what the file holds when it succeeds.
std::string save(Save how, const std::string& path, std::string_view bytes) {
    switch (how) {
    case Save::Atomic:
        ini::replaceFileAtomically(path, bytes);
        return std::string(bytes);
    case Save::ListFile:
        ini::saveListFile(path, ini::splitListLines(bytes));
        return ini::joinCrLf(ini::splitListLines(bytes));
    case Save::TextFile:
        ini::saveTextFile(path, ini::splitTextLines(bytes));
        return ini::joinCrLf(ini::splitTextLines(bytes));
    }
    return {};
}

void checkSave(const Folder& folder, const unsigned char* choices, std::string_view oldBytes,
               std::string_view newBytes) {
    const auto how = static_cast<Save>(choices[0] % 4 % 3);
    const int target = choices[0] / 4 % 4; // missing, plain, linked, plain with a killed save's temporary
    const mode_t mode = choices[1] & 1 ? 0600 : 0644;
    const std::string path = folder.path() + "list.ini";
    const std::string real = target == 2 ? folder.path() + "real.ini" : path;
    if (target != 0)
        writePlain(real, oldBytes, mode);
    if (target == 2)
        std::filesystem::create_symlink("real.ini", path);
    const std::string killedSave = ini::saveTemporaryOf(path, "0123456789abcdef");
    if (target == 3)
        writePlain(killedSave, "stale", 0644);
    const std::set<std::string> namesBefore = folder.names();

    Fault fault = faultFrom(choices[2], choices[3], choices[4], choices[5]);
    ini::setFileFaultHook(std::ref(fault));
    if (const std::size_t limit = choices[1] >> 1; limit > 0)
        ini::setWriteSizeHook([limit](std::size_t asked) { return std::min(asked, limit); });
    std::optional<std::string> expected;
    try {
        expected = save(how, path, newBytes);
    } catch (const ini::FileError&) {
    }
    ini::setFileFaultHook({});
    ini::setWriteSizeHook({});

    require(expected || fault.fired, "a save without a fault succeeds");
    const std::optional<std::string> now = contentOf(real);
    if (expected)
        require(now == expected, "a save that succeeds leaves the new content");
    else
        require(target == 0 ? !now : now == oldBytes, "a save that fails leaves the old content");
    std::set<std::string> namesAfter = namesBefore;
    // A save clears what a killed one left beside its file, even when it fails after that.
    namesAfter.erase(ini::ostatniczlon(killedSave));
    if (expected)
        namesAfter.insert("list.ini");
    require(folder.names() == namesAfter, "a save leaves no temporary file behind");
    struct stat st {};
    if (target == 2)
        require(::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode), "a save through a link keeps the link");
    if (target != 0 && expected)
        require(::stat(real.c_str(), &st) == 0 && (st.st_mode & 07777) == mode, "a replaced file keeps its mode");
}

void checkRead(const Folder& folder, const unsigned char* choices, std::string_view bytes) {
    const std::string path = folder.path() + "read.ini";
    const bool missing = choices[0] & 0x40;
    if (!missing)
        writePlain(path, bytes, 0644);
    Fault fault = faultFrom(choices[2], choices[3], choices[4], 0);
    ini::setFileFaultHook(std::ref(fault));
    try {
        const std::vector<std::string> lines = ini::loadListFile(path);
        require(!missing, "a missing file is not read");
        require(lines == ini::splitListLines(bytes), "a read gives the file's lines");
    } catch (const ini::FileError& error) {
        require(missing || fault.fired, "a file that can be read is read");
        require(std::string_view(error.what()).starts_with("Cannot open file \"" + path + "\""),
                "a failed read names the file");
    }
    ini::setFileFaultHook({});
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    constexpr std::size_t choiceBytes = 7;
    if (size < choiceBytes)
        return 0;
    static const Folder folder;
    folder.clear();
    const std::string_view rest = bytesOf(data + choiceBytes, size - choiceBytes);
    const std::string_view oldBytes = rest.substr(0, data[choiceBytes - 1]);
    const std::string_view newBytes = rest.substr(oldBytes.size(), maxContent);
    checkSave(folder, data, oldBytes, newBytes);
    folder.clear();
    checkRead(folder, data, newBytes);
    return 0;
}
