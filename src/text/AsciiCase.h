// Words compared as their ASCII letters read, whatever the case: names and
// keywords that files and the command line may write in either, the same in
// every locale.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);
// The text with its ASCII capitals made small, every other byte as it is.
std::string Lowered(std::string_view text);

}  // namespace vexo
