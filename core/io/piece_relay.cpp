#include "io/piece_relay.h"

namespace ini {

void PieceRelay::hand(std::string_view piece) {
    if (piece.empty())
        return;
    std::string copy;
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return stopped_ || waiting_.size() < capacity_; });
        if (stopped_)
            return;
        if (!spare_.empty()) {
            copy = std::move(spare_.back());
            spare_.pop_back();
        }
    }
    copy.assign(piece); // outside the lock, so the reader goes on meanwhile
    {
        const std::lock_guard lock(mutex_);
        if (stopped_)
            return;
        waiting_.push_back(std::move(copy));
    }
    changed_.notify_all();
}

void PieceRelay::close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

std::string_view PieceRelay::next() {
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return closed_ || !waiting_.empty(); });
        if (waiting_.empty())
            return {};
        if (!reading_.empty())
            spare_.push_back(std::move(reading_));
        reading_ = std::move(waiting_.front());
        waiting_.pop_front();
    }
    changed_.notify_all();
    return reading_;
}

void PieceRelay::stop() {
    {
        const std::lock_guard lock(mutex_);
        stopped_ = true;
        waiting_.clear();
        spare_.clear();
    }
    changed_.notify_all();
}

} // namespace ini
