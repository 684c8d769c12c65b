#pragma once
// How a window asks the user for a number base: a prompt under a caption
// that answers with the base, or none when the user left it as it was.

#include <QString>

#include <cstdint>
#include <optional>

namespace velkor {

class RadixPrompt {
public:
    // The base typed (a text that is no base from 2 to 30 gives 10), or none
    // when the prompt was cancelled.
    virtual std::optional<std::int32_t> askRadix(const QString& caption) = 0;

protected:
    ~RadixPrompt() = default;
};

}  // namespace velkor
