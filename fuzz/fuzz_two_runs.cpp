// Two runs of the program saving into one scratch folder at once: a dictionary
// save, a batch into an existing folder and a batch into a new folder, with
// faults and the leftovers of killed runs. The input is one step after
// another for the first run; at the file operation of its save that the input
// picks, the second run's next save runs whole, so every interleaving of the
// two is reached deterministically. After every step: a file either run
// reported saved holds what that run wrote (or what the other wrote over it),
// a file neither saved is as it was, a new folder is absent or whole, nothing
// else changed but killed runs' leftovers going; at the end no temporary of
// any run is left.

#include "fuzz_check.h"
#include "io/batch_commit.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/run_temporaries.h"
#include "scratch_base.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int maxSteps = 16;

class Input {
public:
    Input(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    unsigned char byte() { return pos_ < size_ ? data_[pos_++] : 0; }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

// Every file, folder and link under root, by path relative to it.
struct Node {
    bool folder = false;
    std::string bytes;
    bool operator==(const Node&) const = default;
};
using Snapshot = std::map<std::string, Node>;

Snapshot snapshotOf(const std::string& root) {
    Snapshot nodes;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        Node node;
        node.folder = entry.is_directory();
        if (!node.folder) {
            std::ifstream in(entry.path(), std::ios::binary);
            node.bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        nodes[fs::relative(entry.path(), root).string()] = node;
    }
    return nodes;
}

bool isTemporaryName(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    return name.starts_with('.') && (name.ends_with(".ini-translator-save") ||
                                     name.ends_with(".ini-translator-batch") || name.ends_with(".ini-translator-run"));
}

// What a save reported: each target and the bytes it wrote there.
struct Saved {
    std::map<std::string, std::string> wrote; // relative path -> bytes
    std::set<std::string> failed;
    std::string newFolder; // the folder a batch made, if it was new
};

// The fault hook: one fault for a run's next save, and the second run's save
// started at the chosen operation of the first run's.
class Interleaving {
public:
    struct Fault {
        ini::FileOperation op;
        int err;
        int skip;
    };

    std::string root;
    std::optional<Fault> faults[2];
    bool fired[2] = {false, false};
    int opsUntilSecond = -1;
    bool batchRenames = false; // whether the first run's save is a batch
    std::function<void()> second;

    int operator()(ini::FileOperation op, const std::string& path) {
        require(path.starts_with(root), "no file outside the scratch folder is touched");
        const int run = nested_.load();
        {
            const std::lock_guard lock(mutex_);
            if (std::optional<Fault>& fault = faults[run]; fault && fault->op == op && fault->skip-- == 0) {
                const int err = fault->err;
                fault.reset();
                fired[run] = true;
                return err;
            }
        }
        // The second run starts from the first run's own thread, and never
        // among the renames of a batch, which run on several threads at once:
        // the faults of each run would go to the other's.
        if (run == 0 && std::this_thread::get_id() == mainThread_ && second &&
            !(batchRenames && op == ini::FileOperation::Rename) && opsUntilSecond-- == 0) {
            nested_ = 1;
            std::exchange(second, {})();
            nested_ = 0;
        }
        return 0;
    }

private:
    std::mutex mutex_;
    std::atomic<int> nested_{0};
    std::thread::id mainThread_ = std::this_thread::get_id();
};

class TwoRuns {
public:
    TwoRuns(const std::string& root, Input& input) : root_(root), in_(input) {
        hook_.root = root;
        fs::create_directories(root_ + "prog");
        fs::create_directories(root_ + "out/site");
        write("prog/database.ini", "COM_A=Alfa\r\n");
        write("out/a.ini", "old a\r\n");
        write("out/site/b.ini", "old b\r\n");
        ini::setFileFaultHook(std::ref(hook_));
    }
    ~TwoRuns() { ini::setFileFaultHook({}); }

    void run() {
        for (int step = 0; step < maxSteps && !in_.done(); ++step)
            oneStep(step);
        // One save more in every folder clears what killed runs left there.
        hook_.faults[0].reset();
        const Saved dictionary = save(0, 0, 99);
        const Saved existing = save(0, 1, 99);
        const Saved fresh = batchNew(0, "last", 99);
        for (const Saved* saved : {&dictionary, &existing, &fresh})
            require(saved->failed.empty(), "a save without a fault succeeds");
        for (const auto& [path, node] : snapshotOf(root_))
            require(!isTemporaryName(path), "no temporary of any run is left");
    }

private:
    void write(const std::string& path, const std::string& bytes) {
        std::ofstream(root_ + path, std::ios::binary) << bytes;
    }

    std::string contentFor(int run, int step, const std::string& path) {
        std::string text = "run " + std::to_string(run) + " step " + std::to_string(step) + " " + path + "\r\n";
        text.append(in_.byte() % 8 * 40, static_cast<char>('a' + run));
        return text;
    }

    // A save of the kind the input picks; the second run's folder of its own
    // is new-1, the first run's new-0, and both may pick the shared one.
    Saved save(int run, int kind, int step) {
        switch (kind % 3) {
        case 0: {
            Saved saved;
            const std::string path = "prog/database.ini";
            const std::string bytes = contentFor(run, step, path);
            try {
                ini::replaceFileAtomically(root_ + path, bytes);
                saved.wrote[path] = bytes;
            } catch (const ini::FileError&) {
                saved.failed.insert(path);
            }
            return saved;
        }
        case 1:
            return batch(run, step, "out", false);
        default:
            return batchNew(run, in_.byte() & 1 ? "shared" : "new-" + std::to_string(run), step);
        }
    }

    Saved batchNew(int run, const std::string& folder, int step) {
        return batch(run, step, folder, !fs::exists(root_ + folder));
    }

    // As a pack save does it: a new folder is staged, each file added, all committed.
    Saved batch(int run, int step, const std::string& folder, bool newFolder) {
        Saved saved;
        if (newFolder)
            saved.newFolder = folder;
        ini::BatchCommit batch;
        if (newFolder) {
            try {
                batch.stageNewFolder(root_ + folder);
            } catch (const ini::FileError&) {
            }
        }
        std::map<std::string, std::string> added;
        for (const std::string name : {"a.ini", "site/b.ini", "c.ini"}) {
            const std::string path = folder + "/" + name;
            const std::string bytes = contentFor(run, step, path);
            try {
                batch.add(root_ + path, bytes);
                added[path] = bytes;
            } catch (const ini::FileError&) {
                saved.failed.insert(path);
            }
        }
        for (const auto& failure : batch.commit()) {
            const std::string path = failure.target.substr(root_.size());
            added.erase(path);
            saved.failed.insert(path);
        }
        saved.wrote = std::move(added);
        return saved;
    }

    // The leftovers of a run killed while it saved, in a folder where saves go.
    void plantLeftovers() {
        static const std::string folders[] = {"prog/", "out/", "out/site/", ""};
        const std::string folder = root_ + folders[in_.byte() % 4];
        const std::string token = ini::newRunToken();
        switch (in_.byte() % 4) {
        case 0:
            std::ofstream(ini::saveTemporaryOf(folder + "database.ini", token)) << "cut";
            break;
        case 1:
            std::ofstream(ini::batchTemporaryOf(folder + "a.ini", token)) << "cut";
            break;
        case 2:
            std::ofstream(ini::batchLockIn(folder, token));
            std::ofstream(ini::batchTemporaryOf(folder + "a.ini", token)) << "cut";
            break;
        case 3:
            std::ofstream(ini::batchLockIn(folder, token));
            fs::create_directories(ini::batchTemporaryOf(folder + "new-0", token) + "/site");
            std::ofstream(ini::batchTemporaryOf(folder + "new-0", token) + "/site/b.ini") << "whole";
            break;
        }
    }

    void setFault(int run) {
        static constexpr ini::FileOperation ops[] = {
            ini::FileOperation::Create, ini::FileOperation::Write,          ini::FileOperation::Sync,
            ini::FileOperation::Close,  ini::FileOperation::Rename,         ini::FileOperation::SyncFolder,
            ini::FileOperation::Open,   ini::FileOperation::SyncFileSystem,
        };
        static constexpr int errors[] = {ENOSPC, EIO, EACCES, EDQUOT};
        hook_.faults[run] = Interleaving::Fault{ops[in_.byte() % std::size(ops)],
                                                errors[in_.byte() % std::size(errors)], in_.byte() % 4};
    }

    void oneStep(int step) {
        const unsigned char kind = in_.byte();
        switch (kind % 4) {
        case 0:
            return plantLeftovers();
        case 1:
            return setFault(kind & 0x10 ? 1 : 0);
        default:
            break;
        }
        const Snapshot before = snapshotOf(root_);
        Saved second;
        bool secondRan = false;
        const int secondKind = in_.byte();
        hook_.opsUntilSecond = in_.byte() % 24;
        hook_.second = [&] {
            second = save(1, secondKind, step);
            secondRan = true;
        };
        hook_.fired[0] = hook_.fired[1] = false;
        hook_.batchRenames = (kind >> 2) % 3 != 0;
        const Saved first = save(0, kind >> 2, step);
        hook_.second = {};
        hook_.faults[0].reset();
        if (secondRan)
            hook_.faults[1].reset();
        check(before, first, second);
        // Only a fault, or the other run making the same new folder first, makes a save fail.
        const bool sameNewFolder = !first.newFolder.empty() && first.newFolder == second.newFolder;
        require(hook_.fired[0] || sameNewFolder || first.failed.empty(), "a save no fault hit succeeds");
        require(hook_.fired[1] || sameNewFolder || second.failed.empty(), "a save no fault hit succeeds");
        require(!sameNewFolder || first.failed.empty() || second.failed.empty() || hook_.fired[0] || hook_.fired[1],
                "of two runs making one new folder, one succeeds");
    }

    void check(const Snapshot& before, const Saved& first, const Saved& second) {
        const Snapshot after = snapshotOf(root_);
        for (const Saved* saved : {&first, &second})
            require(saved->newFolder.empty() || saved->failed.empty() || saved->wrote.empty(),
                    "a new folder is made with all its files or none");
        std::set<std::string> targets;
        for (const Saved* saved : {&first, &second}) {
            for (const auto& [path, bytes] : saved->wrote)
                targets.insert(path);
            targets.insert(saved->failed.begin(), saved->failed.end());
        }
        for (const std::string& path : targets) {
            std::vector<std::string> allowed;
            for (const Saved* saved : {&first, &second})
                if (const auto wrote = saved->wrote.find(path); wrote != saved->wrote.end())
                    allowed.push_back(wrote->second);
            const auto now = after.find(path);
            if (allowed.empty()) {
                const auto was = before.find(path);
                require(was == before.end() ? now == after.end() : now != after.end() && now->second == was->second,
                        "a file no run saved is as it was: a new folder is absent or whole");
                continue;
            }
            require(now != after.end() && !now->second.folder &&
                        std::find(allowed.begin(), allowed.end(), now->second.bytes) != allowed.end(),
                    "a file a run reported saved holds what a run wrote there");
        }
        // Nothing else changed, but killed runs' leftovers went and folders for the files came.
        for (const auto& [path, node] : before) {
            if (targets.contains(path) || isTemporaryName(path))
                continue;
            bool underLeftover = false;
            for (fs::path part = fs::path(path).parent_path(); !part.empty(); part = part.parent_path())
                underLeftover = underLeftover || isTemporaryName(part.filename().string());
            const auto now = after.find(path);
            require(underLeftover || (now != after.end() && now->second == node),
                    "a save changes nothing but its own files");
        }
        for (const auto& [path, node] : after) {
            bool temporary = false;
            for (fs::path part = path; !part.empty(); part = part.parent_path())
                temporary = temporary || isTemporaryName(part.filename().string());
            require(before.contains(path) || targets.contains(path) || (node.folder && !temporary),
                    "a save leaves no temporary file behind");
        }
    }

    std::string root_;
    Input& in_;
    Interleaving hook_;
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static const std::string root = [] {
        std::string pattern = (scratchBase() / "ini-translator-fuzz-runs-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr, "a scratch folder is made");
        return pattern + "/";
    }();
    for (const auto& entry : fs::directory_iterator(root))
        fs::remove_all(entry.path());
    Input input(data, size);
    TwoRuns(root, input).run();
    return 0;
}
