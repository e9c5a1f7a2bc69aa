// The whole screen as text a reader can check against what the program should
// show: the 25 rows, the cursor's place and shape, then the same rows with one
// mark per cell for its colours, and what each mark stands for. A golden file
// holds the image a screen must have; VEXONODE_UPDATE_SCREENS=1 in the
// environment rewrites the files instead.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "console/Ports.h"

namespace vexo::testing {

// row(r) is row r's text (UTF-8), attribute(r, c) the attribute of a cell, 1-based.
std::string ScreenImage(const std::function<std::string(int)>& row,
                        const std::function<std::uint8_t(int, int)>& attribute, const CursorState& cursor);

// Empty when the golden file of that name holds the image (or has just been
// rewritten); else what differs.
std::string GoldenScreenDifference(const std::string& name, const std::string& image);
// The source tree's tests/golden, named by the build.
std::filesystem::path GoldenDirectory();

}  // namespace vexo::testing
