#pragma once
// A row of a run of like flat draws, combined once: each pixel through the blend repeated as
// many times as draws covered it, the counts summed from step bytes (+1 where a span starts,
// -1 past its end, wrapping). Same bytes in vector lanes and one pixel at a time.

#include <array>
#include <cstdint>

namespace gm {

struct CountedBlend {
    // tables[n - 1][channel * 256 + value]: the channel after n draws.
    const std::array<uint8_t, 1024>* tables = nullptr;
    // The pixel most of the target holds (a clear), and what it is after n draws, for every
    // count a byte gives ([0] is the pixel itself).
    uint32_t usual = 0;
    const uint32_t* usual_after = nullptr;
    uint32_t keep_alpha = 0;   // set in every pixel a table gives (a target without alpha)
};

// A pixel after n >= 1 draws, through the tables.
uint32_t counted_look_up(const CountedBlend& blend, uint8_t n, uint32_t p);

// Pixels [0, count) of `px`, in the lanes byte_lanes() gives, each count being `whole` plus the
// steps up to and including its own; the steps are zeroed as they are read. `fresh`: every
// pixel is `usual` and is written without being read (a clear never filled in). Returns the
// count after the last step.
uint8_t counted_row(const CountedBlend& blend, uint8_t* steps, uint32_t* px, int count, uint8_t whole, bool fresh);
// One pixel at a time, which lanes narrower than 256 bits take (and the tests).
uint8_t counted_row_plain(const CountedBlend& blend, uint8_t* steps, uint32_t* px, int count, uint8_t whole,
                          bool fresh);

}  // namespace gm
