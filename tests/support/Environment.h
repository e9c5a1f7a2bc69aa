// The environment as a test or benchmark changes it: "NAME=value" sets a
// variable, a bare "NAME" takes it away.
#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace vexo::testing {

// This process's environment with the changes made, for a program to start.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& changes);

// This process's environment changed for the life of the object, then each
// variable put back as it was.
class ScopedEnvironment {
 public:
  explicit ScopedEnvironment(std::initializer_list<std::string> changes);
  ~ScopedEnvironment();
  ScopedEnvironment(const ScopedEnvironment&) = delete;
  ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

 private:
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

}  // namespace vexo::testing
