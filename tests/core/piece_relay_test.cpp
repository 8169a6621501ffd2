// Pieces of a text made on one thread and read on another at the same time.

#include "io/piece_relay.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace {

// The reader gets every piece, in order, though the maker reuses its text;
// an empty piece is nothing to hand on.
TEST(PieceRelay, ReaderGetsEveryPieceInOrder) {
    std::string made;
    std::string read;
    std::size_t pieces = 0;
    ini::relayPieces(
        [&](const ini::HandPiece& hand) {
            std::string piece;
            for (int i = 0; i < 1000; ++i) {
                piece = std::string(static_cast<std::size_t>(i % 7), static_cast<char>('a' + i % 26)) + "\n";
                made += piece;
                hand(piece);
                hand({});
            }
        },
        [&](const ini::NextPiece& next) {
            for (std::string_view piece = next(); !piece.empty(); piece = next(), ++pieces)
                read += piece;
            EXPECT_TRUE(next().empty());
        });
    EXPECT_EQ(read, made);
    EXPECT_EQ(pieces, 1000u);
}

// A side that ends early, or fails, never holds the other up; a failure is
// thrown to the caller, the maker's first.
TEST(PieceRelay, EitherSideEndingEarlyNeverHoldsUpTheOther) {
    struct Case {
        const char* name;
        bool makerFails;
        bool readerStops;
        bool readerFails;
        const char* thrown; // nothing when none is
    };
    const Case cases[] = {
        {"reader done after one piece", false, true, false, nullptr},
        {"reader fails", false, false, true, "reader"},
        {"maker fails", true, false, false, "maker"},
        {"both fail", true, false, true, "maker"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int handed = 0;
        std::string thrown;
        try {
            ini::relayPieces(
                [&](const ini::HandPiece& hand) {
                    for (; handed < 100; ++handed)
                        hand("piece\n");
                    if (c.makerFails)
                        throw std::runtime_error("maker");
                },
                [&](const ini::NextPiece& next) {
                    if (c.readerFails)
                        throw std::runtime_error("reader");
                    if (c.readerStops)
                        return void(next());
                    while (!next().empty()) {
                    }
                });
        } catch (const std::runtime_error& error) {
            thrown = error.what();
        }
        EXPECT_EQ(handed, 100);
        EXPECT_EQ(thrown, c.thrown ? c.thrown : "");
    }
}

} // namespace
