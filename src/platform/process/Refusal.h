// Why the program cannot run where it was started, found before anything is
// drawn: the terminal is as it was. The platform and the door say it alike.
#pragma once

#include <string>

namespace vexo {

struct Refusal {
  enum class Kind {
    Terminal,     // the terminal cannot show the screen: a failure, told on stderr
    CommandLine,  // what the command line names cannot serve: a usage error, told on stderr
  };
  Kind kind = Kind::Terminal;
  // One line, for stderr.
  std::string reason;
};

}  // namespace vexo
