#pragma once

#include <functional>
#include <string_view>

namespace ini {

// What hands pieces of a text on, and what gives the next one (empty at the end).
using HandPiece = std::function<void(std::string_view piece)>;
using NextPiece = std::function<std::string_view()>;

// Runs make on the calling thread and read beside it at the same time: read
// gets through next, in order, a copy of each piece make hands on (an empty
// one is nothing to hand on), each valid until the call after it, the last
// until read returns, and an empty piece once make is done. Only a few
// pieces wait at once, so a text made and read this way is never held
// whole; once read is done, early or not, make goes on without waiting.
// Returns when both are done; the first exception of either is thrown here
// (make's when both throw), make's ending read's pieces.
void relayPieces(const std::function<void(const HandPiece& hand)>& make,
                 const std::function<void(const NextPiece& next)>& read);

} // namespace ini
