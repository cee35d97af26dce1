// A real SDL window (under Xvfb in CI): frames shown, read back from the
// renderer, window and full screen switched, the window closed.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "platform/sdl/sdl_backends.h"

namespace {

// One window for the whole suite, as in a run (video starts once per process).
class RealWindow : public testing::Test {
 protected:
  // Opens the one window for the suite, or returns with display_ still null when DISPLAY is unset
  // or empty, so that SetUp skips every test; the result and error of Open are kept for each test
  // to assert.
  static void SetUpTestSuite() {
    const char* display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') return;
    // The raw pointers belong to the suite until TearDownTestSuite deletes them, events_ before
    // display_.
    display_ = MakeSdlDisplay().release();
    events_ = MakeSdlWindowEvents().release();
    DisplaySettings settings;
    opened_ = display_->Open(settings, open_error_);
  }
  static void TearDownTestSuite() {
    delete events_;
    delete display_;
    events_ = nullptr;
    display_ = nullptr;
  }
  // Each test starts windowed, so a test that switches to full screen leaves nothing behind for
  // the next.
  void SetUp() override {
    if (display_ == nullptr) GTEST_SKIP() << "no X display (scripts/test starts Xvfb)";
    ASSERT_TRUE(opened_) << open_error_;
    ASSERT_TRUE(display_->SetWindowed(true));
  }
  // The window the display opened (the only one).
  static SDL_Window* Window() {
    // Tries SDL window IDs 1 to 63 and returns the first one that names a window, or null when
    // none does.
    for (Uint32 id = 1; id < 64; ++id) {
      if (SDL_Window* w = SDL_GetWindowFromID(id)) return w;
    }
    return nullptr;
  }

  static inline Display* display_ = nullptr;
  static inline WindowEvents* events_ = nullptr;
  static inline bool opened_ = false;
  static inline std::string open_error_;
};

TEST_F(RealWindow, ShowsKnownFramesAndReadsThemBack) {
  // The row stride is 1024 pixels while only 640 are shown, so Present must step rows by the
  // frame's stride and not its width; in RGB565, 0xF800 is full red and 0x001F is full blue.
  std::vector<uint16_t> pixels(1024 * 480);
  for (int y = 0; y < 480; ++y) {
    for (int x = 0; x < 640; ++x) pixels[y * 1024 + x] = x < 320 ? 0xF800 : 0x001F;  // red | blue
  }
  ASSERT_EQ(display_->Present(Frame{pixels.data(), 640, 480, 1024}), PresentResult::Shown);
  ASSERT_EQ(display_->Present(Frame{pixels.data(), 640, 480, 1024}), PresentResult::Shown);
  SDL_Window* window = Window();
  ASSERT_NE(window, nullptr);
  EXPECT_STREQ(SDL_GetWindowTitle(window), "Rusk Dorvano");
  int w = 0, h = 0;
  SDL_GetWindowSize(window, &w, &h);
  EXPECT_EQ(w, 640);
  EXPECT_EQ(h, 480);
  // Draw the frame once more without presenting, and read the renderer's picture.
  SDL_Renderer* renderer = SDL_GetRenderer(window);
  ASSERT_NE(renderer, nullptr);
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGB565,
                                           SDL_TEXTUREACCESS_STREAMING, 640, 480);
  // The texture pitch is in bytes: 1024 pixels times 2 bytes gives 2048.
  SDL_UpdateTexture(texture, nullptr, pixels.data(), 1024 * 2);
  SDL_RenderCopy(renderer, texture, nullptr, nullptr);
  std::vector<uint32_t> read(640 * 480);
  ASSERT_EQ(SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, read.data(), 640 * 4), 0)
      << SDL_GetError();
  SDL_DestroyTexture(texture);
  // Row 240, x 10 lies in the left (red) half and x 630 in the right (blue) half; with the alpha
  // masked off, 565 red reads back as 0xFF0000 and 565 blue as 0x0000FF.
  EXPECT_EQ(read[240 * 640 + 10] & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(read[240 * 640 + 630] & 0xFFFFFF, 0x0000FFu);
  EXPECT_GE(display_->Presents(), 2u);
}

TEST_F(RealWindow, AltEnterSwitchesToFullScreenAndBack) {
  ASSERT_TRUE(display_->Windowed());
  ASSERT_TRUE(display_->SetWindowed(false));
  EXPECT_FALSE(display_->Windowed());
  std::vector<uint16_t> pixels(640 * 480, 0x07E0);
  // Here the stride equals the width; any result but Lost passes.
  EXPECT_NE(display_->Present(Frame{pixels.data(), 640, 480, 640}), PresentResult::Lost);
  ASSERT_TRUE(display_->SetWindowed(true));
  EXPECT_TRUE(display_->Windowed());
}

TEST_F(RealWindow, ClosingTheWindowAsksToQuit) {
  // The close event is pushed for the window found above, and Pump must turn it into a Quit
  // stamped with the time 7 that it was given.
  SDL_Event close{};
  close.type = SDL_WINDOWEVENT;
  close.window.event = SDL_WINDOWEVENT_CLOSE;
  close.window.windowID = SDL_GetWindowID(Window());
  SDL_PushEvent(&close);
  std::vector<InputEvent> events;
  events_->Pump(7, events);
  bool quit = false;
  // Other events may come with it; one matching Quit is enough.
  for (const InputEvent& e : events) quit |= e.kind == InputEventKind::Quit && e.time_ms == 7;
  EXPECT_TRUE(quit);
}

TEST_F(RealWindow, KeysAndTextArriveAsTheGamesEvents) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.scancode = SDL_SCANCODE_F5;
  SDL_PushEvent(&key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  // Two bytes of one character followed by x; the expectations below want one Text event for each
  // character.
  SDL_strlcpy(text.text.text, "\xC4\x85x", sizeof text.text.text);
  SDL_PushEvent(&text);
  std::vector<InputEvent> events;
  events_->Pump(0, events);
  std::vector<InputEvent> device;
  for (const InputEvent& e : events) {
    if (e.kind == InputEventKind::KeyDown || e.kind == InputEventKind::Text) device.push_back(e);
  }
  // Only KeyDown and Text events are kept, because Pump may emit other kinds; the three are the F5
  // key and the two characters.
  ASSERT_EQ(device.size(), 3u);
  EXPECT_EQ(device[0].kind, InputEventKind::KeyDown);
  // F5 is expected to arrive as 62 in the event's field a.
  EXPECT_EQ(device[0].a, 62);
  EXPECT_EQ(device[1].text, "\xC4\x85");
  EXPECT_EQ(device[2].text, "x");
}

}  // namespace
