#pragma once
// The light shapes the light controllers cut out of their darkness.

namespace assets {

void register_light_sprites();

}  // namespace assets
