#pragma once
// One axis of a Gaussian blur, as a shader pass (see shader.h): each texel becomes a weighted
// sum of nine samples along the axis, spaced by the texture's size over the first uniform's
// value on that axis (a "resolution": the texture seen as that many steps), read with linear
// filtering and clamped at the edges. The weights sum to one, so flat colour stays as it was;
// a resolution that is not above 0 leaves the texels unchanged.

#include <span>

#include "runtime/platform/shader.h"

namespace gm {

// Across reads each row for its own alone, and tells ShaderRows::read before it reads a band's.
void blur_pass_x(const Uint8* in, int width, int height, std::span<const UniformValue> uniforms,
                 const ShaderRows& out);
void blur_pass_y(const Uint8* in, int width, int height, std::span<const UniformValue> uniforms,
                 const ShaderRows& out);
// Down's rows on demand (ShaderRowsPass), the same bytes as blur_pass_y writes.
ShaderRowsOnDemand blur_rows_y(const Uint8* in, int width, int height, std::span<const UniformValue> uniforms);

}  // namespace gm
