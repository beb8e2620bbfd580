#include "assets/shaders.h"

#include "runtime/platform/blur_pass.h"

namespace assets {

void register_shaders() {
    // The blur across reads each row alone: a light map's rows can land as it reads them.
    gm::shader_define(shd_blur_horizontal, "shd_blur_horizontal", {"resolution"}, gm::blur_pass_x, true);
    // The blur down gives its rows on demand: the map it writes is worked out once something reads it.
    gm::shader_define(shd_blur_vertical, "shd_blur_vertical", {"resolution"}, gm::blur_pass_y, false, gm::blur_rows_y);
}

}  // namespace assets
