#include "flow/InternetQuestions.h"

#include <cstddef>

#include "output/InternetAddress.h"
#include "output/NodelistEntry.h"

namespace vexo {
namespace {

constexpr Message kBracketsWanted{17, "Put an IPv6 Address in Brackets: [2001:db8::1]"};
constexpr Message kNotAnAddress{17, "Type a Host Name, an IPv4 or an [IPv6] Address"};
constexpr Message kHostTooLong{12, "A Host Name of over 118 Characters does not fit the Line"};
constexpr Message kNotAServiceAnswer{18, "Answer Y, N or a Port Number from 1 to 65535"};
static_assert(kLongestHost == 118 && kHighestPort == 65535, "the messages name them");

}  // namespace

const std::array<InternetQuestion, 1 + kInternetServiceCount>& InternetQuestions() {
  static const auto questions = [] {
    std::array<InternetQuestion, 1 + kInternetServiceCount> all{};
    all[0] = {"internet-host", nullptr};
    for (std::size_t at = 0; at < kInternetServiceCount; ++at)
      all[at + 1] = {kInternetServices[at].name, &kInternetServices[at]};
    return all;
  }();
  return questions;
}

std::optional<Message> InternetRefusal(const InternetQuestion& question, const std::string& answer) {
  if (answer.empty()) return kInputRequired;
  if (question.service != nullptr) {
    if (!ReadServiceAnswer(answer, *question.service)) return kNotAServiceAnswer;
    return std::nullopt;
  }
  if (IsIPv6Address(answer)) return kBracketsWanted;
  if (!ReadAddress(answer)) return kNotAnAddress;
  if (answer.size() > kLongestHost) return kHostTooLong;
  return std::nullopt;
}

void StoreInternetAnswer(const InternetQuestion& question, SystemDetails& details,
                         const std::string& answer) {
  if (question.service == nullptr) {
    details.internetHost = answer;
    return;
  }
  if (const std::optional<ServicePort> port = ReadServiceAnswer(answer, *question.service))
    details.servicePorts[ServiceIndex(*question.service)] = *port;
}

}  // namespace vexo
