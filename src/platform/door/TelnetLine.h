// The caller's telnet client as the session's line protocol: the door's end of
// the negotiation, the caller's Enter however the client spells it, IP and BRK
// as the break key, EC as Backspace, and the window size it reports.
#pragma once

#include "bbs/TelnetProtocol.h"
#include "platform/terminal/RemoteCaller.h"

namespace vexo {

class TelnetLine final : public LineCodec {
 public:
  std::string Greeting() override { return protocol_.Greeting(); }
  std::string Decode(std::string_view wire) override;
  std::string TakeReplies() override { return protocol_.TakeReplies(); }
  std::string Encode(std::string_view data) const override { return protocol_.Encode(data); }
  std::optional<std::pair<int, int>> Size() const override { return size_; }

 private:
  TelnetProtocol protocol_;
  std::optional<std::pair<int, int>> size_;
};

}  // namespace vexo
