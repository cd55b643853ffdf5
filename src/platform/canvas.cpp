#include "platform/canvas.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <immintrin.h>
#endif
// The eight- and sixteen-pixel ways are chosen at run time on x86
// processors; elsewhere (a browser's WebAssembly, which has the four-pixel
// steps as its own) there is nothing to choose.
#if defined(__SSE2__) && (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#define WIDER_X86 1
#else
#define WIDER_X86 0
#endif

namespace {

// x / 255 rounded, exact for 0..65535.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// Alpha blending of one pixel, red and blue side by side in one word and
// green in another; each channel is (src * a + dst * (255 - a)) / 255
// rounded, exactly as Div255 would give it.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
  uint32_t na = 255 - a;
  uint32_t rb = (src & 0xFF00FF) * a + (dst & 0xFF00FF) * na + 0x800080;
  rb = ((rb + ((rb >> 8) & 0xFF00FF)) >> 8) & 0xFF00FF;
  uint32_t g = ((src >> 8) & 0xFF) * a + ((dst >> 8) & 0xFF) * na + 0x80;
  g = ((g + (g >> 8)) >> 8) & 0xFF;
  return rb | g << 8;
}

inline uint32_t Subtract(uint32_t dst, uint32_t src, uint32_t a) {
  auto sub = [&](int shift) {
    int d = static_cast<int>((dst >> shift) & 255);
    int s = static_cast<int>(Div255(((src >> shift) & 255) * a));
    return static_cast<uint32_t>(std::max(0, d - s)) << shift;
  };
  return sub(16) | sub(8) | sub(0);
}

// Spans of pixels blended onto the buffer, with the same results, bit for
// bit, as Plot (or Blend) a pixel at a time: each pixel's opacity is
// its alpha (or 255) times `param` / 255, rounded; an opacity of 0 leaves the
// buffer, 255 copies the source, anything between blends. Four, eight or
// sixteen pixels at a time where the processor can; the rest one by one.
struct SourceSpan {
  const uint32_t* pixels;  // nullptr: every pixel is `colour`
  uint32_t colour;
  bool ownAlpha;           // false: every source pixel counts as opaque
  uint32_t At(int i) const { return pixels ? pixels[i] : colour; }
};

inline uint32_t BlendOne(uint32_t dst, uint32_t src, uint32_t alpha, uint32_t param) {
  alpha = Div255(alpha * param);
  if (alpha == 0) return dst;
  return alpha == 255 ? src : Blend(dst, src, alpha);
}

// A span whose pixels all have the same opacity `a` (one colour, or opaque
// pixels at one opacity), when that opacity needs no arithmetic: 0 leaves
// the buffer as it is, 255 takes the source whole. True when it was so.
inline bool NoMixing(uint32_t* dst, const SourceSpan& src, int n, uint32_t a) {
  if (a == 0) return true;
  if (a != 255) return false;
  if (src.pixels) std::memcpy(dst, src.pixels, static_cast<size_t>(n) * 4);
  else std::fill(dst, dst + n, src.colour);
  return true;
}

#if defined(__SSE2__)
// Four pixels at a time with SSE2, which every x86-64 processor has; the
// wider ways below repeat these steps lane for lane. x / 255 rounded in
// each 16-bit lane, as Div255: with y = x + 128, (y + (y >> 8)) >> 8 is
// (y * 257) >> 16.
inline __m128i Div255x8(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each channel of four pixels mixed, (s * a + d * (255 - a)) / 255 rounded,
// with the opacities spread to the channels of the low two pixels (aLo) and
// the high two (aHi).
inline __m128i Mix4(__m128i s, __m128i d, __m128i aLo, __m128i aHi) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi16(255);
  const __m128i lo = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(s, zero), aLo),
                                            _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), _mm_sub_epi16(full, aLo))));
  const __m128i hi = Div255x8(_mm_add_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(s, zero), aHi),
                                            _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), _mm_sub_epi16(full, aHi))));
  return _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF));
}

// Returns how many pixels it did: all but the last n % 4, or all of them
// where the whole span comes to one answer.
int BlendSpan4(uint32_t* dst, const SourceSpan& src, int n, uint32_t param) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i opaque = _mm_set1_epi32(255);
  int i = 0;
  if (!src.pixels && !src.ownAlpha) {
    // One colour at one opacity: its share of every channel is the same
    // for every pixel, so only the buffer's share is worked out.
    const uint32_t a = Div255(255 * param);
    if (NoMixing(dst, src, n, a)) return n;
    const __m128i c16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(src.colour & 0xFFFFFF)), zero);
    const __m128i share = _mm_mullo_epi16(c16, _mm_set1_epi16(static_cast<short>(a)));
    const __m128i na = _mm_set1_epi16(static_cast<short>(255 - a));
    for (; i + 4 <= n; i += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      const __m128i lo = Div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpacklo_epi8(d, zero), na)));
      const __m128i hi = Div255x8(_mm_add_epi16(share, _mm_mullo_epi16(_mm_unpackhi_epi8(d, zero), na)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i),
                       _mm_and_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(0x00FFFFFF)));
    }
    return i;
  }
  if (src.pixels && !src.ownAlpha) {
    // Opaque pixels at one opacity: every pixel blends with the same share.
    const uint32_t a = Div255(255 * param);
    if (NoMixing(dst, src, n, a)) return n;
    const __m128i as = _mm_set1_epi16(static_cast<short>(a));
    for (; i + 4 <= n; i += 4) {
      const __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src.pixels + i));
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Mix4(s, d, as, as));
    }
    return i;
  }
  const __m128i p = _mm_set1_epi32(static_cast<int>(param));
  const __m128i colour = _mm_set1_epi32(static_cast<int>(src.colour));
  for (; i + 4 <= n; i += 4) {
    const __m128i s = src.pixels ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(src.pixels + i)) : colour;
    // The opacity of each pixel in the low half of its 32-bit lane.
    const __m128i a = Div255x8(_mm_mullo_epi16(src.ownAlpha ? _mm_srli_epi32(s, 24) : opaque, p));
    const __m128i none = _mm_cmpeq_epi32(a, zero), all = _mm_cmpeq_epi32(a, opaque);
    // Four clear pixels, or four opaque ones, need no arithmetic.
    if (_mm_movemask_epi8(none) == 0xFFFF) continue;
    if (_mm_movemask_epi8(all) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    // Spread to the four channels: a0 a0 a0 a0 a1 a1 a1 a1, and a2.., a3...
    const __m128i a16 = _mm_packs_epi32(a, a);
    const __m128i pairs = _mm_unpacklo_epi16(a16, a16);
    __m128i out = Mix4(s, d, _mm_unpacklo_epi32(pairs, pairs), _mm_unpackhi_epi32(pairs, pairs));
    // Opacity 0 keeps the buffer's pixel, 255 takes the source's whole.
    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(none, all), out),
                       _mm_or_si128(_mm_and_si128(none, d), _mm_and_si128(all, s)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), out);
  }
  return i;
}
#endif

#if WIDER_X86
// Eight pixels at a time, where the processor has AVX2: the same steps as
// the four-pixel way above, lane for lane (each 128-bit half of a register
// holds four pixels, exactly as one SSE2 register does). Returns how many
// pixels it did.
__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i x) {
  return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// Each channel of eight pixels mixed, (s * a + d * (255 - a)) / 255
// rounded, with the opacities spread to the channels of the low four pixels
// (aLo) and the high four (aHi).
__attribute__((target("avx2"))) inline __m256i Mix8(__m256i s, __m256i d, __m256i aLo, __m256i aHi) {
  const __m256i zero = _mm256_setzero_si256(), full = _mm256_set1_epi16(255);
  const __m256i lo = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpacklo_epi8(s, zero), aLo),
                                             _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), _mm256_sub_epi16(full, aLo))));
  const __m256i hi = Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(_mm256_unpackhi_epi8(s, zero), aHi),
                                             _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), _mm256_sub_epi16(full, aHi))));
  return _mm256_and_si256(_mm256_packus_epi16(lo, hi), _mm256_set1_epi32(0x00FFFFFF));
}

__attribute__((target("avx2"))) int BlendSpan8(uint32_t* dst, const SourceSpan& src, int n,
                                                 uint32_t param) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i rgb = _mm256_set1_epi32(0x00FFFFFF);
  const __m256i opaque = _mm256_set1_epi32(255);
  int i = 0;
  if (!src.pixels && !src.ownAlpha) {
    // One colour at one opacity: its share of every channel is the same
    // for every pixel, so only the buffer's share is worked out.
    const uint32_t a = Div255(255 * param);
    if (NoMixing(dst, src, n, a)) return n;
    const __m256i c16 = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(src.colour & 0xFFFFFF)), zero);
    const __m256i share = _mm256_mullo_epi16(c16, _mm256_set1_epi16(static_cast<short>(a)));
    const __m256i na = _mm256_set1_epi16(static_cast<short>(255 - a));
    for (; i + 8 <= n; i += 8) {
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
      const __m256i lo = Div255x16(_mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpacklo_epi8(d, zero), na)));
      const __m256i hi = Div255x16(_mm256_add_epi16(share, _mm256_mullo_epi16(_mm256_unpackhi_epi8(d, zero), na)));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), _mm256_and_si256(_mm256_packus_epi16(lo, hi), rgb));
    }
    return i;
  }
  if (src.pixels && !src.ownAlpha) {
    // Opaque pixels at one opacity: every pixel blends with the same share.
    const uint32_t a = Div255(255 * param);
    if (NoMixing(dst, src, n, a)) return n;
    const __m256i as = _mm256_set1_epi16(static_cast<short>(a));
    for (; i + 8 <= n; i += 8) {
      const __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src.pixels + i));
      const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Mix8(s, d, as, as));
    }
    return i;
  }
  const __m256i p = _mm256_set1_epi32(static_cast<int>(param));
  const __m256i colour = _mm256_set1_epi32(static_cast<int>(src.colour));
  for (; i + 8 <= n; i += 8) {
    const __m256i s = src.pixels ? _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src.pixels + i)) : colour;
    const __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    __m256i a = src.ownAlpha ? _mm256_srli_epi32(s, 24) : opaque;
    a = Div255x16(_mm256_mullo_epi16(a, p));
    const __m256i none = _mm256_cmpeq_epi32(a, zero), all = _mm256_cmpeq_epi32(a, opaque);
    // Eight clear pixels, or eight opaque ones, need no arithmetic.
    const int noneMask = _mm256_movemask_epi8(none), allMask = _mm256_movemask_epi8(all);
    if (noneMask == -1) continue;
    if (allMask == -1) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
      continue;
    }
    const __m256i a16 = _mm256_packs_epi32(a, a);
    const __m256i pairs = _mm256_unpacklo_epi16(a16, a16);
    __m256i out = Mix8(s, d, _mm256_unpacklo_epi32(pairs, pairs), _mm256_unpackhi_epi32(pairs, pairs));
    out = _mm256_blendv_epi8(out, d, none);
    out = _mm256_blendv_epi8(out, s, all);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), out);
  }
  return i;
}

// Sixteen pixels at a time where the processor has AVX-512 (with its byte
// and word steps): the same arithmetic again, lane for lane, and the end of
// a span under a mask, so a span of a pixel or two (a picture's edges) is
// one step too. Per-pixel choices (keep, take whole) are masks, not blends.
#define AVX512 __attribute__((target("avx512f,avx512bw,avx512vl")))
// GCC 12's own intrinsics start their results from a deliberately undefined
// register and then warn that it may be used uninitialized, wherever they
// are inlined; nothing here reads one.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif
AVX512 inline __m512i Div255x32(__m512i x) {
  return _mm512_mulhi_epu16(_mm512_add_epi16(x, _mm512_set1_epi16(128)), _mm512_set1_epi16(257));
}

// Each channel of sixteen pixels, (s * a + d * (255 - a)) / 255 rounded,
// with the opacities spread to the channels of the low and high pixels of
// each group of four.
AVX512 inline __m512i Mix16(__m512i s, __m512i d, __m512i aLo, __m512i aHi) {
  const __m512i zero = _mm512_setzero_si512(), full = _mm512_set1_epi16(255);
  const __m512i lo = Div255x32(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpacklo_epi8(s, zero), aLo),
                                                _mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), _mm512_sub_epi16(full, aLo))));
  const __m512i hi = Div255x32(_mm512_add_epi16(_mm512_mullo_epi16(_mm512_unpackhi_epi8(s, zero), aHi),
                                                _mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), _mm512_sub_epi16(full, aHi))));
  return _mm512_and_si512(_mm512_packus_epi16(lo, hi), _mm512_set1_epi32(0x00FFFFFF));
}

// Sixteen pixels (those in `k`) of one colour's share over the buffer.
AVX512 inline void Veil16(uint32_t* dst, __mmask16 k, __m512i share, __m512i na) {
  const __m512i zero = _mm512_setzero_si512();
  const __m512i d = _mm512_maskz_loadu_epi32(k, dst);
  const __m512i lo = Div255x32(_mm512_add_epi16(share, _mm512_mullo_epi16(_mm512_unpacklo_epi8(d, zero), na)));
  const __m512i hi = Div255x32(_mm512_add_epi16(share, _mm512_mullo_epi16(_mm512_unpackhi_epi8(d, zero), na)));
  _mm512_mask_storeu_epi32(dst, k, _mm512_and_si512(_mm512_packus_epi16(lo, hi), _mm512_set1_epi32(0x00FFFFFF)));
}

// Sixteen opaque source pixels (those in `k`) at one opacity.
AVX512 inline void Share16(uint32_t* dst, const uint32_t* src, __mmask16 k, __m512i a) {
  const __m512i s = _mm512_maskz_loadu_epi32(k, src), d = _mm512_maskz_loadu_epi32(k, dst);
  _mm512_mask_storeu_epi32(dst, k, Mix16(s, d, a, a));
}

// Sixteen pixels (those in `k`), each at its own alpha times `param`.
AVX512 inline void Each16(uint32_t* dst, const SourceSpan& src, int i, __mmask16 k, __m512i param) {
  const __m512i s = src.pixels ? _mm512_maskz_loadu_epi32(k, src.pixels + i)
                               : _mm512_set1_epi32(static_cast<int>(src.colour));
  const __m512i opaque = _mm512_set1_epi32(255);
  const __m512i a = Div255x32(_mm512_mullo_epi16(src.ownAlpha ? _mm512_srli_epi32(s, 24) : opaque, param));
  // Opacity 0 keeps the buffer's pixel: those are left out of the store.
  const __mmask16 some = _mm512_mask_test_epi32_mask(k, a, a);
  if (!some) return;
  const __mmask16 all = _mm512_mask_cmpeq_epi32_mask(some, a, opaque);
  if (all == some) {  // the rest opaque: the source taken whole
    _mm512_mask_storeu_epi32(dst + i, all, s);
    return;
  }
  const __m512i d = _mm512_maskz_loadu_epi32(some, dst + i);
  const __m512i a16 = _mm512_packs_epi32(a, a);
  const __m512i pairs = _mm512_unpacklo_epi16(a16, a16);
  const __m512i out = Mix16(s, d, _mm512_unpacklo_epi32(pairs, pairs), _mm512_unpackhi_epi32(pairs, pairs));
  _mm512_mask_storeu_epi32(dst + i, some, _mm512_mask_blend_epi32(all, out, s));
}

AVX512 void BlendSpan16(uint32_t* dst, const SourceSpan& src, int n, uint32_t param) {
  const int whole = n & ~15;
  const __mmask16 tail = static_cast<__mmask16>((1u << (n & 15)) - 1);
  if (!src.pixels && !src.ownAlpha) {
    const uint32_t a = Div255(255 * param);
    if (NoMixing(dst, src, n, a)) return;
    const __m512i c16 = _mm512_unpacklo_epi8(_mm512_set1_epi32(static_cast<int>(src.colour & 0xFFFFFF)),
                                             _mm512_setzero_si512());
    const __m512i share = _mm512_mullo_epi16(c16, _mm512_set1_epi16(static_cast<short>(a)));
    const __m512i na = _mm512_set1_epi16(static_cast<short>(255 - a));
    for (int i = 0; i < whole; i += 16) Veil16(dst + i, 0xFFFF, share, na);
    if (tail) Veil16(dst + whole, tail, share, na);
    return;
  }
  if (src.pixels && !src.ownAlpha) {
    const uint32_t a = Div255(255 * param);
    if (NoMixing(dst, src, n, a)) return;
    const __m512i as = _mm512_set1_epi16(static_cast<short>(a));
    for (int i = 0; i < whole; i += 16) Share16(dst + i, src.pixels + i, 0xFFFF, as);
    if (tail) Share16(dst + whole, src.pixels + whole, tail, as);
    return;
  }
  const __m512i p = _mm512_set1_epi32(static_cast<int>(param));
  for (int i = 0; i < whole; i += 16) Each16(dst, src, i, 0xFFFF, p);
  if (tail) Each16(dst, src, whole, tail, p);
}
#undef AVX512
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

bool HasAvx512() {
  static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw") &&
                          __builtin_cpu_supports("avx512vl");
  return has;
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

// The widest way is decided here alone; every span asks.
static int laneCap = 16;

int LimitBlendLanes(int lanes) {
  const int was = laneCap;
  laneCap = lanes;
  return was;
}

int BlendLanes() {
#if defined(__SSE2__)
#if WIDER_X86
  if (laneCap >= 16 && HasAvx512()) return 16;
  if (laneCap >= 8 && HasAvx2()) return 8;
#endif
  if (laneCap >= 4) return 4;
#endif
  return 1;
}

namespace {

void BlendSpan(uint32_t* dst, const SourceSpan& src, int n, uint32_t param) {
  int i = 0;
#if defined(__SSE2__)
  const int lanes = BlendLanes();
#if WIDER_X86
  if (lanes == 16) {
    BlendSpan16(dst, src, n, param);
    return;
  }
  if (n >= 8 && lanes == 8) i = BlendSpan8(dst, src, n, param);
#endif
  if (lanes >= 4)
    i += BlendSpan4(dst + i, SourceSpan{src.pixels ? src.pixels + i : nullptr, src.colour, src.ownAlpha}, n - i,
                    param);
#endif
  for (; i < n; ++i) {
    const uint32_t s = src.At(i);
    dst[i] = BlendOne(dst[i], s, src.ownAlpha ? s >> 24 : 255, param);
  }
}

}  // namespace

void Canvas::Clear() {
  if (clip_ == ScreenRect{0, 0, width_, height_}) {
    std::memset(px_, 0, static_cast<size_t>(width_) * height_ * sizeof(uint32_t));
    return;
  }
  for (int y = clip_.y1; y < clip_.y2; ++y)
    std::memset(px_ + static_cast<size_t>(y) * width_ + clip_.x1, 0,
                static_cast<size_t>(clip_.x2 - clip_.x1) * sizeof(uint32_t));
}

// One source pixel of straight alpha `alpha` (0..255, before the blend
// opacity) onto the buffer.
inline void Canvas::Plot(uint32_t* dst, uint32_t src, uint32_t alpha) {
  if (mode_ != 0) alpha = Div255(alpha * param_);
  if (alpha == 0) return;
  if (mode_ == 3) *dst = Subtract(*dst, src, alpha);
  else *dst = alpha == 255 ? src : Blend(*dst, src, alpha);
}

bool Canvas::ClipPicture(const Picture& pic, int& sx, int& sy, int& w, int& h, int& dx, int& dy,
                         const ScreenRect& bounds) {
  // The source rectangle to the picture, then the destination to the bounds.
  if (sx < 0) { w += sx; dx -= sx; sx = 0; }
  if (sy < 0) { h += sy; dy -= sy; sy = 0; }
  w = std::min(w, pic.width - sx);
  h = std::min(h, pic.height - sy);
  if (dx < bounds.x1) { w -= bounds.x1 - dx; sx += bounds.x1 - dx; dx = bounds.x1; }
  if (dy < bounds.y1) { h -= bounds.y1 - dy; sy += bounds.y1 - dy; dy = bounds.y1; }
  w = std::min(w, bounds.x2 - dx);
  h = std::min(h, bounds.y2 - dy);
  return w > 0 && h > 0;
}

namespace {
// How far ahead the rows of a picture with see-through parts are fetched.
constexpr int kRowsAhead = 4;
}  // namespace

void Canvas::DrawPicture(const Picture& pic, int sx, int sy, int w, int h, int dx, int dy,
                         bool transparent) {
  if (!ClipPicture(pic, sx, sy, w, h, dx, dy, clip_)) return;

  // Where nothing blends, solid pixels are plain copies.
  bool plainCopy = mode_ == 0 || (mode_ == 1 && param_ == 255);
  for (int row = 0; row < h; ++row) {
    const uint32_t* src = pic.Row(sy + row);
    uint32_t* dst = px_ + static_cast<size_t>(dy + row) * width_ + dx - sx;
    if (!transparent) {
      if (plainCopy) {
        std::memcpy(dst + sx, src + sx, static_cast<size_t>(w) * 4);
      } else {
        if (mode_ == 3) {
          for (int x = sx; x < sx + w; ++x) Plot(dst + x, src[x], 255);
        } else {
          BlendSpan(dst + sx, SourceSpan{src + sx, 0, false}, w, param_);
        }
      }
      continue;
    }
    // Neighbouring runs that are not clear blend as one stretch (a pixel's
    // own alpha decides how, so opaque ones are copied whole); only long
    // opaque runs that need no blending are plain copies of their own.
    const uint32_t param = mode_ == 0 ? 255 : param_;
    int from = 0, to = 0;  // the stretch waiting to be blended
    auto flush = [&] {
      if (to > from) BlendSpan(dst + from, SourceSpan{src + from, 0, true}, to - from, param);
      from = to = 0;
    };
    if (row + kRowsAhead < h && pic.rowRuns[sy + row + kRowsAhead] < pic.rowRuns[sy + row + kRowsAhead + 1]) {
      // A few rows on, where the picture starts showing: rows lie far apart
      // in a large picture, so each row's first pixels would otherwise be
      // waited for from memory, with both pictures and screen too large to
      // stay in the cache.
      const int r = sy + row + kRowsAhead;
      uint32_t k = pic.rowRuns[r];
      while (k + 1 < pic.rowRuns[r + 1] &&
             (pic.runs[k].kind == RUN_CLEAR || pic.runs[k].start + pic.runs[k].length <= sx))
        ++k;
      const int x = std::max<int>(pic.runs[k].start, sx);
      __builtin_prefetch(pic.Row(r) + x);
      __builtin_prefetch(dst + static_cast<size_t>(kRowsAhead) * width_ + x, 1);
    }
    uint32_t first = pic.rowRuns[sy + row], last = pic.rowRuns[sy + row + 1];
    for (uint32_t i = first; i < last; ++i) {
      const PixelRun& run = pic.runs[i];
      if (run.start >= sx + w) break;
      int a = std::max<int>(run.start, sx);
      int b = std::min<int>(run.start + run.length, sx + w);
      if (a >= b || run.kind == RUN_CLEAR) continue;
      if (mode_ == 3) {
        for (int x = a; x < b; ++x) Plot(dst + x, src[x], src[x] >> 24);
      } else if (run.kind == RUN_SOLID && plainCopy && b - a >= 16) {
        flush();
        std::memcpy(dst + a, src + a, static_cast<size_t>(b - a) * 4);
      } else if (run.kind == RUN_SOLID && b - a >= 16) {
        // Opaque under one opacity: the same share for every pixel.
        flush();
        BlendSpan(dst + a, SourceSpan{src + a, 0, false}, b - a, param);
      } else if (to == a && to > from) {
        to = b;
      } else {
        flush();
        from = a;
        to = b;
      }
    }
    flush();
  }
}

void Canvas::CopyPixels(const uint32_t* src, int stride, int sx, int sy, int w, int h, int dx, int dy) {
  if (dx < clip_.x1) { w -= clip_.x1 - dx; sx += clip_.x1 - dx; dx = clip_.x1; }
  if (dy < clip_.y1) { h -= clip_.y1 - dy; sy += clip_.y1 - dy; dy = clip_.y1; }
  w = std::min(w, clip_.x2 - dx);
  h = std::min(h, clip_.y2 - dy);
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row)
    std::memcpy(px_ + static_cast<size_t>(dy + row) * width_ + dx,
                src + static_cast<size_t>(sy + row) * stride + sx, static_cast<size_t>(w) * 4);
}

void Canvas::FillRow(int x1, int x2, int y, uint32_t color) {
  if (y < clip_.y1 || y >= clip_.y2) return;
  x1 = std::max(x1, clip_.x1);
  x2 = std::min(x2, clip_.x2 - 1);
  if (x1 > x2) return;
  uint32_t* dst = px_ + static_cast<size_t>(y) * width_;
  uint32_t alpha = mode_ == 0 ? 255 : Div255(255 * param_);
  if (alpha == 0) return;
  if (mode_ == 3) {
    int x = x1;
#if defined(__SSE2__)
    // Every pixel loses the same amount of each channel, down to nothing.
    const uint32_t take = Subtract(0xFFFFFF, color, alpha) ^ 0xFFFFFF;
    const __m128i amount = _mm_set1_epi32(static_cast<int>(take));
    const __m128i rgb = _mm_set1_epi32(0x00FFFFFF);
    for (; x + 4 <= x2 + 1; x += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + x));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + x), _mm_and_si128(_mm_subs_epu8(d, amount), rgb));
    }
#endif
    for (; x <= x2; ++x) dst[x] = Subtract(dst[x], color, alpha);
  } else if (alpha == 255) {
    std::fill(dst + x1, dst + x2 + 1, color);
  } else {
    BlendSpan(dst + x1, SourceSpan{nullptr, color, false}, x2 - x1 + 1, mode_ == 0 ? 255 : param_);
  }
}

void Canvas::DrawBox(int x1, int y1, int x2, int y2, uint32_t color, bool filled) {
  if (x1 > x2) std::swap(x1, x2);
  if (y1 > y2) std::swap(y1, y2);
  if (filled) {
    for (int y = std::max(y1, clip_.y1); y <= std::min(y2, clip_.y2 - 1); ++y) FillRow(x1, x2, y, color);
    return;
  }
  FillRow(x1, x2, y1, color);
  if (y2 != y1) FillRow(x1, x2, y2, color);
  for (int y = std::max(y1 + 1, clip_.y1); y <= std::min(y2 - 1, clip_.y2 - 1); ++y) {
    FillRow(x1, x1, y, color);
    if (x2 != x1) FillRow(x2, x2, y, color);
  }
}

void Canvas::DrawMask(const uint8_t* mask, int w, int h, int pitch, int dx, int dy,
                      uint32_t color) {
  int x0 = std::max(0, clip_.x1 - dx), y0 = std::max(0, clip_.y1 - dy);
  int x1 = std::min(w, clip_.x2 - dx), y1 = std::min(h, clip_.y2 - dy);
  if (x0 >= x1) return;
  // Outside subtraction a coverage is the alpha of a pixel of the colour,
  // so each row blends as a span of such pixels.
  std::vector<uint32_t>& row = maskRow_;
  row.resize(static_cast<size_t>(x1 - x0));
  for (int y = y0; y < y1; ++y) {
    const uint8_t* m = mask + static_cast<size_t>(y) * pitch;
    uint32_t* dst = px_ + static_cast<size_t>(dy + y) * width_ + dx;
    if (mode_ == 3) {
      for (int x = x0; x < x1; ++x)
        if (m[x]) Plot(dst + x, color, m[x]);
      continue;
    }
    for (int x = x0; x < x1; ++x) row[x - x0] = static_cast<uint32_t>(m[x]) << 24 | (color & 0xFFFFFF);
    BlendSpan(dst + x0, SourceSpan{row.data(), 0, true}, x1 - x0, mode_ == 0 ? 255 : param_);
  }
}
