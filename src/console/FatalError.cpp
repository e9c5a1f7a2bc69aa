#include "console/FatalError.h"

#include <array>
#include <cerrno>
#include <cstdio>

namespace vexo {

std::string_view FailureMessage(Failure failure) {
  switch (failure) {
    case Failure::IllegalFunctionCall: return "Illegal function call";
    case Failure::FileNotFound: return "File not found";
    case Failure::PathFileAccessError: return "Path/File access error";
    case Failure::PathNotFound: return "Path not found";
    case Failure::TooManyFiles: return "Too many files";
    case Failure::DiskFull: return "Disk full";
    case Failure::DiskNotReady: return "Disk not ready";
    case Failure::PermissionDenied: return "Permission denied";
    case Failure::DeviceIoError: return "Device I/O error";
    case Failure::DiskMediaError: return "Disk-media error";
    case Failure::OutOfStringSpace: return "Out of string space";
    case Failure::OutOfMemory: return "Out of memory";
    case Failure::InputPastEndOfFile: return "Input past end of file";
    case Failure::UnprintableError: return "Unprintable error";
  }
  return "Unprintable error";
}

Failure FileFailure(int error, bool deleting) {
  switch (error) {
    case ENOENT: return deleting ? Failure::FileNotFound : Failure::PathNotFound;
    case ENOTDIR: return Failure::PathNotFound;
    case EACCES:
    case EPERM:
    case EISDIR:
    case ETXTBSY:
    case EBUSY:
    case ENAMETOOLONG:
    case ELOOP: return Failure::PathFileAccessError;
    case EROFS: return Failure::PermissionDenied;
    case EMFILE:
    case ENFILE: return Failure::TooManyFiles;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return Failure::DiskFull;
    case ENXIO:
    case ENODEV: return Failure::DiskNotReady;
    case EIO: return Failure::DeviceIoError;
    case ENOMEM: return Failure::OutOfMemory;
    default: return Failure::UnprintableError;
  }
}

std::string FatalReportLine(Failure failure, std::string_view module, FailurePlace place) {
  std::string name(module.substr(0, 8));
  name.resize(8, ' ');
  std::array<char, 16> address{};
  std::snprintf(address.data(), address.size(), "%04X:%04X", static_cast<unsigned>(place.operation),
                static_cast<unsigned>(place.detail));
  std::string line(FailureMessage(failure));
  line += " in module ";
  line += name;
  line += " at address ";
  line += address.data();
  return line;
}

}  // namespace vexo
