// SPDX-FileCopyrightText: 2026 Tavimo-Team
// SPDX-License-Identifier: MIT
// Key release to pixels: types into two running programs through the X
// server's XTest extension (real key events, as a keyboard gives them) and
// times each key release until the three fields other than the one typed
// into show new pixels on the server. The programs are the real program
// (window "Tavimo") and the echo window (window "Echo", echo_program.cpp),
// which lays its fields out at the same places; both take their rounds in
// turns, in a random order each round.
//
//   tavimo_key_to_pixels [ROUNDS]    (each round: a digit and a Backspace in each)
//
// Per release it also checks that the first frame it saw change was the
// last: a later change of the three fields is an intermediate frame.
#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

xcb_connection_t* connection = nullptr;
xcb_window_t root = 0;

double now() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void pause(double seconds) {
  const timespec t{0, static_cast<long>(seconds * 1e9)};
  nanosleep(&t, nullptr);
}

template <typename T>
using Reply = std::unique_ptr<T, decltype(&std::free)>;
template <typename T>
Reply<T> reply(T* raw) { return Reply<T>(raw, &std::free); }

struct Rect {
  int x, y, w, h;
};

struct Program {
  explicit Program(const char* windowName) : name(windowName) {}
  const char* name;
  xcb_window_t window = 0;
  // Window coordinates: the field typed into (the mil field's place) and
  // the box around the three others.
  Rect source{}, targets{};
  std::vector<double> latencies;  // seconds
  int intermediate = 0, unchanged = 0;
};

std::string windowName(xcb_window_t window) {
  auto name = reply(xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, window, XCB_ATOM_WM_NAME, XCB_ATOM_ANY, 0, 64), nullptr));
  if (!name) return {};
  return std::string(static_cast<const char*>(xcb_get_property_value(name.get())),
                     static_cast<std::size_t>(xcb_get_property_value_length(name.get())));
}

// The viewable top-level window of that name, the program's main window.
xcb_window_t findWindow(const char* wanted) {
  auto tree = reply(xcb_query_tree_reply(connection, xcb_query_tree(connection, root), nullptr));
  if (!tree) return 0;
  const xcb_window_t* children = xcb_query_tree_children(tree.get());
  for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
    auto attributes = reply(xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, children[i]), nullptr));
    if (attributes && attributes->map_state == XCB_MAP_STATE_VIEWABLE && windowName(children[i]) == wanted) {
      return children[i];
    }
  }
  return 0;
}

// The field rectangles from the window's height: both windows have a 155
// pixel high client area below the menu bar's height, the fields at the
// program's places in it.
bool locate(Program& program) {
  for (int tries = 0; tries < 200 && !program.window; ++tries) {
    program.window = findWindow(program.name);
    if (!program.window) pause(0.05);
  }
  if (!program.window) return false;
  auto geometry = reply(xcb_get_geometry_reply(connection, xcb_get_geometry(connection, program.window), nullptr));
  if (!geometry || geometry->width != 417) return false;
  const int top = geometry->height - 155;
  program.source = {8, 48 + top, 193, 30};  // mil
  program.targets = {8, 48 + top, 401, 86};  // mil and µm, inch and mm: the mil field is masked out
  return true;
}

std::vector<uint8_t> image(xcb_window_t window, const Rect& r) {
  auto picture = reply(xcb_get_image_reply(
      connection,
      xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, window, static_cast<int16_t>(r.x), static_cast<int16_t>(r.y),
                    static_cast<uint16_t>(r.w), static_cast<uint16_t>(r.h), ~0u),
      nullptr));
  if (!picture) return {};
  const uint8_t* data = xcb_get_image_data(picture.get());
  return std::vector<uint8_t>(data, data + xcb_get_image_data_length(picture.get()));
}

// Which of the three target fields differ between two images of the box:
// bit 0 the µm field (top right), bit 1 inch (bottom left), bit 2 mm.
int changedFields(const Program& p, const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  if (a.size() != b.size() || a.empty()) return 7;
  const int bytesPerPixel = static_cast<int>(a.size()) / (p.targets.w * p.targets.h);
  const int stride = p.targets.w * bytesPerPixel;
  int changed = 0;
  for (int y = 0; y < p.targets.h; ++y) {
    for (int x = 0; x < p.targets.w; ++x) {
      const bool top = y < 30, left = x < 200;
      if (top && left) continue;  // the field typed into
      const std::size_t at = static_cast<std::size_t>(y * stride + x * bytesPerPixel);
      if (std::memcmp(&a[at], &b[at], static_cast<std::size_t>(bytesPerPixel)) != 0) {
        changed |= top ? 1 : left ? 2 : 4;
      }
    }
  }
  return changed;
}

xcb_keycode_t keycodeOf(xcb_keysym_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  auto mapping = reply(xcb_get_keyboard_mapping_reply(
      connection, xcb_get_keyboard_mapping(connection, setup->min_keycode, static_cast<uint8_t>(count)), nullptr));
  if (!mapping) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  for (int code = 0; code < count; ++code) {
    for (int i = 0; i < mapping->keysyms_per_keycode; ++i) {
      if (syms[code * mapping->keysyms_per_keycode + i] == keysym) {
        return static_cast<xcb_keycode_t>(setup->min_keycode + code);
      }
    }
  }
  return 0;
}

void fakeKey(uint8_t type, xcb_keycode_t key) {
  xcb_test_fake_input(connection, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  xcb_flush(connection);
}

// Waits until the region's pixels differ from `before`, or the time-out.
bool waitForChange(const Program& p, const Rect& r, const std::vector<uint8_t>& before, double timeout) {
  const double end = now() + timeout;
  while (now() < end) {
    if (image(p.window, r) != before) return true;
  }
  return false;
}

// The rows through the middle of the target fields' text, which any new
// text changes: the µm field's, and the one across the inch and mm fields.
// Two small images a poll keep the polls quick and light on the server.
struct Strips {
  std::vector<uint8_t> top, bottom;
  bool operator==(const Strips&) const = default;
};

Strips strips(const Program& p) {
  const Rect top{p.targets.x + 208, p.targets.y + 15, 193, 1}, bottom{p.targets.x, p.targets.y + 71, 401, 1};
  auto get = [&](const Rect& r) {
    return xcb_get_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, p.window, static_cast<int16_t>(r.x),
                         static_cast<int16_t>(r.y), static_cast<uint16_t>(r.w), static_cast<uint16_t>(r.h), ~0u);
  };
  const xcb_get_image_cookie_t first = get(top), second = get(bottom);
  Strips result;
  for (auto [cookie, out] : {std::pair{first, &result.top}, std::pair{second, &result.bottom}}) {
    auto picture = reply(xcb_get_image_reply(connection, cookie, nullptr));
    if (!picture) continue;
    const uint8_t* data = xcb_get_image_data(picture.get());
    out->assign(data, data + xcb_get_image_data_length(picture.get()));
  }
  return result;
}

// Bits of the fields whose strip differs: 1 µm, 2 inch, 4 mm.
int changedStrips(const Strips& a, const Strips& b) {
  int changed = a.top != b.top ? 1 : 0;
  if (a.bottom.size() != b.bottom.size()) return changed | 6;
  const std::size_t half = a.bottom.size() * 208 / 401;
  if (!std::equal(a.bottom.begin(), a.bottom.begin() + static_cast<std::ptrdiff_t>(half), b.bottom.begin())) changed |= 2;
  if (!std::equal(a.bottom.begin() + static_cast<std::ptrdiff_t>(half), a.bottom.end(),
                  b.bottom.begin() + static_cast<std::ptrdiff_t>(half))) {
    changed |= 4;
  }
  return changed;
}

// One keystroke: the press, its repaint in the field typed into, then the
// release, timed until the three other fields' strips have all changed.
// At the first change the whole box of the three fields is read; when
// nothing has changed for 30 ms it is read again, and if it differs, the
// first change showed a frame that was not the last: an intermediate frame.
void keystroke(Program& p, xcb_keycode_t key, bool measured) {
  const std::vector<uint8_t> source = image(p.window, p.source);
  fakeKey(XCB_KEY_PRESS, key);
  waitForChange(p, p.source, source, 0.5);
  pause(0.005);  // anything else the press set off
  const Strips before = strips(p);
  fakeKey(XCB_KEY_RELEASE, key);
  const double released = now();
  int seen = 0;
  double complete = 0;
  std::vector<uint8_t> firstFrame;
  Strips last = before;
  double quietSince = now();
  while (now() - quietSince < 0.03 && now() - released < 1.0) {
    Strips current = strips(p);
    if (!(current == last)) {
      seen |= changedStrips(before, current);
      if (seen == 7 && complete == 0) complete = now();
      if (firstFrame.empty()) firstFrame = image(p.window, p.targets);
      last = std::move(current);
      quietSince = now();
    }
  }
  if (!measured) return;
  if (complete == 0) {
    ++p.unchanged;
    return;
  }
  p.latencies.push_back(complete - released);
  if (changedFields(p, firstFrame, image(p.window, p.targets)) != 0) ++p.intermediate;
}

void focus(const Program& p) {
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_POINTER_ROOT, p.window, XCB_CURRENT_TIME);
  xcb_flush(connection);
  pause(0.03);  // the focus change and its repaint
}

double quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const double place = q * static_cast<double>(values.size() - 1);
  const auto below = static_cast<std::size_t>(place);
  const std::size_t above = std::min(below + 1, values.size() - 1);
  return values[below] + (values[above] - values[below]) * (place - static_cast<double>(below));
}

}  // namespace

int main(int argc, char** argv) {
  const int rounds = argc > 1 ? std::atoi(argv[1]) : 60;
  connection = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(connection)) {
    std::fprintf(stderr, "cannot connect to the X server\n");
    return 2;
  }
  root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  Program programs[2] = {Program("Tavimo"), Program("Echo")};
  for (Program& p : programs) {
    if (!locate(p)) {
      std::fprintf(stderr, "no window \"%s\" of the expected size\n", p.name);
      return 2;
    }
  }
  const xcb_keycode_t digit = keycodeOf(0x37), backspace = keycodeOf(0xff08);  // XK_7, XK_BackSpace
  if (!digit || !backspace) return 2;
  // Both fields start at "25.4"; unmeasured keystrokes warm up each program.
  const xcb_keycode_t start[] = {keycodeOf(0x32), keycodeOf(0x35), keycodeOf(0x2e), keycodeOf(0x34)};  // "25.4"
  for (Program& p : programs) {
    focus(p);
    for (xcb_keycode_t key : start) keystroke(p, key, false);
    for (int i = 0; i < 5; ++i) {
      keystroke(p, digit, false);
      keystroke(p, backspace, false);
    }
  }
  std::mt19937 random(std::random_device{}());
  std::vector<double> pairRatios;
  for (int round = 0; round < rounds; ++round) {
    int order[2] = {0, 1};
    if (random() % 2) std::swap(order[0], order[1]);
    double median[2] = {};
    for (int i : order) {
      Program& p = programs[i];
      focus(p);
      const std::size_t first = p.latencies.size();
      keystroke(p, digit, true);
      keystroke(p, backspace, true);
      std::vector<double> mine(p.latencies.begin() + static_cast<std::ptrdiff_t>(first), p.latencies.end());
      median[i] = quantile(mine, 0.5);
    }
    if (median[0] > 0 && median[1] > 0) pairRatios.push_back(median[0] / median[1]);
  }
  std::printf("key release to the three other fields' pixels on the X server, %d releases each, in turns\n",
              2 * rounds);
  for (const Program& p : programs) {
    std::printf("%-7s median %.3f ms, 90th percentile %.3f ms [10th %.3f]; releases with an intermediate frame: %d;"
                " without change: %d\n",
                p.name, quantile(p.latencies, 0.5) * 1e3, quantile(p.latencies, 0.9) * 1e3,
                quantile(p.latencies, 0.1) * 1e3, p.intermediate, p.unchanged);
  }
  const double ratio = quantile(programs[0].latencies, 0.5) / quantile(programs[1].latencies, 0.5);
  const double ratio90 = quantile(programs[0].latencies, 0.9) / quantile(programs[1].latencies, 0.9);
  std::printf("tavimo / echo: median %.3f (target at most 1.10), 90th percentile %.3f; per round %.3f [%.2f..%.2f]\n",
              ratio, ratio90, quantile(pairRatios, 0.5), quantile(pairRatios, 0.25), quantile(pairRatios, 0.75));
  const bool oneFrame = programs[0].intermediate == 0 && programs[0].unchanged == 0;
  std::printf("one repaint per keystroke, no intermediate frame: %s\n", oneFrame ? "yes" : "NO");
  const bool met = ratio <= 1.10 && oneFrame;
  std::printf("%s\n", met ? "met" : "NOT met");
  xcb_disconnect(connection);
  return met ? 0 : 1;
}
