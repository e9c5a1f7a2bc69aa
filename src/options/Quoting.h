// How a text the user or the BBS gave (a path, an option's value) is shown back
// in a message: as it is while it is printable, otherwise in the shell's $'...'
// form, so that no message carries a control byte to the terminal or the
// caller's screen that reads it.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

// The text itself, or $'...' with \n, \r, \t, \e, \\, \' and \xHH for every
// control byte and every byte that is not part of a UTF-8 character.
std::string Escaped(std::string_view text);

// 'text' for a message that quotes what was given, or the $'...' form.
std::string Quoted(std::string_view text);

}  // namespace vexo
