// Long command streams replayed into fresh calculators: every register stays
// well formed, the chain never exceeds 49 operations, every written register
// reads back as its value with digits below the radix, and only arithmetic
// faults ever escape a command.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

#include "replay_harness.h"

namespace velkor::replay {
namespace {

// Runs 200 seeds of 4000 bytes, each against its own fresh calculator. The assertion ends the test
// at the first broken invariant and prints the seed, which is enough to rebuild that stream with
// randomStream. Absorbed faults are only counted, because an arithmetic fault is a legal outcome
// here.
TEST(Replay, RandomByteStreams) {
    std::uint64_t steps = 0;
    std::uint64_t faults = 0;
    for (std::uint64_t seed = 1; seed <= 200; ++seed) {
        const std::vector<std::uint8_t> bytes = randomStream(seed, 4000);
        const Report report = replayBytes(bytes.data(), bytes.size());
        ASSERT_TRUE(report.ok()) << "seed " << seed << ": " << report.violation;
        steps += report.steps;
        faults += report.faults;
    }
    std::printf("random streams: %llu steps, %llu faults absorbed\n", static_cast<unsigned long long>(steps),
                static_cast<unsigned long long>(faults));
}

// Streams that type numbers and push operators most of the time, so that
// chains fill up to 49 operations, long numbers fill the entry, and the
// radix and the integer operators come in between.
std::vector<std::uint8_t> typingStream(std::uint64_t seed, int steps) {
    std::mt19937_64 rng(seed);
    std::vector<std::uint8_t> out;
    // Thirty digits, 0 to 9 and then a to t, the full set for radix 30. An index below 10 stays
    // decimal.
    const char digits[] = "0123456789abcdefghijklmnopqrst";
    const char operators[] = "+-*/";
    // Nine button characters, so the % 9 below reaches each of them and never the terminating
    // zero.
    const char buttons[] = "+-*/|X&SM";
    for (int i = 0; i < steps; ++i) {
        // The thresholds below are cumulative, so the gap between two of them is the share in
        // percent: 50 for digits, 74 - 54 = 20 for operator keys, 100 - 98 = 2 for evaluation.
        const unsigned pick = rng() % 100;
        // Drawn on every step, even when no digit is typed. Moving the draw into a branch would
        // shift the generator and change the streams of all seeds. One step in four may use all 30
        // digits, whatever the current radix is.
        const int radixDigits = (rng() % 4 == 0) ? 30 : 10;
        if (pick < 50) {
            encode::key(out, digits[rng() % radixDigits]);
        } else if (pick < 54) {
            encode::key(out, rng() % 2 ? '.' : 'Z');
        } else if (pick < 74) {
            encode::key(out, operators[rng() % 4]);
        } else if (pick < 82) {
            encode::push(out, buttons[rng() % 9]);
        } else if (pick < 85) {
            encode::change(out, static_cast<int>(rng() % 16), operators[rng() % 4]);
        } else if (pick < 88) {
            // 2 + (0 to 28) covers radix 2 to 30.
            encode::setRadix(out, 2 + static_cast<int>(rng() % 29));
        } else if (pick < 90) {
            encode::convertRadix(out, 2 + static_cast<int>(rng() % 29));
        } else if (pick < 92) {
            encode::control(out, "FXB"[rng() % 3]);
        } else if (pick < 94) {
            // Any byte at all as a key, so commands outside the known set are replayed too.
            encode::key(out, static_cast<char>(rng() % 256));
        } else if (pick < 96) {
            // The range reaches past the 32-bit limits of about ±2.147e9. Dividing by 1e6 gives
            // values within ±3000 that mostly carry a fraction.
            std::uniform_real_distribution<double> value(-3e9, 3e9);
            encode::writeEntry(out, rng() % 2 ? value(rng) : value(rng) / 1e6);
        } else if (pick < 97) {
            encode::takeResult(out);
        } else if (pick < 98) {
            encode::key(out, 'C');
        } else {
            encode::evaluate(out);
        }
    }
    return out;
}

TEST(Replay, TypingStreams) {
    std::uint64_t steps = 0;
    int longest = 0;
    for (std::uint64_t seed = 1; seed <= 100; ++seed) {
        const std::vector<std::uint8_t> bytes = typingStream(seed, 2000);
        const Report report = replayBytes(bytes.data(), bytes.size());
        ASSERT_TRUE(report.ok()) << "seed " << seed << ": " << report.violation;
        // Every branch of typingStream encodes exactly one step, so 2000 rounds must replay as
        // 2000 steps. A new branch that encodes two, or none, breaks this.
        EXPECT_EQ(report.steps, 2000u);
        longest = std::max(longest, report.longestChain);
        steps += report.steps;
    }
    std::printf("typing streams: %llu steps\n", static_cast<unsigned long long>(steps));
    // Taken over all 100 seeds, since a single stream need not fill the chain. It fails if a
    // change to the shares above makes chains too short to test the limit.
    EXPECT_EQ(longest, 49) << "the streams reach a full chain";
}

TEST(Replay, FullChainsAndFullEntries) {
    std::vector<std::uint8_t> bytes;
    for (int round = 0; round < 3; ++round) {
        // 120 number and operator pairs, well over the 49 operations a chain may hold, with the
        // four operators in turn so that precedences mix.
        for (int i = 0; i < 120; ++i) {
            encode::key(bytes, '7');
            encode::key(bytes, "+-*/"[i % 4]);
        }
        encode::setRadix(bytes, 2);
        for (int i = 0; i < 40; ++i) encode::key(bytes, '1');
        encode::key(bytes, '.');
        encode::key(bytes, '1');
        encode::convertRadix(bytes, 30);
        encode::convertRadix(bytes, 2);
        for (int i = 0; i < 40; ++i) encode::key(bytes, 't');  // ignored: the entry is full
        encode::key(bytes, 'C');
        encode::setRadix(bytes, 10);
        for (int i = 0; i < 40; ++i) encode::key(bytes, 't');  // far beyond 2^31
        encode::key(bytes, 'C');
    }
    // The three rounds form one stream for one calculator, so the later rounds start from the
    // state the earlier ones left behind.
    const Report report = replayBytes(bytes.data(), bytes.size());
    EXPECT_TRUE(report.ok()) << report.violation;
    EXPECT_EQ(report.longestChain, 49);
    EXPECT_GT(report.faults, 0u) << "long entries beyond the register range fault";
}

}  // namespace
}  // namespace velkor::replay
