// The fourth port, beside the display, the keyboard and the files: where a
// letter goes on to once the user has accepted it and the console has closed
// it, so that it is kept whatever happens next: to the host as netmail, and to
// the operator's command. What it reports is for the closing screen; the
// letter itself stays as it was kept whatever it says.
#pragma once

#include <string>
#include <vector>

namespace vexo {

// The kept letter as its lines were written: code page 437, without line ends.
struct KeptLetter {
  std::vector<std::string> lines;
  // As typed: the netmail comes from this name.
  std::string sysopName;
};

// What became of the letter beyond its file.
struct LetterSent {
  enum class Netmail {
    NotAsked,
    Written,  // the packet is whole on disk, beside the letter or in the mailer's outbound
    Failed,
  };
  Netmail netmail = Netmail::NotAsked;
  // The host's address ("1:217/0") and the applicant's ("1:217/-1") when
  // netmail was asked for.
  std::string host;
  std::string from;
  // With Failed: why, in a few words.
  std::string problem;
};

class Outbox {
 public:
  virtual ~Outbox() = default;
  // Called once for each letter kept, after it was closed.
  virtual LetterSent Send(const KeptLetter& letter) = 0;
};

// Where the command line asks for nothing beyond the letter.
class NoOutbox final : public Outbox {
 public:
  LetterSent Send(const KeptLetter&) override { return {}; }
};

}  // namespace vexo
