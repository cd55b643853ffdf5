// polmeria_art: finishing step of the picture build and the contact sheet.
//
//   polmeria_art convert IN OUT W H [--flip-tiles TW TH] [--opaque RRGGBB]
//       Reads the rendered picture IN, checks that it is W x H pixels,
//       optionally mirrors every TW x TH tile left to right (the tiles keep
//       their places) and optionally lays it on a solid colour, then writes
//       OUT as PNG, JPEG or BMP by its extension.
//
//   polmeria_art icon IN OUT SIZE X Y W H
//       Cuts the W x H piece at X, Y out of the rendered picture IN, scales it
//       to SIZE x SIZE by averaging (colours weighted by their opacity), rounds
//       its corners off and writes OUT as PNG: the desktop icon, one size.
//
//   polmeria_art contact OUT FONT ENTRY...
//       ENTRY is "file|label|tileW|tileH". Writes one PNG that shows every
//       picture on a checker board (so see-through parts show), with its tile
//       grid and tile index numbers, for reviewing the whole set at a glance.
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

int Fail(const std::string& what) {
  std::fprintf(stderr, "polmeria_art: %s\n", what.c_str());
  return 1;
}

SDL_Surface* LoadRgba(const std::string& path) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) return nullptr;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  return rgba;
}

Uint32* PixelRow(SDL_Surface* s, int y) {
  return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}

void FlipTiles(SDL_Surface* s, int tw, int th) {
  (void)th;
  for (int y = 0; y < s->h; ++y) {
    Uint32* row = PixelRow(s, y);
    for (int x0 = 0; x0 + tw <= s->w; x0 += tw) std::reverse(row + x0, row + x0 + tw);
  }
}

void Flatten(SDL_Surface* s, Uint8 r, Uint8 g, Uint8 b) {
  for (int y = 0; y < s->h; ++y) {
    Uint8* p = reinterpret_cast<Uint8*>(PixelRow(s, y));
    for (int x = 0; x < s->w; ++x, p += 4) {
      int a = p[3];
      p[0] = static_cast<Uint8>((p[0] * a + r * (255 - a)) / 255);
      p[1] = static_cast<Uint8>((p[1] * a + g * (255 - a)) / 255);
      p[2] = static_cast<Uint8>((p[2] * a + b * (255 - a)) / 255);
      p[3] = 255;
    }
  }
}

bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

bool Save(SDL_Surface* s, const std::string& out) {
  if (EndsWith(out, ".png")) return IMG_SavePNG(s, out.c_str()) == 0;
  if (EndsWith(out, ".jpg")) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGB24, 0);
    bool ok = rgb && IMG_SaveJPG(rgb, out.c_str(), 92) == 0;
    SDL_FreeSurface(rgb);
    return ok;
  }
  if (EndsWith(out, ".bmp")) {
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_BGR24, 0);
    bool ok = rgb && SDL_SaveBMP(rgb, out.c_str()) == 0;
    SDL_FreeSurface(rgb);
    return ok;
  }
  return false;
}

int Convert(int argc, char** argv) {
  if (argc < 6) return Fail("convert IN OUT W H [--flip-tiles TW TH] [--opaque RRGGBB]");
  std::string in = argv[2], out = argv[3];
  int w = std::atoi(argv[4]), h = std::atoi(argv[5]);
  SDL_Surface* s = LoadRgba(in);
  if (!s) return Fail("cannot read " + in + ": " + IMG_GetError());
  if (s->w != w || s->h != h)
    return Fail(in + " is " + std::to_string(s->w) + "x" + std::to_string(s->h) +
                ", wanted " + std::to_string(w) + "x" + std::to_string(h));
  bool opaque = EndsWith(out, ".jpg") || EndsWith(out, ".bmp");
  Uint32 colour = 0;
  for (int i = 6; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--flip-tiles" && i + 2 < argc) {
      FlipTiles(s, std::atoi(argv[i + 1]), std::atoi(argv[i + 2]));
      i += 2;
    } else if (a == "--opaque" && i + 1 < argc) {
      opaque = true;
      colour = static_cast<Uint32>(std::strtoul(argv[++i], nullptr, 16));
    } else {
      return Fail("unknown option " + a);
    }
  }
  if (opaque) Flatten(s, colour >> 16 & 255, colour >> 8 & 255, colour & 255);
  bool ok = Save(s, out);
  SDL_FreeSurface(s);
  return ok ? 0 : Fail("cannot write " + out);
}

struct Entry {
  std::string file, label;
  int tw = 0, th = 0;
  SDL_Surface* pic = nullptr;
  double scale = 1.0;
  int x = 0, y = 0, w = 0, h = 0;  // place and size on the sheet (picture part)
};

void FillRect(SDL_Surface* s, int x, int y, int w, int h, Uint32 c) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, c);
}

void DrawText(SDL_Surface* dst, TTF_Font* font, const std::string& text, int x, int y,
              SDL_Color fg, bool box) {
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), fg);
  if (!t) return;
  SDL_Rect r{x, y, t->w, t->h};
  if (box) FillRect(dst, x - 1, y, t->w + 2, t->h, SDL_MapRGBA(dst->format, 255, 255, 255, 200));
  SDL_BlitSurface(t, nullptr, dst, &r);
  SDL_FreeSurface(t);
}

int Contact(int argc, char** argv) {
  if (argc < 4) return Fail("contact OUT FONT ENTRY...");
  std::string out = argv[2];
  TTF_Font* big = TTF_OpenFont(argv[3], 16);
  TTF_Font* small = TTF_OpenFont(argv[3], 9);
  if (!big || !small) return Fail(std::string("cannot open font ") + argv[3]);
  std::vector<Entry> entries;
  for (int i = 4; i < argc; ++i) {
    std::string a = argv[i];
    Entry e;
    size_t p1 = a.find('|'), p2 = a.find('|', p1 + 1), p3 = a.find('|', p2 + 1);
    if (p1 == std::string::npos || p2 == std::string::npos || p3 == std::string::npos)
      return Fail("bad entry " + a);
    e.file = a.substr(0, p1);
    e.label = a.substr(p1 + 1, p2 - p1 - 1);
    e.tw = std::atoi(a.substr(p2 + 1, p3 - p2 - 1).c_str());
    e.th = std::atoi(a.substr(p3 + 1).c_str());
    e.pic = LoadRgba(e.file);
    if (!e.pic) return Fail("cannot read " + e.file);
    entries.push_back(e);
  }
  // Shelf layout: pictures shown 1:1 when they fit in a 600 px box,
  // otherwise scaled down to fit.
  const int kBox = 600, kSheetW = 2100, kGap = 14, kLabel = 20;
  int x = kGap, y = kGap, shelf = 0;
  for (Entry& e : entries) {
    e.scale = std::min(1.0, std::min(double(kBox) / e.pic->w, double(kBox) / e.pic->h));
    e.w = int(e.pic->w * e.scale + 0.5);
    e.h = int(e.pic->h * e.scale + 0.5);
    if (x + e.w + kGap > kSheetW) {
      x = kGap;
      y += shelf + kLabel + kGap;
      shelf = 0;
    }
    e.x = x;
    e.y = y + kLabel;
    x += std::max(e.w, 120) + kGap;
    shelf = std::max(shelf, e.h);
  }
  int sheetH = y + shelf + kLabel + kGap;
  SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kSheetW, sheetH, 32, SDL_PIXELFORMAT_RGBA32);
  FillRect(sheet, 0, 0, kSheetW, sheetH, SDL_MapRGBA(sheet->format, 70, 70, 78, 255));
  Uint32 light = SDL_MapRGBA(sheet->format, 205, 205, 205, 255);
  Uint32 dark = SDL_MapRGBA(sheet->format, 160, 160, 160, 255);
  Uint32 grid = SDL_MapRGBA(sheet->format, 255, 0, 160, 255);
  for (Entry& e : entries) {
    DrawText(sheet, big, e.label, e.x, e.y - kLabel, SDL_Color{255, 255, 255, 255}, false);
    for (int cy = 0; cy < e.h; cy += 8)
      for (int cx = 0; cx < e.w; cx += 8)
        FillRect(sheet, e.x + cx, e.y + cy, std::min(8, e.w - cx), std::min(8, e.h - cy),
                 ((cx / 8 + cy / 8) % 2) ? light : dark);
    SDL_Rect dst{e.x, e.y, e.w, e.h};
    SDL_SetSurfaceBlendMode(e.pic, SDL_BLENDMODE_BLEND);
    SDL_BlitScaled(e.pic, nullptr, sheet, &dst);
    int across = e.pic->w / e.tw, down = e.pic->h / e.th;
    if (across * down > 1) {
      for (int i = 0; i <= across; ++i)
        FillRect(sheet, e.x + int(i * e.tw * e.scale), e.y, 1, e.h, grid);
      for (int j = 0; j <= down; ++j)
        FillRect(sheet, e.x, e.y + int(j * e.th * e.scale), e.w, 1, grid);
      for (int j = 0; j < down; ++j)
        for (int i = 0; i < across; ++i)
          DrawText(sheet, small, std::to_string(j * across + i), e.x + int(i * e.tw * e.scale) + 1,
                   e.y + int(j * e.th * e.scale) + 1, SDL_Color{120, 0, 80, 255}, true);
    }
  }
  bool ok = IMG_SavePNG(sheet, out.c_str()) == 0;
  SDL_FreeSurface(sheet);
  for (Entry& e : entries) SDL_FreeSurface(e.pic);
  TTF_CloseFont(big);
  TTF_CloseFont(small);
  return ok ? 0 : Fail("cannot write " + out);
}

// One output pixel is the average of the source area it covers; each source
// pixel counts by how much of it lies inside, so every size is as sharp as it
// can be and nothing is skipped.
int Icon(int argc, char** argv) {
  if (argc != 9) return Fail("icon IN OUT SIZE X Y W H");
  const std::string in = argv[2], out = argv[3];
  const int size = std::atoi(argv[4]), x0 = std::atoi(argv[5]), y0 = std::atoi(argv[6]);
  const int w = std::atoi(argv[7]), h = std::atoi(argv[8]);
  SDL_Surface* src = LoadRgba(in);
  if (!src) return Fail("cannot read " + in + ": " + IMG_GetError());
  if (size < 1 || w < size || h < size || x0 < 0 || y0 < 0 || x0 + w > src->w || y0 + h > src->h) {
    SDL_FreeSurface(src);
    return Fail(in + ": the piece or the size does not fit the picture");
  }
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
  const double sx = static_cast<double>(w) / size, sy = static_cast<double>(h) / size;
  const double radius = size / 6.0;  // the rounded corners
  for (int oy = 0; oy < size; ++oy) {
    Uint8* row = reinterpret_cast<Uint8*>(PixelRow(icon, oy));
    for (int ox = 0; ox < size; ++ox) {
      const double left = ox * sx, right = left + sx, top = oy * sy, bottom = top + sy;
      double sum[4] = {0, 0, 0, 0}, area = 0;
      for (int y = static_cast<int>(top); y < bottom && y < h; ++y) {
        const double cy = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
        const Uint8* p = reinterpret_cast<const Uint8*>(PixelRow(src, y0 + y)) + 4 * x0;
        for (int x = static_cast<int>(left); x < right && x < w; ++x) {
          const double cover = cy * (std::min<double>(x + 1, right) - std::max<double>(x, left));
          const double a = p[4 * x + 3] / 255.0 * cover;
          for (int c = 0; c < 3; ++c) sum[c] += p[4 * x + c] * a;
          sum[3] += a;
          area += cover;
        }
      }
      // How much of this pixel lies inside the rounded square.
      const double dx = std::max(0.0, std::max(radius - (ox + 0.5), (ox + 0.5) - (size - radius)));
      const double dy = std::max(0.0, std::max(radius - (oy + 0.5), (oy + 0.5) - (size - radius)));
      const double inside = std::clamp(radius - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
      for (int c = 0; c < 3; ++c) row[4 * ox + c] = sum[3] > 0 ? static_cast<Uint8>(sum[c] / sum[3] + 0.5) : 0;
      row[4 * ox + 3] = static_cast<Uint8>(sum[3] / area * inside * 255 + 0.5);
    }
  }
  bool ok = IMG_SavePNG(icon, out.c_str()) == 0;
  SDL_FreeSurface(icon);
  SDL_FreeSurface(src);
  return ok ? 0 : Fail("cannot write " + out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return Fail("usage: polmeria_art convert|contact|icon ...");
  if (IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG) == 0 || TTF_Init() != 0) return Fail("cannot start SDL_image/SDL_ttf");
  std::string cmd = argv[1];
  int rc = cmd == "convert" ? Convert(argc, argv) : cmd == "contact" ? Contact(argc, argv)
           : cmd == "icon"  ? Icon(argc, argv) : Fail("unknown command " + cmd);
  TTF_Quit();
  IMG_Quit();
  return rc;
}
