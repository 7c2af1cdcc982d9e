#include "graphics/shift_jis.h"

#include <iconv.h>

#include <cerrno>

#include "graphics/platform/code_page.h"

namespace {

std::string Convert(std::string_view in, const char* to, const char* from) {
  std::string out;
  iconv_t cd = iconv_open(to, from);
  // iconv reports failure as the handle -1, so the cast is its interface.
  if (cd == reinterpret_cast<iconv_t>(-1)) return out;  // NOLINT(performance-no-int-to-ptr)
  char* src = const_cast<char*>(in.data());
  size_t srcLeft = in.size();
  char buffer[256];
  while (srcLeft > 0) {
    char* dst = buffer;
    size_t dstLeft = sizeof buffer;
    size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    out.append(buffer, dst - buffer);
    if (r != static_cast<size_t>(-1)) continue;
    if (errno == E2BIG) continue;
    // An unconvertible or broken sequence: skip one byte and go on.
    ++src;
    --srcLeft;
  }
  iconv_close(cd);
  return out;
}

}  // namespace

std::string ToShiftJis(std::string_view utf8) {
  return Convert(utf8, render::kCodePage932, "UTF-8");
}

std::string FromShiftJis(std::string_view cp932) {
  return Convert(cp932, "UTF-8", render::kCodePage932);
}
