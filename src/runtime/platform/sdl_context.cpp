#include "runtime/platform/sdl_context.h"

namespace gm {

SdlContext& sdl_context() {
    static SdlContext context;
    return context;
}

}  // namespace gm
