#include "platform/font_store.h"

#include <SDL.h>
#include <SDL_ttf.h>
#ifdef POLMERIA_HAVE_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>

#include "platform/data_files.h"
#include "platform/data_language.h"
#include "platform/regular_file.h"
#include "platform/sjis.h"
#include "platform/sjis_literal.h"

namespace {

// The face name under which the game asks for its own font file.
const char* PrivateFace() { return SJ("リモフォント"); }

#ifdef POLMERIA_HAVE_FONTCONFIG
// True when an installed font file has kana and kanji.
bool CoversJapanese(FcPattern* font) {
  FcCharSet* chars = nullptr;
  if (FcPatternGetCharSet(font, FC_CHARSET, 0, &chars) != FcResultMatch) return false;
  return FcCharSetHasChar(chars, 0x3042) && FcCharSetHasChar(chars, 0x6F22) &&
         FcCharSetHasChar(chars, 0x30FC);
}
#endif

}  // namespace

FontStore::~FontStore() {
  Reset();
#ifdef POLMERIA_HAVE_FONTCONFIG
  // Asking for a face by name loaded the system's font configuration; it is
  // the game's to let go of (a later store loads it again).
  if (askedFontconfig_) FcFini();
#endif
}

std::string FontStore::ResolveFace(const std::string& sjisFace) const {
  // A language may bring its own font (font/en/rimofont.ttf) for letters
  // the base font draws poorly.
  // Its font then serves every face: the system's faces are asked for
  // Japanese ones.
  std::string fallback = LocalPath(LanguagePath(privateFile_));
  if (sjisFace == PrivateFace() || HasLanguageFile(DataLanguage(), privateFile_)) return fallback;
#ifndef POLMERIA_HAVE_FONTCONFIG
  // Without fontconfig there is no asking the system for a face: the
  // shipped font serves every face.
  return fallback;
#else
  std::string face = ShiftJisToUtf8(sjisFace);
  askedFontconfig_ = true;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(face.c_str()));
  FcPatternAddString(pattern, FC_LANG, reinterpret_cast<const FcChar8*>("ja"));
  FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(nullptr, pattern, &result);
  std::string file = fallback;
  FcChar8* path = nullptr;
  if (match && CoversJapanese(match) &&
      FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch)
    file = reinterpret_cast<const char*>(path);
  if (match) FcPatternDestroy(match);
  FcPatternDestroy(pattern);
  return file;
#endif
}

namespace {

// The font file mapped into memory (nothing when it cannot be): the face
// reads its glyphs from it as texts need them, where a file stream would
// seek and read the file again for every glyph.
std::shared_ptr<void> MapFontFile(const std::string& file, size_t* length) {
  const int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  struct stat st;
  void* at = MAP_FAILED;
  if (fstat(fd, &st) == 0 && st.st_size > 0) at = mmap(nullptr, st.st_size, PROT_READ, MAP_PRIVATE, fd, 0);
  close(fd);
  if (at == MAP_FAILED) return nullptr;
  *length = static_cast<size_t>(st.st_size);
  const size_t size = *length;
  return std::shared_ptr<void>(at, [size](void* p) { munmap(p, size); });
}

}  // namespace

TTF_Font* FontStore::Open(const std::string& file, int size, std::shared_ptr<void>* mapping) {
  if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
  size_t length = 0;
  *mapping = MapFontFile(file, &length);
  SDL_RWops* rw = *mapping ? SDL_RWFromConstMem(mapping->get(), static_cast<int>(length)) : nullptr;
  TTF_Font* ttf = rw ? TTF_OpenFontRW(rw, 1, size) : TTF_OpenFont(file.c_str(), size);
  if (ttf) TTF_SetFontHinting(ttf, TTF_HINTING_LIGHT);
  return ttf;
}

int FontStore::Create(const std::string& sjisFace, int size) {
  if (static_cast<int>(fonts_.size()) >= MAX_FONTS) {
    std::fprintf(stderr, "polmeria: no font handle left for \"%s\"\n",
                 ShiftJisToUtf8(sjisFace).c_str());
    return -1;
  }
  std::string file = ResolveFace(sjisFace);
  std::string why;
  // Told as a data file's problem (the data checker lists it too), once.
  if (!IsUsableRegularFile(file, FONT_FILE_LIMIT, why)) {
    ReportDataProblem(Utf8ToShiftJis(file), "cannot open font: " + why);
    return -1;
  }
  std::shared_ptr<void> mapping;
  TTF_Font* ttf = Open(file, size < 1 ? 1 : size, &mapping);
  if (!ttf) {
    ReportDataProblem(Utf8ToShiftJis(file), std::string("cannot open font: ") + TTF_GetError());
    return -1;
  }
  int handle = nextHandle_++;
  fonts_[handle] = Font{ttf, file, size, std::move(mapping)};
  return handle;
}

int FontStore::Delete(int handle) {
  auto it = fonts_.find(handle);
  if (it == fonts_.end()) return -1;
  TTF_CloseFont(it->second.ttf);
  fonts_.erase(it);
  if (handle == defaultFont_) defaultFont_ = 0;
  // Texts of a closed handle can never be drawn again.
  for (auto c = cache_.begin(); c != cache_.end();) {
    int owner;
    std::memcpy(&owner, c->first.data(), sizeof owner);
    if (owner == handle) {
      cacheBytes_ -= c->second.coverage.size();
      c = cache_.erase(c);
    } else {
      ++c;
    }
  }
  return 0;
}

void FontStore::Reset() {
  for (auto& [handle, font] : fonts_) TTF_CloseFont(font.ttf);
  fonts_.clear();
  defaultFont_ = 0;
  cache_.clear();
  cacheBytes_ = 0;
}

// A face without full-width forms (the English edition's Latin face) draws
// each one as the ASCII character it stands for, and the ideographic space as
// a space. The English texts need them: "," ends a field and "/" starts a
// comment in the text files, and a quest title ends at a blank, so those
// files write "，", "／" and "　" where the words want ",", "/" and " ". A
// face that has the forms (the Japanese ones) draws them as they are.
static void FoldFullWidth(TTF_Font* ttf, std::string& utf8) {
  for (size_t at = 0; at + 2 < utf8.size(); ++at) {
    const auto b0 = static_cast<unsigned char>(utf8[at]);
    const auto b1 = static_cast<unsigned char>(utf8[at + 1]);
    const auto b2 = static_cast<unsigned char>(utf8[at + 2]);
    if (b0 != 0xEF && b0 != 0xE3) continue;
    const uint32_t code = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    char ascii = 0;
    if (code >= 0xFF01 && code <= 0xFF5E) ascii = static_cast<char>(code - 0xFF01 + '!');
    if (code == 0x3000) ascii = ' ';
    if (ascii == 0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80 || TTF_GlyphIsProvided32(ttf, code)) continue;
    utf8.replace(at, 3, 1, ascii);
  }
}

// The text as the face draws it: UTF-8, with the byte 0x5C as the yen sign.
static std::string DrawnUtf8(TTF_Font* ttf, const std::string& sjis) {
  std::string utf8 = ShiftJisToUtf8(sjis, YenSign::Yen);
  if (!TTF_GlyphIsProvided32(ttf, 0xA5)) {
    // Faces without the narrow yen sign draw the full-width one instead.
    for (size_t at = utf8.find("\xC2\xA5"); at != std::string::npos; at = utf8.find("\xC2\xA5", at))
      utf8.replace(at, 2, "\xEF\xBF\xA5");
  }
  FoldFullWidth(ttf, utf8);
  return utf8;
}

TTF_Font* FontStore::Find(int handle) {
  if (handle == -1) {
    // The default font: the game's own face at 16 pixels, made on first use.
    if (defaultFont_ == 0) defaultFont_ = Create(PrivateFace(), 16);
    handle = defaultFont_;
  }
  auto font = fonts_.find(handle);
  return font == fonts_.end() ? nullptr : font->second.ttf;
}

int FontStore::Width(int handle, const std::string& sjis) {
  if (sjis.empty()) return 0;
  TTF_Font* ttf = Find(handle);
  if (!ttf) return 0;
  std::string utf8 = DrawnUtf8(ttf, sjis);
  int w = 0, h = 0;
  if (utf8.empty() || TTF_SizeUTF8(ttf, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

std::vector<uint32_t> FontStore::Missing(int handle, const std::string& sjis) {
  TTF_Font* ttf = sjis.empty() ? nullptr : Find(handle);
  if (!ttf) return {};
  const std::string utf8 = DrawnUtf8(ttf, sjis);
  std::vector<uint32_t> missing;
  for (size_t at = 0; at < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[at++]);
    const int more = lead < 0x80 ? 0 : lead < 0xE0 ? 1 : lead < 0xF0 ? 2 : 3;
    uint32_t code = more == 0 ? lead : lead & (0x3Fu >> more);
    for (int i = 0; i < more && at < utf8.size(); ++i) code = code << 6 | (static_cast<unsigned char>(utf8[at++]) & 0x3Fu);
    if (code >= 0x20 && !TTF_GlyphIsProvided32(ttf, code) &&
        std::find(missing.begin(), missing.end(), code) == missing.end())
      missing.push_back(code);
  }
  return missing;
}

const RenderedText* FontStore::Render(int handle, const std::string& sjis, int64_t frame) {
  if (sjis.empty()) return nullptr;
  TTF_Font* ttf = Find(handle);
  if (!ttf) return nullptr;
  if (handle == -1) handle = defaultFont_;

  std::string key(sizeof handle, '\0');
  std::memcpy(key.data(), &handle, sizeof handle);
  key += sjis;
  auto hit = cache_.find(key);
  if (hit != cache_.end()) {
    hit->second.lastUsed = frame;
    return &hit->second;
  }

  std::string utf8 = DrawnUtf8(ttf, sjis);
  RenderedText text;
  text.lastUsed = frame;
  SDL_Surface* s = utf8.empty() ? nullptr
                                : TTF_RenderUTF8_Blended(ttf, utf8.c_str(),
                                                         SDL_Color{255, 255, 255, 255});
  if (s) {
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(s);
    if (argb) {
      text.width = argb->w;
      text.height = argb->h;
      text.coverage.resize(static_cast<size_t>(argb->w) * argb->h);
      SDL_LockSurface(argb);
      for (int y = 0; y < argb->h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(
            static_cast<const uint8_t*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch);
        for (int x = 0; x < argb->w; ++x) text.coverage[static_cast<size_t>(y) * argb->w + x] = row[x] >> 24;
      }
      SDL_UnlockSurface(argb);
      SDL_FreeSurface(argb);
    }
  }
  cacheBytes_ += text.coverage.size();
  if (cacheBytes_ > CACHE_BYTES) Evict();
  return &(cache_[key] = std::move(text));
}

// Drops the texts used longest ago until the cache is at half its size.
void FontStore::Evict() {
  std::vector<std::pair<int64_t, std::string>> order;
  order.reserve(cache_.size());
  for (auto& [key, text] : cache_) order.emplace_back(text.lastUsed, key);
  std::sort(order.begin(), order.end());
  for (auto& [used, key] : order) {
    if (cacheBytes_ <= CACHE_BYTES / 2) break;
    auto it = cache_.find(key);
    cacheBytes_ -= it->second.coverage.size();
    cache_.erase(it);
  }
}
