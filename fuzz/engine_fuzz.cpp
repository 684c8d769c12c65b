// libFuzzer entry: each input is a command stream for a fresh calculator.
// A broken engine invariant aborts with the step that broke it.

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "replay_harness.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velkor::replay::Report report = velkor::replay::replayBytes(data, size);
    if (!report.ok()) {
        std::fprintf(stderr, "engine invariant broken: %s\n", report.violation.c_str());
        std::abort();
    }
    return 0;
}
