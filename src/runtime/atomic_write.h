#pragma once
// Every file the game and its tools write goes through here, so that a crash, a full disc or a
// refused rename never leaves a half-written file: the bytes go to a temporary file in the
// target's own folder, are flushed to the disc and closed, the temporary file is renamed over
// the target in one step and the folder is flushed too. On any failure the old file (if there
// was one) stays whole, the temporary file is removed, and a console line says what failed.
//
// A target that is a symbolic link is written through: the file it names gets the new bytes
// and the link stays. A target that is no plain file (a folder, FIFO, device or socket) is
// refused. Temporary files that an earlier, killed write of the same target left behind are
// removed by the next write.

#include <functional>
#include <string>
#include <string_view>

namespace gm {

// Writes bytes as the whole new content of path (a real path, not a game file name).
bool write_file_atomically(const std::string& path, std::string_view bytes);

// The steps of a write, in their order.
enum class write_step { open, write, flush, close, rename, folder_sync };

// Tests only: called before each step with the temporary file's path. A non-zero errno
// returned makes that step fail with it, as a full disc or a lost device would; a hook may
// also stop the process there to show that the old file survives.
void set_atomic_write_step_hook(std::function<int(write_step, const std::string& temp_path)> hook);

}  // namespace gm
