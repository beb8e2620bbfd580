#pragma once
// The developer tools' marker sprites.

namespace assets {
void register_devtools_sprites();
}  // namespace assets
