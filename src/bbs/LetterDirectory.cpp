/*
 * Builds a directory name from a time and an alias, in plain ASCII. AliasForFileName first tries
 * the alias as UTF-8 and falls back to code page 437 byte by byte; both ways turn each character
 * into ASCII letters or nothing and feed them to a NameBuilder. LetterDirectoryName puts date and
 * time before the result, and UniqueLetterDirectoryName adds letters its caller supplies behind
 * that. Nothing here looks at the disk.
 */
#include "bbs/LetterDirectory.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <optional>
#include <vector>

#include "text/Utf8Decode.h"

namespace vexo {
namespace {

constexpr std::string_view kNobody = "caller";
// Enough for any alias a BBS allows, short enough to read in a listing.
constexpr std::size_t kLongestAlias = 32;

// Code page 437's letters 0x80 to 0xA5 without their accents.
constexpr std::string_view kCodePage437Letters[] = {
    "C", "u", "e", "a", "a", "a", "a", "c", "e", "e", "e", "i", "i", "i", "A", "A", "E", "ae", "AE",
    "o", "o", "o", "u", "u", "y", "O", "U", "",  "",  "",  "",  "f", "a", "i", "o", "u", "n",  "N"};
static_assert(std::size(kCodePage437Letters) == 0xA6 - 0x80);
constexpr std::uint8_t kCodePage437SharpS = 0xE1;

// U+00C0 to U+00FF, for a BBS that writes its drop file in UTF-8.
constexpr std::string_view kLatin1Letters[] = {
    "A", "A", "A", "A", "A", "A", "AE", "C", "E", "E", "E", "E", "I", "I", "I",  "I",
    "D", "N", "O", "O", "O", "O", "O",  "",  "O", "U", "U", "U", "U", "Y", "TH", "ss",
    "a", "a", "a", "a", "a", "a", "ae", "c", "e", "e", "e", "e", "i", "i", "i",  "i",
    "d", "n", "o", "o", "o", "o", "o",  "",  "o", "u", "u", "u", "u", "y", "th", "y"};
static_assert(std::size(kLatin1Letters) == 0x100 - 0xC0);

bool IsAsciiAlphanumeric(std::uint32_t c) {
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The code points of text that is UTF-8 with at least one character beyond
// ASCII; nothing for anything else, which is then code page 437.
std::optional<std::vector<std::uint32_t>> Utf8CodePoints(std::string_view text) {
  std::vector<std::uint32_t> points;
  bool beyondAscii = false;
  // One sequence that does not decode rejects the whole text, so an alias is never read half one
  // way and half the other.
  for (std::size_t at = 0; at < text.size();) {
    const Utf8Decoded decoded = DecodeUtf8(text.substr(at));
    if (decoded.status != Utf8Decoded::Status::Complete) return std::nullopt;
    beyondAscii = beyondAscii || decoded.length > 1;
    points.push_back(decoded.codePoint);
    at += decoded.length;
  }
  if (!beyondAscii) return std::nullopt;
  return points;
}

// The view returned for an ASCII letter points at the caller's ascii, so it holds only until the
// next call; NameBuilder::Add copies it at once. An empty view stands for a character that has no
// letters.
std::string_view FromUnicode(std::uint32_t point, char& ascii) {
  if (point < 0x80) {
    ascii = static_cast<char>(point);
    return IsAsciiAlphanumeric(point) ? std::string_view(&ascii, 1) : std::string_view();
  }
  if (point >= 0xC0 && point <= 0xFF) return kLatin1Letters[point - 0xC0];
  return {};
}

std::string_view FromCodePage437(std::uint8_t byte, char& ascii) {
  if (byte < 0x80) {
    ascii = static_cast<char>(byte);
    return IsAsciiAlphanumeric(byte) ? std::string_view(&ascii, 1) : std::string_view();
  }
  if (byte < 0x80 + std::size(kCodePage437Letters)) return kCodePage437Letters[byte - 0x80];
  if (byte == kCodePage437SharpS) return "ss";
  return {};
}

// Letters and digits as they come, one underscore for each run of anything else.
class NameBuilder {
 public:
  void Add(std::string_view letters) {
    if (letters.empty()) {
      // The underscore waits until more letters come, so separators at the front or the end leave
      // none: " Jo -- Doe!" becomes "Jo_Doe".
      gap_ = !name_.empty();
      return;
    }
    if (gap_) name_ += '_';
    gap_ = false;
    name_ += letters;
  }
  std::string Take() {
    // The cut may fall just behind an underscore, which the loop below then removes. Cutting by
    // bytes splits no character, as the name is ASCII.
    if (name_.size() > kLongestAlias) name_.resize(kLongestAlias);
    while (!name_.empty() && name_.back() == '_') name_.pop_back();
    return name_.empty() ? std::string(kNobody) : name_;
  }

 private:
  std::string name_;
  bool gap_ = false;
};

std::string TwoDigits(int value) {
  // The clamp keeps the result at two characters: 120 gives "99", and the columns of the name stay
  // aligned.
  value = std::clamp(value, 0, 99);
  return {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
}

}  // namespace

std::string AliasForFileName(std::string_view alias) {
  NameBuilder name;
  char ascii = 0;
  if (const auto points = Utf8CodePoints(alias)) {
    for (const std::uint32_t point : *points) name.Add(FromUnicode(point, ascii));
  } else {
    for (const char byte : alias) name.Add(FromCodePage437(static_cast<std::uint8_t>(byte), ascii));
  }
  return name.Take();
}

std::string LetterDirectoryName(const LetterTime& when, std::string_view alias, int attempt) {
  const int year = std::clamp(when.year, 0, 9999);
  std::string name = TwoDigits(year / 100) + TwoDigits(year % 100) + TwoDigits(when.month) +
                     TwoDigits(when.day) + '-' + TwoDigits(when.hour) + TwoDigits(when.minute) +
                     TwoDigits(when.second) + '-' + AliasForFileName(alias);
  // The alias part holds no hyphen, so this number stays apart from it: an alias "Pat 2" ends in
  // "_2", a second attempt in "-2".
  if (attempt > 1) name += '-' + std::to_string(attempt);
  return name;
}

std::string UniqueLetterDirectoryName(const LetterTime& when, std::string_view alias,
                                      std::string_view unique) {
  // The attempt is left at 1, so the unique letters follow the alias directly.
  std::string name = LetterDirectoryName(when, alias);
  name += '-';
  for (const char letter : unique)
    if (IsAsciiAlphanumeric(static_cast<unsigned char>(letter))) name += letter;
  return name;
}

}  // namespace vexo
