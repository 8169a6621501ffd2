// The code page the lists hold their text in, and the UTF-8 decoding the
// reader narrows with.

#include "encoding/windows1250.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

namespace {

// Checks the conversion between Windows-1250 bytes and Unicode in both directions, then the UTF-8
// decoder and the narrowing of whole strings. Round trips show that the two directions agree, and
// a table of fixed pairs anchors them to the real code page. The decoder runs through a
// parameterized suite of well-formed and malformed sequences. Narrowing reports the character that
// has no byte.
TEST(Windows1250, EveryByteComesBackFromItsCharacter) {
    std::string all;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop.
    for (int byte = 0; byte < 256; ++byte) {
        const char32_t c = ini::windows1250ToUnicode(static_cast<unsigned char>(byte));
        EXPECT_EQ(ini::unicodeToWindows1250(c), static_cast<unsigned char>(byte)) << "byte " << byte;
        all += static_cast<char>(byte);
    }
    // The string starts with a zero byte, so this also shows that the conversion goes by length
    // and does not stop at a terminator.
    const std::string utf8 = ini::windows1250ToUtf8(all);
    const ini::Narrowed back = ini::utf8ToWindows1250(utf8);
    EXPECT_EQ(back.bytes, all);
    EXPECT_FALSE(back.unencodable);
}

TEST(Windows1250, OnlyTheCodePagesCharactersHaveAByte) {
    // The reverse of the first test: a character that claims a byte must be the one that byte
    // stands for, so no second character can share it.
    for (char32_t c = 0x80; c < 0x3000; ++c)
        if (const auto byte = ini::unicodeToWindows1250(c))
            EXPECT_EQ(ini::windows1250ToUnicode(*byte), c) << "U+" << std::hex << static_cast<unsigned>(c);
    // Values next to limits: 0x2123 follows the trade mark sign, which has a byte; 0x10000 would
    // turn into 0 if cut to 16 bits, and 0 has a byte; 0x110000 lies just past the last Unicode
    // character.
    for (const char32_t c : {0x2123u, 0xFFFFu, 0x10000u, 0x10FFFFu, 0x110000u})
        EXPECT_FALSE(ini::unicodeToWindows1250(c)) << "U+" << std::hex << static_cast<unsigned>(c);
}

TEST(Windows1250, KnownCharactersAndTheUndefinedBytes) {
    // Round trips would still pass if two characters were swapped in both directions, so these
    // pairs are written out by hand.
    const struct {
        unsigned char byte;
        char32_t character;
    } cases[] = {
        {0x41, U'A'},
        {0x80, 0x20AC},
        {0x84, 0x201E},
        {0x85, 0x2026},
        {0x8C, 0x015A},
        {0x96, 0x2013},
        {0x9C, 0x015B},
        {0xA0, 0x00A0},
        {0xA3, 0x0141},
        {0xB3, 0x0142},
        {0xB9, 0x0105},
        {0xE4, 0x00E4},
        {0xE9, 0x00E9},
        {0xEA, 0x0119},
        {0xF8, 0x0159},
        {0xFF, 0x02D9},
        // The five bytes the code page leaves undefined stand for themselves.
        {0x81, 0x0081},
        {0x83, 0x0083},
        {0x88, 0x0088},
        {0x90, 0x0090},
        {0x98, 0x0098},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ini::windows1250ToUnicode(c.byte), c.character) << "byte " << int(c.byte);
    // One byte can widen to a different number of bytes: 0x80 and 0x96 take three each in UTF-8,
    // 0xB3 takes two.
    EXPECT_EQ(ini::windows1250ToUtf8("\x80\x96\xB3"), "\xE2\x82\xAC\xE2\x80\x93\xC5\x82");
}

struct DecodeCase {
    const char* name;
    std::string text;
    std::optional<std::size_t> length; // nothing: not well formed
    char32_t character;
};

// GoogleTest finds this function through the type's namespace and prints the case name instead of
// the raw bytes of the struct.
void PrintTo(const DecodeCase& c, std::ostream* os) {
    *os << c.name;
}

class Utf8Decoding : public testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, ReadsOneSequence) {
    const DecodeCase& c = GetParam();
    const auto sequence = ini::decodeUtf8(c.text, 0);
    // An assertion that ends the test, because the length is dereferenced below and is empty for
    // malformed cases. Their character is a filler that is not compared.
    ASSERT_EQ(sequence.has_value(), c.length.has_value());
    if (sequence) {
        EXPECT_EQ(sequence->length, *c.length);
        EXPECT_EQ(sequence->character, c.character);
    }
}

// The two-byte case has a trailing "x" to show that decoding stops after one sequence: 0xC5 0x82
// gives 5 * 64 + 2 = 0x142. Overlong forms are refused although their bits yield a character; 0xC0
// 0xAF would be a slash. 0xF4 0x90 would begin at 0x110000, one past the highest case. The case
// names become test names, so they must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Windows1250, Utf8Decoding,
                         testing::Values(DecodeCase{"ascii", "A", 1, U'A'},
                                         DecodeCase{"two_bytes", "\xC5\x82x", 2, 0x0142},
                                         DecodeCase{"three_bytes", "\xE2\x80\x93", 3, 0x2013},
                                         DecodeCase{"four_bytes", "\xF0\x9F\x98\x80", 4, 0x1F600},
                                         DecodeCase{"highest", "\xF4\x8F\xBF\xBF", 4, 0x10FFFF},
                                         DecodeCase{"lone_continuation", "\x80", std::nullopt, 0},
                                         DecodeCase{"overlong_two", "\xC0\xAF", std::nullopt, 0},
                                         DecodeCase{"overlong_c1", "\xC1\xBF", std::nullopt, 0},
                                         DecodeCase{"overlong_three", "\xE0\x80\xAF", std::nullopt, 0},
                                         DecodeCase{"overlong_four", "\xF0\x8F\xBF\xBF", std::nullopt, 0},
                                         DecodeCase{"surrogate", "\xED\xA0\x80", std::nullopt, 0},
                                         DecodeCase{"above_unicode", "\xF4\x90\x80\x80", std::nullopt, 0},
                                         DecodeCase{"lead_f5", "\xF5\x80\x80\x80", std::nullopt, 0},
                                         DecodeCase{"five_byte_form", "\xF8\x88\x80\x80\x80", std::nullopt, 0},
                                         DecodeCase{"cut_at_end", "\xE2\x80", std::nullopt, 0},
                                         DecodeCase{"lead_alone", "\xC5", std::nullopt, 0},
                                         DecodeCase{"no_continuation", "\xC5\x41", std::nullopt, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Windows1250, DecodingStartsWhereAsked) {
    const std::string text = "a\xC5\x82";
    const auto sequence = ini::decodeUtf8(text, 1);
    ASSERT_TRUE(sequence);
    EXPECT_EQ(sequence->character, 0x0142u);
    // Offset 2 falls on the second byte of the character, and a continuation byte cannot start a
    // sequence.
    EXPECT_FALSE(ini::decodeUtf8(text, 2));
}

TEST(Windows1250, TypedTextNarrowsOrNamesWhatTheCodePageLacks) {
    EXPECT_EQ(ini::utf8ToWindows1250("za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x80\x9E\xE2\x80\x9D").bytes,
              "za\xBF\xF3\xB3\xE6 \x84\x94");
    // The literal is split because a hex escape takes as many hex digits as follow, and "c" and
    // "d" would be read as part of \x8B.
    const ini::Narrowed refused = ini::utf8ToWindows1250("ab\xE2\x80\x8B"
                                                         "cd");
    EXPECT_EQ(refused.unencodable, char32_t{0x200B});
}

} // namespace
