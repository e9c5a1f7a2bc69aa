#include "output/NodelistCheck.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string_view>

#include "output/InternetAddress.h"
#include "output/InternetServices.h"

namespace vexo {
namespace {

// The text fields as the sysop knows them.
struct TextField {
  const char* name;
  std::string NodelistFields::*field;
};

constexpr std::array<TextField, 4> kTextFields{{
    {"System Name", &NodelistFields::systemName},
    {"City", &NodelistFields::city},
    {"State Code", &NodelistFields::stateCode},
    {"Sysops Name", &NodelistFields::sysopName},
}};

bool IsControl(char character) {
  const auto code = static_cast<unsigned char>(character);
  return code < 0x20 || code == 0x7F;
}
bool IsBeyondAscii(char character) { return static_cast<unsigned char>(character) > 0x7F; }
bool IsDigit(char character) { return character >= '0' && character <= '9'; }
bool Has(std::string_view text, bool (*test)(char)) { return std::any_of(text.begin(), text.end(), test); }

class Check {
 public:
  explicit Check(const NodelistFields& fields) : fields_(fields) {}

  std::vector<std::string> Run() {
    for (const TextField& field : kTextFields) TextRules(field.name, fields_.*field.field);
    if (fields_.sysopName.size() > kLongestSysopName)
      Say("The Sysops Name is over the " + std::to_string(kLongestSysopName) +
          " Characters a Nodelist takes.");
    PhoneAndSpeed();
    Flags();
    const std::size_t length = ComposeNodelistEntry(fields_).size();
    if (length > kLongestLine)
      Say("The Line is " + std::to_string(length) + " Characters long; a Nodelist takes at most " +
          std::to_string(kLongestLine) + ".");
    return std::move(problems_);
  }

 private:
  void Say(std::string sentence) { problems_.push_back(std::move(sentence)); }

  void TextRules(const std::string& name, std::string_view text) {
    if (text.find(',') != std::string_view::npos)
      Say("The " + name + " holds a Comma, which ends a Field of the Line.");
    if (text.find(' ') != std::string_view::npos || Has(text, IsControl))
      Say("The " + name + " holds a Blank, a Tab or another Control Character.");
    if (Has(text, IsBeyondAscii)) Say("The " + name + " holds Characters beyond 7-bit ASCII.");
  }

  // Two or more runs of digits joined by dashes, or the word for no phone at all.
  void PhoneAndSpeed() {
    const std::string& phone = fields_.dataNumber;
    const bool unpublished = phone == kUnpublished;
    const bool digitsAndDashes =
        !phone.empty() && IsDigit(phone.front()) && IsDigit(phone.back()) &&
        phone.find("--") == std::string::npos && phone.find('-') != std::string::npos &&
        std::all_of(phone.begin(), phone.end(),
                    [](char character) { return IsDigit(character) || character == '-'; });
    if (!unpublished && !digitsAndDashes)
      Say("The Data Number may hold only Digits and Dashes, as in 1-217-555-0142.");
    const std::string& speed = fields_.maxBaudRate;
    if (speed.empty() || !std::all_of(speed.begin(), speed.end(), IsDigit))
      Say("The Speed must be a Number.");
    if (unpublished && speed != kSpeedWithoutPhone)
      Say("Without a Phone Number the Speed must be " + std::string(kSpeedWithoutPhone) + ".");
  }

  void Flags() {
    const std::string flags = NodelistFlags(fields_);
    std::vector<std::string_view> list;
    for (std::string_view rest = flags;;) {
      const std::size_t comma = rest.find(',');
      list.push_back(rest.substr(0, comma));
      if (comma == std::string_view::npos) break;
      rest.remove_prefix(comma + 1);
    }
    hasDefaultAddress_ = std::any_of(list.begin(), list.end(), [](std::string_view flag) {
      return flag.starts_with("INA:") && ReadAddress(flag.substr(4));
    });
    bool provesReceipt = false;
    for (const std::string_view flag : list) provesReceipt = OneFlag(flag) || provesReceipt;
    if (fields_.dataNumber == kUnpublished && !provesReceipt)
      Say("Without a Phone Number the Node must answer binkp, ifcico, telnet or vmodem, the only ones that "
          "prove that Mail arrived.");
  }

  // True for a flag of a service that proves receipt.
  bool OneFlag(std::string_view flag) {
    if (flag.empty()) {
      Say("The Line has an empty Flag: two Commas in a row, or one at its end.");
      return false;
    }
    if (Has(flag, IsControl) || Has(flag, IsBeyondAscii) || flag.find(' ') != std::string_view::npos) {
      Say("A Flag holds a Blank, a Control Character or one beyond 7-bit ASCII.");
      return false;
    }
    const std::string_view name = flag.substr(0, flag.find(':'));
    if (name == "INA") {
      if (flag.size() == name.size() || !ReadAddress(flag.substr(4)))
        Say("The Flag " + std::string(flag) +
            " must give a Host Name, an IPv4 Address or an IPv6 Address in Brackets.");
      return false;
    }
    const InternetService* service = ServiceOfFlag(name);
    if (service == nullptr) return false;
    return ServiceFlag(flag, flag.substr(name.size()), *service);
  }

  // <flag>[:<address>][:<port>], where an address in brackets may hold colons.
  bool ServiceFlag(std::string_view flag, std::string_view rest, const InternetService& service) {
    const std::string shown(flag);
    std::string_view address;
    std::string_view port;
    if (!rest.empty()) {
      rest.remove_prefix(1);  // its colon
      const std::size_t end = rest.starts_with('[') ? rest.find(']') : 0;
      const std::size_t colon = rest.find(':', end == std::string_view::npos ? rest.size() : end);
      const std::string_view first = rest.substr(0, colon);
      const bool onlyAPort = colon == std::string_view::npos && !first.empty() &&
                             std::all_of(first.begin(), first.end(), IsDigit);
      if (onlyAPort) {
        port = first;
      } else {
        address = first;
        if (colon != std::string_view::npos) port = rest.substr(colon + 1);
        if (address.empty() || (colon != std::string_view::npos && port.empty())) {
          Say("The Flag " + shown + " is not written as " + service.flag + "[:Address][:Port].");
          return false;
        }
      }
    }
    if (!address.empty() && !ReadAddress(address))
      Say("The Address in " + shown + " is not a Host Name, an IPv4 Address or an IPv6 Address in Brackets.");
    if (!port.empty()) PortRules(shown, port, service);
    if (address.empty() && !hasDefaultAddress_)
      Say("The Flag " + shown + " gives no Address, and no INA Flag gives one.");
    return service.provesReceipt;
  }

  void PortRules(const std::string& shown, std::string_view port, const InternetService& service) {
    const std::optional<ServicePort> read = ReadServiceAnswer(port, service);
    if (!read || !*read || !std::all_of(port.begin(), port.end(), IsDigit)) {
      Say("The Port in " + shown + " must be a Number from 1 to " + std::to_string(kHighestPort) + ".");
      return;
    }
    if (**read == service.defaultPort)
      Say("The Flag " + shown + " names its usual Port " + std::to_string(service.defaultPort) +
          ", which a Nodelist leaves out.");
  }

  const NodelistFields& fields_;
  bool hasDefaultAddress_ = false;
  std::vector<std::string> problems_;
};

}  // namespace

std::vector<std::string> CheckNodelistEntry(const NodelistFields& fields) { return Check(fields).Run(); }

}  // namespace vexo
