#include "platform/sjis.h"

#include <iconv.h>

#include <cerrno>

namespace {

// One conversion descriptor per direction and thread, opened on first use
// and kept for the thread's life: a descriptor holds the state of the
// conversion under way, and pictures are decoded (and a broken one reported
// by its converted name) on threads of their own while the game converts
// on its own thread.
class Converter {
 public:
  Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Converter() {
    if (cd_ != reinterpret_cast<iconv_t>(-1)) iconv_close(cd_);
  }
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Converts in; on an invalid sequence calls skip(in, out) which must
  // consume at least one input byte and may append a replacement.
  template <class Skip>
  std::string Run(std::string_view in, Skip skip) {
    std::string out;
    out.reserve(in.size() * 2 + 8);
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in.data());
    size_t left = in.size();
    char buf[512];
    while (left > 0) {
      char* dst = buf;
      size_t room = sizeof buf;
      size_t r = iconv(cd_, &src, &left, &dst, &room);
      out.append(buf, dst - buf);
      if (r == static_cast<size_t>(-1)) {
        if (errno == E2BIG) continue;
        if (errno == EINVAL) break;  // a character cut off at the end
        skip(src, left, out);        // EILSEQ
      }
    }
    return out;
  }

 private:
  iconv_t cd_;
};

// The browser build's C library knows Shift-JIS only by that name, and
// without code page 932's own rows.
#ifdef __EMSCRIPTEN__
constexpr const char* kCodePage = "SHIFT_JIS";
#else
constexpr const char* kCodePage = "CP932";
#endif

}  // namespace

std::string ShiftJisToUtf8(std::string_view sjis, YenSign yen) {
  static thread_local Converter conv("UTF-8", kCodePage);
  if (!conv.ok()) return std::string(sjis);
  std::string out = conv.Run(sjis, [](char*& src, size_t& left, std::string& o) {
    o += "\xEF\xBF\xBD";  // U+FFFD
    ++src;
    --left;
  });
  if (yen == YenSign::Yen) {
    // Only a lone 0x5C turns into U+005C; inside a double-byte character it
    // is a trail byte and never survives as a backslash.
    std::string shown;
    shown.reserve(out.size());
    for (char c : out) {
      if (c == '\\') shown += "\xC2\xA5";
      else shown += c;
    }
    return shown;
  }
  return out;
}

std::string Utf8ToShiftJis(std::string_view utf8) {
  static thread_local Converter conv(kCodePage, "UTF-8");
  if (!conv.ok()) return std::string(utf8);
  return conv.Run(utf8, [](char*& src, size_t& left, std::string& o) {
    // Skip the whole UTF-8 character that code page 932 cannot hold.
    o += '?';
    do {
      ++src;
      --left;
    } while (left > 0 && (static_cast<unsigned char>(*src) & 0xC0) == 0x80);
  });
}
