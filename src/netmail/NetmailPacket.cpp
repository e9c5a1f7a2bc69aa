#include "netmail/NetmailPacket.h"

#include <array>

#include "netmail/Crc32.h"
#include "netmail/HexNumber.h"

namespace vexo {
namespace {

// FTSC's product code for programs that have none of their own.
constexpr std::uint8_t kUnregisteredProduct = 0xFE;
// FSC-0048: this packet is type 2+, and nothing more is offered.
constexpr std::uint16_t kCapabilityWord = 0x0001;
constexpr std::uint16_t kPacketType = 2;
constexpr std::size_t kHeaderSize = 58;
// Private: a letter to the coordinator, not to whoever reads the area.
constexpr std::uint16_t kPrivate = 0x0001;
constexpr std::size_t kNameField = 36;
constexpr std::size_t kSubjectField = 72;
constexpr char kControl = '\x01';
constexpr char kLineEnd = '\r';
constexpr std::string_view kPacketEnd{"\0\0", 2};

void AppendWord(std::string& bytes, std::uint16_t word) {
  bytes += static_cast<char>(word & 0xFFu);
  bytes += static_cast<char>(word >> 8);
}

// -1, the applicant's node, is 0xFFFF as a word.
std::uint16_t Word(int number) { return static_cast<std::uint16_t>(number); }

// A name or subject with its closing zero, cut to its field.
void AppendString(std::string& bytes, std::string_view text, std::size_t field) {
  text = text.substr(0, field - 1);
  bytes += text.substr(0, text.find('\0'));
  bytes += '\0';
}

std::string ControlLine(std::string_view line) {
  std::string control(1, kControl);
  control += line;
  control += kLineEnd;
  return control;
}

std::uint16_t ReadWord(std::string_view bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                    static_cast<std::uint8_t>(bytes[at + 1]) << 8);
}

// Where the packet's closing zero word starts, when each of its messages is
// whole and nothing follows that word.
std::optional<std::size_t> PacketEnd(std::string_view packet) {
  constexpr std::size_t kMessageHeaderSize = 14;
  constexpr int kStrings = 5;  // the date, two names, the subject and the text
  if (packet.size() < kHeaderSize + kPacketEnd.size() || ReadWord(packet, 18) != kPacketType)
    return std::nullopt;
  std::size_t at = kHeaderSize;
  while (at + 2 <= packet.size() && ReadWord(packet, at) == kPacketType) {
    at += kMessageHeaderSize;
    for (int string = 0; string < kStrings; ++string) {
      const std::size_t zero = packet.find('\0', at);
      if (zero == std::string_view::npos) return std::nullopt;
      at = zero + 1;
    }
  }
  if (at + kPacketEnd.size() != packet.size() || ReadWord(packet, at) != 0) return std::nullopt;
  return at;
}

}  // namespace

std::uint32_t MessageSerial(const NetmailApplication& application) {
  NetmailApplication unnumbered = application;
  unnumbered.serial = 0;
  return Crc32(PackedMessage(unnumbered));
}

std::string PacketHeader(const NetmailApplication& application) {
  const FtnAddress origin = ApplicantAddress(application.host);
  const FtnAddress& host = application.host;
  const NetmailTime& when = application.written;
  std::string header;
  header.reserve(kHeaderSize);
  AppendWord(header, Word(origin.node));
  AppendWord(header, Word(host.node));
  AppendWord(header, Word(when.year));
  AppendWord(header, Word(when.month - 1));  // 0 to 11
  AppendWord(header, Word(when.day));
  AppendWord(header, Word(when.hour));
  AppendWord(header, Word(when.minute));
  AppendWord(header, Word(when.second));
  // No baud rate: 2 here would make some tossers read FSC-0045's header.
  AppendWord(header, 0);
  AppendWord(header, kPacketType);
  AppendWord(header, Word(origin.net));
  AppendWord(header, Word(host.net));
  header += static_cast<char>(kUnregisteredProduct);
  header += static_cast<char>(VEXONODE_VERSION_MAJOR);  // the program's revision, major number
  std::array<char, 8> password{};
  application.packetPassword.copy(password.data(), password.size());
  header.append(password.data(), password.size());
  // The zones where QMail put them, ...
  AppendWord(header, Word(origin.zone));
  AppendWord(header, Word(host.zone));
  // ... the origin's net once more only when it is a point's (it is not), ...
  AppendWord(header, 0);
  // ... the capability word's copy, its bytes swapped, ...
  AppendWord(header, static_cast<std::uint16_t>((kCapabilityWord << 8) | (kCapabilityWord >> 8)));
  header += '\0';  // the product code's high byte, then the revision's minor number
  header += static_cast<char>(VEXONODE_VERSION_MINOR);
  AppendWord(header, kCapabilityWord);
  // ... and where FrontDoor put them, with the points: none.
  AppendWord(header, Word(origin.zone));
  AppendWord(header, Word(host.zone));
  AppendWord(header, 0);
  AppendWord(header, 0);
  header.append(4, '\0');  // the product's own data
  return header;
}

std::string MessageText(const NetmailApplication& application) {
  const FtnAddress origin = ApplicantAddress(application.host);
  const std::string from = FormatAddress(origin);
  std::string text = ControlLine("INTL " + FormatAddress(application.host) + " " + from);
  text += ControlLine("MSGID: " + from + " " + HexNumber(application.serial, 8));
  text += ControlLine("TZUTC: " + UtcOffsetText(application.written.utcOffsetMinutes));
  text += ControlLine("CHRS: CP437 2");
  for (const std::string& line : application.letter) {
    text += line.substr(0, line.find('\0'));
    text += kLineEnd;
  }
  return text;
}

std::string PackedMessage(const NetmailApplication& application) {
  const FtnAddress origin = ApplicantAddress(application.host);
  std::string message;
  AppendWord(message, kPacketType);
  AppendWord(message, Word(origin.node));
  AppendWord(message, Word(application.host.node));
  AppendWord(message, Word(origin.net));
  AppendWord(message, Word(application.host.net));
  AppendWord(message, kPrivate);
  AppendWord(message, 0);  // cost
  AppendString(message, MessageDate(application.written), 20);
  AppendString(message, application.hostName, kNameField);
  AppendString(message, application.sysopName, kNameField);
  AppendString(message, kApplicationSubject, kSubjectField);
  message += MessageText(application);
  message += '\0';
  return message;
}

std::string ComposePacket(const NetmailApplication& application) {
  std::string packet = PacketHeader(application);
  packet += PackedMessage(application);
  packet += kPacketEnd;
  return packet;
}

std::optional<std::string> AppendToPacket(std::string_view packet, std::string_view packedMessage) {
  const std::optional<std::size_t> end = PacketEnd(packet);
  if (!end) return std::nullopt;
  std::string longer(packet.substr(0, *end));
  longer += packedMessage;
  longer += kPacketEnd;
  return longer;
}

}  // namespace vexo
