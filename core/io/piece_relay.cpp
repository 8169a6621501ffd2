#include "io/piece_relay.h"

#include "io/in_threads.h"

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

namespace ini {

namespace {

// The pieces between the two threads, and whether either side is done.
class PieceRelay {
public:
    void hand(std::string_view piece) {
        if (piece.empty())
            return;
        std::string copy;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return stopped_ || waiting_.size() < capacity; });
            if (stopped_)
                return;
            if (!spare_.empty()) {
                copy = std::move(spare_.back());
                spare_.pop_back();
            }
        }
        copy.assign(piece); // outside the lock, so that the reader goes on meanwhile
        {
            const std::lock_guard lock(mutex_);
            if (stopped_)
                return;
            waiting_.push_back(std::move(copy));
        }
        changed_.notify_all();
    }

    std::string_view next() {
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

    // The maker is done: no more pieces follow.
    void close() {
        update([&] { closed_ = true; });
    }
    // The reader is done: the maker no longer waits.
    void stop() {
        update([&] {
            stopped_ = true;
            waiting_.clear();
            spare_.clear();
        });
    }

private:
    static constexpr std::size_t capacity = 2;

    void update(const std::function<void()>& change) {
        {
            const std::lock_guard lock(mutex_);
            change();
        }
        changed_.notify_all();
    }

    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::string> waiting_;
    std::string reading_;
    std::vector<std::string> spare_; // pieces read, their room taken again for the next ones
    bool closed_ = false;
    bool stopped_ = false;
};

} // namespace

void relayPieces(const std::function<void(const HandPiece& hand)>& make,
                 const std::function<void(const NextPiece& next)>& read) {
    PieceRelay relay;
    const HandPiece hand = [&](std::string_view piece) { relay.hand(piece); };
    const NextPiece next = [&] { return relay.next(); };
    // Each side tells the relay when it is done, thrown or not.
    const auto thenTell = [](const std::function<void()>& side, const std::function<void()>& done) {
        try {
            side();
        } catch (...) {
            done();
            throw;
        }
        done();
    };
    runBeside([&] { thenTell([&] { make(hand); }, [&] { relay.close(); }); },
              [&] { thenTell([&] { read(next); }, [&] { relay.stop(); }); });
}

} // namespace ini
