#include "base/ItemList.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "base/NumText.h"
#include "base/VbError.h"

namespace trev {

// ---------------------------------------------------------------------------
// Writer

void ItemWriter::Separate() {
  if (midLine_) out_ += ',';
  midLine_ = true;
}

ItemWriter& ItemWriter::Str(std::string_view s) {
  Separate();
  out_ += '"';
  // A double quote would end the string early and a line end would split it
  // in every reader of this form, shifting all later items; they are written
  // as a single quote and a blank so that the file stays readable.
  for (char c : s) {
    if (c == '"') c = '\'';
    else if (c == '\r' || c == '\n') c = ' ';
    out_ += c;
  }
  out_ += '"';
  return *this;
}

ItemWriter& ItemWriter::Bool(bool b) {
  Separate();
  out_ += b ? "#TRUE#" : "#FALSE#";
  return *this;
}

ItemWriter& ItemWriter::Num(double x) {
  Separate();
  AppendDefaultText(out_, x);
  return *this;
}

ItemWriter& ItemWriter::Num(float x) {
  Separate();
  AppendDefaultText(out_, x);
  return *this;
}

ItemWriter& ItemWriter::Num(int16_t x) {
  Separate();
  out_ += DefaultText(x);
  return *this;
}

ItemWriter& ItemWriter::Num(int32_t x) {
  Separate();
  out_ += DefaultText(x);
  return *this;
}

void ItemWriter::EndLine() {
  out_ += "\r\n";
  midLine_ = false;
}

// ---------------------------------------------------------------------------
// Reader

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(char c) { return c == '\r' || c == '\n'; }

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

}  // namespace

void ItemReader::SkipLeading() {
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) {
    if (IsLineEnd(text_[pos_])) startsLine_ = true;
    ++pos_;
  }
}

bool ItemReader::AtEnd() {
  SkipLeading();
  return pos_ >= text_.size();
}

ItemReader::Item ItemReader::Next() {
  SkipLeading();
  itemStart_ = pos_;
  const size_t n = text_.size();
  if (pos_ >= n) Raise(ErrInputPastEnd);
  Item item;
  item.startsLine = startsLine_;
  if (text_[pos_] == '"') {
    const size_t start = pos_ + 1;
    size_t close = text_.find('"', start);
    if (close == std::string_view::npos) close = n;  // unterminated: the rest of the text
    item.text = text_.substr(start, close - start);
    item.quoted = true;
    pos_ = close < n ? close + 1 : n;
    // Anything between the closing quote and the separator is dropped.
    while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
  } else {
    const size_t start = pos_;
    while (pos_ < n && text_[pos_] != ',' && !IsLineEnd(text_[pos_])) ++pos_;
    item.text = Trimmed(text_.substr(start, pos_ - start));
  }
  // Consume the separator: a comma, or one line end (CR LF counts as one).
  last_ = Separator::End;
  if (pos_ < n) {
    if (text_[pos_] == ',') {
      ++pos_;
      last_ = Separator::Comma;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < n && text_[pos_] == '\n') ++pos_;
      last_ = Separator::LineEnd;
    } else if (text_[pos_] == '\n') {
      ++pos_;
      last_ = Separator::LineEnd;
    }
  }
  startsLine_ = last_ != Separator::Comma;
  return item;
}

std::string ItemReader::ReadHeading(std::string_view example) {
  Name(nullptr, -1, -1);
  const Item item = Next();
  if (!item.quoted || !item.startsLine || last_ == Separator::Comma)
    throw VbError(ErrTypeMismatch,
                  "a heading line such as \"" + std::string(example) + "\" was expected");
  return std::string(item.text);
}

void ItemReader::ExpectEnd() {
  const std::string name = ItemName();
  const std::string last = name.empty() ? "the last item" : "the last item, " + name + ",";
  Name(nullptr, -1, -1);
  if (last_ == Separator::End)
    throw VbError(ErrInputPastEnd, last + " has no line end: the file was cut short");
  SkipLeading();
  itemStart_ = pos_;
  if (pos_ < text_.size())
    throw VbError(ErrTypeMismatch, "the end of the file was expected after " +
                                       (name.empty() ? std::string("the last item")
                                                     : "the last item, " + name));
}

int ItemReader::Line() const {
  int line = 1;
  const size_t end = std::min(itemStart_, text_.size());
  for (size_t k = 0; k < end; ++k) {
    if (text_[k] == '\n' || (text_[k] == '\r' && (k + 1 >= text_.size() || text_[k + 1] != '\n')))
      ++line;
  }
  return line;
}

std::string ItemReader::ItemName() const {
  if (name_ == nullptr) return std::string();
  std::string s = name_;
  if (i_ >= 0) {
    s += '(';
    s += std::to_string(i_);
    if (j_ >= 0) {
      s += ", ";
      s += std::to_string(j_);
    }
    s += ')';
  }
  return s;
}

namespace {

// The texts of the numbers that are not finite, as the default text form
// writes them ("1.#INF", "-1.#INF", "1.#QNAN") and as files from the classic
// run time hold them (also "-1.#IND" for the undefined result): a sign, "1.#"
// and the kind.
bool NonFiniteNumber(std::string_view text, double& value) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  if (text.substr(0, 3) != "1.#") return false;
  text.remove_prefix(3);
  if (text == "INF")
    value = std::numeric_limits<double>::infinity();
  else if (text == "QNAN" || text == "IND")
    value = std::numeric_limits<double>::quiet_NaN();
  else
    return false;
  if (negative) value = -value;
  return true;
}

}  // namespace

double ItemReader::NumberOf(const Item& item) {
  if (item.quoted) Raise(ErrTypeMismatch);
  if (item.text.empty()) return 0.0;
  if (item.text == "#TRUE#") return -1.0;
  if (item.text == "#FALSE#") return 0.0;
  double value = 0.0;
  if (!ParseNumber(item.text, value) && !NonFiniteNumber(item.text, value)) Raise(ErrTypeMismatch);
  return value;
}

std::string ItemReader::ReadString(const char* name, int i, int j) {
  Name(name, i, j);
  return std::string(Next().text);
}

double ItemReader::ReadDouble(const char* name, int i, int j) {
  Name(name, i, j);
  return NumberOf(Next());
}

float ItemReader::ReadFloat(const char* name, int i, int j) {
  Name(name, i, j);
  const double v = NumberOf(Next());
  // An infinity stays one; a finite number beyond the single range overflows.
  if (std::isfinite(v) && std::fabs(v) > std::numeric_limits<float>::max()) Raise(ErrOverflow);
  return static_cast<float>(v);
}

namespace {

template <class Int>
Int RoundedToInt(double v) {
  const double r = std::nearbyint(v);  // half to even in the default rounding mode
  if (!(r >= std::numeric_limits<Int>::min() && r <= std::numeric_limits<Int>::max()))
    Raise(ErrOverflow);
  return static_cast<Int>(r);
}

}  // namespace

int16_t ItemReader::ReadInt16(const char* name, int i, int j) {
  Name(name, i, j);
  return RoundedToInt<int16_t>(NumberOf(Next()));
}

int32_t ItemReader::ReadInt32(const char* name, int i, int j) {
  Name(name, i, j);
  return RoundedToInt<int32_t>(NumberOf(Next()));
}

bool ItemReader::ReadBool(const char* name, int i, int j) {
  Name(name, i, j);
  return NumberOf(Next()) != 0.0;
}

// ---------------------------------------------------------------------------

namespace {

// Closes a descriptor when it goes out of scope.
class OpenFile {
 public:
  explicit OpenFile(int fd) : fd_(fd) {}
  ~OpenFile() {
    if (fd_ >= 0) ::close(fd_);
  }
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  int Fd() const { return fd_; }

 private:
  int fd_;
};

}  // namespace

std::string TooLargeReason(uint64_t size, uint64_t maxSize) {
  return "too large: " + std::to_string(size) + " bytes, the limit is " + std::to_string(maxSize) +
         " bytes";
}

std::string LoadTextFile(const std::string& path, std::string* reason, uint64_t maxSize) {
  const auto fail = [reason](int number, const std::string& why) {
    if (reason != nullptr) *reason = why;
    Raise(number);
  };
  if (path.empty()) fail(ErrFileNotFound, std::strerror(ENOENT));
  // The file is opened first and then looked at, so that what is checked is
  // what is read, even when the name is given to another file in between.
  // Opened without waiting: an ordinary open of a FIFO blocks until some
  // other program opens it for writing.
  const OpenFile file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (file.Fd() < 0) {
    const int error = errno;
    const bool missing =
        error == ENOENT || error == ENOTDIR || error == ELOOP || error == ENAMETOOLONG;
    fail(missing ? ErrFileNotFound : ErrPathFileAccess, std::strerror(error));
  }
  struct stat st {};
  if (::fstat(file.Fd(), &st) != 0) fail(ErrPathFileAccess, std::strerror(errno));
  if (S_ISDIR(st.st_mode)) fail(ErrFileNotFound, std::strerror(EISDIR));
  // A FIFO, a device or a socket gives no end or never holds still.
  if (!S_ISREG(st.st_mode)) fail(ErrPathFileAccess, "not a regular file");
  const auto size = static_cast<uint64_t>(st.st_size);
  if (size > maxSize) fail(ErrPathFileAccess, TooLargeReason(size, maxSize));
  // Reads of a regular file do not wait anyway; the descriptor is made an
  // ordinary blocking one again all the same.
  const int flags = ::fcntl(file.Fd(), F_GETFL);
  if (flags >= 0) ::fcntl(file.Fd(), F_SETFL, flags & ~O_NONBLOCK);

  // One byte beyond the limit is room enough to see that a growing file
  // passed it.
  const uint64_t room = maxSize < UINT64_MAX ? maxSize + 1 : maxSize;
  std::string content;
  content.resize(static_cast<size_t>(size));
  size_t got = 0;
  // The file may have grown since it was looked at: read to its end, but not
  // beyond the limit.
  for (;;) {
    if (got == content.size()) {
      if (content.size() > maxSize) fail(ErrPathFileAccess, TooLargeReason(content.size(), maxSize));
      content.resize(static_cast<size_t>(std::min<uint64_t>(content.size() + 65536, room)));
    }
    const ssize_t n = ::read(file.Fd(), content.data() + got, content.size() - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(ErrPathFileAccess, std::strerror(errno));
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  content.resize(got);
  return content;
}

}  // namespace trev
