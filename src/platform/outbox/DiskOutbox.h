// The outbox on this machine: once a letter is kept, the netmail packet of it
// beside the letter (VEXONODE.PKT) or in the mailer's outbound, then the
// operator's command on both; what fails is logged (OutboxLog) and said for
// the closing, and never touches the letter.
#pragma once

#include <chrono>
#include <functional>

#include "console/Outbox.h"
#include "netmail/NetmailTime.h"
#include "platform/files/LetterPlace.h"
#include "platform/outbox/LetterDelivery.h"
#include "platform/outbox/OutboundPacket.h"

namespace vexo {

inline constexpr const char* kPacketFileName = "VEXONODE.PKT";

// This moment in the machine's local time, with its offset from UTC.
NetmailTime LocalNetmailTime();

class DiskOutbox final : public Outbox {
 public:
  // `delivery` as PrepareDelivery left it; `place` tells where each letter was kept.
  DiskOutbox(LetterDelivery delivery, const LetterPlace& place,
             std::function<NetmailTime()> now = LocalNetmailTime,
             std::chrono::milliseconds busyPatience = kBusyPatience)
      : delivery_(std::move(delivery)), place_(place), now_(std::move(now)), busyPatience_(busyPatience) {}

  LetterSent Send(const KeptLetter& letter) override;

 private:
  // The packet's path, or empty with the problem said in `sent`.
  std::string WritePacket(const KeptLetter& letter, const std::string& letterPath, LetterSent& sent);

  LetterDelivery delivery_;
  const LetterPlace& place_;
  std::function<NetmailTime()> now_;
  std::chrono::milliseconds busyPatience_;
};

}  // namespace vexo
