#include "platform/outbox/DiskOutbox.h"

#include <cstring>
#include <ctime>

#include "netmail/NetmailPacket.h"
#include "netmail/OutboundPlace.h"
#include "platform/files/SideFiles.h"
#include "platform/outbox/LetterCommand.h"
#include "platform/outbox/OutboxLog.h"
#include "platform/outbox/PacketFile.h"

namespace vexo {

NetmailTime LocalNetmailTime() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {.year = local.tm_year + 1900,
          .month = local.tm_mon + 1,
          .day = local.tm_mday,
          .hour = local.tm_hour,
          .minute = local.tm_min,
          // A leap second is the last of its minute in a packed message's date.
          .second = local.tm_sec > 59 ? 59 : local.tm_sec,
          .utcOffsetMinutes = static_cast<int>(local.tm_gmtoff / 60)};
}

std::string DiskOutbox::WritePacket(const KeptLetter& letter, const std::string& letterPath,
                                    LetterSent& sent) {
  const NetmailOptions& netmail = *delivery_.netmail;
  NetmailApplication application;
  application.host = netmail.host;
  application.hostName = netmail.hostName;
  application.sysopName = letter.sysopName;
  application.packetPassword = netmail.packetPassword;
  application.letter = letter.lines;
  application.written = now_();
  application.serial = MessageSerial(application);
  std::string packet;
  if (netmail.outbound) {
    const OutboundWriting writing =
        AddToOutbound(OutboundPlaceFor(netmail.outbound->directory, netmail.outbound->zone, netmail.host),
                      application, busyPatience_);
    packet = writing.packet;
    sent.problem = writing.problem;
  } else {
    packet = DirectoryOf(letterPath) + "/" + kPacketFileName;
    if (const int error = WritePacketFile(packet, ComposePacket(application)); error != 0) {
      sent.problem = std::string(kPacketFileName) + ": " + std::strerror(error);
      packet.clear();
    }
  }
  sent.netmail = packet.empty() ? LetterSent::Netmail::Failed : LetterSent::Netmail::Written;
  return packet;
}

LetterSent DiskOutbox::Send(const KeptLetter& letter) {
  LetterSent sent;
  const std::string letterPath = place_.KeptLetter();
  const OutboxLog log(place_.LettersDirectory());
  std::vector<std::string> paths = {letterPath};
  if (delivery_.netmail) {
    sent.host = FormatAddress(delivery_.netmail->host);
    sent.from = FormatAddress(ApplicantAddress(delivery_.netmail->host));
    const std::string packet = WritePacket(letter, letterPath, sent);
    if (!packet.empty())
      paths.push_back(packet);
    else
      log.Write("the netmail packet for " + sent.host + " could not be written (" + sent.problem +
                "); the letter is kept: " + letterPath);
  }
  if (!delivery_.onLetter.empty()) {
    log.Write("--on-letter runs for " + letterPath + (paths.size() > 1 ? " and " + paths[1] : ""));
    if (const std::string problem = StartLetterCommand(delivery_.onLetter, paths, log); !problem.empty())
      log.Write("--on-letter for " + letterPath + " could not be started: " + problem);
  }
  return sent;
}

}  // namespace vexo
