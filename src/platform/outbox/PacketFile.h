// A packet file written as the letter is: under a side name beside its name,
// synced, and renamed over what the name held (a packet of an earlier run, or
// the mailer's packet it adds to), whose owner and mode it keeps; a link, pipe
// or device of that name is never written through. Until the rename the name
// keeps what it held, whatever ends the writing.
#pragma once

#include <string>
#include <string_view>

namespace vexo {

// 0 or the errno of what failed.
int WritePacketFile(const std::string& path, std::string_view bytes);

// The whole file as it stands, or the errno (ENOENT when there is none); a
// name that is not a regular file is not read.
int ReadPacketFile(const std::string& path, std::string& bytes);

}  // namespace vexo
