// The MIDI synthesiser: FluidSynth with a General MIDI SoundFont, driven message by message and
// rendered on demand (no driver of its own: its output joins the PC's one audio callback, and
// the music generator renders the digitised songs with it).
#include <fluidsynth.h>

#include <cstdio>

#include "pc/midi_synth.h"

namespace pc {
namespace {

// The whole band of a busy arrangement stays well inside full scale at this gain.
constexpr double kGain = 0.35;

void quietLog(int, const char*, void*) {}

class FluidSynth final : public MidiSynth {
 public:
  FluidSynth(fluid_settings_t* settings, fluid_synth_t* synth) : settings_(settings), synth_(synth) {}
  ~FluidSynth() override {
    delete_fluid_synth(synth_);
    delete_fluid_settings(settings_);
  }
  FluidSynth(const FluidSynth&) = delete;
  FluidSynth& operator=(const FluidSynth&) = delete;

  void send(std::span<const uint8_t> m) override {
    if (m.empty()) return;
    const uint8_t status = m[0];
    if (status == 0xF0) {
      // FluidSynth takes the bytes between F0 and F7.
      if (m.size() >= 2 && m.back() == 0xF7)
        fluid_synth_sysex(synth_, reinterpret_cast<const char*>(m.data() + 1), static_cast<int>(m.size() - 2), nullptr,
                          nullptr, nullptr, 0);
      return;
    }
    if (status < 0x80 || status >= 0xF0) return;
    const int channel = status & 0x0F;
    const int d1 = m.size() > 1 ? m[1] : 0;
    const int d2 = m.size() > 2 ? m[2] : 0;
    switch (status & 0xF0) {
      case 0x80:
        fluid_synth_noteoff(synth_, channel, d1);
        break;
      case 0x90:
        if (d2 == 0) {
          fluid_synth_noteoff(synth_, channel, d1);
        } else {
          fluid_synth_noteon(synth_, channel, d1, d2);
        }
        break;
      case 0xA0:
        fluid_synth_key_pressure(synth_, channel, d1, d2);
        break;
      case 0xB0:
        fluid_synth_cc(synth_, channel, d1, d2);
        break;
      case 0xC0:
        fluid_synth_program_change(synth_, channel, d1);
        break;
      case 0xD0:
        fluid_synth_channel_pressure(synth_, channel, d1);
        break;
      case 0xE0:
        fluid_synth_pitch_bend(synth_, channel, d1 | (d2 << 7));
        break;
      default:
        break;
    }
  }

  void render(float* left, float* right, int frames) override {
    fluid_synth_write_float(synth_, frames, left, 0, 1, right, 0, 1);
  }

 private:
  fluid_settings_t* settings_;
  fluid_synth_t* synth_;
};

}  // namespace

std::unique_ptr<MidiSynth> makeFluidSynth(double rate, const std::string& soundFont, std::string& why) {
  // Its own messages would repeat ours, or name things no player can act on.
  for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
    fluid_set_log_function(level, quietLog, nullptr);
  fluid_settings_t* settings = new_fluid_settings();
  if (!settings) {
    why = "FluidSynth cannot start";
    return nullptr;
  }
  fluid_settings_setnum(settings, "synth.sample-rate", rate);
  fluid_settings_setnum(settings, "synth.gain", kGain);
  fluid_settings_setint(settings, "synth.cpu-cores", 1);
  fluid_synth_t* synth = new_fluid_synth(settings);
  if (!synth) {
    delete_fluid_settings(settings);
    why = "FluidSynth cannot start at " + std::to_string(static_cast<int>(rate)) + " Hz";
    return nullptr;
  }
  if (fluid_synth_sfload(synth, soundFont.c_str(), 1) == FLUID_FAILED) {
    delete_fluid_synth(synth);
    delete_fluid_settings(settings);
    why = "the SoundFont " + soundFont + " cannot be loaded";
    return nullptr;
  }
  return std::make_unique<FluidSynth>(settings, synth);
}

}  // namespace pc
