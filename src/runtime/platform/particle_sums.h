#pragma once
// What additive particles add to the target, summed per pixel before it is added. SDL adds
// each particle with saturating byte adds of amounts that depend on the texel and the
// particle's colour and alpha, never on the target, so any run of them gives
// min(255, pixel + their sum): the sums are kept per channel in bytes of their own (a sum
// past 255 saturates the pixel anyway) and added to the pixels once.

#include <SDL.h>

#include <array>
#include <cstddef>
#include <cstdint>

namespace gm {

// Which lanes sum the particles: the widest the processor has unless told otherwise, so that
// tests can hold each to the plain loop. avx512 needs AVX-512 VBMI; it and the plain loop look
// the amounts up in tables, avx2 works them out for each pixel.
enum class ParticleLanes { plain, avx2, avx512 };

// From now on; a processor without the lanes asked for takes the widest it has. Returns the
// lanes in use before.
ParticleLanes particle_lanes_use(ParticleLanes lanes);
ParticleLanes particle_lanes();

// What each coverage of a shape adds to red, green and blue for a particle of colour c: SDL's
// blitter modulates the texel (white, of alpha coverage) by the colour and premultiplies by
// the modulated alpha, each product divided by 255 and truncated. The tables are made for the
// lanes in use (lanes that work the amounts out need none): lanes change only while no
// particles wait to be combined.
struct Amounts {
    SDL_Color colour{};
    unsigned adding = 0;   // bits 0, 1, 2: red, green, blue add anything at all
    alignas(64) std::array<uint8_t, 256> red{}, green{}, blue{};
};
void amounts_for(SDL_Color c, Amounts& out);

// A row of sums, one byte per pixel and channel. A row has room for 64 bytes past its
// pixels, which the vector lanes may write (adding nothing) past a particle's last pixel.
struct SumRow {
    uint8_t *red, *green, *blue;
};
inline constexpr int sum_row_slack = 64;

// The columns [first, last) of a row of coverage that add anything; none when first >= last.
struct SumColumns {
    int first, last;
};
// Rows of one particle, all of one colour: its row r adds its coverage cov + r * cov_stride at
// the columns of columns[r] within [from, to) onto the row of sums sums + r * row_stride (each
// channel `plane` bytes after the one before), the particle's column i onto the sum at x + i.
// Only the columns added to are read: x + from is at least 0.
struct SumRows {
    uint8_t* sums;          // red; green and blue follow a plane apart
    ptrdiff_t plane, row_stride;
    int x;
    const uint8_t* cov;
    ptrdiff_t cov_stride;
    const SumColumns* columns;
    int from, to, rows;
};
void sum_rows(const SumRows& rows, const Amounts& amounts);
// Adds sums [0, n) to the n pixels, ARGB8888 or XRGB8888 (their alpha as it is), and clears
// those sums.
void add_sums(uint32_t* pixels, const SumRow& sums, int n);

}  // namespace gm
