#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace ini {

// Pieces of a text handed from the thread that makes them to one that reads
// them at the same time: a few wait at most, so a file of a million strings
// written and checked at once is never held whole.
class PieceRelay {
public:
    explicit PieceRelay(std::size_t waiting = 2) : capacity_(waiting) {}
    PieceRelay(const PieceRelay&) = delete;
    PieceRelay& operator=(const PieceRelay&) = delete;

    // The maker's side: a copy of piece for the reader, once fewer than the
    // relay's few wait; dropped once the reader has stopped. An empty piece
    // is nothing to hand on.
    void hand(std::string_view piece);
    // No more pieces follow.
    void close();

    // The reader's side: the next piece, valid until the call after it (the
    // last until the relay goes); empty once it is closed and all are read.
    std::string_view next();
    // The reader wants no more: the maker no longer waits.
    void stop();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t capacity_;
    std::deque<std::string> waiting_;
    std::string reading_;
    // Pieces read, their room taken again for the next ones.
    std::vector<std::string> spare_;
    bool closed_ = false;
    bool stopped_ = false;
};

} // namespace ini
