#include "history/edit_history.h"

#include <stdexcept>
#include <utility>

namespace ini {

namespace {

template <class... Handlers> struct Overloaded : Handlers... { using Handlers::operator()...; };
// Spelled out for compilers without deduction for aggregates (clang 14).
template <class... Handlers> Overloaded(Handlers...) -> Overloaded<Handlers...>;

std::ptrdiff_t at(std::size_t pos) {
    return static_cast<std::ptrdiff_t>(pos);
}

const std::string noName;

} // namespace

EditHistory::EditHistory(EntryList& list, std::size_t maxSteps) : list_(list), maxSteps_(maxSteps) {
    list_.setJournal(this);
}

EditHistory::~EditHistory() {
    list_.setJournal(nullptr);
}

void EditHistory::begin(std::string name, EditMarks before) {
    if (depth_++ > 0)
        return;
    open_ = Step{std::move(name), {}, std::move(before), {}, {}};
}

void EditHistory::end(EditMarks after) {
    if (depth_ == 0 || --depth_ > 0)
        return;
    if (open_.changes.empty()) {
        lastCounts_ = {};
        open_ = Step{};
        return;
    }
    open_.after = std::move(after);
    lastCounts_ = countsOf(open_);
    redo_.clear();
    undo_.push_back(std::move(open_));
    open_ = Step{};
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
    for (auto change = step.changes.rbegin(); change != step.changes.rend(); ++change)
        undoChange(*change);
    for (auto part = step.parts.rbegin(); part != step.parts.rend(); ++part)
        (*part)->undo();
    changed();
    lastCounts_ = countsOf(step);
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

void EditHistory::insertedAll(std::vector<std::size_t> positions) {
    if (!positions.empty())
        record(InsertedAll{std::move(positions), {}});
}

void EditHistory::replaced(std::size_t pos, std::string oldLine) {
    // A bulk add replaces line after line: one record holds them all.
    if (depth_ > 0 && !open_.changes.empty())
        if (auto* last = std::get_if<Replaced>(&open_.changes.back())) {
            last->positions.push_back(pos);
            last->lines.push_back(std::move(oldLine));
            return;
        }
    std::vector<std::string> lines;
    lines.push_back(std::move(oldLine));
    record(Replaced{{pos}, std::move(lines)});
}

void EditHistory::removed(std::size_t pos, std::string oldLine) {
    record(Removed{pos, std::move(oldLine)});
}

void EditHistory::cleared(std::vector<std::string> oldLines) {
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

void EditHistory::undoChange(Change& change) {
    std::vector<std::string>& lines = list_.lines_;
    std::visit(Overloaded{
                   [&](Inserted& c) {
                       c.line = std::move(lines.at(c.pos));
                       lines.erase(lines.begin() + at(c.pos));
                   },
                   [&](InsertedAll& c) {
                       // One pass takes the added lines out and closes the gaps.
                       c.lines.reserve(c.positions.size());
                       std::size_t kept = 0;
                       std::size_t next = 0;
                       for (std::size_t pos = 0; pos < lines.size(); ++pos) {
                           if (next < c.positions.size() && c.positions[next] == pos) {
                               c.lines.push_back(std::move(lines[pos]));
                               ++next;
                           } else {
                               if (kept != pos) // a string moved onto itself is left empty
                                   lines[kept] = std::move(lines[pos]);
                               ++kept;
                           }
                       }
                       lines.resize(kept);
                   },
                   [&](Replaced& c) {
                       for (std::size_t i = c.positions.size(); i-- > 0;)
                           std::swap(lines.at(c.positions[i]), c.lines[i]);
                   },
                   [&](Removed& c) { lines.insert(lines.begin() + at(c.pos), std::move(c.line)); },
                   [&](Cleared& c) { lines = std::move(c.lines); },
                   [&](Sorted& c) {
                       std::vector<std::string> unsorted(lines.size());
                       for (std::size_t i = 0; i < lines.size(); ++i)
                           unsorted[c.order[i]] = std::move(lines[i]);
                       lines = std::move(unsorted);
                       list_.sorted_ = false;
                   },
               },
               change);
}

void EditHistory::redoChange(Change& change) {
    std::vector<std::string>& lines = list_.lines_;
    std::visit(Overloaded{
                   [&](Inserted& c) { lines.insert(lines.begin() + at(c.pos), std::move(c.line)); },
                   [&](InsertedAll& c) {
                       std::vector<std::string> merged(lines.size() + c.positions.size());
                       std::size_t old = 0;
                       std::size_t next = 0;
                       for (std::size_t pos = 0; pos < merged.size(); ++pos) {
                           if (next < c.positions.size() && c.positions[next] == pos)
                               merged[pos] = std::move(c.lines[next++]);
                           else
                               merged[pos] = std::move(lines[old++]);
                       }
                       lines = std::move(merged);
                       c.lines = {};
                   },
                   [&](Replaced& c) {
                       for (std::size_t i = 0; i < c.positions.size(); ++i)
                           std::swap(lines.at(c.positions[i]), c.lines[i]);
                   },
                   [&](Removed& c) {
                       c.line = std::move(lines.at(c.pos));
                       lines.erase(lines.begin() + at(c.pos));
                   },
                   [&](Cleared& c) {
                       c.lines = std::move(lines);
                       lines.clear();
                   },
                   [&](Sorted& c) {
                       std::vector<std::string> sorted(lines.size());
                       for (std::size_t i = 0; i < lines.size(); ++i)
                           sorted[i] = std::move(lines[c.order[i]]);
                       lines = std::move(sorted);
                       list_.sorted_ = true;
                   },
               },
               change);
}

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

std::size_t EditHistory::heldBytes() const {
    const auto line = [](const std::string& text) {
        return text.capacity() > std::string().capacity() ? text.capacity() + 1 : 0;
    };
    const auto strings = [&](const std::vector<std::string>& lines) {
        std::size_t bytes = lines.capacity() * sizeof(std::string);
        for (const std::string& text : lines)
            bytes += line(text);
        return bytes;
    };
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
