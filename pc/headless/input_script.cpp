/*
 * Turns the input script's text into timed events. Each line, with everything from '#' cut off, is
 * a time in seconds, a verb and the verb's words. The verb picks a builder that checks the words
 * at once and returns a closure calling the keyboard, mouse, joystick, screenshot or close
 * functions only when the host delivers it. Any error is thrown as std::runtime_error and then
 * rethrown with its line number, so a bad script stops before the program runs.
 */
#include "pc/headless/input_script.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>

#include "pc/display.h"
#include "pc/game_port.h"
#include "pc/key_names.h"
#include "pc/keyboard_controller.h"
#include "pc/machine.h"
#include "pc/mouse_driver.h"
#include "pc/options.h"

namespace pc {
namespace {

// strtol with base 0 takes decimal, 0x hex and leading-0 octal ("0x1D" is 29, "010" is 8). The
// empty word is tested apart because strtol would read it as 0. A trailing character ("12a")
// leaves *end nonzero and is rejected. Both bounds are inclusive.
int wholeNumber(const std::string& word, int low, int high) {
  char* end = nullptr;
  const long n = std::strtol(word.c_str(), &end, 0);
  if (word.empty() || *end || n < low || n > high)
    throw std::runtime_error("'" + word + "' is not a number from " + std::to_string(low) + " to " +
                             std::to_string(high));
  return static_cast<int>(n);
}

std::function<void()> keyEvent(const std::string& verb, const std::vector<std::string>& args) {
  if (args.size() != 1) throw std::runtime_error(verb + " takes one key");
  const auto key = keyByName(args[0]);
  if (!key) throw std::runtime_error("unknown key '" + args[0] + "'");
  const KeyCode k = *key;
  // The key is looked up while parsing, so an unknown name fails before the run starts; "repeat"
  // falls through to the make code below.
  if (verb == "release") return [k] { keyboardRelease(k.code, k.extended); };
  return [k] { keyboardPress(k.code, k.extended); };  // a repeat is another make
}

std::function<void()> bytesEvent(const std::vector<std::string>& args) {
  // All the bytes go to the keyboard as one key, so the controller queues them together or drops
  // them together.
  if (args.empty() || args.size() > 8) throw std::runtime_error("bytes takes one to eight bytes");
  std::vector<uint8_t> bytes;
  for (const auto& a : args) bytes.push_back(static_cast<uint8_t>(wholeNumber(a, 0, 255)));
  return [bytes] { keyboardSendBytes(bytes.data(), static_cast<int>(bytes.size())); };
}

MouseButton mouseButtonNamed(const std::string& name) {
  if (name == "left") return kMouseLeft;
  if (name == "right") return kMouseRight;
  if (name == "middle") return kMouseMiddle;
  throw std::runtime_error("unknown mouse button '" + name + "'");
}

std::function<void()> mouseEvent(const std::vector<std::string>& args) {
  if (args.size() == 3 && args[0] == "move") {
    // Both words are bounded to 16-bit signed values before mouseMove ever sees them.
    const int x = wholeNumber(args[1], -32768, 32767);
    const int y = wholeNumber(args[2], -32768, 32767);
    return [x, y] { mouseMove(x, y); };
  }
  if (args.size() == 2 && (args[0] == "press" || args[0] == "release")) {
    const MouseButton b = mouseButtonNamed(args[1]);
    const bool down = args[0] == "press";
    return [b, down] { mouseButton(b, down); };
  }
  throw std::runtime_error("mouse takes 'move DX DY', 'press BUTTON' or 'release BUTTON'");
}

std::function<void()> stickEvent(const std::vector<std::string>& args) {
  if (args.size() < 2 || (args[0] != "A" && args[0] != "B"))
    throw std::runtime_error("stick takes A or B, then plug, unplug, move X Y, press N or release N");
  // Stick A is 0 and stick B is 1.
  const int stick = args[0] == "A" ? 0 : 1;
  const std::string& verb = args[1];
  if ((verb == "plug" || verb == "unplug") && args.size() == 2) {
    const bool plugged = verb == "plug";
    return [stick, plugged] { joystickPlug(stick, plugged); };
  }
  if (verb == "move" && args.size() == 4) {
    const int x = wholeNumber(args[2], -32768, 32767);
    const int y = wholeNumber(args[3], -32768, 32767);
    // One delivery sets both axes: x on axis 0, then y on axis 1.
    return [stick, x, y] {
      joystickAxis(stick, 0, x);
      joystickAxis(stick, 1, y);
    };
  }
  if ((verb == "press" || verb == "release") && args.size() == 3) {
    // The script's buttons 1 and 2 become 0 and 1.
    const int button = wholeNumber(args[2], 1, 2) - 1;
    const bool down = verb == "press";
    return [stick, button, down] { joystickButton(stick, button, down); };
  }
  throw std::runtime_error("stick takes A or B, then plug, unplug, move X Y, press N or release N");
}

// "screenshot FILE" takes it at once; "screenshot FILE at-key-wait" when the program next
// waits for a key, so a dialog is fully drawn.
std::function<void()> screenshotEvent(const std::vector<std::string>& args) {
  if (args.size() == 1) {
    // The path is copied into the closure because `args` is gone by the time the event is
    // delivered.
    const std::string path = args[0];
    return [path] { takeScreenshot(path); };
  }
  if (args.size() == 2 && args[1] == "at-key-wait") {
    const std::string path = args[0];
    return [path] { screenshotAtNextKeyWait(path); };
  }
  throw std::runtime_error("screenshot takes a file name, then optionally at-key-wait");
}

// The window's close button.
std::function<void()> closeEvent(const std::vector<std::string>& args) {
  if (!args.empty()) throw std::runtime_error("close takes nothing more");
  return [] { requestClose(); };
}

// The words of `line` up to its first '#', split at white space.
std::vector<std::string> wordsOf(std::string_view line) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  // With no '#', find gives npos and substr keeps the whole line.
  line = line.substr(0, line.find('#'));
  std::vector<std::string> words;
  for (size_t begin = line.find_first_not_of(kSpace); begin != std::string_view::npos;) {
    // The min clamps npos for the last word. For example, "  1.5 press a # tap" yields "1.5",
    // "press" and "a".
    const size_t end = std::min(line.find_first_of(kSpace, begin), line.size());
    words.emplace_back(line.substr(begin, end - begin));
    begin = line.find_first_not_of(kSpace, end);
  }
  return words;
}

}  // namespace

std::vector<InputEvent> parseInputScript(const std::string& text) {
  std::vector<InputEvent> events;
  // Each line yields at most one event, so newlines plus one is an upper bound and push_back never
  // reallocates.
  events.reserve(static_cast<size_t>(std::count(text.begin(), text.end(), '\n')) + 1);
  int number = 0;
  int64_t last = 0;
  // Split in place: a long script is read at every start-up.
  for (size_t start = 0; start < text.size();) {
    // A last line without '\n' gets npos, clamped to the text's end. `start` then passes size()
    // and the loop ends, and a trailing '\n' adds no empty pass.
    const size_t newline = std::min(text.find('\n', start), text.size());
    const std::string_view line = std::string_view(text).substr(start, newline - start);
    start = newline + 1;
    // Blank and comment lines are counted too, so the reported number matches the script's own
    // line.
    ++number;
    const std::vector<std::string> w = wordsOf(line);
    if (w.empty()) continue;
    try {
      if (w.size() < 2) throw std::runtime_error("expected a time and an event");
      int64_t at = 0;
      try {
        // parseSeconds's own exception is replaced by one that names the word.
        at = parseSeconds(w[0]);
      } catch (const std::exception&) {
        throw std::runtime_error("'" + w[0] + "' is not a time in seconds");
      }
      // Equal times are allowed and keep script order. Because `last` starts at 0, a negative time
      // is also rejected here.
      if (at < last) throw std::runtime_error("times must not go backwards");
      last = at;
      const std::string verb = w[1];
      const std::vector<std::string> args(w.begin() + 2, w.end());
      std::function<void()> deliver;
      if (verb == "press" || verb == "release" || verb == "repeat")
        deliver = keyEvent(verb, args);
      else if (verb == "bytes")
        deliver = bytesEvent(args);
      else if (verb == "mouse")
        deliver = mouseEvent(args);
      else if (verb == "stick")
        deliver = stickEvent(args);
      else if (verb == "screenshot")
        deliver = screenshotEvent(args);
      else if (verb == "close")
        deliver = closeEvent(args);
      else
        throw std::runtime_error("unknown event '" + verb + "'");
      std::string shown;
      // The text kept for the trace is the words after the time, joined by single spaces: "2 press
      // a # x" gives "press a".
      for (size_t i = 1; i < w.size(); ++i) shown += (i > 1 ? " " : "") + w[i];
      events.push_back({at, shown, std::move(deliver)});
    } catch (const std::runtime_error& e) {
      // Only std::runtime_error gets the line-number prefix; other exceptions pass through
      // unchanged.
      throw std::runtime_error("input script line " + std::to_string(number) + ": " + e.what());
    }
  }
  return events;
}

}  // namespace pc
