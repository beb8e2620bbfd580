#pragma once
// The game's shaders, by the indices its code uses: the two blur passes of the point-light
// experiment (0 along x, 1 along y), each with the two-float uniform "resolution".

namespace assets {

inline constexpr int shd_blur_horizontal = 0;
inline constexpr int shd_blur_vertical = 1;

void register_shaders();

}  // namespace assets
