// Font handles and the cache of rendered texts. A text is rasterised once
// per font and kept as a coverage mask, so a string drawn every frame costs
// a lookup and a blend, not a glyph rendering.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

struct RenderedText {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> coverage;  // width x height
  int64_t lastUsed = 0;
};

class FontStore {
 public:
  static constexpr int MAX_FONTS = 40;
  static constexpr size_t CACHE_BYTES = 24u << 20;

  ~FontStore();
  // The game's private face (registered from font/rimofont.ttf) or an
  // installed face through fontconfig, falling back to the private file
  // when no installed face covers Japanese. Size is a pixel height.
  int Create(const std::string& sjisFace, int size);
  int Delete(int handle);
  void Reset();
  void RegisterFile(const std::string& sjisPath) { privateFile_ = sjisPath; }

  // The rendered text for a font handle (-1: the default font), or nullptr
  // when there is nothing to draw.
  const RenderedText* Render(int handle, const std::string& sjis, int64_t frame);
  // The width in pixels Render would give the text, without rendering it.
  int Width(int handle, const std::string& sjis);
  // The characters of a text that the handle's face has no glyph for (it
  // would draw an empty box or nothing), each once, as code points.
  std::vector<uint32_t> Missing(int handle, const std::string& sjis);

  // Which file a face resolves to (UTF-8 path); exposed for tests.
  std::string ResolveFace(const std::string& sjisFace) const;

 private:
  struct Font {
    TTF_Font* ttf = nullptr;
    std::string file;
    int size = 0;
    std::shared_ptr<void> mapping;  // the file's bytes the face reads, kept while it is open
  };
  // Opens the face from the file mapped into memory (`mapping` keeps it).
  TTF_Font* Open(const std::string& file, int size, std::shared_ptr<void>* mapping);
  // The font of a handle, making the default font on first use.
  TTF_Font* Find(int handle);
  void Evict();

  std::unordered_map<int, Font> fonts_;
  int nextHandle_ = 1;
  int defaultFont_ = 0;
  std::string privateFile_ = "font/rimofont.ttf";
  std::unordered_map<std::string, RenderedText> cache_;
  size_t cacheBytes_ = 0;
  // The system's font configuration is loaded (a build without fontconfig,
  // such as the browser's, never asks).
  [[maybe_unused]] mutable bool askedFontconfig_ = false;
};
