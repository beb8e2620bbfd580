#pragma once
// Every file the game and its tools write goes through here, so that a crash, a full disc or a
// refused rename never leaves a half-written file: the bytes go to a temporary file in the
// target's own folder, are flushed to the disc, and the temporary file is renamed over the
// target in one step. On any failure the old file (if there was one) stays whole, the
// temporary file is removed, and a console line says what failed.

#include <functional>
#include <string>
#include <string_view>

namespace gm {

// Writes bytes as the whole new content of path (a real path, not a game file name).
bool write_file_atomically(const std::string& path, std::string_view bytes);

// For writers that can only write to a path themselves (an image library): write_to gets
// the temporary path and returns whether it wrote the file there; the rest is as above.
bool write_file_atomically_with(const std::string& path,
                                const std::function<bool(const std::string& temp_path)>& write_to);

// Tests only: called with the temporary path once it is written and flushed, just before
// the rename (a test stops the process there to show the old file survives).
void set_atomic_write_before_rename(std::function<void(const std::string& temp_path)> hook);

}  // namespace gm
