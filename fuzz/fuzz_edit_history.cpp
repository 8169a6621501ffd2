// Undo and redo over a list: whatever steps the input makes (adds one by one
// and in one merge, replacements, removals, clearing, the first sort, changes
// outside any step), undoing a step gives back the list as it was before it,
// redoing gives back the list after it, and no more steps are kept than the
// depth.
//
// Input: a sequence of bytes, read as actions and their arguments.

#include "entry/entry_list.h"
#include "fuzz_check.h"
#include "history/edit_history.h"

#include <deque>
#include <string>
#include <vector>

namespace {

constexpr std::size_t depth = 6;

struct Snapshot {
    std::vector<std::string> lines;
    bool sorted;
    bool operator==(const Snapshot&) const = default;
};

class Input {
public:
    Input(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}
    bool done() const { return at_ >= size_; }
    unsigned char byte() { return at_ < size_ ? data_[at_++] : 0; }
    // A short line of few letters and digits, so that lines sort equal and keys repeat.
    std::string line() {
        static constexpr char letters[] = "aAbB=c1";
        std::string text;
        for (unsigned n = byte() % 5; n > 0; --n)
            text += letters[byte() % (sizeof letters - 1)];
        return text;
    }

private:
    const unsigned char* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// One change of the list that the journal always records.
bool change(ini::EntryList& list, Input& in) {
    switch (in.byte() % 6) {
    case 0:
        list.append(in.line());
        return true;
    case 1: {
        std::vector<std::string> lines(1 + in.byte() % 4);
        for (auto& line : lines)
            line = in.line();
        list.appendAll(std::move(lines));
        return true;
    }
    case 2:
        if (list.empty())
            return false;
        list.replace(in.byte() % list.size(), in.line());
        return true;
    case 3:
        if (list.empty())
            return false;
        list.remove(in.byte() % list.size());
        return true;
    case 4:
        if (list.empty())
            return false;
        list.clear();
        return true;
    default:
        if (list.isSorted())
            return false;
        list.setSorted();
        return true;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    Input in(data, size);
    ini::EntryList list(std::vector<std::string>{"b=1", "A=2", "a=3"});
    ini::EditHistory history(list, depth);
    const auto now = [&] { return Snapshot{list.lines().copied(), list.isSorted()}; };
    // What each step kept found before it and left after it.
    std::deque<std::pair<Snapshot, Snapshot>> undo;
    std::vector<std::pair<Snapshot, Snapshot>> redo;
    while (!in.done()) {
        switch (in.byte() % 5) {
        case 0:
        case 1: { // a command of a few changes
            const Snapshot before = now();
            history.begin("step", {});
            bool changed = false;
            for (unsigned n = in.byte() % 4; n > 0; --n)
                changed = change(list, in) || changed;
            history.end({});
            if (changed) {
                undo.emplace_back(before, now());
                if (undo.size() > depth)
                    undo.pop_front();
                redo.clear();
            } else {
                require(now() == before, "a step without changes changes nothing");
            }
            break;
        }
        case 2:
            if (!undo.empty()) {
                history.undo();
                require(now() == undo.back().first, "undo gives back the list before the step");
                redo.push_back(undo.back());
                undo.pop_back();
            }
            break;
        case 3:
            if (!redo.empty()) {
                history.redo();
                require(now() == redo.back().second, "redo gives back the list after the step");
                undo.push_back(redo.back());
                redo.pop_back();
            }
            break;
        default: // a change outside any command
            // Older steps' positions may no longer hold: nothing is left to undo.
            if (change(list, in)) {
                undo.clear();
                redo.clear();
            }
            break;
        }
        require(history.undoSteps() == undo.size(), "the steps kept are the steps made, up to the depth");
        require(history.canRedo() == !redo.empty(), "redo is there exactly when a step was undone");
    }
    return 0;
}
