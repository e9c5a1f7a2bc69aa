// Words compared as their ASCII letters read, whatever the case: names and
// keywords that files and the command line may write in either, the same in
// every locale.
#pragma once

#include <string_view>

namespace vexo {

bool EqualsIgnoringCase(std::string_view a, std::string_view b);

}  // namespace vexo
