// The questions an Internet node is asked, as data: the key an answers file
// gives each, the check that refuses an answer with the message the window
// shows, and where an accepted answer goes in the record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "flow/FormPieces.h"
#include "output/InternetServices.h"
#include "output/SystemDetails.h"

namespace vexo {

struct InternetQuestion {
  // "internet-host", or the service's name.
  std::string_view key;
  // The service asked about; none for the host.
  const InternetService* service;
};

// In the order they are asked: the host, then each service in the line's order.
const std::array<InternetQuestion, 1 + kInternetServiceCount>& InternetQuestions();

// The message that refuses the answer; none when it passes.
std::optional<Message> InternetRefusal(const InternetQuestion& question, const std::string& answer);

// Stores an answer that passed.
void StoreInternetAnswer(const InternetQuestion& question, SystemDetails& details, const std::string& answer);

}  // namespace vexo
