// The variables of the environment the program reads: read once, where the
// platform opens, and handed to whatever uses them, so that nothing else asks
// the environment and a test can give its own.
#pragma once

#include <optional>
#include <string>

namespace vexo {

struct Environment {
  // The terminal, as terminfo is asked about it: TERM, COLORTERM, NO_COLOR.
  std::string term;
  std::string colorTerm;
  std::string noColor;
  // The name of the locale whose charset the screen and the keys use: LC_ALL,
  // LC_CTYPE or LANG, the first that is set and not empty; empty for none.
  std::string locale;
  // SSH_CONNECTION and SSH_TTY: either with a value is a login over the network.
  std::string sshConnection;
  std::string sshTty;
  // DOOR_SOCKET_FD: the caller's socket a BBS names there.
  std::optional<std::string> doorSocket;
  // VEXONODE_TRACE: the trace's file, as --trace names it.
  std::string trace;
  // ACCESSIBLE: with a value but 0 or false, the plain face.
  std::optional<std::string> accessible;
};

Environment ReadEnvironment();

// As setlocale(LC_CTYPE, "") chooses a locale's name: the first of LC_ALL,
// LC_CTYPE and LANG with a value; empty for none.
std::string LocaleName(const std::string& all, const std::string& ctype, const std::string& lang);

}  // namespace vexo
