// Reads .reg text into a document, or says which line is wrong and why.
#include <optional>
#include <string>

#include "os/utf.h"
#include "registry/reg_file.h"

namespace platform::registry {
namespace {

using Lines = std::vector<std::u16string>;

// Thrown by Fail from any depth of the reading and turned into a returned error in ParseRegFile,
// so the steps between need no error results.
struct Failure {
  RegParseError error;
};

[[noreturn]] void Fail(int line, std::string message) { throw Failure{{line, std::move(message)}}; }

bool IsBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view Trim(std::u16string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

bool StartsWithWord(std::u16string_view text, std::u16string_view word) {
  // The size is checked first, so the prefix has the length of `word`. Case is ignored: "DWORD:"
  // is accepted like "dword:".
  return text.size() >= word.size() && SameName(text.substr(0, word.size()), word);
}

std::string Quoted(std::u16string_view text) { return "\"" + os::ToUtf8(text) + "\""; }

std::optional<unsigned> HexDigit(char16_t c) {
  if (c >= u'0' && c <= u'9') return c - u'0';
  if (c >= u'a' && c <= u'f') return c - u'a' + 10;
  if (c >= u'A' && c <= u'F') return c - u'A' + 10;
  return std::nullopt;
}

// A number of 1 to `maxDigits` hex digits and nothing else.
std::optional<DWORD> ParseHex(std::u16string_view digits, std::size_t maxDigits) {
  // Callers pass at most 8 digits, which fill the 32 bits of a DWORD exactly, so the shift below
  // loses nothing.
  if (digits.empty() || digits.size() > maxDigits) return std::nullopt;
  DWORD number = 0;
  for (char16_t c : digits) {
    auto digit = HexDigit(c);
    if (!digit) return std::nullopt;
    number = (number << 4) | *digit;
  }
  return number;
}

Lines SplitLines(std::u16string_view text) {
  Lines lines;
  std::size_t start = 0;
  // The bound includes the end of the text, so a final line break yields one more, empty line and
  // an empty text yields one line. Blank lines are skipped later.
  while (start <= text.size()) {
    std::size_t end = text.find(u'\n', start);
    if (end == std::u16string_view::npos) end = text.size();
    std::u16string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == u'\r') line.remove_suffix(1);
    lines.emplace_back(line);
    start = end + 1;
  }
  return lines;
}

bool HasUnpairedSurrogate(std::u16string_view text) {
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A high half followed by a low half is stepped over as a pair; either half met in any other
    // position is unpaired.
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF)
      ++i;
    else if (text[i] >= 0xD800 && text[i] <= 0xDFFF)
      return true;
  }
  return false;
}

Lines DecodeUtf16(std::string_view bytes) {
  if (bytes.size() % 2 != 0) Fail(1, "the UTF-16 text has an odd number of bytes");
  std::u16string text;
  // Joins the bytes low one first: 0x41 0x00 becomes U+0041. The casts to unsigned char keep bytes
  // from 0x80 up from being sign-extended into the other half.
  for (std::size_t i = 0; i < bytes.size(); i += 2)
    text += static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                  (static_cast<unsigned char>(bytes[i + 1]) << 8));
  Lines lines = SplitLines(text);
  // Checked line by line so the error can name the line. A line break is no surrogate, so
  // splitting cannot part a valid pair.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (HasUnpairedSurrogate(lines[i])) Fail(static_cast<int>(i + 1), "the line is not valid UTF-16 text");
  return lines;
}

Lines DecodeUtf8(std::string_view bytes) {
  Lines lines;
  int number = 1;
  std::size_t start = 0;
  while (start <= bytes.size()) {
    // Splitting before decoding is possible because the byte of a line break never occurs inside a
    // longer UTF-8 sequence, and it gives each decoding error its line number.
    std::size_t end = bytes.find('\n', start);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    std::u16string decoded = os::ToUtf16(line);
    // Invalid bytes decode to U+FFFD, which does not encode back to them.
    if (os::ToUtf8(decoded) != line) Fail(number, "the line is not valid UTF-8 text");
    lines.push_back(std::move(decoded));
    start = end + 1;
    ++number;
  }
  return lines;
}

Lines DecodeLines(std::string_view bytes) {
  // The byte order mark decides the encoding and is removed before decoding, otherwise it would
  // stand in front of the header and make it differ.
  if (bytes.starts_with("\xFF\xFE")) return DecodeUtf16(bytes.substr(2));
  if (bytes.starts_with("\xFE\xFF")) Fail(1, "UTF-16 big-endian text is not supported; use UTF-16LE or UTF-8");
  if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
  return DecodeUtf8(bytes);
}

// Why the name of a [key] line is refused; the limits are the real registry's.
std::string KeyPathProblem(KeyPathFault fault, std::u16string_view name) {
  switch (fault) {
    case KeyPathFault::TooDeep:
      return "the key is nested deeper than " + std::to_string(kMaxKeyDepth) + " levels";
    case KeyPathFault::NameTooLong:
      return "a name in the key is longer than " + std::to_string(kMaxKeyNameLength) + " characters";
    case KeyPathFault::BadName:
      break;
  }
  return "the key name " + Quoted(name) + " is not valid";
}

// Gives the bytes of a REG_SZ value: UTF-16LE with a terminating zero unit. "A" becomes 41 00 00
// 00, and an empty text still has two zero bytes.
std::vector<BYTE> StringData(std::u16string_view text) {
  std::vector<BYTE> data;
  data.reserve((text.size() + 1) * 2);
  for (char16_t c : text) {
    data.push_back(static_cast<BYTE>(c & 0xFF));
    data.push_back(static_cast<BYTE>(c >> 8));
  }
  data.push_back(0);
  data.push_back(0);
  return data;
}

// Works through the lines with one cursor, `next_`, and adds to the last section read. It serves
// for one run, since Run moves the document out.
class Parser {
 public:
  explicit Parser(Lines lines) : lines_(std::move(lines)) {}

  RegDocument Run() {
    ReadHeader();
    // The loop steps past the line just handled, so a reader that takes several lines must leave
    // `next_` on the last of them.
    for (; next_ < lines_.size(); ++next_) {
      std::u16string_view line = Trim(lines_[next_]);
      if (line.empty() || line.front() == u';') continue;
      if (line.front() == u'[')
        ReadSection(line);
      else if (line.front() == u'"' || line.front() == u'@')
        ReadValue(line);
      else
        Fail(LineNumber(), "expected a [key] line or a \"name\"=value line");
    }
    return std::move(document_);
  }

 private:
  int LineNumber() const { return static_cast<int>(next_ + 1); }

  void ReadHeader() {
    while (next_ < lines_.size() && Trim(lines_[next_]).empty()) ++next_;
    if (next_ == lines_.size() || os::ToUtf8(Trim(lines_[next_])) != kRegFileHeader)
      Fail(next_ == lines_.size() ? 1 : LineNumber(), "expected the first line \"" + std::string(kRegFileHeader) + "\"");
    ++next_;
  }

  void ReadSection(std::u16string_view line) {
    // A lone "[" fails here too, so the line has at least two characters and the size below cannot
    // wrap around.
    if (line.back() != u']') Fail(LineNumber(), "a [key] line must end with ]");
    std::u16string_view name = line.substr(1, line.size() - 2);
    Section section;
    section.line = LineNumber();
    if (!name.empty() && name.front() == u'-') {
      section.remove = true;
      name.remove_prefix(1);
    }
    std::size_t split = name.find(u'\\');
    // Without a backslash `split` is npos, and the whole name is taken as the root.
    auto root = RootFromName(name.substr(0, split));
    if (!root) Fail(LineNumber(), "unknown root key in " + Quoted(name) + "; expected HKEY_CURRENT_USER or HKEY_LOCAL_MACHINE");
    section.root = *root;
    if (split != std::u16string_view::npos) {
      // Preset because a root followed by just a backslash splits without a fault into an empty
      // path, which is refused here as a bad name.
      KeyPathFault fault = KeyPathFault::BadName;
      auto path = SplitKeyPath(name.substr(split + 1), &fault);
      if (!path || path->empty()) Fail(LineNumber(), KeyPathProblem(fault, name));
      section.path = std::move(*path);
    }
    // ApplyRegDocument takes the last name off the path of a removed key to find its parent, so
    // that path must not be empty.
    if (section.remove && section.path.empty()) Fail(LineNumber(), "a root key cannot be removed");
    document_.sections.push_back(std::move(section));
  }

  // A quoted text with \\ and \" escaped, starting with the quote at text[0]; returns what follows.
  std::u16string_view ReadQuoted(std::u16string_view text, std::u16string& out) {
    for (std::size_t i = 1; i < text.size(); ++i) {
      if (text[i] == u'"') return text.substr(i + 1);
      if (text[i] == u'\\') {
        // Only a backslash or a quote may follow a backslash, so a Windows path written with
        // single backslashes is refused rather than read as something else.
        if (i + 1 == text.size() || (text[i + 1] != u'\\' && text[i + 1] != u'"'))
          Fail(LineNumber(), "a backslash in quotes must be written \\\\ (and a quote \\\")");
        ++i;
      }
      out += text[i];
    }
    Fail(LineNumber(), "the closing quote is missing");
  }

  void ExpectNothingAfter(std::u16string_view rest) {
    if (!Trim(rest).empty()) Fail(LineNumber(), "unexpected text after the value: " + Quoted(Trim(rest)));
  }

  void ReadValue(std::u16string_view line) {
    // Must come before `back()`, which needs at least one section.
    if (document_.sections.empty()) Fail(LineNumber(), "a value comes before any [key] line");
    Section& section = document_.sections.back();
    if (section.remove) Fail(LineNumber(), "a removed [-key] cannot hold values");
    ValueLine value;
    std::u16string_view rest;
    if (line.front() == u'@') {
      rest = line.substr(1);
    } else {
      rest = ReadQuoted(line, value.name);
      // Keeps a single spelling for the default value, whose stored name is empty.
      if (value.name.empty()) Fail(LineNumber(), "an empty value name is written @");
      if (value.name.size() > kMaxValueNameLength || !IsStorableName(value.name))
        Fail(LineNumber(), "the value name " + Quoted(value.name) + " is not valid");
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != u'=') Fail(LineNumber(), "expected = after the value name");
    ReadData(Trim(rest.substr(1)), value);
    section.values.push_back(std::move(value));
  }

  void ReadData(std::u16string_view data, ValueLine& value) {
    // Only the bare dash removes the value; a quoted "-" is an ordinary string.
    if (data == u"-") {
      value.remove = true;
    } else if (!data.empty() && data.front() == u'"') {
      std::u16string text;
      ExpectNothingAfter(ReadQuoted(data, text));
      value.type = REG_SZ;
      value.data = StringData(text);
    } else if (StartsWithWord(data, u"dword:")) {
      auto number = ParseHex(data.substr(6), 8);
      if (!number) Fail(LineNumber(), "dword: must be followed by 1 to 8 hex digits");
      value.type = REG_DWORD;
      // Stored low byte first whatever the machine's own order: dword:1a gives 1A 00 00 00.
      for (int shift = 0; shift < 32; shift += 8) value.data.push_back(static_cast<BYTE>(*number >> shift));
    } else if (StartsWithWord(data, u"hex")) {
      ReadHexData(data.substr(3), value);
    } else {
      Fail(LineNumber(), "unknown kind of value data: " + Quoted(data));
    }
  }

  // hex:01,02 for REG_BINARY, hex(N):... for type N; a trailing backslash continues the list on
  // the next line.
  void ReadHexData(std::u16string_view data, ValueLine& value) {
    value.type = REG_BINARY;
    if (!data.empty() && data.front() == u'(') {
      std::size_t close = data.find(u')');
      // With no closing parenthesis nothing is parsed, and "hex()" fails because ParseHex refuses
      // an empty number. hex(7) gives type 7.
      auto type = close == std::u16string_view::npos ? std::nullopt : ParseHex(data.substr(1, close - 1), 8);
      if (!type) Fail(LineNumber(), "hex( must hold a type of 1 to 8 hex digits and a )");
      value.type = *type;
      data.remove_prefix(close + 1);
    }
    if (data.empty() || data.front() != u':') Fail(LineNumber(), "expected : after hex");
    std::u16string list(Trim(data.substr(1)));
    // A separate cursor, so that `next_` stays on the first line of the value and every error in
    // the list is reported there.
    std::size_t line = next_;
    while (!list.empty() && list.back() == u'\\') {
      // The backslash is replaced by the next line, which may end in one as well: "01,\" followed
      // by "02" becomes "01,02".
      list.pop_back();
      if (++line == lines_.size()) Fail(LineNumber(), "the hex data goes on past the end of the file");
      std::u16string_view more = Trim(lines_[line]);
      if (more.empty()) Fail(LineNumber(), "the hex data goes on to an empty line");
      list += more;
    }
    // Strict about commas, so that a list cut short after a comma is not taken for a whole one.
    for (std::u16string_view rest = list; !rest.empty();) {
      std::size_t comma = rest.find(u',');
      auto byte = ParseHex(Trim(rest.substr(0, comma)), 2);
      // A comma with nothing behind it is refused. Without a comma, npos + 1 wraps to 0, which
      // never equals the size of the non-empty rest. An empty list skips the loop and gives a
      // value without data.
      if (!byte || comma + 1 == rest.size())
        Fail(LineNumber(), "hex data must be bytes of 1 or 2 hex digits separated by commas");
      value.data.push_back(static_cast<BYTE>(*byte));
      rest = comma == std::u16string_view::npos ? std::u16string_view() : rest.substr(comma + 1);
    }
    // Leaves the cursor on the last line used, from which Run steps on.
    next_ = line;
  }

  Lines lines_;
  std::size_t next_ = 0;
  RegDocument document_;
};

}  // namespace

std::optional<RegParseError> FindCutEnd(std::string_view bytes) {
  const bool wide = bytes.starts_with("\xFF\xFE");
  // The length is given because the wide line break contains a zero byte, at which a plain literal
  // would end.
  const std::string_view lineEnd = wide ? std::string_view("\n\0", 2) : std::string_view("\n");
  // An empty file counts as whole here, with no last line to name.
  if (bytes.empty() || bytes.ends_with(lineEnd)) return std::nullopt;
  int lines = 1;
  // In UTF-16 the same two bytes can also straddle two characters, as in U+0A05 U+0100 (05 0A 00
  // 01). The mark takes two bytes, so real line breaks start at even offsets and only those are
  // counted.
  for (std::size_t at = bytes.find(lineEnd); at != std::string_view::npos; at = bytes.find(lineEnd, at + 1))
    if (!wide || at % 2 == 0) ++lines;
  return RegParseError{lines, "the file ends inside this line: it has been cut short"};
}

std::variant<RegDocument, RegParseError> ParseRegFile(std::string_view bytes) {
  try {
    // Decoding checks every line before parsing begins, so an encoding error far down is reported
    // ahead of a syntax error near the top.
    return Parser(DecodeLines(bytes)).Run();
  } catch (const Failure& failure) {
    return failure.error;
  }
}

}  // namespace platform::registry
