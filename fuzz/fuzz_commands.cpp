// The window's commands on AppState, in any order, in a scratch folder.
//
// The input is a seed for the Binary language file, then a database.ini
// choice, then one step after another: a command of the main window, or a
// change the world makes between commands (a file edited, removed or put in
// place of another, translation.ini changed, a fault injected into the next
// command, the program started again). After every step the checks of
// command_checks.h run; any breach aborts.

#include "commands/command_checks.h"
#include "commands/disk_snapshot.h"
#include "commands/scratch_folder.h"
#include "dictionary/dictionary_file.h"
#include "encoding/windows1250.h"
#include "entry/entry_rules.h"
#include "fuzz_check.h"
#include "io/file_error.h"
#include "io/file_system.h"
#include "io/text_lines.h"
#include "langfile/translated_file.h"
#include "state/app_state.h"
#include "state/user_dialogs.h"
#include "symbols/symbol_table.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <utility>

namespace {

constexpr int maxSteps = 48;

class Input {
public:
    Input(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return pos_ >= size_; }
    unsigned char byte() { return pos_ < size_ ? data_[pos_++] : 0; }
    // A run of bytes, its length first (at most max).
    std::string_view bytes(std::size_t max) {
        const std::size_t wanted = byte() % (max + 1);
        const std::size_t length = std::min(wanted, size_ - pos_);
        const std::string_view run(reinterpret_cast<const char*>(data_ + pos_), length);
        pos_ += length;
        return run;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t pos_ = 0;
};

class FuzzDialogs : public ini::UserDialogs {
public:
    std::optional<std::string> fileName;
    std::function<void()> whileOpen; // what happens to the file while the dialog is open
    unsigned char answers = 0;
    int asked = 0;

    std::optional<std::string> openFileName() override {
        if (whileOpen)
            whileOpen();
        return fileName;
    }
    bool confirm(const std::string&) override { return (answers >> (asked++ % 8)) & 1; }
    Answer askYesNoCancel(const std::string&, const std::string&) override {
        return confirm({}) ? Answer::Yes : Answer::Cancel;
    }
    void error(const std::string&) override {}
    void message(const std::string&, const std::string&) override {}
};

// The file layer's fault hook: files that cannot be read, one fault for the
// next command, a file swapped just before it is opened, and the check that
// the program touches nothing outside the scratch folder.
struct Faults {
    const ScratchFolder* scratch = nullptr;
    // The file behind the path marked (links followed) -> that file: any link
    // to a file that cannot be read leads to a read that fails.
    std::map<std::string, DiskNode> unreadable;
    std::optional<ini::FileOperation> op;
    int err = 0;
    int skip = 0; // operations of that kind to let pass first
    std::string swapPath;
    std::function<void()> swap;
    std::mutex mutex;

    int operator()(ini::FileOperation asked, const std::string& path) {
        // A save writes its files on two threads at once.
        const std::lock_guard lock(mutex);
        require(scratch->holds(path), "no file outside the scratch folder is touched");
        if (asked == ini::FileOperation::Open && swap && path == swapPath)
            std::exchange(swap, {})();
        if ((asked == ini::FileOperation::Open || asked == ini::FileOperation::Read) &&
            unreadable.contains(fileBehind(path)))
            return EACCES;
        if (op == asked && skip-- == 0) {
            op.reset();
            return err;
        }
        return 0;
    }

    static std::string fileBehind(const std::string& path) {
        try {
            return ini::followLinks(path);
        } catch (const ini::FileError&) {
            return path; // links in a loop lead to no file
        }
    }
};

class Session {
public:
    Session(ScratchFolder& scratch, Input& input) : scratch_(scratch), in_(input) {
        faults_.scratch = &scratch;
        ini::setFileFaultHook(std::ref(faults_));
    }
    ~Session() { ini::setFileFaultHook({}); }

    void run() {
        prepareDictionary();
        disk_ = snapshotOf(scratch_.root());
        restart();
        for (int step = 0; step < maxSteps && !in_.done(); ++step) {
            oneStep();
            if (tracing())
                trace(step);
        }
    }

private:
    // FUZZ_COMMANDS_TRACE=1 prints the state after every step, to read a reproducer.
    static bool tracing() {
        static const bool on = std::getenv("FUZZ_COMMANDS_TRACE") != nullptr;
        return on;
    }
    void trace(int step) const {
        const ini::AppState& state = *state_;
        std::fprintf(stderr,
                     "step %d (kind %d): lists %zu %zu %zu, source \"%s\", target \"%s\", fields \"%s\" \"%s\"\n", step,
                     lastKind_, state.listBox1().size(), state.listBox2().size(), state.listBox3().size(),
                     state.label6().c_str(), state.label8().c_str(), state.edit1().c_str(), state.edit2().c_str());
    }

    // The few states database.ini starts in.
    void prepareDictionary() {
        const std::string db = scratch_.databasePath();
        switch (in_.byte() % 6) {
        case 0:
            break;
        case 1:
            ScratchFolder::writeFile(db, in_.bytes(96));
            break;
        case 2:
            ScratchFolder::writeFile(db, "COM_A=Alfa\r\nzzz=1\r\n\r\nB=b\r\nCOM_B=Beta PL\r\nnot an entry\r\n");
            break;
        case 3:
            ScratchFolder::writeFile(db, "COM_C=Gamma PL\r\nA=jeden\r\n");
            markUnreadable(db);
            break;
        case 4:
            ScratchFolder::makeFolder(db);
            break;
        case 5:
            ScratchFolder::makeFifo(db);
            break;
        }
    }

    void markUnreadable(const std::string& path) {
        const DiskSnapshot now = snapshotOf(scratch_.root());
        const std::string file = followedPath(now, path);
        if (const auto found = now.find(file); found != now.end())
            faults_.unreadable[file] = found->second;
    }

    // A file marked unreadable stays so only until something replaces it.
    void forgetReplacedUnreadable(const DiskSnapshot& now) {
        std::erase_if(faults_.unreadable, [&](const auto& marked) {
            const auto found = now.find(marked.first);
            return found == now.end() || !(found->second == marked.second);
        });
    }

    // Runs a command; a FileError is an expected outcome, anything else a finding.
    bool attempt(const std::function<void()>& command) {
        try {
            command();
            return true;
        } catch (const ini::FileError&) {
            return false;
        } catch (const std::exception& escaped) {
            std::fprintf(stderr, "escaped a command: %s\n", escaped.what());
            require(false, "nothing but a file error escapes a command");
        }
        return false;
    }

    void restart() {
        const DiskSnapshot before = disk_;
        state_ = std::make_unique<ini::AppState>(scratch_.programDir(), dialogs_);
        state_->setClock([] { return std::tm{.tm_mday = 1, .tm_year = 111}; });
        // Every other start creates a dictionary in UTF-8, the first as before.
        state_->dictionary().setNewFileFormat(restarts_++ % 2 == 0 ? ini::DictionaryFormat::Windows1250
                                                                   : ini::DictionaryFormat::Utf8);
        expect_.restarted();
        const bool loaded = attempt([&] { state_->loadDictionary(); });
        const ini::AppState& state = *state_;
        const DiskNode* db = nodeAt(before, scratch_.databasePath());
        if (loaded && db)
            require(state.listBox3().lines() == ini::dictionaryFromFile(ini::splitListLines(db->bytes)),
                    "database.ini loads as its lines");
        if (!loaded && db)
            expect_.unreadDictionaries.push_back(db->bytes);
        // A dictionary read now is in the list; a save may write it in its own
        // form. One a NUL byte cut short was not read whole: it is kept too.
        if (loaded && db)
            std::erase(expect_.unreadDictionaries, db->bytes);
        if (loaded && db && db->bytes.find('\0') != std::string::npos)
            expect_.unreadDictionaries.push_back(db->bytes);
        attempt([&] { state_->reloadChangedSymbolTable(); });
        afterCommand(before, {});
    }

    void oneStep() {
        ini::AppState& state = *state_;
        lastKind_ = in_.byte() % 23;
        switch (lastKind_) {
        case 0:
            return open();
        case 1:
        case 2: {
            const bool first = in_.byte() & 1;
            const std::size_t size = first ? state.listBox1().size() : state.listBox2().size();
            const long row = static_cast<long>(in_.byte() % (size + 2)) - 1;
            std::optional<std::string> entry;
            if (row >= 0 && static_cast<std::size_t>(row) < size) {
                const auto pos = static_cast<std::size_t>(row);
                entry = first ? std::string(state.listBox1()[pos]) : std::string(state.listBox2()[pos]);
            }
            first ? state.selectEntry(row) : state.selectUnknownEntry(row);
            expect_.clicked(std::move(entry));
            return afterMemoryCommand();
        }
        case 3: {
            std::string typed = typedText();
            state.setEdit2(typed);
            expect_.typed(typed);
            return afterMemoryCommand();
        }
        case 4: {
            const unsigned char boxes = in_.byte();
            state.setCheckBox1(boxes & 1);
            state.setCheckBox2(boxes & 2);
            state.setCheckBox3(boxes & 4);
            return afterMemoryCommand();
        }
        case 5:
            return add(0);
        case 6:
            return add(1);
        case 7:
            return add(2);
        case 8: {
            const long row = static_cast<long>(in_.byte() % (state.listBox3().size() + 2)) - 1;
            state.setListBox3Selection(row);
            expect_.selected(state.listBox3(), row);
            return afterMemoryCommand();
        }
        case 9:
        case 10: {
            const bool selected = in_.byte() & 1;
            selected ? state.deleteSelected() : state.deleteAll();
            expect_.selection.reset();
            return afterMemoryCommand();
        }
        case 11: {
            const std::string text = searchText();
            state.setEdit3(text);
            expect_.search = text;
            return afterMemoryCommand();
        }
        case 12:
            state.searchNext();
            expect_.stepped(state);
            return afterMemoryCommand();
        case 13:
            return saveDictionary();
        case 14:
            return saveAs();
        case 15:
            return changeToOriginalName();
        case 16:
            return fileCommand([&] { state.reloadChangedSymbolTable(); });
        case 17:
            return fileCommand([&] { state.saveSymbolTable(); },
                               {scratch_.translationPath(), scratch_.translationPath() + ".unreadable"});
        case 18:
            return changeSymbolFile();
        case 19:
            return changeLanguageFile();
        case 20:
            return injectFault();
        case 21:
            return restart();
        case 22:
            return changeDictionaryFile();
        }
    }

    std::string typedText() {
        static constexpr std::string_view words[] = {"Alfa", "\xC5\xBC\xC3\xB3\xC5\x82w", "a \xE2\x86\x92 b", "", " ",
                                                     "x=y"};
        const unsigned char choice = in_.byte();
        std::string text(choice < 128 ? words[choice % std::size(words)] : in_.bytes(12));
        // A line edit holds no line break and no NUL.
        std::erase_if(text, [](char c) { return c == '\r' || c == '\n' || c == '\0'; });
        return text;
    }

    // A search text: a piece of a dictionary line, or a few bytes.
    std::string searchText() {
        const ini::EntryList& dictionary = state_->listBox3();
        const unsigned char choice = in_.byte();
        if (choice & 1 || dictionary.empty())
            return ini::windows1250ToUtf8(in_.bytes(3));
        const std::string_view line = dictionary[in_.byte() % dictionary.size()];
        const std::size_t from = line.empty() ? 0 : in_.byte() % line.size();
        return ini::windows1250ToUtf8(line.substr(from, 1 + choice % 4));
    }

    void open() {
        const auto fixture = static_cast<ScratchFolder::Fixture>(in_.byte() % ScratchFolder::fixtureCount);
        const std::string path = scratch_.pathOf(fixture);
        const std::string onDisk = fixture == ScratchFolder::Short ? scratch_.root() + "/cwd/" + path : path;
        if (fixture == ScratchFolder::Unreadable)
            markUnreadable(path);
        const unsigned char how = in_.byte() % 6;
        dialogs_.fileName = how == 2 ? std::nullopt : std::optional(path);
        dialogs_.whileOpen = {};
        // What the world destroys while the command runs is not the program's loss.
        if (how == 3)
            dialogs_.whileOpen = [this, onDisk] {
                ScratchFolder::remove(onDisk);
                expect_.worldChanged(snapshotOf(scratch_.root()), scratch_);
            };
        if (how == 4)
            dialogs_.whileOpen = [this, onDisk] {
                ScratchFolder::makeFolder(onDisk);
                expect_.worldChanged(snapshotOf(scratch_.root()), scratch_);
            };
        if (how == 5) {
            // Between the test that the file exists and its opening.
            faults_.swapPath = path;
            faults_.swap = [this, onDisk] {
                ScratchFolder::remove(onDisk);
                expect_.worldChanged(snapshotOf(scratch_.root()), scratch_);
            };
        }
        const DiskSnapshot before = disk_;
        const bool ran = how == 0 || dialogs_.fileName;
        bool read = false;
        const bool succeeded = attempt([&] {
            if (how == 0)
                state_->openFile(path);
            else
                state_->openWithDialog();
            // Whether the file was there to be read once the dialog closed.
            read = ran && ini::fileExists(path);
        });
        dialogs_.whileOpen = {};
        faults_.swap = {};
        if (ran)
            expect_.opened(succeeded && read ? nodeAt(before, onDisk) : nullptr, path);
        // The file that changed while the command ran changed by the world's hand.
        const std::set<std::string> changedByTheWorld = how >= 3 ? std::set{onDisk} : std::set<std::string>{};
        afterCommand(before, changedByTheWorld, changedByTheWorld);
    }

    void add(int which) {
        ini::AppState& state = *state_;
        dialogs_.answers = in_.byte();
        dialogs_.asked = 0;
        const AddProbe probe = AddProbe::before(state, expect_);
        fileCommand([&] {
            which == 0 ? state.addOneWord() : which == 1 ? state.addAllWords() : state.addUnknownWords();
        });
        if (which == 0)
            probe.checkOneAdded(state, dialogs_.answers & 1);
    }

    void saveDictionary() {
        const std::string db = scratch_.databasePath();
        const DiskSnapshot before = disk_;
        // A save the user cancels (the file changed on disk meanwhile) writes nothing.
        bool saved = false;
        const std::uint64_t revision = state_->listBox3().revision();
        attempt([&] { saved = state_->saveDictionary(); });
        if (state_->listBox3().revision() != revision)
            expect_.mergedFromDisk(state_->listBox3());
        const DiskSnapshot after =
            afterCommand(before, {db, db + ".unreadable", state_->sourcesPath(), state_->sourcesPath() + ".unreadable",
                                  pathOrNone([&] { return state_->unreadableDictionaryPath(); }),
                                  pathOrNone([&] { return state_->unreadableSourcesPath(); })});
        const DiskNode* written = nodeAt(after, db);
        if (saved) {
            require(written &&
                        ini::dictionaryFromFile(ini::splitListLines(written->bytes)) == state_->listBox3().lines(),
                    "database.ini after a save reads back to the same list");
            require(ini::formatOfFile(ini::splitListLines(written->bytes)) == state_->dictionaryFormat(),
                    "database.ini is saved in the dictionary's format");
        } else {
            const DiskNode* old = nodeAt(before, db);
            require(!written || (old && written->bytes == old->bytes), "a failed save leaves database.ini as it was");
        }
    }

    void saveAs() {
        const std::string target = state_->label8();
        const std::string source = state_->label6();
        const DiskSnapshot before = disk_;
        const bool saved = attempt([&] { state_->saveTranslation(); });
        const DiskSnapshot after = afterCommand(before, {target});
        if (saved && !target.empty() && source != "Load file")
            expect_.wroteCopy(after, target, source);
    }

    void changeToOriginalName() {
        const std::string target = state_->label8();
        const std::string source = state_->label6();
        const DiskSnapshot before = disk_;
        const bool sound = expect_.copyMayReplace(before, target, source);
        attempt([&] { state_->replaceSource(); });
        const DiskSnapshot after = afterCommand(before, {target, source});
        expect_.checkReplacement(before, after, target, source, sound);
    }

    // A path the state names by following links, or none when they loop.
    static std::string pathOrNone(const std::function<std::string()>& path) {
        try {
            return path();
        } catch (const ini::FileError&) {
            return {};
        }
    }

    // A command that may read files and write only the allowed paths.
    void fileCommand(const std::function<void()>& command, const std::set<std::string>& allowed = {}) {
        const DiskSnapshot before = disk_;
        attempt(command);
        afterCommand(before, allowed);
    }

    // The world between commands.
    void changeSymbolFile() {
        const std::string path = scratch_.translationPath();
        faults_.unreadable.erase(path);
        switch (in_.byte() % 8) {
        case 0:
            ScratchFolder::remove(path);
            break;
        case 7:
            ScratchFolder::makeLink(scratch_.pathOf(ScratchFolder::Fifo), path);
            break;
        case 1:
            ScratchFolder::writeFile(path, ini::joinCrLf(ini::SymbolTable::defaultLines()));
            break;
        case 2:
            ScratchFolder::writeFile(path, "");
            break;
        case 3:
            ScratchFolder::writeFile(path, "#d2=\xE6\r\n#e=Y\r\nx=\xB3\r\nAlpha=Alfa\r\n");
            break;
        case 4:
            ScratchFolder::writeFile(path, "a=b\r\n");
            markUnreadable(path);
            break;
        case 5:
            ScratchFolder::makeFolder(path);
            break;
        case 6:
            ScratchFolder::writeFile(path, in_.bytes(48));
            break;
        }
        worldChanged();
    }

    void changeLanguageFile() {
        const auto fixture = static_cast<ScratchFolder::Fixture>(in_.byte() % ScratchFolder::fixtureCount);
        std::string path = scratch_.pathOf(fixture);
        if (fixture == ScratchFolder::Short)
            path = scratch_.root() + "/cwd/" + path;
        // The translated copy beside it, when one was written, is changed as often.
        if (in_.byte() & 1)
            path = ini::directoryPart(path) + "translated__" + ini::ostatniczlon(path);
        switch (in_.byte() % 6) {
        case 0:
            ScratchFolder::writeFile(path, "COM_A=\"edited\"\nNEW=\"new\"\n");
            break;
        case 5:
            ScratchFolder::makeLink(scratch_.pathOf(ScratchFolder::Fifo), path);
            break;
        case 1:
            ScratchFolder::remove(path);
            break;
        case 2:
            ScratchFolder::makeFolder(path);
            break;
        case 3:
            ScratchFolder::makeFifo(path);
            break;
        case 4:
            ScratchFolder::writeFile(path, in_.bytes(64));
            break;
        }
        worldChanged();
    }

    void changeDictionaryFile() {
        const std::string path = scratch_.databasePath();
        switch (in_.byte() % 5) {
        case 0:
            markUnreadable(path);
            break;
        case 4:
            ScratchFolder::makeLink(scratch_.pathOf(ScratchFolder::Fifo), path);
            break;
        case 1:
            ScratchFolder::makeFolder(path);
            break;
        case 2:
            ScratchFolder::writeFile(path, in_.bytes(48));
            break;
        case 3:
            ScratchFolder::remove(path);
            break;
        }
        worldChanged();
    }

    void injectFault() {
        static constexpr int errors[] = {ENOSPC, EIO, EACCES, EINTR, ENOENT, EROFS};
        faults_.op = static_cast<ini::FileOperation>(in_.byte() % 7);
        faults_.err = errors[in_.byte() % std::size(errors)];
        faults_.skip = in_.byte() % 3;
    }

    void afterMemoryCommand() { expect_.checkState(*state_); }

    void worldChanged() {
        disk_ = snapshotOf(scratch_.root());
        expect_.worldChanged(disk_, scratch_);
    }

    // The disk as the last command left it is what the next one starts from.
    const DiskSnapshot& afterCommand(const DiskSnapshot& before, std::set<std::string> allowed,
                                     const std::set<std::string>& changedByTheWorld = {}) {
        faults_.op.reset(); // a fault is for one command only
        disk_ = snapshotOf(scratch_.root());
        const DiskSnapshot& after = disk_;
        // A save through a link writes the file it points to, and sets that
        // file aside beside itself.
        for (const std::string& path : std::set(allowed))
            if (const auto link = before.find(path);
                link != before.end() && link->second.kind == DiskNode::Kind::Link) {
                const std::string target = link->second.bytes.starts_with('/')
                                               ? link->second.bytes
                                               : path.substr(0, path.rfind('/') + 1) + link->second.bytes;
                allowed.insert(target);
                if (allowed.contains(path + ".unreadable"))
                    allowed.insert(target + ".unreadable");
            }
        for (const std::string& path : changedPaths(before, after)) {
            const bool setAside = std::ranges::any_of(allowed, [&](const std::string& written) {
                return written.ends_with(".unreadable") &&
                       isSetAsideName(path, written.substr(0, written.size() - std::string_view(".unreadable").size()));
            });
            if (!allowed.contains(path) && !setAside) {
                std::fprintf(stderr, "changed: %s\n", path.c_str());
                require(false, "a command changes only the files it writes, and leaves no temporary file");
            }
            const auto was = before.find(path);
            const auto is = after.find(path);
            require(changedByTheWorld.contains(path) || was == before.end() ||
                        was->second.kind != DiskNode::Kind::Fifo ||
                        (is != after.end() && is->second.kind == DiskNode::Kind::Fifo),
                    "a save never puts a file in place of a FIFO");
        }
        forgetReplacedUnreadable(after);
        expect_.checkDisk(after, scratch_);
        expect_.checkState(*state_);
        return after;
    }

    ScratchFolder& scratch_;
    Input& in_;
    FuzzDialogs dialogs_;
    Faults faults_;
    std::unique_ptr<ini::AppState> state_;
    std::size_t restarts_ = 0;
    Expectations expect_;
    DiskSnapshot disk_; // the scratch folder after the last step
    int lastKind_ = -1; // the last step's case in oneStep, for the trace
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    static ScratchFolder scratch;
    Input input(data, size);
    // The commands run in the scratch folder's current folder; libFuzzer
    // writes its files relative to the one it started in.
    scratch.reset(input.bytes(64));
    Session(scratch, input).run();
    scratch.leave();
    return 0;
}
