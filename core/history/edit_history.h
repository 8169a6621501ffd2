#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "entry/entry_list.h"

namespace ini {

// What the window showed around a step: the dictionary line selected (-1 for
// none) and the key and value fields. Undo shows the marks from before the
// step, redo those from after it.
struct EditMarks {
    long selection = -1;
    std::string key;
    std::string value;
};

// How many lines a step added, replaced and removed.
struct StepCounts {
    std::size_t added = 0;
    std::size_t replaced = 0;
    std::size_t removed = 0;

    bool operator==(const StepCounts&) const = default;
};

// A change made beside the list's in a step (the record that goes with the
// list), taken back and done again with the step's own changes and dropped
// with the step.
class StepPart {
public:
    virtual ~StepPart() = default;
    virtual void undo() = 0;
    virtual void redo() = 0;
};

// Undo and redo over one list, a step a command. The list tells its journal of
// every change; a step keeps only what it changed (positions, and the lines a
// replacement or a removal gave up), so its size follows the change, never the
// list. The oldest steps go beyond the depth. A change outside any step (a
// load) leaves nothing to undo, since the positions of older steps no longer
// hold; the one sort that puts a loaded list in order is no such change while
// nothing can be undone.
class EditHistory : private EntryListJournal {
public:
    static constexpr std::size_t defaultDepth = 100;

    explicit EditHistory(EntryList& list, std::size_t maxSteps = defaultDepth);
    ~EditHistory() override;
    EditHistory(const EditHistory&) = delete;
    EditHistory& operator=(const EditHistory&) = delete;

    // Every change between begin and end is one step named name; a step
    // that changed nothing is not kept. Nested begin and end pairs belong
    // to the outermost step.
    void begin(std::string name, EditMarks before);
    void end(EditMarks after);
    // Makes part one with the open step: kept, undone and redone with it
    // while the step changed the list, dropped with it otherwise.
    void attach(std::unique_ptr<StepPart> part);

    bool canUndo() const { return !undo_.empty(); }
    bool canRedo() const { return !redo_.empty(); }
    // The name of the step undo or redo would take back or do again.
    const std::string& undoName() const;
    const std::string& redoName() const;
    std::size_t undoSteps() const { return undo_.size(); }

    // Takes back the last step and returns the marks from before it.
    EditMarks undo();
    // Does the last step taken back again and returns the marks from after it.
    EditMarks redo();

    // What the last step ended (or undone, or redone) changed.
    StepCounts lastCounts() const { return lastCounts_; }

    // Bytes the steps hold beyond their own records, for the benchmarks.
    std::size_t heldBytes() const;

private:
    struct Inserted {
        std::size_t pos;
        std::string line; // while undone
    };
    struct InsertedAll {
        std::vector<std::size_t> positions;
        LineStore lines; // while undone
    };
    struct Replaced {
        std::vector<std::size_t> positions;
        LineStore lines; // the other version of each
    };
    struct Removed {
        std::size_t pos;
        std::string line; // while done
    };
    struct Cleared {
        LineStore lines; // while done
    };
    struct Sorted {
        std::vector<std::size_t> order;
    };
    using Change = std::variant<Inserted, InsertedAll, Replaced, Removed, Cleared, Sorted>;

    struct Step {
        std::string name;
        std::vector<Change> changes;
        EditMarks before;
        EditMarks after;
        std::vector<std::unique_ptr<StepPart>> parts;
    };

    void inserted(std::size_t pos) override;
    void insertedAll(std::vector<std::size_t> positions) override;
    void replaced(std::size_t pos, std::string_view oldLine) override;
    void removed(std::size_t pos, std::string_view oldLine) override;
    void cleared(LineStore oldLines) override;
    bool wantsSortOrder() const override { return depth_ > 0; }
    void sorted(std::vector<std::size_t> order) override;
    void assigned() override;

    void record(Change change);
    // A change no step holds: nothing before it can be undone any more.
    void forget();

    void undoChange(Change& change);
    void redoChange(Change& change);
    // Swaps each replaced line with its other version, last first when undoing.
    void swapReplaced(Replaced& change, bool undoing);
    static StepCounts countsOf(const Step& step);
    void changed() { ++list_.revision_; }

    EntryList& list_;
    std::size_t depth_ = 0; // nesting of begin and end
    std::size_t maxSteps_;
    std::deque<Step> undo_;
    std::deque<Step> redo_;
    Step open_;
    StepCounts lastCounts_;
};

} // namespace ini
