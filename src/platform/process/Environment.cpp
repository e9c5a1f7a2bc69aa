#include "platform/process/Environment.h"

#include <cstdlib>

namespace vexo {
namespace {

std::optional<std::string> Variable(const char* name) {
  const char* value = std::getenv(name);
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

std::string Text(const char* name) { return Variable(name).value_or(""); }

}  // namespace

std::string LocaleName(const std::string& all, const std::string& ctype, const std::string& lang) {
  for (const std::string* value : {&all, &ctype, &lang})
    if (!value->empty()) return *value;
  return {};
}

Environment ReadEnvironment() {
  Environment environment;
  environment.term = Text("TERM");
  environment.colorTerm = Text("COLORTERM");
  environment.noColor = Text("NO_COLOR");
  environment.locale = LocaleName(Text("LC_ALL"), Text("LC_CTYPE"), Text("LANG"));
  environment.sshConnection = Text("SSH_CONNECTION");
  environment.sshTty = Text("SSH_TTY");
  environment.doorSocket = Variable("DOOR_SOCKET_FD");
  environment.trace = Text("VEXONODE_TRACE");
  environment.accessible = Variable("ACCESSIBLE");
  return environment;
}

}  // namespace vexo
