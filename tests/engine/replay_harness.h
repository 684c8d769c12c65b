#pragma once
// Replays long command streams into a fresh calculator the way the main
// window would deliver them (keys of every class, radix changes, the integer
// operator buttons, the functions, memory cells, listing, copy and paste),
// absorbing arithmetic faults as the error report does, and checks the
// engine's invariants after every step. Used by a unit test with a fixed seed and by the fuzz target.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace velkor::replay {

struct Report {
    std::uint64_t steps = 0;
    std::uint64_t faults = 0;
    int longestChain = 0;   // the most operations pending at once
    std::string violation;  // empty while every check held; the first failure otherwise
    bool ok() const { return violation.empty(); }
};

// Decodes data into steps and replays them into one fresh calculator. Stops
// at the end of the data or at the first broken invariant.
Report replayBytes(const std::uint8_t* data, std::size_t size);

// A reproducible random byte stream.
std::vector<std::uint8_t> randomStream(std::uint64_t seed, std::size_t size);

// Encoders of single steps, for streams built on purpose.
namespace encode {
void key(std::vector<std::uint8_t>& out, char command);      // class 0
void control(std::vector<std::uint8_t>& out, char command);  // class 1
// class 3, with the steps-back field holding text number stepsText of a fixed list
// ("1", "1", "0", "2", "3", "9", "49", "50", "-1", "", "abc", " 2", "2 ", ...)
void change(std::vector<std::uint8_t>& out, int stepsText, char command);
void setRadix(std::vector<std::uint8_t>& out, int radix);
void convertRadix(std::vector<std::uint8_t>& out, int radix);
void push(std::vector<std::uint8_t>& out, char op);  // one of + - * / | X & S M
void takeResult(std::vector<std::uint8_t>& out);
void writeEntry(std::vector<std::uint8_t>& out, double value);
void evaluate(std::vector<std::uint8_t>& out);
}  // namespace encode

}  // namespace velkor::replay
