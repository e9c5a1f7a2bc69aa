#include "support/Environment.h"

#include <cstdlib>

extern char** environ;

namespace vexo::testing {
namespace {

std::string NameOf(const std::string& change) { return change.substr(0, change.find('=')); }

}  // namespace

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes) {
  std::vector<std::string> environment;
  for (char** variable = environ; *variable != nullptr; ++variable) {
    const std::string entry = *variable;
    bool changed = false;
    for (const std::string& change : changes) changed = changed || NameOf(change) == NameOf(entry);
    if (!changed) environment.push_back(entry);
  }
  for (const std::string& change : changes)
    if (change.find('=') != std::string::npos) environment.push_back(change);
  return environment;
}

ScopedEnvironment::ScopedEnvironment(std::initializer_list<std::string> changes) {
  for (const std::string& change : changes) {
    const std::string name = NameOf(change);
    const char* old = std::getenv(name.c_str());
    saved_.emplace_back(name, old != nullptr ? std::optional<std::string>(old) : std::nullopt);
    if (change.size() > name.size())
      setenv(name.c_str(), change.c_str() + name.size() + 1, 1);
    else
      unsetenv(name.c_str());
  }
}

ScopedEnvironment::~ScopedEnvironment() {
  // Backwards, so that a variable changed twice gets its first value back.
  for (auto saved = saved_.rbegin(); saved != saved_.rend(); ++saved) {
    if (saved->second)
      setenv(saved->first.c_str(), saved->second->c_str(), 1);
    else
      unsetenv(saved->first.c_str());
  }
}

}  // namespace vexo::testing
