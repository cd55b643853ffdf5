/*
 * Tests an image store that decodes pictures either on a background thread when asked ahead or on
 * the drawing thread at the first draw, and that may later forget decoded pictures. Gate wraps the
 * real decoder: it holds each background decode until it is opened and counts decodes per thread,
 * so a test can draw while a decode is under way and then check who decoded what. LoadAll
 * registers the same three tiled pictures in every store, and the results are compared with pixels
 * decoded straight from the files by Reference.
 */
#include "platform/image_store.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

const std::string kPop = std::string(POLMERIA_TEST_DATA_DIR) + "/picture/pop.png";    // 32 x 32
const std::string kItems = std::string(POLMERIA_TEST_DATA_DIR) + "/picture/item.png";  // 256 x 256

// Reads the whole file as bytes; a file that cannot be opened yields no bytes.
Bytes Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

// Decodes with DecodePicture directly, without any store, so the result is an independent
// reference for the pixels the store hands out.
std::vector<uint32_t> Reference(const std::string& path) {
  Picture p;
  std::string error;
  EXPECT_TRUE(DecodePicture(Slurp(path), &p, &error)) << error;
  return p.pixels;
}

// A decoder that holds every decode on the background thread until it is
// let go, so that a test can draw while a decode is under way. Decodes on
// the drawing thread pass at once.
struct Gate {
  std::mutex m;
  std::condition_variable cv;
  bool open = false;
  int heldDecodes = 0;   // begun on the background thread
  int drawingDecodes = 0;  // done on the drawing thread
  // Captured when the Gate is constructed, so the Gate must be made on the test's own thread; any
  // decode run on another thread counts as held.
  std::thread::id drawingThread = std::this_thread::get_id();

  PictureDecoder Decoder() {
    // The lambda keeps a raw pointer to the Gate, so the Gate must outlive every decode the store
    // runs; each test keeps it alive past store.Stop().
    return [this](const Bytes& bytes, Picture* out, std::string* error) {
      {
        std::unique_lock<std::mutex> lock(m);
        if (std::this_thread::get_id() == drawingThread) {
          ++drawingDecodes;
        } else {
          // Counting and notifying before the wait lets WaitForHeldDecodes see that a decode has
          // begun; cv.wait releases m so Open can take it.
          ++heldDecodes;
          cv.notify_all();
          cv.wait(lock, [this] { return open; });
        }
      }
      // Runs after the lock scope ends, so a slow decode never blocks the counters or Open.
      return DecodePicture(bytes, out, error);
    };
  }
  // Blocks until at least n background decodes have begun and are held at the gate.
  void WaitForHeldDecodes(int n) {
    std::unique_lock<std::mutex> lock(m);
    cv.wait(lock, [&] { return heldDecodes >= n; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(m);
    open = true;
    cv.notify_all();
  }
};

const std::string kTitle = std::string(POLMERIA_TEST_DATA_DIR) + "/picture/title.png";  // 800 x 600

struct Loaded {
  int pop[2];
  int items[64];
  int title;
};

Loaded LoadAll(ImageStore& store) {
  Loaded l{};
  // The arguments match the files' sizes: pop.png as one column of two 32 x 16 tiles, item.png as
  // an 8 x 8 grid of 32 x 32 tiles, title.png as one 800 x 600 tile.
  store.LoadDivided(kPop, 2, 1, 2, 32, 16, l.pop);
  store.LoadDivided(kItems, 64, 8, 8, 32, 32, l.items);
  store.LoadDivided(kTitle, 1, 1, 1, 800, 600, &l.title);
  return l;
}

TEST(ImageStoreTest, APictureDrawnBeforeItsDecodeEndsShowsItsOwnPixels) {
  const std::vector<uint32_t> pop = Reference(kPop), items = Reference(kItems);
  ASSERT_FALSE(pop.empty());
  ASSERT_FALSE(items.empty());
  enum Kind { NOT_ASKED, DRAWN_DURING_ITS_DECODE, QUEUED_BEHIND_ANOTHER };
  struct Case {
    const char* name;
    Kind kind;
    int wantHeld, wantDrawing;  // decodes by the background, by the drawing
  };
  const Case cases[] = {
      {"never asked for ahead: its first draw decodes it", NOT_ASKED, 0, 1},
      {"drawn while the background decodes it: the draw waits for that decode",
       DRAWN_DURING_ITS_DECODE, 1, 0},
      {"queued behind a held decode: the draw decodes it at once", QUEUED_BEHIND_ANOTHER, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto gate = std::make_shared<Gate>();
    ImageStore store(gate->Decoder());
    const Loaded l = LoadAll(store);
    const Tile& popTile = *store.Find(l.pop[0]);
    const Tile& itemTile = *store.Find(l.items[63]);
    // Registering the tiles alone must not decode anything.
    EXPECT_FALSE(store.Decoded(popTile));
    switch (c.kind) {
      case NOT_ASKED: {
        const Picture* p = store.PictureOf(popTile);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pixels, pop);
        break;
      }
      case DRAWN_DURING_ITS_DECODE: {
        // Prefetching any one tile queues its whole picture, so the draw of tile 0 below meets the
        // same held decode.
        store.Prefetch(l.pop[1]);  // any tile of the picture
        gate->WaitForHeldDecodes(1);
        std::vector<uint32_t> drawn;
        std::atomic<bool> done{false};
        // The draw runs on its own thread, so a decode it started itself would be held and counted
        // too; wantDrawing of 0 shows the draw waited instead.
        std::thread drawer([&] {
          if (const Picture* p = store.PictureOf(popTile)) drawn = p->pixels;
          done = true;
        });
        // However long the decode takes, the draw does not end before it.
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
        EXPECT_FALSE(done);
        gate->Open();
        drawer.join();
        EXPECT_EQ(drawn, pop);
        break;
      }
      case QUEUED_BEHIND_ANOTHER: {
        store.Prefetch(l.pop[0]);
        store.Prefetch(l.items[0]);
        // Only pop.png is held, so item.png is still queued and the draw must decode it on the
        // drawing thread: one held decode, one drawing decode.
        gate->WaitForHeldDecodes(1);  // pop.png held; item.png waits its turn
        const Picture* p = store.PictureOf(itemTile);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->pixels, items);
        // The held pop.png decode is released before Stop; otherwise the background thread would
        // stay in cv.wait.
        gate->Open();
        break;
      }
    }
    store.Stop();
    // Each picture is decoded once, whoever does it.
    EXPECT_EQ(gate->heldDecodes, c.wantHeld);
    EXPECT_EQ(gate->drawingDecodes, c.wantDrawing);
  }
}

TEST(ImageStoreTest, OnlyLargePicturesLeftUnusedAreForgottenAndTheyComeBackTheSame) {
  const std::vector<uint32_t> title = Reference(kTitle);
  struct Case {
    const char* name;
    bool large;
    int useEvery;  // frames between draws after the first, 0: never again
    bool wantKept;
  };
  const Case cases[] = {
      {"a large picture drawn now and then", true, 100, true},
      {"a large picture left unused", true, 0, false},
      {"a small picture left unused", false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ImageStore store;
    const Loaded l = LoadAll(store);
    // title.png is the large picture and pop.png the small one.
    const Tile& tile = *store.Find(c.large ? l.title : l.pop[0]);
    store.Tick(1);
    ASSERT_NE(store.PictureOf(tile), nullptr);
    // Frame 1 drew the picture; from then on it is drawn only every useEvery frames, over three
    // idle periods.
    for (int64_t f = 2; f < 3 * ImageStore::kIdleFrames; ++f) {
      store.Tick(f);
      if (c.useEvery && f % c.useEvery == 0) store.PictureOf(tile);
    }
    EXPECT_EQ(store.Decoded(tile), c.wantKept);
    // A forgotten picture must decode again on demand to exactly the reference pixels.
    if (c.large) {
      const Picture* p = store.PictureOf(tile);
      ASSERT_NE(p, nullptr);
      EXPECT_EQ(p->pixels, title);
    }
  }
}

}  // namespace
