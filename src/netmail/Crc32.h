// CRC-32 as zip, PNG and the FidoNet tools compute it (reflected polynomial
// 0xEDB88320, all ones in and out).
#pragma once

#include <cstdint>
#include <string_view>

namespace vexo {

std::uint32_t Crc32(std::string_view bytes);

}  // namespace vexo
