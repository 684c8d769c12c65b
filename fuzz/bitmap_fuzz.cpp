// libFuzzer entry: each input is a skin file for the BMP decoder. The
// decoder refuses it, or gives a picture whose every pixel came from the
// file: decoded into memory filled with two different patterns, an accepted
// picture is the same both times (a pixel left unwritten would show the
// fill), every pixel opaque, and no more was read than its size allows.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "ui/skin/bitmap_decoder.h"

namespace {

// Larger pictures are refused by the allocator, so that a run-length
// header of 4096 x 4096 that ends at once does not fill 64 MiB twice on
// every run; the decoder's gate before the allocation is fuzzed all the same.
constexpr std::int64_t LargestFuzzedPicture = 1 << 20;

velkor::BitmapDecode decode(const std::uint8_t* data, std::size_t size, std::uint32_t fill,
                            std::vector<std::uint32_t>& pixels)
{
    velkor::MemoryBitmapSource source({data, size});
    return velkor::decodeBitmap(source, [&](int width, int height) -> std::uint32_t* {
        if (width < 1 || height < 1 || width > velkor::MaxBitmapSide || height > velkor::MaxBitmapSide) {
            std::fprintf(stderr, "the decoder asked for a picture of %d x %d\n", width, height);
            std::abort();
        }
        if (std::int64_t(width) * height > LargestFuzzedPicture)
            return nullptr;
        pixels.assign(std::size_t(width) * std::size_t(height), fill);
        return pixels.data();
    });
}

void fault(const char* what)
{
    std::fprintf(stderr, "bitmap decoder: %s\n", what);
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    std::vector<std::uint32_t> first, second;
    const velkor::BitmapDecode a = decode(data, size, 0x00000000u, first);
    const velkor::BitmapDecode b = decode(data, size, 0x00FFFFFFu, second);
    if (a.verdict != b.verdict || a.bytesRead != b.bytesRead)
        fault("two decodes of the same bytes differ");
    if (a.width > 0 && a.height > 0 && a.bytesRead > velkor::bitmapReadLimit(a.width, a.height))
        fault("read more than the picture allows");
    if (!a.accepted())
        return 0;
    if (first.size() != std::size_t(a.width) * std::size_t(a.height))
        fault("an accepted picture of another size");
    if (first != second)
        fault("a pixel of an accepted picture did not come from the file");
    for (const std::uint32_t pixel : first)
        if (pixel >> 24 != 0xFF)
            fault("a pixel that is not opaque");
    return 0;
}
