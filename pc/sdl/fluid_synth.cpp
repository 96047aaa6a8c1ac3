// The MIDI synthesiser: FluidSynth with a General MIDI SoundFont, driven message by message and
// rendered on demand (no driver of its own: its output joins the PC's one audio callback, and
// the music generator renders the digitised songs with it). The library and the many it needs
// are loaded only when General MIDI music first starts, so a program that plays none never
// maps them.
#include <dlfcn.h>
#include <fluidsynth.h>

#include <cstdio>

#include "pc/midi_synth.h"

namespace pc {
namespace {

// The whole band of a busy arrangement stays well inside full scale at this gain.
constexpr double kGain = 0.35;

void quietLog(int, const char*, void*) {}

// The library's functions this file calls, found by name once it is loaded.
struct Fluid {
  decltype(&::fluid_set_log_function) set_log_function;
  decltype(&::new_fluid_settings) new_settings;
  decltype(&::delete_fluid_settings) delete_settings;
  decltype(&::fluid_settings_setnum) settings_setnum;
  decltype(&::fluid_settings_setint) settings_setint;
  decltype(&::new_fluid_synth) new_synth;
  decltype(&::delete_fluid_synth) delete_synth;
  decltype(&::fluid_synth_sfload) sfload;
  decltype(&::fluid_synth_sysex) sysex;
  decltype(&::fluid_synth_noteon) noteon;
  decltype(&::fluid_synth_noteoff) noteoff;
  decltype(&::fluid_synth_key_pressure) key_pressure;
  decltype(&::fluid_synth_cc) cc;
  decltype(&::fluid_synth_program_change) program_change;
  decltype(&::fluid_synth_channel_pressure) channel_pressure;
  decltype(&::fluid_synth_pitch_bend) pitch_bend;
  decltype(&::fluid_synth_write_float) write_float;
};

template <typename F>
bool find(void* library, const char* name, F& function) {
  function = reinterpret_cast<F>(dlsym(library, name));
  return function != nullptr;
}

// The library, loaded on first use and kept for the rest of the run; null with the reason when
// it cannot be.
const Fluid* loadFluid(std::string& why) {
  static Fluid fluid;
  static bool loaded = false;
  static std::string failure;
  if (loaded) return &fluid;
  if (!failure.empty()) {
    why = failure;
    return nullptr;
  }
  void* library = dlopen(PELK_FLUIDSYNTH_LIBRARY, RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    failure = std::string("FluidSynth cannot be loaded (") + PELK_FLUIDSYNTH_LIBRARY + ")";
    why = failure;
    return nullptr;
  }
  const bool all =
      find(library, "fluid_set_log_function", fluid.set_log_function) &&
      find(library, "new_fluid_settings", fluid.new_settings) &&
      find(library, "delete_fluid_settings", fluid.delete_settings) &&
      find(library, "fluid_settings_setnum", fluid.settings_setnum) &&
      find(library, "fluid_settings_setint", fluid.settings_setint) &&
      find(library, "new_fluid_synth", fluid.new_synth) && find(library, "delete_fluid_synth", fluid.delete_synth) &&
      find(library, "fluid_synth_sfload", fluid.sfload) && find(library, "fluid_synth_sysex", fluid.sysex) &&
      find(library, "fluid_synth_noteon", fluid.noteon) && find(library, "fluid_synth_noteoff", fluid.noteoff) &&
      find(library, "fluid_synth_key_pressure", fluid.key_pressure) && find(library, "fluid_synth_cc", fluid.cc) &&
      find(library, "fluid_synth_program_change", fluid.program_change) &&
      find(library, "fluid_synth_channel_pressure", fluid.channel_pressure) &&
      find(library, "fluid_synth_pitch_bend", fluid.pitch_bend) &&
      find(library, "fluid_synth_write_float", fluid.write_float);
  if (!all) {
    dlclose(library);
    failure = std::string("FluidSynth (") + PELK_FLUIDSYNTH_LIBRARY + ") lacks a function the music needs";
    why = failure;
    return nullptr;
  }
  loaded = true;
  return &fluid;
}

class FluidSynth final : public MidiSynth {
 public:
  FluidSynth(const Fluid& fluid, fluid_settings_t* settings, fluid_synth_t* synth)
      : fluid_(fluid), settings_(settings), synth_(synth) {}
  ~FluidSynth() override {
    fluid_.delete_synth(synth_);
    fluid_.delete_settings(settings_);
  }
  FluidSynth(const FluidSynth&) = delete;
  FluidSynth& operator=(const FluidSynth&) = delete;

  void send(std::span<const uint8_t> m) override {
    if (m.empty()) return;
    const uint8_t status = m[0];
    if (status == 0xF0) {
      // FluidSynth takes the bytes between F0 and F7.
      if (m.size() >= 2 && m.back() == 0xF7)
        fluid_.sysex(synth_, reinterpret_cast<const char*>(m.data() + 1), static_cast<int>(m.size() - 2), nullptr,
                     nullptr, nullptr, 0);
      return;
    }
    if (status < 0x80 || status >= 0xF0) return;
    const int channel = status & 0x0F;
    const int d1 = m.size() > 1 ? m[1] : 0;
    const int d2 = m.size() > 2 ? m[2] : 0;
    switch (status & 0xF0) {
      case 0x80:
        fluid_.noteoff(synth_, channel, d1);
        break;
      case 0x90:
        if (d2 == 0) {
          fluid_.noteoff(synth_, channel, d1);
        } else {
          fluid_.noteon(synth_, channel, d1, d2);
        }
        break;
      case 0xA0:
        fluid_.key_pressure(synth_, channel, d1, d2);
        break;
      case 0xB0:
        fluid_.cc(synth_, channel, d1, d2);
        break;
      case 0xC0:
        fluid_.program_change(synth_, channel, d1);
        break;
      case 0xD0:
        fluid_.channel_pressure(synth_, channel, d1);
        break;
      case 0xE0:
        fluid_.pitch_bend(synth_, channel, d1 | (d2 << 7));
        break;
      default:
        break;
    }
  }

  void render(float* left, float* right, int frames) override {
    fluid_.write_float(synth_, frames, left, 0, 1, right, 0, 1);
  }

 private:
  const Fluid& fluid_;
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
};

}  // namespace

std::unique_ptr<MidiSynth> makeFluidSynth(double rate, const std::string& soundFont, std::string& why) {
  const Fluid* loaded = loadFluid(why);
  if (!loaded) return nullptr;
  const Fluid& fluid = *loaded;
  // Its own messages would repeat ours, or name things no player can act on.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid.set_log_function(level, quietLog, nullptr);
  fluid_settings_t* settings = fluid.new_settings();
  if (!settings) {
    why = "FluidSynth cannot start";
    return nullptr;
  }
  fluid.settings_setnum(settings, "synth.sample-rate", rate);
  fluid.settings_setnum(settings, "synth.gain", kGain);
  fluid.settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = fluid.new_synth(settings);
  if (!synth) {
    fluid.delete_settings(settings);
    why = "FluidSynth cannot start at " + std::to_string(static_cast<int>(rate)) + " Hz";
    return nullptr;
  }
  if (fluid.sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    fluid.delete_synth(synth);
    fluid.delete_settings(settings);
    why = "the SoundFont " + soundFont + " cannot be loaded";
    return nullptr;
  }
  return std::make_unique<FluidSynth>(fluid, settings, synth);
}

}  // namespace pc
