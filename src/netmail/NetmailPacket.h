// The application as netmail: a type 2+ packet (FTS-0001's packet with the
// capability word of FSC-0048) from the applicant's address, ZONE:NET/-1, to
// the host, holding one packed message from the sysop to the host's name with
// the letter as its text. Pure: the caller gives the time and the serial and
// writes the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "netmail/FtnAddress.h"
#include "netmail/NetmailTime.h"

namespace vexo {

inline constexpr std::string_view kApplicationSubject = "Node number application";

struct NetmailApplication {
  FtnAddress host;
  // Code page 437; the names are cut to what a packed message holds.
  std::string hostName;
  std::string sysopName;
  // At most 8 characters; empty for none.
  std::string packetPassword;
  // The letter's lines in code page 437, without their line ends.
  std::vector<std::string> letter;
  NetmailTime written;
  // The MSGID's serial number: MessageSerial's, unless a test pins it.
  std::uint32_t serial = 0;
};

// The serial number of the application's MSGID: a CRC-32 of the message as it
// would be without it, its time included. The applicant's address is shared
// by everyone who applies to that net, on machines that share no counter, so
// the serial comes from what tells their messages apart: a new letter or a
// new second gives a new serial.
std::uint32_t MessageSerial(const NetmailApplication& application);

// The packet's 58-byte header.
std::string PacketHeader(const NetmailApplication& application);
// The packed message: its header, names, subject and text with the control lines.
std::string PackedMessage(const NetmailApplication& application);
// The message text: the control lines, then the letter, every line ended by a
// carriage return; without the closing zero.
std::string MessageText(const NetmailApplication& application);

// The whole packet: header, the packed message, the two zero bytes that end it.
std::string ComposePacket(const NetmailApplication& application);

// A packet that a mailer's outbound holds already, with the packed message
// added before its end; none when the bytes do not end as a packet does.
std::optional<std::string> AppendToPacket(std::string_view packet, std::string_view packedMessage);

}  // namespace vexo
