/*
 * Records the changes a list reports about itself and plays them back in both directions. Reports
 * become Change records in the open step; closing the outermost step puts it on the undo stack and
 * empties the redo stack. Undo and redo edit the list's line store directly, so the journal hears
 * nothing of it, and the step moves to the other stack. A record's positions fit only the list
 * state it was made in, so steps and the changes within them must be played in strict order.
 */
#include "history/edit_history.h"

#include <stdexcept>
#include <utility>

namespace ini {

namespace {

// Joins one lambda for each alternative into a single callable for std::visit, so that a Change
// type without a handler fails to compile.
template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

// undoName and redoName return references, so their empty result needs an object that outlives the
// call.
const std::string noName;

} // namespace

// The list must outlive the history, since the destructor still calls into it.
EditHistory::EditHistory(EntryList& list, std::size_t maxSteps) : list_(list), maxSteps_(maxSteps) {
    list_.setJournal(this);
}

EditHistory::~EditHistory() {
    list_.setJournal(nullptr);
}

void EditHistory::begin(std::string name, EditMarks before) {
    // Only the outermost begin opens a step; a nested one just deepens the count, and its name and
    // marks are dropped.
    if (depth_++ > 0)
        return;
    open_ = Step{std::move(name), {}, std::move(before), {}, {}};
}

void EditHistory::end(EditMarks after) {
    // An end without a begin is ignored, and an inner one only lowers the count: from depth 2 the
    // first end returns at 1, the second reaches 0 and closes the step.
    if (depth_ == 0 || --depth_ > 0)
        return;
    // The redo stack survives an empty step, since the lines its records expect are still in
    // place.
    if (open_.changes.empty()) {
        lastCounts_ = {};
        open_ = Step{};
        return;
    }
    open_.after = std::move(after);
    // Counted before the move below empties open_.
    lastCounts_ = countsOf(open_);
    redo_.clear();
    undo_.push_back(std::move(open_));
    open_ = Step{};
    // With maxSteps_ 0 even the step just ended goes, so nothing can be undone.
    while (undo_.size() > maxSteps_)
        undo_.pop_front();
}

void EditHistory::attach(std::unique_ptr<StepPart> part) {
    if (depth_ == 0)
        throw std::logic_error("EditHistory::attach outside a step");
    open_.parts.push_back(std::move(part));
}

const std::string& EditHistory::undoName() const {
    return undo_.empty() ? noName : undo_.back().name;
}

const std::string& EditHistory::redoName() const {
    return redo_.empty() ? noName : redo_.back().name;
}

EditMarks EditHistory::undo() {
    if (undo_.empty())
        throw std::logic_error("EditHistory::undo with nothing to undo");
    Step step = std::move(undo_.back());
    undo_.pop_back();
    // Last change first: each was recorded against the list the earlier ones had left. After an
    // insert at 3 and a removal at 5, the line goes back to 5 before 3 is erased.
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change)
        undoChange(*change);
    // Parts run after the list's changes in both directions, so they meet lines already put back
    // or done again.
    for (auto part = step.parts.rbegin(); part != step.parts.rend(); ++part)
        (*part)->undo();
    changed();
    lastCounts_ = countsOf(step);
    // Copied, since the step keeps its own marks for the next undo.
    EditMarks marks = step.before;
    redo_.push_back(std::move(step));
    return marks;
}

EditMarks EditHistory::redo() {
    if (redo_.empty())
        throw std::logic_error("EditHistory::redo with nothing to redo");
    Step step = std::move(redo_.back());
    redo_.pop_back();
    for (Change& change : step.changes)
        redoChange(change);
    for (const auto& part : step.parts)
        part->redo();
    changed();
    lastCounts_ = countsOf(step);
    EditMarks marks = step.after;
    undo_.push_back(std::move(step));
    return marks;
}

void EditHistory::inserted(std::size_t pos) {
    record(Inserted{pos, {}});
}

// The positions are those the lines have once all are in, in ascending order; the single passes in
// undoChange and redoChange rely on it.
void EditHistory::insertedAll(std::vector<std::size_t> positions) {
    if (!positions.empty())
        record(InsertedAll{std::move(positions), {}});
}

void EditHistory::replaced(std::size_t pos, std::string_view oldLine) {
    // A bulk add replaces line after line: one record holds them all.
    if (depth_ > 0 && !open_.changes.empty())
        if (auto* last = std::get_if<Replaced>(&open_.changes.back())) {
            // Joined only to a replacement directly before it, as an insert or a removal between
            // them would shift positions. A position may occur twice, once for each time its line
            // was replaced.
            last->positions.push_back(pos);
            last->lines.push_back(oldLine);
            return;
        }
    LineStore lines;
    lines.push_back(oldLine);
    record(Replaced{{pos}, std::move(lines)});
}

void EditHistory::removed(std::size_t pos, std::string_view oldLine) {
    record(Removed{pos, std::string(oldLine)});
}

void EditHistory::cleared(LineStore oldLines) {
    // Clearing an empty list changes no line, so it must neither fill a step nor, outside one,
    // wipe the history.
    if (!oldLines.empty())
        record(Cleared{std::move(oldLines)});
}

void EditHistory::sorted(std::vector<std::size_t> order) {
    if (depth_ > 0) {
        record(Sorted{std::move(order)});
        return;
    }
    // The lines keep their content; only steps recorded before, whose
    // positions the sort moved, are lost.
    forget();
}

void EditHistory::assigned() {
    forget();
}

void EditHistory::record(Change change) {
    if (depth_ == 0) {
        forget();
        return;
    }
    open_.changes.push_back(std::move(change));
}

void EditHistory::forget() {
    undo_.clear();
    redo_.clear();
}

void EditHistory::swapReplaced(Replaced& change, bool undoing) {
    LineStore& lines = list_.lines_;
    const std::size_t count = change.positions.size();
    // The lines given up are kept in a store of their own, placed at the end.
    LineStore other;
    std::vector<std::string_view> given(count);
    for (std::size_t step = 0; step < count; ++step) {
        const std::size_t i = undoing ? count - 1 - step : step;
        const std::size_t pos = change.positions[i];
        // The old line is copied before the replace, which may pack the store and move its bytes.
        // The store called other only sees keep calls in this loop, so the views in given hold
        // until setLines.
        given[i] = other.keep(lines.at(pos));
        lines.replace(pos, change.lines[i]);
    }
    other.setLines(std::move(given));
    change.lines = std::move(other);
}

void EditHistory::undoChange(Change& change) {
    LineStore& lines = list_.lines_;
    std::visit(Overloaded{
                   [&](Inserted& c) {
                       // The text is saved before the erase, as redo inserts it from the record.
                       c.line = std::string(lines.at(c.pos));
                       lines.erase(c.pos);
                   },
                   [&](InsertedAll& c) {
                       // One pass takes the added lines out and closes the gaps.
                       const std::vector<std::string_view> all = lines.takeLines();
                       std::vector<std::string_view> kept;
                       kept.reserve(all.size() - c.positions.size());
                       c.lines.reserve(c.positions.size());
                       std::size_t next = 0;
                       for (std::size_t pos = 0; pos < all.size(); ++pos) {
                           if (next < c.positions.size() && c.positions[next] == pos) {
                               c.lines.push_back(all[pos]);
                               ++next;
                           } else {
                               kept.push_back(all[pos]);
                           }
                       }
                       lines.setLines(std::move(kept));
                   },
                   [&](Replaced& c) { swapReplaced(c, true); },
                   [&](Removed& c) {
                       lines.insert(c.pos, c.line);
                       c.line = {};
                   },
                   [&](Cleared& c) { lines = std::move(c.lines); },
                   [&](Sorted& c) {
                       const std::vector<std::string_view> sorted = lines.takeLines();
                       std::vector<std::string_view> unsorted(sorted.size());
                       // order[i] is where the line now at i stood before the sort. For b, c, a
                       // sorted to a, b, c it is {2, 0, 1}, so a goes back to 2, b to 0 and c to
                       // 1; redo reads the same order the other way.
                       for (std::size_t i = 0; i < sorted.size(); ++i)
                           unsorted[c.order[i]] = sorted[i];
                       lines.setLines(std::move(unsorted));
                       list_.sorted_ = false;
                   },
               },
               change);
}

void EditHistory::redoChange(Change& change) {
    LineStore& lines = list_.lines_;
    std::visit(Overloaded{
                   [&](Inserted& c) {
                       lines.insert(c.pos, c.line);
                       c.line = {};
                   },
                   [&](InsertedAll& c) {
                       // The lines go back with the blocks that kept them.
                       const std::vector<std::string_view> added = lines.absorb(std::move(c.lines));
                       const std::vector<std::string_view> old = lines.takeLines();
                       std::vector<std::string_view> merged(old.size() + added.size());
                       std::size_t kept = 0;
                       std::size_t next = 0;
                       // The mirror of the undo pass: a slot whose number is a recorded position
                       // takes the next added line, the others take the old lines in order. Old x,
                       // y, z with a, b at {1, 3} become x, a, y, b, z.
                       for (std::size_t pos = 0; pos < merged.size(); ++pos) {
                           if (next < c.positions.size() && c.positions[next] == pos)
                               merged[pos] = added[next++];
                           else
                               merged[pos] = old[kept++];
                       }
                       lines.setLines(std::move(merged));
                       c.lines = {};
                   },
                   [&](Replaced& c) { swapReplaced(c, false); },
                   [&](Removed& c) {
                       c.line = std::string(lines.at(c.pos));
                       lines.erase(c.pos);
                   },
                   [&](Cleared& c) { c.lines = std::move(lines); },
                   [&](Sorted& c) {
                       const std::vector<std::string_view> unsorted = lines.takeLines();
                       std::vector<std::string_view> sorted(unsorted.size());
                       for (std::size_t i = 0; i < unsorted.size(); ++i)
                           sorted[i] = unsorted[c.order[i]];
                       lines.setLines(std::move(sorted));
                       list_.sorted_ = true;
                   },
               },
               change);
}

// A line replaced twice in a step counts twice. InsertedAll is counted by its positions, since its
// lines are in the list while the step is done.
StepCounts EditHistory::countsOf(const Step& step) {
    StepCounts counts;
    for (const Change& change : step.changes)
        std::visit(Overloaded{
                       [&](const Inserted&) { ++counts.added; },
                       [&](const InsertedAll& c) { counts.added += c.positions.size(); },
                       [&](const Replaced& c) { counts.replaced += c.positions.size(); },
                       [&](const Removed&) { ++counts.removed; },
                       [&](const Cleared& c) { counts.removed += c.lines.size(); },
                       [](const Sorted&) {},
                   },
                   change);
    return counts;
}

// Covers both stacks, but not the open step, nor the names, marks and parts of the steps.
std::size_t EditHistory::heldBytes() const {
    const auto line = [](const std::string& text) {
        // A string no larger than an empty one's capacity lies inside its own object and costs no
        // heap; a longer one also has a terminating byte.
        return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
    };
    const auto strings = [](const LineStore& lines) { return lines.heldBytes(); };
    std::size_t bytes = 0;
    for (const auto* steps : {&undo_, &redo_})
        for (const Step& step : *steps) {
            bytes += step.changes.capacity() * sizeof(Change);
            for (const Change& change : step.changes)
                bytes += std::visit(Overloaded{
                                        [&](const Inserted& c) { return line(c.line); },
                                        [&](const InsertedAll& c) {
                                            return c.positions.capacity() * sizeof(std::size_t) + strings(c.lines);
                                        },
                                        [&](const Replaced& c) {
                                            return c.positions.capacity() * sizeof(std::size_t) + strings(c.lines);
                                        },
                                        [&](const Removed& c) { return line(c.line); },
                                        [&](const Cleared& c) { return strings(c.lines); },
                                        [](const Sorted& c) { return c.order.capacity() * sizeof(std::size_t); },
                                    },
                                    change);
        }
    return bytes;
}

} // namespace ini
