#include "base/ItemList.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <memory>
#include <sys/stat.h>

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
  while (pos_ < text_.size() && (IsBlank(text_[pos_]) || IsLineEnd(text_[pos_]))) ++pos_;
}

bool ItemReader::AtEnd() {
  SkipLeading();
  return pos_ >= text_.size();
}

ItemReader::Item ItemReader::Next() {
  SkipLeading();
  const size_t n = text_.size();
  if (pos_ >= n) Raise(ErrInputPastEnd);
  Item item;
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
  if (pos_ < n) {
    if (text_[pos_] == ',') {
      ++pos_;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < n && text_[pos_] == '\n') ++pos_;
    } else if (text_[pos_] == '\n') {
      ++pos_;
    }
  }
  return item;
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

std::string ItemReader::ReadString() { return std::string(Next().text); }

double ItemReader::ReadDouble() { return NumberOf(Next()); }

float ItemReader::ReadFloat() {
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

int16_t ItemReader::ReadInt16() { return RoundedToInt<int16_t>(NumberOf(Next())); }

int32_t ItemReader::ReadInt32() { return RoundedToInt<int32_t>(NumberOf(Next())); }

bool ItemReader::ReadBool() { return NumberOf(Next()) != 0.0; }

// ---------------------------------------------------------------------------

std::string LoadTextFile(const std::string& path, std::string* reason) {
  const auto fail = [reason](int number, int error) {
    if (reason != nullptr) *reason = std::strerror(error);
    Raise(number);
  };
  struct stat st {};
  if (path.empty()) fail(ErrFileNotFound, ENOENT);
  if (::stat(path.c_str(), &st) != 0) fail(ErrFileNotFound, errno);
  if (!S_ISREG(st.st_mode)) fail(ErrFileNotFound, S_ISDIR(st.st_mode) ? EISDIR : ENOENT);
  std::unique_ptr<FILE, int (*)(FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) fail(ErrPathFileAccess, errno);
  std::string content;
  content.resize(static_cast<size_t>(st.st_size));
  size_t got = content.empty() ? 0 : std::fread(content.data(), 1, content.size(), f.get());
  content.resize(got);
  // The file may have grown since stat: read the rest.
  char buf[65536];
  size_t more;
  while ((more = std::fread(buf, 1, sizeof buf, f.get())) > 0) content.append(buf, more);
  if (std::ferror(f.get())) fail(ErrPathFileAccess, errno);
  return content;
}

}  // namespace trev
