#include "platform/outbox/LetterDelivery.h"

#include <sys/stat.h>

#include "netmail/OutboundPlace.h"
#include "platform/files/SideFiles.h"
#include "platform/files/WritableDirectory.h"
#include "platform/outbox/PasswordFile.h"

namespace vexo {
namespace {

// Why the outbound cannot take the host's packet, or "": the mailer's
// outbound must be there, and the host's zone's directory in it, or the
// directory it is made in.
std::string OutboundProblem(const OutboundOptions& outbound, const FtnAddress& host) {
  if (std::string problem = WritableDirectoryProblem(outbound.directory); !problem.empty()) return problem;
  const std::string zone = OutboundPlaceFor(outbound.directory, outbound.zone, host).directory;
  struct stat status {};
  const bool made = stat(zone.c_str(), &status) == 0;
  if (std::string problem = WritableDirectoryProblem(made ? zone : DirectoryOf(zone)); !problem.empty())
    return BaseOf(zone) + ": " + problem;
  return {};
}

}  // namespace

std::string PrepareDelivery(LetterDelivery& delivery) {
  if (!delivery.netmail) return {};
  NetmailOptions& netmail = *delivery.netmail;
  if (!netmail.packetPasswordFile.empty()) {
    const PasswordReading reading = ReadPasswordFile(netmail.packetPasswordFile);
    if (!reading.problem.empty())
      return "--packet-password-file: " + netmail.packetPasswordFile + ": " + reading.problem;
    netmail.packetPassword = reading.password;
  }
  if (netmail.outbound) {
    if (const std::string problem = OutboundProblem(*netmail.outbound, netmail.host); !problem.empty())
      return "--outbound: " + netmail.outbound->directory + ": " + problem;
  }
  return {};
}

}  // namespace vexo
