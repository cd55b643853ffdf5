// The window back end on SDL's dummy video driver (the test environment's):
// a real window object without a screen, fed with the events a player's
// keys and window manager would send.
#include "platform/window_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backend.h"
#include "platform/master_volume.h"
#include "platform/sjis.h"

namespace {

namespace fs = std::filesystem;

fs::path Scratch(const std::string& name) {
  fs::path dir = fs::path(::testing::TempDir()) / "polmeria_window" / name;
  fs::remove_all(dir);
  return dir;
}

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

void Press(SDL_Scancode key, uint16_t mod = KMOD_NONE) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.scancode = key;
  e.key.keysym.mod = mod;
  SDL_PushEvent(&e);
}

void WindowEvent(uint8_t event) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = event;
  SDL_PushEvent(&e);
}

// A window back end as the platform's current one, opened and closed with
// the test.
class WindowBackendTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto window = std::make_unique<WindowBackend>();
    backend = window.get();
    SetBackend(std::move(window));
  }
  void TearDown() override {
    if (opened) backend->End();
    SetBackend(nullptr);
  }
  void Open() {
    backend->Init();
    opened = true;
  }

  WindowBackend* backend = nullptr;
  bool opened = false;
};

TEST_F(WindowBackendTest, F12KeepsTheShownFrameAsAPngInThePicturesFolderAndSaysWhere) {
  fs::path pictures = Scratch("f12") / "Pictures";  // made when missing
  const char* old = std::getenv("XDG_PICTURES_DIR");
  std::string kept = old ? old : "";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  Open();
  backend->ClearScreen();
  backend->DrawBox(0, 0, 100, 100, 0xFF0000, true);
  backend->FlipScreen();

  ::testing::internal::CaptureStderr();
  Press(SDL_SCANCODE_F12);
  Press(SDL_SCANCODE_F12);  // a second in the same second does not replace the first
  EXPECT_EQ(backend->ProcessMessages(), 0);
  std::string said = ::testing::internal::GetCapturedStderr();
  if (old) setenv("XDG_PICTURES_DIR", kept.c_str(), 1);
  else unsetenv("XDG_PICTURES_DIR");

  int pngs = 0;
  for (const auto& entry : fs::directory_iterator(pictures)) {
    std::string name = entry.path().filename().string();
    EXPECT_EQ(name.rfind("polmeria_", 0), 0u) << name;
    EXPECT_EQ(entry.path().extension(), ".png");
    EXPECT_NE(said.find("screenshot saved to " + entry.path().string()), std::string::npos) << said;
    SDL_Surface* shot = IMG_Load(entry.path().c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    EXPECT_EQ(shot->w, 800);
    EXPECT_EQ(shot->h, 600);
    SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
    const uint8_t* px = static_cast<const uint8_t*>(rgb->pixels) + 10 * rgb->pitch + 10 * 3;
    EXPECT_EQ(px[0], 255);  // the red box drawn in the corner
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgb);
    SDL_FreeSurface(shot);
    ++pngs;
  }
  EXPECT_EQ(pngs, 2);
}

TEST_F(WindowBackendTest, MMutesAndUnmutesButNotWithControlOrAlt) {
  Open();
  struct Step {
    SDL_Scancode key;
    uint16_t mod;
    bool mutedAfter;
  };
  const Step steps[] = {
      {SDL_SCANCODE_M, KMOD_NONE, true},   {SDL_SCANCODE_M, KMOD_LCTRL, true},
      {SDL_SCANCODE_M, KMOD_LALT, true},   {SDL_SCANCODE_N, KMOD_NONE, true},
      {SDL_SCANCODE_M, KMOD_LSHIFT, false},
  };
  ::testing::internal::CaptureStderr();
  for (const Step& s : steps) {
    Press(s.key, s.mod);
    backend->ProcessMessages();
    EXPECT_EQ(CurrentMasterVolumes().muted, s.mutedAfter) << SDL_GetScancodeName(s.key) << " " << s.mod;
  }
  std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("sound off"), std::string::npos) << said;
  EXPECT_NE(said.find("sound on"), std::string::npos) << said;
}

// What F12 and M did is told over the picture for a while; the back buffer,
// and so every screenshot, keeps the game's own picture. M's new state is
// handed on to be remembered.
TEST_F(WindowBackendTest, F12AndMAreConfirmedOnScreenButNotInTheGamesPicture) {
  fs::path pictures = Scratch("notice") / "Pictures";
  const char* old = std::getenv("XDG_PICTURES_DIR");
  std::string kept = old ? old : "";
  setenv("XDG_PICTURES_DIR", pictures.c_str(), 1);
  std::vector<bool> told;
  backend->OnMuteChange([&](bool muted) { told.push_back(muted); });
  Open();
  auto frame = [&]() {
    backend->ClearScreen();
    backend->DrawBox(0, 0, 399, 99, 0xFF0000, true);
    return backend->FlipScreen();
  };
  frame();
  EXPECT_EQ(backend->Notice(), "");

  ::testing::internal::CaptureStderr();
  struct Step {
    SDL_Scancode key;
    const char* notice;  // UTF-8
  };
  const Step steps[] = {
      {SDL_SCANCODE_M, "サウンド：オフ（Mでオン）"},
      {SDL_SCANCODE_M, "サウンド：オン"},
      {SDL_SCANCODE_F12, "スクリーンショットを保存しました"},
  };
  for (const Step& step : steps) {
    Press(step.key);
    backend->ProcessMessages();
    EXPECT_EQ(ShiftJisToUtf8(backend->Notice()), step.notice);
    frame();
    // The notice was on show, the red box is still all the buffer holds there.
    const Canvas& screen = backend->Screen();
    EXPECT_EQ(screen.Pixels()[10 * 800 + 10] & 0xFFFFFF, 0xFF0000u) << step.notice;
    EXPECT_EQ(screen.Pixels()[20 * 800 + 30] & 0xFFFFFF, 0xFF0000u) << step.notice;
  }
  ::testing::internal::GetCapturedStderr();
  if (old) setenv("XDG_PICTURES_DIR", kept.c_str(), 1);
  else unsetenv("XDG_PICTURES_DIR");
  EXPECT_EQ(told, (std::vector<bool>{true, false}));
  // A screenshot taken while a notice shows holds none of it.
  SDL_Surface* shot = nullptr;
  for (const auto& entry : fs::directory_iterator(pictures)) shot = IMG_Load(entry.path().c_str());
  ASSERT_NE(shot, nullptr);
  SDL_Surface* rgb = SDL_ConvertSurfaceFormat(shot, SDL_PIXELFORMAT_RGB24, 0);
  const uint8_t* px = static_cast<const uint8_t*>(rgb->pixels) + 20 * rgb->pitch + 30 * 3;
  EXPECT_EQ(px[0], 255);
  EXPECT_EQ(px[1], 0);
  SDL_FreeSurface(rgb);
  SDL_FreeSurface(shot);
  // It goes after a while.
  for (int i = 1; i < WindowBackend::NOTICE_FRAMES; ++i) frame();
  EXPECT_EQ(backend->Notice(), "");
}

// While the game asks for it, closing the window leaves a request for the
// game to take once; a second close before it is taken, or any close while
// the game does not ask, closes.
TEST_F(WindowBackendTest, ClosingAsksTheGameFirstOnlyWhileTheGameSaysSo) {
  Open();
  auto close = []() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  };
  backend->AskBeforeClosing(true);
  close();
  EXPECT_EQ(backend->ProcessMessages(), 0);
  EXPECT_TRUE(backend->TakeCloseRequest());
  EXPECT_FALSE(backend->TakeCloseRequest());
  close();
  EXPECT_EQ(backend->ProcessMessages(), 0);
  close();  // not yet taken: the player means it
  EXPECT_EQ(backend->ProcessMessages(), -1);
  EXPECT_EQ(backend->FlipScreen(), -1);
}

TEST_F(WindowBackendTest, ClosingClosesWhenTheGameDoesNotAsk) {
  Open();
  SDL_Event e{};
  e.type = SDL_QUIT;
  SDL_PushEvent(&e);
  EXPECT_EQ(backend->ProcessMessages(), -1);
  EXPECT_FALSE(backend->TakeCloseRequest());
}

// Only the music rests while the window is minimised; a track the rules
// start meanwhile waits as well.
TEST_F(WindowBackendTest, TheMusicRestsWhileTheWindowIsMinimised) {
  char cwd[4096];
  ASSERT_NE(getcwd(cwd, sizeof cwd), nullptr);
  ASSERT_EQ(chdir(POLMERIA_TEST_DATA_DIR), 0);
  Open();
  backend->PlayMusicFile("music/cafe.mp3", PLAY_LOOP);
  const bool audible = backend->Sounds().Audible();
  struct Step {
    uint8_t event;
    bool newTrack;
    bool resting;
  };
  const Step steps[] = {
      {SDL_WINDOWEVENT_MINIMIZED, false, true},
      {SDL_WINDOWEVENT_MINIMIZED, true, true},
      {SDL_WINDOWEVENT_RESTORED, false, false},
      {SDL_WINDOWEVENT_RESTORED, false, false},
  };
  for (const Step& s : steps) {
    WindowEvent(s.event);
    backend->ProcessMessages();
    if (s.newTrack) backend->PlayMusicFile("music/shinyday.mp3", PLAY_LOOP);
    EXPECT_EQ(backend->MusicResting(), s.resting) << int(s.event);
    if (audible) {
      EXPECT_EQ(Mix_PausedMusic() != 0, s.resting) << int(s.event);
    }
  }
  EXPECT_EQ(chdir(cwd), 0);
}

// The window opens at its chosen scale, centred, or where and as large as it
// was last time when it last ran at the same scale setting.
TEST_F(WindowBackendTest, TheWindowRemembersItsSizeAndPlaceForTheSameScale) {
  SetBackend(nullptr);  // each case opens its own
  fs::path folder = Scratch("place");
  fs::create_directories(folder);
  const std::string remembered = "scale=1\nx=20\ny=40\nwidth=1000\nheight=700\n";
  struct Case {
    const char* what;
    std::string before;  // "" for no file
    int scale;
    std::string after;
  };
  // The dummy display is 1024 x 768 and draws no frame: centred, 800 x 600
  // sits at 112, 84.
  const std::string frame = "frame_top=0\nframe_left=0\nframe_bottom=0\nframe_right=0\n";
  const Case cases[] = {
      {"the first run", "", 1, "scale=1\nx=112\ny=84\nwidth=800\nheight=600\n" + frame},
      {"the same scale", remembered, 1, remembered + frame},
      // Twice the picture does not fit the display: the largest whole step that does.
      {"a new scale", remembered, 2, "scale=2\nx=20\ny=40\nwidth=800\nheight=600\n" + frame},
      {"a place off every display", "scale=1\nx=5000\ny=40\nwidth=1000\nheight=700\n", 1,
       "scale=1\nx=12\ny=34\nwidth=1000\nheight=700\n" + frame},
      {"a place half off the display", "scale=1\nx=600\ny=500\nwidth=800\nheight=600\n" + frame, 1,
       "scale=1\nx=224\ny=168\nwidth=800\nheight=600\n" + frame},
      {"hanging over the right edge", "scale=1\nx=30\ny=40\nwidth=1000\nheight=700\n", 1,
       "scale=1\nx=24\ny=40\nwidth=1000\nheight=700\n" + frame},
      {"a frame out of reason", "scale=1\nx=20\ny=40\nwidth=1000\nheight=700\nframe_top=-3\n", 1,
       remembered + frame},
      // A size no display of this one's could show (SDL refuses one past
      // 16384): the scale's own size, at the place kept.
      {"a size past what SDL allows", "scale=1\nx=20\ny=40\nwidth=16385\nheight=700\n", 1,
       "scale=1\nx=20\ny=40\nwidth=800\nheight=600\n" + frame},
      {"a size past the display", "scale=1\nx=20\ny=40\nwidth=1000\nheight=5000\n", 1,
       "scale=1\nx=20\ny=40\nwidth=800\nheight=600\n" + frame},
  };
  for (const Case& c : cases) {
    fs::path file = folder / "state" / "window.ini";
    fs::remove_all(folder / "state");
    if (!c.before.empty()) {
      fs::create_directories(file.parent_path());
      std::ofstream(file) << c.before;
    }
    auto window = std::make_unique<WindowBackend>();
    WindowBackend& w = *window;
    SetBackend(std::move(window));
    w.RememberWindowIn(file.string());
    w.SetStartWindow(c.scale, false);
    w.Init();
    w.ProcessMessages();
    w.End();
    std::string written = Slurp(file), values;
    ASSERT_EQ(written.rfind("#", 0), 0u) << c.what << ": " << written;
    std::istringstream lines(written);
    for (std::string line; std::getline(lines, line);)
      if (line.rfind("#", 0) != 0) values += line + "\n";
    EXPECT_EQ(values, c.after) << c.what;
  }
  SetBackend(nullptr);
}

}  // namespace
